/*
 * Opens a named file only when it turns out to be a regular file. The check is made with fstat on
 * the opened descriptor, so the file checked is the file returned. O_NONBLOCK keeps open from
 * waiting on a FIFO that has no writer.
 */
#include "platform/regular_file.h"

#include "platform/file_names.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const QString &path, int accessFlags) {
    const QByteArray name = EncodeFileName(path);
    int fd = -1;
    do {
        fd = ::open(name.constData(), accessFlags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        // errno is set to EINVAL so callers see why a file that opened was still refused.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool OpenRegularFileForReading(QFile &file, const QString &path) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return false;
    // If QFile does not take the descriptor, it is closed here instead.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
