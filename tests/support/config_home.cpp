/*
 * Records whether and how the variable was set before pointing it at the temporary folder, then
 * restores that state on destruction.
 */
#include "support/config_home.h"

#include <QFile>

ScopedXdgHome::ScopedXdgHome(const char *variable)
    : variable_(variable), hadPrevious_(qEnvironmentVariableIsSet(variable)),
      previous_(qgetenv(variable)) {
    qputenv(variable_, QFile::encodeName(dir_.path()));
}

ScopedXdgHome::~ScopedXdgHome() {
    if (hadPrevious_)
        qputenv(variable_, previous_);
    else
        qunsetenv(variable_);
}
