#include "rodarez/protect_scan.h"

#include "core/folder_walk.h"
#include "core/scan_pacer.h"
#include "platform/file_attributes.h"
#include "platform/folder_reader.h"
#include "rodarez/picture_format.h"

#include <array>

namespace {

constexpr int kKindCount = 3;
const std::array<QString, kKindCount> kExtensions = {QStringLiteral(".bmp"), QStringLiteral(".gif"),
                                                     QStringLiteral(".jpg")};
constexpr int kReadOnlyAllowed = kAttrReadOnly | kAttrArchive;

// The pass a file is listed by: files with no attributes, archive-only files, read-only files.
enum Pass { kPlainPass, kArchivePass, kReadOnlyPass, kPassCount, kNoPass = kPassCount };

int KindOfPath(const QString &path) {
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (path.endsWith(kExtensions[size_t(kind)], Qt::CaseInsensitive))
            return kind;
    }
    return -1;
}

Pass PassOfAttributes(int attributes) {
    if (attributes == 0)
        return kPlainPass;
    if (attributes == kAttrArchive)
        return kArchivePass;
    if (attributes > 0 && (attributes & kAttrReadOnly) && (attributes & ~kReadOnlyAllowed) == 0)
        return kReadOnlyPass;
    return kNoPass;
}

// The picture files of one folder by pass and kind, each in the order the folder gives them.
using FolderPasses = std::array<std::array<QStringList, kKindCount>, kPassCount>;

std::optional<FolderPasses> CollectFiles(const QString &folder, ScanPacer &pacer) {
    FolderPasses passes;
    FolderReader reader(folder);
    while (reader.next()) {
        if (!pacer.KeepGoing())
            return std::nullopt;
        const QString path = reader.path();
        const int kind = KindOfPath(path);
        if (kind < 0)
            continue;
        const Pass pass = PassOfAttributes(reader.attributes());
        if (pass != kNoPass)
            passes[pass][size_t(kind)].append(path);
    }
    return passes;
}

std::optional<QStringList> FoldersToScan(const QString &root, bool subFolders, ScanPacer &pacer) {
    QStringList folders;
    if (!subFolders) {
        FolderIdentity identity;
        if (!FolderIdentityOf(root, identity))
            return std::nullopt;
        return QStringList{root};
    }
    if (WalkFolderTree(root, folders, pacer) == ScanOutcome::Stopped || folders.isEmpty())
        return std::nullopt;
    return folders;
}

} // namespace

std::optional<ProtectLists> ScanForProtection(const QString &root, bool subFolders,
                                              ScanPacer &pacer) {
    const auto folders = FoldersToScan(root, subFolders, pacer);
    if (!folders)
        return std::nullopt;

    ProtectLists lists;
    QStringList candidates;
    for (const QString &folder : *folders) {
        const auto passes = CollectFiles(folder, pacer);
        if (!passes)
            return std::nullopt;
        for (const Pass pass : {kPlainPass, kArchivePass}) {
            for (const QStringList &files : (*passes)[pass])
                candidates.append(files);
        }
        for (const QStringList &files : (*passes)[kReadOnlyPass]) {
            for (const QString &path : files) {
                if (OnFixedDrive(path))
                    lists[kReadOnlyList].append(path);
            }
        }
    }
    for (const QString &path : candidates) {
        if (!pacer.KeepGoing())
            return std::nullopt;
        const auto probe = ProbePicture(path);
        if (probe && probe->Recognised)
            lists[probe->Rodarezed ? kProtectedList : kNormalList].append(path);
    }
    return lists;
}
