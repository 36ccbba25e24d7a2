#pragma once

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

    // How many times the call misbehaved (or ran its action).
    int fired() const;

private:
    Call call_;
};
