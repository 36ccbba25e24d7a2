#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder that tests fill with files and sub-folders; removed with the object,
// FIFOs, sockets and names that are not UTF-8 included.
class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree &) = delete;
    TempTree &operator=(const TempTree &) = delete;
    QString path() const { return dir_.path(); }
    // Full path of a relative name inside the tree.
    QString file(const QString &relative) const;
    // Writes bytes to a relative path, making its folders; returns the full path.
    QString write(const QString &relative, const QByteArray &bytes) const;
    QString makeFolder(const QString &relative) const;

private:
    QTemporaryDir dir_;
};
