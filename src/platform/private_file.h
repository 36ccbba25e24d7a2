#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Replaces the file at path with bytes as a whole, readable and writable by its owner only
// (mode 0600): the bytes go to a temporary file beside it, reach the disk, and are renamed over
// it. False when any step fails; the old file is then left exactly as it was.
bool WritePrivateFile(const QString &path, const QByteArray &bytes);

// Reads the regular file at path from its start, a block at a time, until enough(bytes so far)
// says so, the file ends or limit bytes are read. std::nullopt when the file is missing,
// unreadable or not a regular file (a pipe or device is never waited on).
std::optional<QByteArray> ReadFileStart(const QString &path, qsizetype limit,
                                        const std::function<bool(const QByteArray &)> &enough);
