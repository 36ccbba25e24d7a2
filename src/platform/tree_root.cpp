/*
 * Keeps a chosen folder open and opens paths below it one name at a time, each relative to the
 * folder before. Every step refuses links, so a path cannot lead out of the tree. NamesBelow
 * splits a full path into those names and rejects anything not strictly below the root.
 * Descriptors opened on the way are closed at once; only the root's lives as long as the object.
 */
#include "platform/tree_root.h"

#include "platform/file_calls.h"
#include "platform/file_names.h"

#include <QByteArrayList>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Retries on EINTR. Mode 0 is enough because open() strips O_CREAT.
int OpenRetrying(int folder, const char *name, int flags) {
    int fd = -1;
    do {
        fd = Calls().openat(folder, name, flags, 0);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The names that lead from root to fullPath (none for root itself); false when fullPath does not
// lie below root.
bool NamesBelow(const QString &root, const QString &fullPath, QByteArrayList &names) {
    if (fullPath == root)
        return true;
    const QString prefix = JoinPath(root, QString());
    // The path must start with the prefix and add at least one character. If the prefix is "/p/",
    // then "/p/a/b" gives a and b, while "/p/../x" and "/p//a" are rejected.
    if (!fullPath.startsWith(prefix) || fullPath.size() == prefix.size())
        return false;
    names = EncodeFileName(fullPath.mid(prefix.size())).split('/');
    for (const QByteArray &name : names) {
        if (name.isEmpty() || name == "." || name == "..")
            return false;
    }
    return true;
}

} // namespace

// Links are followed here, as the path was chosen. An empty path leaves fd_ at -1, so isOpen() is
// false.
TreeRoot::TreeRoot(const QString &path) : path_(path) {
    const QByteArray name = EncodeFileName(path);
    if (!name.isEmpty())
        fd_ = OpenRetrying(AT_FDCWD, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

TreeRoot::~TreeRoot() {
    if (fd_ >= 0)
        ::close(fd_);
}

int TreeRoot::open(const QString &fullPath, int flags) const {
    QByteArrayList names;
    if (fd_ < 0 || !NamesBelow(path_, fullPath, names)) {
        errno = fd_ < 0 ? EBADF : EXDEV;
        return -1;
    }
    // O_CREAT and O_TRUNC are stripped whatever the caller passes.
    const int finalFlags = (flags & ~(O_CREAT | O_TRUNC)) | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    if (names.isEmpty())
        return OpenRetrying(fd_, ".", finalFlags);
    int folder = fd_;
    // Every name but the last must be a folder. Each folder opened on the way is closed once the
    // next is open, but the root never is.
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        const int next = OpenRetrying(folder, names[i].constData(), kFolderFlags);
        // errno is saved first because close may change it.
        const int error = errno;
        if (folder != fd_)
            ::close(folder);
        if (next < 0) {
            errno = error;
            return -1;
        }
        folder = next;
    }
    const int fd = OpenRetrying(folder, names.last().constData(), finalFlags);
    const int error = errno;
    if (folder != fd_)
        ::close(folder);
    errno = error;
    return fd;
}
