#include "core/ini_file.h"

QString ReadIniValue(const QString &, const QString &, const QString &) { return {}; }

void WriteIniValue(const QString &, const QString &, const QString &, const QString &) {}
