/*
 * Replaces the program's file call table with wrappers that consult a per-call Plan before
 * forwarding to the table saved in gReal. A FileFault installs its plan together with the wrappers
 * and clears the plan when it is destroyed. After that the wrappers stay in place but pass calls
 * through. Plans do not stack: a second FileFault on the same call replaces the first one's plan,
 * and destroying either of them leaves the call inactive.
 */
#include "support/file_faults.h"

#include "platform/file_calls.h"

#include <array>
#include <cerrno>

namespace {

struct Plan {
    bool active = false;
    int error = 0;
    int skip = 0;
    bool shortWrite = false;
    std::function<void()> action;
};

std::array<Plan, FileFault::kCallCount> gPlans;
// Copied once, when this file's statics are initialised; every wrapper forwards to this copy.
const FileCalls gReal = Calls();

// Whether this use of call misbehaves; runs a pending action.
bool Misbehaves(FileFault::Call call) {
    Plan &plan = gPlans[call];
    if (!plan.active)
        return false;
    if (plan.skip > 0) {
        --plan.skip;
        return false;
    }
    if (plan.action) {
        // The plan is cleared before the action runs. File calls the action makes itself therefore
        // go through unharmed, and the action runs only once.
        const std::function<void()> action = std::move(plan.action);
        plan.active = false;
        action();
        return false;
    }
    // A short write reports success with fewer bytes, so errno is left alone.
    if (!plan.shortWrite)
        errno = plan.error;
    return true;
}

int OpenAt(int folder, const char *name, int flags, mode_t mode) {
    return Misbehaves(FileFault::Open) ? -1 : gReal.openat(folder, name, flags, mode);
}

ssize_t ReadAt(int fd, void *buffer, size_t count, off_t offset) {
    return Misbehaves(FileFault::Read) ? -1 : gReal.pread(fd, buffer, count, offset);
}

ssize_t WriteAt(int fd, const void *buffer, size_t count, off_t offset) {
    if (!Misbehaves(FileFault::WriteAt))
        return gReal.pwrite(fd, buffer, count, offset);
    // Half of count, so a one-byte write writes nothing and returns 0.
    return gPlans[FileFault::WriteAt].shortWrite ? gReal.pwrite(fd, buffer, count / 2, offset) : -1;
}

ssize_t Write(int fd, const void *buffer, size_t count) {
    if (!Misbehaves(FileFault::Write))
        return gReal.write(fd, buffer, count);
    return gPlans[FileFault::Write].shortWrite ? gReal.write(fd, buffer, count / 2) : -1;
}

int Sync(int fd) {
    return Misbehaves(FileFault::Sync) ? -1 : gReal.fsync(fd);
}

int Chmod(int fd, mode_t mode) {
    return Misbehaves(FileFault::Chmod) ? -1 : gReal.fchmod(fd, mode);
}

int SetXattr(int fd, const char *name, const void *value, size_t size, int flags) {
    return Misbehaves(FileFault::SetXattr) ? -1 : gReal.fsetxattr(fd, name, value, size, flags);
}

// Has no Call of its own, so it never misbehaves.
ssize_t GetXattr(int fd, const char *name, void *value, size_t size) {
    return gReal.fgetxattr(fd, name, value, size);
}

int Rename(const char *from, const char *to) {
    return Misbehaves(FileFault::Rename) ? -1 : gReal.rename(from, to);
}

void Install(FileFault::Call call, Plan plan) {
    plan.active = true;
    gPlans[call] = std::move(plan);
    // The initialiser is positional, so its order must follow FileCalls' members: openat, pread,
    // pwrite, write, fsync, fchmod, fsetxattr, fgetxattr, rename.
    Calls() = {OpenAt, ReadAt, WriteAt, Write, Sync, Chmod, SetXattr, GetXattr, Rename};
}

} // namespace

FileFault::FileFault(Call call, int error, int skip) : call_(call) {
    Plan plan;
    plan.error = error;
    plan.skip = skip;
    Install(call, std::move(plan));
}

FileFault::FileFault(Call call, ShortWrite) : call_(call) {
    Plan plan;
    plan.shortWrite = true;
    Install(call, std::move(plan));
}

FileFault::FileFault(Call call, std::function<void()> action) : call_(call) {
    Plan plan;
    plan.action = std::move(action);
    Install(call, std::move(plan));
}

FileFault::~FileFault() {
    gPlans[call_] = Plan();
}
