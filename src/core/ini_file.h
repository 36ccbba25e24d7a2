#pragma once

#include <QString>

// Reading and writing one key of an initialisation file, with the rules of the Windows profile
// functions (see core/ini_text.h) so that files written on Windows or edited by hand carry over.
// The file is taken as bytes; names and values are converted as UTF-8 (ours are ASCII).

// The value of key in section of file: at most 255 bytes, ending before the first NUL; the empty
// string when the file, section or key is missing or the file cannot be read.
QString ReadIniValue(const QString &section, const QString &key, const QString &file);

// Stores value under key in section of file, creating the file (and the config folder, for a file
// in it) and the section when needed; section and key names are cut to 128 characters.
// Failures are silent: the file stays as it was and the caller's in-memory value stays.
void WriteIniValue(const QString &section, const QString &key, const QString &value,
                   const QString &file);
