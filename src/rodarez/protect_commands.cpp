#include "rodarez/protect_commands.h"

#include "platform/file_attributes.h"
#include "platform/private_file.h"
#include "rodarez/picture_format.h"

namespace {

constexpr qsizetype kBmpHeaderSizeOffset = 14;
constexpr unsigned char kBmpFortyByteHeader = 0x28;

// True when a plain BMP declares the 40-byte information header, the only one that
// unprotecting restores.
bool HasFortyByteHeader(const QString &path) {
    const auto start =
        ReadFileStart(path, kBmpHeaderSizeOffset + 1, [](const QByteArray &) { return false; });
    return start && start->size() > kBmpHeaderSizeOffset &&
           static_cast<unsigned char>(start->at(kBmpHeaderSizeOffset)) == kBmpFortyByteHeader;
}

bool IsWritableAsListed(const QString &path) {
    const int attributes = FileAttributes(path);
    return attributes == 0 || attributes == kAttrArchive;
}

enum class Switch { Kept, Moved };

Switch SwitchOne(const QString &path, bool protect) {
    if (!IsWritableAsListed(path))
        return Switch::Kept;
    const auto probe = ProbePicture(path);
    if (!probe || !probe->Recognised)
        return Switch::Kept;
    if (probe->Rodarezed == protect)
        return Switch::Moved;
    if (protect && probe->Kind == PictureKind::Bmp && !HasFortyByteHeader(path))
        return Switch::Kept;
    const bool written =
        protect ? RodarezPicture(path, probe->Kind) : UnprotectPicture(path, probe->Kind);
    return written ? Switch::Moved : Switch::Kept;
}

} // namespace

ListMoves SwitchRodarezion(const QStringList &files, ProtectList from) {
    const bool protect = from == kNormalList;
    const ProtectList to = protect ? kProtectedList : kNormalList;
    ListMoves moves;
    for (const QString &path : files) {
        if (SwitchOne(path, protect) == Switch::Moved)
            moves.arrived[to].append(path);
        else
            moves.kept.append(path);
    }
    return moves;
}

ListMoves ClearReadOnlyFiles(const QStringList &files) {
    ListMoves moves;
    for (const QString &path : files) {
        if (!OnFixedDrive(path))
            continue;
        if (!ClearReadOnly(path)) {
            moves.kept.append(path);
            continue;
        }
        const auto probe = ProbePicture(path);
        if (probe && probe->Recognised)
            moves.arrived[probe->Rodarezed ? kProtectedList : kNormalList].append(path);
    }
    return moves;
}

ListMoves SetReadOnlyFiles(const QStringList &files) {
    ListMoves moves;
    for (const QString &path : files) {
        if (!OnFixedDrive(path))
            continue;
        if (SetReadOnly(path))
            moves.arrived[kReadOnlyList].append(path);
        else
            moves.kept.append(path);
    }
    return moves;
}
