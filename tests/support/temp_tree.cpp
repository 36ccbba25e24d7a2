#include "support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempTree::TempTree() = default;

QString TempTree::file(const QString &relative) const { return dir_.filePath(relative); }

QString TempTree::write(const QString &relative, const QByteArray &bytes) const
{
    const QString full = file(relative);
    QDir().mkpath(QFileInfo(full).path());
    QFile out(full);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    return full;
}

QString TempTree::makeFolder(const QString &relative) const
{
    const QString full = file(relative);
    QDir().mkpath(full);
    return full;
}
