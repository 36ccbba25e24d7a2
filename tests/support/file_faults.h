#pragma once

#include <cerrno>
#include <functional>

// While alive, one of the system calls by which the program changes files (platform/file_calls.h)
// misbehaves as the test asks, so that a test can see what a failure at that step leaves behind.
class FileFault {
public:
    enum Call { Open, Read, Write, WriteAt, Sync, Chmod, SetXattr, Rename, kCallCount };
    struct ShortWrite {};

    // Every use of call after the first skip ones fails with error and changes nothing.
    FileFault(Call call, int error, int skip = 0);
    // Every write writes fewer bytes than asked (none when asked for one) and says so.
    FileFault(Call call, ShortWrite);
    // Runs action once, just before the next use of call, which then goes ahead.
    FileFault(Call call, std::function<void()> action);
    ~FileFault();
    FileFault(const FileFault &) = delete;
    FileFault &operator=(const FileFault &) = delete;

private:
    Call call_;
};

// The faults that can meet a file written whole through a temporary file beside it: the
// temporary refused, its mode, a write or the flush to disk failing or short, the rename failing.
struct WholeFileFault {
    const char *name;
    FileFault::Call call;
    int error; // 0: a short write
};
inline constexpr WholeFileFault kWholeFileFaults[] = {
    {"create_refused", FileFault::Open, EACCES}, {"mode_fails", FileFault::Chmod, EPERM},
    {"write_eio", FileFault::Write, EIO},        {"write_enospc", FileFault::Write, ENOSPC},
    {"write_short", FileFault::Write, 0},        {"sync_eio", FileFault::Sync, EIO},
    {"rename_fails", FileFault::Rename, EXDEV},
};

// Puts fault in place while alive.
class WholeFileFaultInPlace {
public:
    explicit WholeFileFaultInPlace(const WholeFileFault &fault)
        : fault_(fault.error == 0 ? FileFault(fault.call, FileFault::ShortWrite())
                                  : FileFault(fault.call, fault.error)) {}

private:
    FileFault fault_;
};
