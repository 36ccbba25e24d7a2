/*
 * Lists the pictures of one folder by reading its entries once. Each name with an enabled
 * extension is sorted into a bucket by attribute pass and kind. The buckets are appended to the
 * target list in pass-then-kind order only after the read has finished, so a stop leaves the list
 * unchanged. The pacer is polled before each entry and shown the running count. The two public
 * scans differ only in their target list and in how a failed attribute read is treated.
 */
#include "core/folder_scan.h"

#include "core/app_state.h"
#include "core/scan_pacer.h"
#include "platform/file_attributes.h"
#include "platform/folder_reader.h"
#include "platform/regular_file.h"

#include <QFile>
#include <array>
#include <string_view>

namespace {

constexpr int kKindCount = 3;
// The order matches the kind index of File_Kind. The suffixes are lower case because only the name
// side is lowered when comparing.
constexpr std::array<std::string_view, kKindCount> kExtensions = {".bmp", ".gif", ".jpg"};
// The passes in their order: no attribute, archive only, read-only only.
constexpr std::array<int, 3> kPassAttributes = {0, kAttrArchive, kAttrReadOnly};

// CarryOn skips just the file whose attributes failed; EndKind refuses every later file of that
// kind.
enum class OnFailure { CarryOn, EndKind };

// Only ASCII letters are lowered; every other byte compares unchanged, whatever the locale.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size())
        return false;
    // For "A.JPG" the tail ".JPG" lowers to ".jpg" and matches. A name shorter than the suffix was
    // already rejected above.
    const std::string_view tail = name.substr(name.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i) {
        if (AsciiLower(tail[i]) != suffix[i])
            return false;
    }
    return true;
}

// The enabled kind whose extension name carries, or -1.
int KindOfName(std::string_view name, const std::array<int, kKindCount> &fileKind) {
    for (int kind = 0; kind < kKindCount; ++kind) {
        // A kind is enabled only when its File_Kind entry is exactly 1; any other value disables
        // it.
        if (fileKind[size_t(kind)] == 1 && EndsWithIgnoringCase(name, kExtensions[size_t(kind)]))
            return kind;
    }
    return -1;
}

int PassOfAttributes(int attributes) {
    for (size_t pass = 0; pass < kPassAttributes.size(); ++pass) {
        // Exact equality: any value other than the three listed, combined flags included, gives
        // -1, and the file is not listed.
        if (attributes == kPassAttributes[pass])
            return int(pass);
    }
    return -1;
}

// Reads the folder once and appends its pictures to list in pass, kind, folder order. The list
// is only touched when the scan was not stopped.
ScanOutcome ScanPictures(PictureList &list, const QString &folder,
                         const std::array<int, kKindCount> &fileKind, OnFailure onFailure,
                         ScanPacer &pacer) {
    FolderReader reader(folder);
    if (!reader.isOpen())
        return ScanOutcome::Done;
    // Indexed [pass][kind], so appending in array order yields pass, then kind, then the order
    // entries were read.
    std::array<std::array<QStringList, kKindCount>, kPassAttributes.size()> found;
    std::array<bool, kKindCount> kindEnded{};
    // Starts from the list's current size, so the count shown runs on from entries listed earlier.
    int count = list.count();
    while (reader.next()) {
        // Checked before each entry. On a stop, found is discarded and the list keeps its state.
        if (!pacer.keepGoing())
            return ScanOutcome::Stopped;
        const int kind = KindOfName(reader.name(), fileKind);
        if (kind < 0 || kindEnded[size_t(kind)])
            continue;
        const int attributes = reader.attributes();
        // A failed read under EndKind ends the kind for all later entries. Files of that kind
        // already in found stay.
        if (attributes < 0 && onFailure == OnFailure::EndKind)
            kindEnded[size_t(kind)] = true;
        const int pass = PassOfAttributes(attributes);
        if (pass < 0)
            continue;
        found[size_t(pass)][size_t(kind)].append(reader.path());
        // Counts only files that were bucketed, not every entry read.
        pacer.showCount(++count);
    }
    // Catches a stop asked for after the last entry was read.
    if (!pacer.keepGoing())
        return ScanOutcome::Stopped;
    for (const auto &pass : found) {
        for (const QStringList &kind : pass)
            list.items().append(kind);
    }
    return ScanOutcome::Done;
}

} // namespace

ScanOutcome ScanFileList(AppState &state, const QString &folder, ScanPacer &pacer) {
    return ScanPictures(state.FileList, folder, state.File_Kind, OnFailure::CarryOn, pacer);
}

ScanOutcome ScanSubList(AppState &state, const QString &folder, ScanPacer &pacer) {
    return ScanPictures(state.SubFileList, folder, state.File_Kind, OnFailure::EndKind, pacer);
}

QString FolderOfPath(const QString &path) {
    // With no "/", lastIndexOf gives -1 and left(0) gives "". "/pics/a.jpg" gives "/pics/",
    // chopped to "/pics".
    QString folder = path.left(path.lastIndexOf(u'/') + 1);
    if (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

bool HasPictureExtension(const QByteArray &name) {
    // Every kind is enabled, so only the extension decides.
    constexpr std::array<int, kKindCount> kEveryKind = {1, 1, 1};
    return KindOfName(std::string_view(name.constData(), size_t(name.size())), kEveryKind) >= 0;
}

bool CanOpenFile(const QString &path) {
    // Works on a copy, so the caller's path keeps its trailing "/".
    QString file = path;
    if (file.endsWith(u'/'))
        file.chop(1);
    QFile opened;
    return OpenRegularFileForReading(opened, file);
}
