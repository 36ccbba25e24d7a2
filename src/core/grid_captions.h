#pragma once

#include <QString>

// The texts a grid window writes into its caption: progress while a page is drawn, and the
// hover texts of a thumbnail.

// The sub-list window's caption at rest.
inline const QString kSubListCaption = QStringLiteral("ﾄｯﾌﾟ画像からの一覧表");

// Progress while entry n of a list of count entries is drawn; "Esc－中止" only while the page
// has outgrown the viewport (drawState 1), "Max(...)" only when the grid pages.
QString ProgressCaption(int n, int count, int loadTotal, int limitMode, int drawState);

// Hover over the thumbnail of entry n in a folder's grid: "n/count   path".
QString FolderHoverText(int n, int count, const QString &path);
// Hover over the top picture of entry n: "n/count   folder　 含画像数 (pictures)".
QString TopImageHoverText(int n, int count, const QString &folder, int pictureCount);
// Hover over entry n of the sub-list window.
QString SubListHoverText(int n, int count, const QString &path);
