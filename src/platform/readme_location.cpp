/*
 * Builds a file URL for the README, preferring the installed copy under ../share/doc/lumora and
 * using README.md beside the executable only when the installed one is missing.
 */
#include "platform/readme_location.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString ReadmeAddress(const QString &programFolder) {
    const QDir folder(programFolder);
    const QString installed =
        QDir::cleanPath(folder.filePath(QStringLiteral("../share/doc/lumora/README.md")));
    const QString buildTree = folder.filePath(QStringLiteral("README.md"));
    const QString chosen =
        !QFileInfo::exists(installed) && QFileInfo::exists(buildTree) ? buildTree : installed;
    return QUrl::fromLocalFile(chosen).toString();
}
