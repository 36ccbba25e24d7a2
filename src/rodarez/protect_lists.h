#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The protect manager's three lists of full paths, by their index in the window.
enum ProtectList : int { kNormalList = 0, kProtectedList = 1, kReadOnlyList = 2 };
inline constexpr int kProtectListCount = 3;
using ProtectLists = std::array<QStringList, kProtectListCount>;

// A list's count as its label shows it: thousands separated by commas ("1,234"), nothing for 0.
QString FormatCount(qsizetype count);

// The one message after a list command that could not change count of its files.
QString UnchangedFilesMessage(qsizetype count);
