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

// The attribute value of a file whose status (stat, links followed) is already known: leafName is
// its own name, fullPath its encoded path for the extended attribute.
int AttributesOfStatus(const struct stat &status, const QByteArray &leafName,
                       const QByteArray &fullPath);

// Removes every write bit; the hidden, system and archive DOS bits of user.DOSATTRIB are cleared
// when it exists, so the file then reads as read-only only. False on failure.
bool SetReadOnly(const QString &path);
// Gives the owner write permission back and clears the DOS bits of user.DOSATTRIB when present.
bool ClearReadOnly(const QString &path);

// True when path lies on a local, non-removable, non-network filesystem.
bool IsOnFixedDisk(const QString &path);
