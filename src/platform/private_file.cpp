/*
 * Writes whole files through a temporary file beside them and a rename, and reads the start of
 * regular files in blocks. ReplaceFile creates the temporary with CreateTemporary, sets its mode,
 * writes it with WriteAll, optionally syncs and closes it, then renames it over the target. Any
 * failure after the temporary exists unlinks it. The writing steps go through Calls(), so each can
 * be made to fail. ReadFileStart opens only regular files, through OpenRegularFile, and stops at
 * the limit, at the end of the file or when enough says so.
 */
#include "platform/private_file.h"

#include "platform/descriptor.h"
#include "platform/file_calls.h"
#include "platform/file_names.h"
#include "platform/regular_file.h"

#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kOwnerOnly = 0600;
constexpr mode_t kEveryoneMayWrite = 0666; // before the process's umask
constexpr qsizetype kBlockSize = 4096;
constexpr int kTemporaryNameTries = 100;
constexpr int kTemporarySuffixLength = 6;

// A new file beside path (path + "." + six random letters or digits), created for writing with
// mode, and its name; -1 when none can be made.
int CreateTemporary(const QByteArray &path, mode_t mode, QByteArray &name) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
        name = path + '.';
        for (int i = 0; i < kTemporarySuffixLength; ++i)
            name.append(kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))]);
        // O_CREAT | O_EXCL either creates a new file or fails; it never opens a file or follows a
        // link already at that name.
        const int fd = Calls().openat(AT_FDCWD, name.constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only EEXIST earns another try with fresh letters; any other error ends the attempt at
        // once.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const QByteArray &bytes) {
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = Calls().write(fd, data, size_t(left));
        // An interrupted write is retried.
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as failure, which keeps the loop from spinning forever.
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

bool ReplaceFile(const QString &path, const QByteArray &bytes, std::optional<mode_t> mode,
                 Durability durability) {
    const QByteArray name = EncodeFileName(path);
    QByteArray temporary;
    Descriptor fd(CreateTemporary(name, mode.value_or(kEveryoneMayWrite), temporary));
    if (fd.get() < 0)
        return false;
    // fchmod sets exactly the bits asked for, which creation alone would reduce by the umask. For
    // example, 0644 under umask 077 is created as 0600 and fchmod then makes it 0644.
    const bool modeSet = !mode || Calls().fchmod(fd.get(), *mode) == 0;
    const bool written = modeSet && WriteAll(fd.get(), bytes) &&
                         (durability == Durability::Unsynced || Calls().fsync(fd.get()) == 0) &&
                         fd.closeNow();
    // The temporary sits in the target's folder, so rename swaps it in as a whole. A link at path
    // is replaced, not written through.
    if (!written || Calls().rename(temporary.constData(), name.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

bool WritePrivateFile(const QString &path, const QByteArray &bytes) {
    return ReplaceFile(path, bytes, kOwnerOnly);
}

std::optional<QByteArray> ReadFileStart(const QString &path, qsizetype limit,
                                        const std::function<bool(const QByteArray &)> &enough) {
    // OpenRegularFile refuses FIFOs and devices, so read never waits on them.
    Descriptor fd(OpenRegularFile(path, O_RDONLY));
    if (fd.get() < 0)
        return std::nullopt;
    QByteArray bytes;
    while (bytes.size() < limit) {
        // For example, a limit of 10000 reads blocks of 4096, 4096 and 1808 bytes.
        const qsizetype want = std::min(kBlockSize, limit - bytes.size());
        const qsizetype start = bytes.size();
        // The array grows by the block before reading and is cut back to what arrived, so enough
        // only ever sees bytes actually read.
        bytes.resize(start + want);
        const ssize_t got = ::read(fd.get(), bytes.data() + start, size_t(want));
        if (got < 0 && errno == EINTR) {
            bytes.truncate(start);
            continue;
        }
        if (got < 0)
            return std::nullopt;
        bytes.truncate(start + got);
        // A read of 0 bytes is the end of the file: the result may be shorter than limit, and an
        // empty file gives an empty array, not nullopt.
        if (got == 0 || enough(bytes))
            break;
    }
    return bytes;
}
