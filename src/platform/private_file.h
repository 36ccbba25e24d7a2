#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>

// Whether a replaced file's bytes must reach the disk before it is renamed into place: a cache
// that is only a speed-up does without.
enum class Durability { Synced, Unsynced };

// Replaces the file at path with bytes as a whole: the bytes go to a temporary file beside it with
// permission bits mode (0666 less the umask when none is given), reach the disk (unless Unsynced),
// and are renamed over it; a link at path is replaced, not written through. False when any step
// fails; the old file is then left exactly as it was and no temporary file is left behind.
bool ReplaceFile(const QString &path, const QByteArray &bytes, std::optional<mode_t> mode,
                 Durability durability = Durability::Synced);

// ReplaceFile, readable and writable by its owner only (mode 0600).
bool WritePrivateFile(const QString &path, const QByteArray &bytes);

// Reads the regular file at path from its start, a block at a time, until enough(bytes so far)
// says so, the file ends or limit bytes are read. std::nullopt when the file is missing,
// unreadable or not a regular file (a pipe or device is never waited on).
std::optional<QByteArray> ReadFileStart(const QString &path, qsizetype limit,
                                        const std::function<bool(const QByteArray &)> &enough);
