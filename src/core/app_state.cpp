#include "core/app_state.h"

#include <cstdio>
#include <cstdlib>

void AppState::EndProcessNow() {
    std::fflush(nullptr);
    std::_Exit(0);
}
