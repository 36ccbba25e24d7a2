#include "rodarez/protect_commands.h"

#include "core/picture_format.h"
#include "platform/descriptor.h"
#include "platform/file_attributes.h"
#include "platform/file_names.h"
#include "platform/thumbnail_cache.h"
#include "platform/tree_root.h"

#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>

namespace {

constexpr size_t kBmpHeaderSizeOffset = 14;
constexpr uint8_t kBmpFortyByteHeader = 0x28;

// Each file is opened once, below the root and never through a link; every check and change is
// made on that descriptor, so a file swapped in meanwhile is never the one changed.
int OpenListed(const TreeRoot &root, const QString &path, int access) {
    return root.open(path, access | O_NONBLOCK);
}

// Read access is enough to change the mode and attribute; a file its owner may not even read is
// held by an O_PATH descriptor instead.
int OpenForAttributes(const TreeRoot &root, const QString &path) {
    const int fd = OpenListed(root, path, O_RDONLY);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return root.open(path, O_PATH);
}

bool IsWritableAsListed(int fd, const QString &path) {
    const int attributes = FileAttributes(fd, EncodeFileName(QFileInfo(path).fileName()));
    return attributes == 0 || attributes == kAttrArchive;
}

enum class Switch { Kept, Moved };

Switch SwitchOne(const TreeRoot &root, const QString &path, bool protect) {
    const Descriptor fd(OpenListed(root, path, O_RDWR));
    if (fd.get() < 0 || !IsWritableAsListed(fd.get(), path))
        return Switch::Kept;
    const auto header = ReadPictureHeader(fd.get());
    if (!header)
        return Switch::Kept;
    const ProbeResult probe = ClassifyPictureHeader(*header);
    if (!probe.Recognised)
        return Switch::Kept;
    if (probe.Rodarezed == protect)
        return Switch::Moved;
    // Only a BMP with the 40-byte information header can be given its header size back.
    const bool fortyByteHeader = (*header)[kBmpHeaderSizeOffset] == kBmpFortyByteHeader;
    if (protect && probe.Kind == PictureKind::Bmp && !fortyByteHeader)
        return Switch::Kept;
    const bool written =
        protect ? RodarezPicture(fd.get(), probe.Kind) : UnprotectPicture(fd.get(), probe.Kind);
    return written ? Switch::Moved : Switch::Kept;
}

} // namespace

ListMoves SwitchRodarezion(const TreeRoot &root, const QStringList &files, ProtectList from) {
    const bool protect = from == kNormalList;
    const ProtectList to = protect ? kProtectedList : kNormalList;
    ListMoves moves;
    for (const QString &path : files) {
        if (SwitchOne(root, path, protect) == Switch::Kept) {
            moves.kept.append(path);
            continue;
        }
        moves.arrived[to].append(path);
        if (protect)
            ForgetThumbnails(path);
    }
    return moves;
}

ListMoves ClearReadOnlyFiles(const TreeRoot &root, const QStringList &files) {
    ListMoves moves;
    for (const QString &path : files) {
        if (!OnFixedDrive(path))
            continue;
        const Descriptor fd(OpenForAttributes(root, path));
        if (fd.get() < 0 || !ClearReadOnly(fd.get())) {
            moves.kept.append(path);
            continue;
        }
        const auto header = ReadPictureHeader(fd.get());
        const ProbeResult probe = header ? ClassifyPictureHeader(*header) : ProbeResult();
        if (probe.Recognised)
            moves.arrived[probe.Rodarezed ? kProtectedList : kNormalList].append(path);
    }
    return moves;
}

ListMoves SetReadOnlyFiles(const TreeRoot &root, const QStringList &files) {
    ListMoves moves;
    for (const QString &path : files) {
        if (!OnFixedDrive(path))
            continue;
        const Descriptor fd(OpenForAttributes(root, path));
        if (fd.get() >= 0 && SetReadOnly(fd.get()))
            moves.arrived[kReadOnlyList].append(path);
        else
            moves.kept.append(path);
    }
    return moves;
}
