#pragma once

#include <QByteArray>
#include <QString>

// File names between the filesystem's bytes and the program's text.
//
// Linux names are bytes and need not be UTF-8. QFile::decodeName turns every byte that is not
// valid UTF-8 into U+FFFD, so such a file could never be opened again by its listed name. These
// two decode valid UTF-8 exactly as QFile::decodeName does and carry every other byte b as the
// lone low surrogate U+DC00 + b, which EncodeFileName turns back into b. Every path that reached
// the program from a folder listing must be opened through EncodeFileName.
QString DecodeFileName(const QByteArray &bytes);
QByteArray EncodeFileName(const QString &name);

// folder + "/" + name, without doubling a "/" that ends folder.
QString JoinPath(const QString &folder, const QString &name);
