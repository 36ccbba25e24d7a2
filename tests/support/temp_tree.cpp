#include "support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ftw.h>
#include <stdio.h>

namespace {

constexpr int kOpenFolders = 16;

int RemoveEntry(const char *path, const struct stat *, int, struct FTW *) {
    ::remove(path);
    return 0;
}

} // namespace

TempTree::TempTree() = default;

// Removed by bytes before QTemporaryDir tries: its own removal works on decoded names and
// leaves behind what it cannot decode or list.
TempTree::~TempTree() {
    ::nftw(QFile::encodeName(dir_.path()).constData(), RemoveEntry, kOpenFolders,
           FTW_DEPTH | FTW_PHYS);
}

QString TempTree::file(const QString &relative) const {
    return dir_.filePath(relative);
}

QString TempTree::write(const QString &relative, const QByteArray &bytes) const {
    const QString full = file(relative);
    QDir().mkpath(QFileInfo(full).path());
    QFile out(full);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    return full;
}

QString TempTree::makeFolder(const QString &relative) const {
    const QString full = file(relative);
    QDir().mkpath(full);
    return full;
}
