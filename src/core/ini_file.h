#pragma once

#include <QString>

// Reading and writing one key of an initialisation file, with the rules of the Windows profile
// functions so that files written on Windows or edited by hand carry over.

// The value of key in section of file, or the empty string when any of them is missing.
QString ReadIniValue(const QString &section, const QString &key, const QString &file);

// Stores value under key in section of file, creating the file and the section when needed.
// Failures are silent: the caller's in-memory value stays.
void WriteIniValue(const QString &section, const QString &key, const QString &value,
                   const QString &file);
