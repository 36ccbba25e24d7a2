#include "core/folder_walk.h"

#include "core/scan_pacer.h"
#include "platform/folder_reader.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace {

struct IdentityHash {
    size_t operator()(const FolderIdentity &identity) const {
        return std::hash<uint64_t>()(identity.inode) ^
               (std::hash<uint64_t>()(identity.device) << 1);
    }
};

struct Subfolder {
    QString path;
    FolderIdentity identity;
};

// A folder being walked: its sub-folders, read when it was entered, and the next one to visit.
struct Frame {
    std::vector<Subfolder> subfolders;
    size_t next = 0;
};

class TreeWalk {
public:
    TreeWalk(QStringList &folders, ScanPacer &pacer) : folders_(folders), pacer_(pacer) {}

    ScanOutcome run(const QString &root) {
        FolderIdentity identity;
        if (!FolderIdentityOf(root, identity))
            return ScanOutcome::Done;
        if (!enter({root, identity}))
            return ScanOutcome::Stopped;
        while (!stack_.empty()) {
            Frame &top = stack_.back();
            if (top.next == top.subfolders.size()) {
                stack_.pop_back();
                continue;
            }
            const Subfolder subfolder = std::move(top.subfolders[top.next++]);
            if (!enter(subfolder))
                return ScanOutcome::Stopped;
        }
        return ScanOutcome::Done;
    }

private:
    // Lists the folder and reads its sub-folders, unless it was entered before or cannot be read.
    // False only when the pacer stopped the walk.
    bool enter(const Subfolder &folder) {
        if (!visited_.insert(folder.identity).second)
            return true;
        FolderReader reader(folder.path);
        if (!reader.isOpen())
            return true;
        folders_.append(folder.path);
        pacer_.ShowText(folder.path);
        Frame frame;
        FolderIdentity identity;
        while (reader.next()) {
            if (!pacer_.KeepGoing())
                return false;
            if (reader.isFolder(identity))
                frame.subfolders.push_back({reader.path(), identity});
        }
        stack_.push_back(std::move(frame));
        return pacer_.KeepGoing();
    }

    QStringList &folders_;
    ScanPacer &pacer_;
    std::unordered_set<FolderIdentity, IdentityHash> visited_;
    std::vector<Frame> stack_;
};

} // namespace

ScanOutcome WalkFolderTree(const QString &root, QStringList &folders, ScanPacer &pacer) {
    return TreeWalk(folders, pacer).run(root);
}
