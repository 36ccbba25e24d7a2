#pragma once

#include <sys/types.h>

// The system calls by which the program changes files, held as pointers so that a test can put a
// failing call in the place of each and see what a failure at that step leaves on the disk.
// They are the real calls unless a test has replaced them.
struct FileCalls {
    int (*openat)(int folder, const char *name, int flags, mode_t mode);
    ssize_t (*pread)(int fd, void *buffer, size_t count, off_t offset);
    ssize_t (*pwrite)(int fd, const void *buffer, size_t count, off_t offset);
    ssize_t (*write)(int fd, const void *buffer, size_t count);
    int (*fsync)(int fd);
    // These three also work on a descriptor opened with O_PATH.
    int (*fchmod)(int fd, mode_t mode);
    int (*fsetxattr)(int fd, const char *name, const void *value, size_t size, int flags);
    ssize_t (*fgetxattr)(int fd, const char *name, void *value, size_t size);
    int (*rename)(const char *from, const char *to);
};

// The calls in use.
FileCalls &Calls();
