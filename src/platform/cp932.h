#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Text in the Windows Japanese code page (CP932, Shift-JIS with the Microsoft extensions), where
// bytes must stay readable by the Windows program that shares the file.

// std::nullopt when a character of text has no CP932 code.
std::optional<QByteArray> ToCp932(const QString &text);

// std::nullopt when bytes are not valid CP932 text.
std::optional<QString> FromCp932(const QByteArray &bytes);
