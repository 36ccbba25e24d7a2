#include "platform/file_attributes.h"

#include "platform/file_names.h"

#include <QFile>
#include <array>
#include <cerrno>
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

// The whole user.DOSATTRIB value, or a null array when absent.
QByteArray ReadDosAttrib(const QByteArray &path) {
    std::array<char, kDosAttribFirstRead> buffer{};
    const ssize_t size = ::getxattr(path.constData(), kDosAttribName, buffer.data(), buffer.size());
    if (size >= 0)
        return QByteArray(buffer.data(), size);
    if (errno != ERANGE)
        return {};
    const ssize_t fullSize = ::getxattr(path.constData(), kDosAttribName, nullptr, 0);
    if (fullSize <= 0)
        return {};
    QByteArray value(fullSize, '\0');
    const ssize_t read =
        ::getxattr(path.constData(), kDosAttribName, value.data(), size_t(fullSize));
    if (read < 0)
        return {};
    value.truncate(read);
    return value;
}

// Rewrites user.DOSATTRIB without the DOS bits in clear, when it exists and holds any of them.
// Samba's old form (the hex text and a NUL) is written; its binary rest would still name the
// old bits.
bool ClearDosBits(const QByteArray &path, int clear) {
    const QByteArray value = ReadDosAttrib(path);
    if (value.isNull())
        return true;
    const int bits = ParseDosBits(value);
    if ((bits & clear) == 0)
        return true;
    QByteArray text = "0x" + QByteArray::number(bits & ~clear, 16);
    text.append('\0');
    return ::setxattr(path.constData(), kDosAttribName, text.constData(), size_t(text.size()),
                      XATTR_REPLACE) == 0;
}

QByteArray LeafName(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path.mid(path.lastIndexOf('/') + 1);
}

bool ChangeMode(const QByteArray &path, mode_t set, mode_t clear) {
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return false;
    const mode_t mode = ((status.st_mode & 07777) | set) & ~clear;
    return ::chmod(path.constData(), mode) == 0;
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
                       const QByteArray &fullPath) {
    int attributes = 0;
    if ((status.st_mode & S_IWUSR) == 0)
        attributes |= kAttrReadOnly;
    if (leafName.startsWith('.') && leafName != "." && leafName != "..")
        attributes |= kAttrHidden;
    if (S_ISDIR(status.st_mode))
        attributes |= kAttrFolder;
    else if (!S_ISREG(status.st_mode))
        attributes |= kAttrSystem;
    return attributes | (ParseDosBits(ReadDosAttrib(fullPath)) & kDosBits);
}

int FileAttributes(const QString &path) {
    const QByteArray name = EncodeFileName(path);
    struct stat status {};
    if (name.isEmpty() || ::stat(name.constData(), &status) != 0)
        return -1;
    return AttributesOfStatus(status, LeafName(name), name);
}

bool SetReadOnly(const QString &path) {
    const QByteArray name = EncodeFileName(path);
    return ChangeMode(name, 0, kAllWriteBits) &&
           ClearDosBits(name, kAttrHidden | kAttrSystem | kAttrArchive);
}

bool ClearReadOnly(const QString &path) {
    const QByteArray name = EncodeFileName(path);
    return ChangeMode(name, S_IWUSR, 0) && ClearDosBits(name, kDosBits);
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
