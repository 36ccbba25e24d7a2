/*
 * Thin wrappers over POSIX calls on paths encoded with QFile::encodeName. Each turns failure into
 * false, an empty array or 0 for the test to check.
 */
#include "support/file_fixtures.h"

#include <QFile>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr char kDosAttribName[] = "user.DOSATTRIB";
constexpr int kDosAttribMaxBytes = 4096;

} // namespace

QByteArray FileBytes(const QString &path) {
    QFile file(path);
    struct stat status {};
    // The type is checked with stat before QFile::open, because opening a FIFO is itself the call
    // that would block. stat follows symlinks, so a link to a regular file is read.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

unsigned FileMode(const QString &path) {
    struct stat status {};
    // 07777 drops the file-type bits but keeps the setuid, setgid and sticky bits: a regular file
    // with mode 0100644 gives 0644.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

bool SetFileMode(const QString &path, unsigned mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool SetDosAttribBytes(const QString &path, const QByteArray &value) {
    return ::setxattr(QFile::encodeName(path).constData(), kDosAttribName, value.constData(),
                      size_t(value.size()), 0) == 0;
}

bool SetDosAttrib(const QString &path, int bits, const QByteArray &tail) {
    // Lower-case hex without padding (bits 0xAB give "0xab"); the appended NUL counts in the
    // stored size.
    QByteArray value = "0x" + QByteArray::number(bits, 16);
    value.append('\0');
    value.append(tail);
    return SetDosAttribBytes(path, value);
}

QByteArray DosAttribBytes(const QString &path) {
    // A value longer than 4096 bytes makes getxattr fail, and the result is then a null array, as
    // if the file had none.
    QByteArray value(kDosAttribMaxBytes, '\0');
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), kDosAttribName,
                                    value.data(), size_t(value.size()));
    if (size < 0)
        return {};
    value.truncate(size);
    return value;
}

bool UserXattrsWork(const QString &folder) {
    const QString probe = folder + QStringLiteral("/.xattr-probe");
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    const bool works = SetDosAttrib(probe, 0x20);
    // The probe is removed whether or not the attribute took. An existing file of that name is
    // truncated and then removed.
    QFile::remove(probe);
    return works;
}

bool MakeFifo(const QString &path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool MakeSocket(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // sun_path needs room for the name and a terminating NUL, which the zeroed address supplies.
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

bool MakeSymlink(const QString &target, const QString &path) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) ==
           0;
}

bool WriteRawNamedFile(const QString &folder, const QByteArray &rawName, const QByteArray &bytes) {
    const QByteArray path = QFile::encodeName(folder) + '/' + rawName;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // A single write call: a partial write counts as failure, and close still runs.
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}
