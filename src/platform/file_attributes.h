#pragma once

#include <QByteArray>
#include <QString>

struct stat;

// Windows-style attribute bits, as Linux files map onto them.
enum FileAttribute : int {
    kAttrReadOnly = 1, // the owner has no write permission
    kAttrHidden = 2,   // the name starts with "."
    kAttrSystem = 4,   // neither a regular file nor a folder
    kAttrFolder = 16,
    kAttrArchive = 32, // only from user.DOSATTRIB
};

// The attribute value of path (DOS bits from user.DOSATTRIB added), or -1 when it cannot be read.
int FileAttributes(const QString &path);

// The attribute value of the file open as fd, whose own name is leafName; -1 when it cannot be
// read.
int FileAttributes(int fd, const QByteArray &leafName);

// The attribute value of a file whose status is already known: leafName is its own name,
// dosAttrib its user.DOSATTRIB value (null when it has none).
int AttributesOfStatus(const struct stat &status, const QByteArray &leafName,
                       const QByteArray &dosAttrib);

// The user.DOSATTRIB value of the file at the encoded path (links followed), null when absent.
QByteArray DosAttribOf(const QByteArray &path);

// Both change the regular file open as fd (read-only access is enough for its owner) and nothing
// else; false when it is no regular file or a step fails.
// Removes every write bit; the hidden, system and archive DOS bits of user.DOSATTRIB are cleared
// first when it exists, so the file then reads as read-only only.
bool SetReadOnly(int fd);
// Gives the owner write permission back, then clears the DOS bits of user.DOSATTRIB when present.
bool ClearReadOnly(int fd);

// True when path lies on a local, non-removable, non-network filesystem.
bool IsOnFixedDisk(const QString &path);
