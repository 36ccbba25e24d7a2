/*
 * Sorts the picture files under a tree root into the protect lists in two phases. First
 * FoldersToScan picks the folders: the root alone, or every folder the walk finds. CollectFiles
 * then reads each folder without following links and buckets its .bmp, .gif and .jpg files by
 * attribute pass and extension kind. ScanForProtection puts read-only files on a fixed drive
 * straight into the read-only list and keeps the plain and archive-only files as candidates,
 * probing them only after all folders are read. A pacer stop at any point throws away every
 * partial list.
 */
#include "rodarez/protect_scan.h"

#include "core/folder_walk.h"
#include "core/picture_format.h"
#include "core/scan_pacer.h"
#include "platform/descriptor.h"
#include "platform/file_attributes.h"
#include "platform/folder_reader.h"
#include "platform/tree_root.h"

#include <array>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The kind index (0 bmp, 1 gif, 2 jpg) is the inner index of FolderPasses, so it sets the order of
// files within each pass.
constexpr int kKindCount = 3;
const std::array<QString, kKindCount> kExtensions = {QStringLiteral(".bmp"), QStringLiteral(".gif"),
                                                     QStringLiteral(".jpg")};
// A read-only file may also carry the archive bit; any other bit keeps it off the read-only pass.
constexpr int kReadOnlyAllowed = kAttrReadOnly | kAttrArchive;

// The pass a file is listed by: files with no attributes, archive-only files, read-only files.
enum Pass { kPlainPass, kArchivePass, kReadOnlyPass, kPassCount, kNoPass = kPassCount };

// Case-insensitive suffix match, first match wins: "A.JPG" gives 2, while "a.jpeg" gives -1 and is
// skipped by the caller.
int KindOfPath(const QString &path) {
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (path.endsWith(kExtensions[size_t(kind)], Qt::CaseInsensitive))
            return kind;
    }
    return -1;
}

// The exact values are tested first, so 0 and archive-only never reach the read-only test. For
// example, read-only|archive leaves nothing after masking and is kReadOnlyPass, while
// read-only|hidden is kNoPass. Negative values are always kNoPass.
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

// The pacer is asked before every entry the reader yields, pictures or not, so a stop inside a
// large folder ends the folder at once with std::nullopt.
std::optional<FolderPasses> CollectFiles(const TreeRoot &root, const QString &folder,
                                         ScanPacer &pacer) {
    FolderPasses passes;
    FolderReader reader(folder, root.open(folder, O_RDONLY | O_DIRECTORY), Links::Refuse);
    while (reader.next()) {
        if (!pacer.keepGoing())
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

// Without subFolders the root path is returned without walking. With it, a walk the pacer stopped
// or a walk that found no folder both give std::nullopt.
std::optional<QStringList> FoldersToScan(const TreeRoot &root, bool subFolders, ScanPacer &pacer) {
    QStringList folders;
    if (!root.isOpen())
        return std::nullopt;
    if (!subFolders)
        return QStringList{root.path()};
    if (WalkFolderTreeBelow(root, folders, pacer) == ScanOutcome::Stopped || folders.isEmpty())
        return std::nullopt;
    return folders;
}

// The probe of a regular file below root, opened without following a link.
std::optional<ProbeResult> ProbeListed(const TreeRoot &root, const QString &path) {
    // O_NONBLOCK keeps the open of a FIFO or device from waiting; the fstat check below then turns
    // such a file away before any read.
    const Descriptor fd(root.open(path, O_RDONLY | O_NONBLOCK));
    struct stat status {};
    // A file that cannot be opened or stat'ed, or is not a regular file, gives std::nullopt, and
    // the caller lists it nowhere.
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const std::optional<PictureHeader> header = ReadPictureHeader(fd.get());
    if (!header)
        return std::nullopt;
    return ClassifyPictureHeader(*header);
}

} // namespace

// Candidates are gathered folder by folder, plain pass before archive pass and bmp, gif, jpg
// within each, so the probed lists keep walk order.
std::optional<ProtectLists> ScanForProtection(const TreeRoot &root, bool subFolders,
                                              ScanPacer &pacer) {
    const auto folders = FoldersToScan(root, subFolders, pacer);
    if (!folders)
        return std::nullopt;

    ProtectLists lists;
    QStringList candidates;
    for (const QString &folder : *folders) {
        const auto passes = CollectFiles(root, folder, pacer);
        if (!passes)
            return std::nullopt;
        for (const Pass pass : {kPlainPass, kArchivePass}) {
            for (const QStringList &files : (*passes)[pass])
                candidates.append(files);
        }
        for (const QStringList &files : (*passes)[kReadOnlyPass]) {
            for (const QString &path : files) {
                // Read-only files are never opened: only their drive decides whether they are
                // listed.
                if (OnFixedDrive(path))
                    lists[kReadOnlyList].append(path);
            }
        }
    }
    // The pacer is asked again before each probe, and a stop here also discards the read-only list
    // already filled.
    for (const QString &path : candidates) {
        if (!pacer.keepGoing())
            return std::nullopt;
        const auto probe = ProbeListed(root, path);
        // A file that could not be probed or was not recognised goes to neither list.
        if (probe && probe->Recognised)
            lists[probe->Rodarezed ? kProtectedList : kNormalList].append(path);
    }
    return lists;
}
