#include "support/config_home.h"

#include <QFile>

namespace {
constexpr char kConfigHome[] = "XDG_CONFIG_HOME";
}

ScopedConfigHome::ScopedConfigHome()
    : hadPrevious_(qEnvironmentVariableIsSet(kConfigHome)), previous_(qgetenv(kConfigHome)) {
    qputenv(kConfigHome, QFile::encodeName(dir_.path()));
}

ScopedConfigHome::~ScopedConfigHome() {
    if (hadPrevious_)
        qputenv(kConfigHome, previous_);
    else
        qunsetenv(kConfigHome);
}
