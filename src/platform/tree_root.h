#pragma once

#include <QString>

// A folder the user chose, held open so that every file and folder below it is reached from that
// very folder and never through a symbolic link: an entry replaced by a link, or a folder on the
// way replaced by one, after it was listed cannot lead out of the tree. The chosen path itself
// may pass through links (the user picked it).
class TreeRoot {
public:
    explicit TreeRoot(const QString &path);
    ~TreeRoot();
    TreeRoot(const TreeRoot &) = delete;
    TreeRoot &operator=(const TreeRoot &) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const QString &path() const { return path_; }

    // Opens fullPath, which must be path() or lie below it as a listing builds it (path() + "/" +
    // names; no "." or ".." and no empty name), with the open(2) flags given (O_NOFOLLOW, O_NOCTTY
    // and O_CLOEXEC added), step by step from the root, following no link on the way or at the end;
    // nothing is created or truncated. -1 with errno set when it cannot: EXDEV when fullPath does
    // not lie below path(), ELOOP or ENOTDIR when a step is a link.
    int open(const QString &fullPath, int flags) const;

private:
    QString path_;
    int fd_ = -1;
};
