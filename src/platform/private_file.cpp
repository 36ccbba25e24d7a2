#include "platform/private_file.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kOwnerOnly = 0600;
constexpr qsizetype kBlockSize = 4096;

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    // Closes now and tells whether the close itself succeeded.
    bool closeNow() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const QByteArray &bytes) {
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

bool WritePrivateFile(const QString &path, const QByteArray &bytes) {
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    const bool written = ::fchmod(fd.get(), kOwnerOnly) == 0 && WriteAll(fd.get(), bytes) &&
                         ::fsync(fd.get()) == 0 && fd.closeNow();
    if (!written || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

std::optional<QByteArray> ReadFileStart(const QString &path, qsizetype limit,
                                        const std::function<bool(const QByteArray &)> &enough) {
    Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    QByteArray bytes;
    while (bytes.size() < limit) {
        const qsizetype want = std::min(kBlockSize, limit - bytes.size());
        const qsizetype start = bytes.size();
        bytes.resize(start + want);
        const ssize_t got = ::read(fd.get(), bytes.data() + start, size_t(want));
        if (got < 0 && errno == EINTR) {
            bytes.truncate(start);
            continue;
        }
        if (got < 0)
            return std::nullopt;
        bytes.truncate(start + got);
        if (got == 0 || enough(bytes))
            break;
    }
    return bytes;
}
