#pragma once

#include <QString>

// Attributes and special files for test folders. Each returns false when the filesystem or the
// process cannot do it, so that a test can skip with a message.

// The bytes of a regular file; nothing when it cannot be read or is no regular file (a FIFO
// would block).
QByteArray FileBytes(const QString &path);
// The permission bits of a file (e.g. 0644), or 0 when it cannot be read.
unsigned FileMode(const QString &path);

// chmod to mode (permission bits, e.g. 0444).
bool SetFileMode(const QString &path, unsigned mode);

// Writes user.DOSATTRIB in Samba's form: the hex text of bits ("0x20"), a NUL, then tail.
bool SetDosAttrib(const QString &path, int bits, const QByteArray &tail = {});
// Writes user.DOSATTRIB with exactly these bytes.
bool SetDosAttribBytes(const QString &path, const QByteArray &value);
// The bytes of user.DOSATTRIB, or a null array when the file has none.
QByteArray DosAttribBytes(const QString &path);
// True when files in folder can carry user extended attributes.
bool UserXattrsWork(const QString &folder);

// A named pipe at path.
bool MakeFifo(const QString &path);
// A Unix socket file at path (bound, then closed; the file stays).
bool MakeSocket(const QString &path);
// A symbolic link at path pointing to target (target is stored as given).
bool MakeSymlink(const QString &target, const QString &path);

// Writes bytes to a file named by raw bytes (which need not be UTF-8) inside folder.
bool WriteRawNamedFile(const QString &folder, const QByteArray &rawName, const QByteArray &bytes);
