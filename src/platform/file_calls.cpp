#include "platform/file_calls.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// openat takes its mode only through its variable arguments.
int OpenAt(int folder, const char *name, int flags, mode_t mode) {
    return ::openat(folder, name, flags, mode);
}

} // namespace

FileCalls &Calls() {
    static FileCalls calls = {OpenAt,  ::pread,  ::pwrite,    ::write,
                              ::fsync, ::fchmod, ::fsetxattr, ::rename};
    return calls;
}
