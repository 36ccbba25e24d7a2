#include "platform/file_calls.h"

#include <QByteArray>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// openat takes its mode only through its variable arguments.
int OpenAt(int folder, const char *name, int flags, mode_t mode) {
    return ::openat(folder, name, flags, mode);
}

// A descriptor opened with O_PATH (a file its owner may not read) takes no fchmod or fsetxattr;
// the same change through the descriptor's own /proc entry reaches the same file, whatever
// its name now leads to.
QByteArray DescriptorEntry(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

bool IsPathOnly(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && (flags & O_PATH) != 0;
}

int ChangeMode(int fd, mode_t mode) {
    if (IsPathOnly(fd))
        return ::chmod(DescriptorEntry(fd).constData(), mode);
    return ::fchmod(fd, mode);
}

ssize_t GetAttribute(int fd, const char *name, void *value, size_t size) {
    if (IsPathOnly(fd))
        return ::getxattr(DescriptorEntry(fd).constData(), name, value, size);
    return ::fgetxattr(fd, name, value, size);
}

int SetAttribute(int fd, const char *name, const void *value, size_t size, int flags) {
    if (IsPathOnly(fd))
        return ::setxattr(DescriptorEntry(fd).constData(), name, value, size, flags);
    return ::fsetxattr(fd, name, value, size, flags);
}

} // namespace

FileCalls &Calls() {
    static FileCalls calls = {OpenAt,     ::pread,      ::pwrite,     ::write, ::fsync,
                              ChangeMode, SetAttribute, GetAttribute, ::rename};
    return calls;
}
