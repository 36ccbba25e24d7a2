/*
 * Ends the process at once; std::_Exit skips exit handlers, so streams flush first.
 */
#include "core/app_state.h"

#include <cstdio>
#include <cstdlib>

void AppState::endProcessNow() {
    std::fflush(nullptr);
    std::_Exit(0);
}
