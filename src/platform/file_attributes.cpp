#include "platform/file_attributes.h"

#include "platform/file_calls.h"
#include "platform/file_names.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>

namespace {

constexpr char kDosAttribName[] = "user.DOSATTRIB";
// Samba's value: the hex text of the attributes, a NUL, then a binary record; most fit here.
constexpr int kDosAttribFirstRead = 256;
constexpr int kDosBits = kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive;
constexpr mode_t kAllWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// Filesystems reached over a network or through FUSE: not a fixed disk.
constexpr std::array<unsigned long, 10> kRemoteFilesystems = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x65735546, // FUSE
    0x00C36400, // Ceph
    0x73757245, // Coda
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x01021997, // 9P
};

// The attribute bits named by the hex text at the start of value ("0x20" then a NUL); 0 when the
// text is not a hex number.
int ParseDosBits(const QByteArray &value) {
    const qsizetype end = value.indexOf('\0');
    const QByteArray text = end < 0 ? value : value.left(end);
    if (!text.startsWith("0x") && !text.startsWith("0X"))
        return 0;
    bool ok = false;
    const uint bits = text.mid(2).toUInt(&ok, 16);
    return ok ? int(bits) : 0;
}

// The whole user.DOSATTRIB value read by get (a getxattr-like call bound to one file), or a null
// array when absent.
template <typename Get> QByteArray ReadDosAttribWith(Get get) {
    std::array<char, kDosAttribFirstRead> buffer{};
    const ssize_t size = get(buffer.data(), buffer.size());
    if (size >= 0)
        return QByteArray(buffer.data(), size);
    if (errno != ERANGE)
        return {};
    const ssize_t fullSize = get(nullptr, 0);
    if (fullSize <= 0)
        return {};
    QByteArray value(fullSize, '\0');
    const ssize_t read = get(value.data(), size_t(fullSize));
    if (read < 0)
        return {};
    value.truncate(read);
    return value;
}

QByteArray ReadDosAttrib(int fd) {
    return ReadDosAttribWith([fd](void *buffer, size_t size) {
        return Calls().fgetxattr(fd, kDosAttribName, buffer, size);
    });
}

QByteArray LeafName(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path.mid(path.lastIndexOf('/') + 1);
}

// The permission bits of a regular file, or nullopt for anything else.
std::optional<mode_t> ModeOf(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status.st_mode & 07777;
}

bool SetMode(int fd, mode_t old, mode_t mode) {
    return mode == old || Calls().fchmod(fd, mode) == 0;
}

bool PutDosAttrib(int fd, const QByteArray &value) {
    return Calls().fsetxattr(fd, kDosAttribName, value.constData(), size_t(value.size()),
                             XATTR_REPLACE) == 0;
}

// Rewrites user.DOSATTRIB of the open file without the DOS bits in clear, when it exists and
// holds any of them. Samba's old form (the hex text and a NUL) is written; its binary rest would
// still name the old bits.
bool ClearDosBits(int fd, int clear) {
    const QByteArray value = ReadDosAttrib(fd);
    if (value.isNull())
        return true;
    const int bits = ParseDosBits(value);
    if ((bits & clear) == 0)
        return true;
    QByteArray text = "0x" + QByteArray::number(bits & ~clear, 16);
    text.append('\0');
    return PutDosAttrib(fd, text);
}

bool IsRemovableBlockDevice(dev_t device) {
    const QString base =
        QStringLiteral("/sys/dev/block/%1:%2/").arg(major(device)).arg(minor(device));
    // A partition's own folder has no "removable"; its disk's folder, one level up, has.
    for (const QString &candidate :
         {base + QStringLiteral("removable"), base + QStringLiteral("../removable")}) {
        QFile flag(candidate);
        if (flag.open(QIODevice::ReadOnly))
            return flag.read(1) == "1";
    }
    return false;
}

} // namespace

int AttributesOfStatus(const struct stat &status, const QByteArray &leafName,
                       const QByteArray &dosAttrib) {
    int attributes = 0;
    if ((status.st_mode & S_IWUSR) == 0)
        attributes |= kAttrReadOnly;
    if (leafName.startsWith('.') && leafName != "." && leafName != "..")
        attributes |= kAttrHidden;
    if (S_ISDIR(status.st_mode))
        attributes |= kAttrFolder;
    else if (!S_ISREG(status.st_mode))
        attributes |= kAttrSystem;
    return attributes | (ParseDosBits(dosAttrib) & kDosBits);
}

QByteArray DosAttribOf(const QByteArray &path) {
    return ReadDosAttribWith([&path](void *buffer, size_t size) {
        return ::getxattr(path.constData(), kDosAttribName, buffer, size);
    });
}

int FileAttributes(const QString &path) {
    const QByteArray name = EncodeFileName(path);
    struct stat status {};
    if (name.isEmpty() || ::stat(name.constData(), &status) != 0)
        return -1;
    return AttributesOfStatus(status, LeafName(name), DosAttribOf(name));
}

int FileAttributes(int fd, const QByteArray &leafName) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return -1;
    return AttributesOfStatus(status, leafName, ReadDosAttrib(fd));
}

bool SetReadOnly(int fd) {
    const std::optional<mode_t> mode = ModeOf(fd);
    const QByteArray dosAttrib = ReadDosAttrib(fd);
    // The attribute first: once the write bits are gone its owner may no longer change it.
    if (!mode || !ClearDosBits(fd, kAttrHidden | kAttrSystem | kAttrArchive))
        return false;
    if (SetMode(fd, *mode, *mode & ~kAllWriteBits))
        return true;
    if (!dosAttrib.isNull())
        PutDosAttrib(fd, dosAttrib); // the file as it was, as far as the system lets
    return false;
}

bool ClearReadOnly(int fd) {
    const std::optional<mode_t> mode = ModeOf(fd);
    // The mode first: the attribute can be changed only once the owner may write again.
    if (!mode || !SetMode(fd, *mode, *mode | S_IWUSR))
        return false;
    if (ClearDosBits(fd, kDosBits))
        return true;
    SetMode(fd, *mode | S_IWUSR, *mode); // the file as it was, as far as the system lets
    return false;
}

bool IsOnFixedDisk(const QString &path) {
    const QByteArray name = EncodeFileName(path);
    struct statfs filesystem {};
    struct stat status {};
    if (::statfs(name.constData(), &filesystem) != 0 || ::stat(name.constData(), &status) != 0)
        return false;
    for (const unsigned long remote : kRemoteFilesystems) {
        if (static_cast<unsigned long>(filesystem.f_type) == remote)
            return false;
    }
    return !IsRemovableBlockDevice(status.st_dev);
}
