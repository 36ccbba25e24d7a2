/*
 * Walks a folder tree depth-first without recursion. TreeWalk keeps an explicit stack of frames,
 * each holding the sub-folders read when its folder was entered and a cursor into them. A set of
 * device and inode identities stops any folder from being entered twice. run() identifies and
 * enters the root, then keeps entering the next sub-folder of the top frame and pops frames that
 * are used up. With a TreeRoot, folders are opened through it with links refused; otherwise they
 * are opened by path.
 */
#include "core/folder_walk.h"

#include "core/scan_pacer.h"
#include "platform/descriptor.h"
#include "platform/folder_reader.h"
#include "platform/tree_root.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

struct IdentityHash {
    size_t operator()(const FolderIdentity &identity) const {
        // Mixes inode and shifted device into one hash; identities that collide still differ by
        // equality.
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
    // The frame is used up when next equals the size of subfolders.
    size_t next = 0;
};

bool IdentityOfRoot(const TreeRoot &root, FolderIdentity &identity) {
    const Descriptor fd(root.open(root.path(), O_RDONLY | O_DIRECTORY));
    struct stat status {};
    // An unopenable root or a failed fstat gives false, and run() reports Done with nothing
    // listed.
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0)
        return false;
    identity = {uint64_t(status.st_dev), uint64_t(status.st_ino)};
    return true;
}

class TreeWalk {
public:
    TreeWalk(QStringList &folders, ScanPacer &pacer, const TreeRoot *below)
        : folders_(folders), pacer_(pacer), below_(below) {}

    ScanOutcome run(const QString &root) {
        FolderIdentity identity;
        // The root's identity comes from the TreeRoot's own open when there is one, otherwise from
        // its path.
        const bool known =
            below_ ? IdentityOfRoot(*below_, identity) : FolderIdentityOf(root, identity);
        if (!known)
            return ScanOutcome::Done;
        if (!enter({root, identity}))
            return ScanOutcome::Stopped;
        while (!stack_.empty()) {
            // top is used only before enter() is called; enter pushes onto stack_, and that may
            // reallocate and leave the reference dangling.
            Frame &top = stack_.back();
            if (top.next == top.subfolders.size()) {
                stack_.pop_back();
                continue;
            }
            // Moved into a local first for the same reason: the element lives inside stack_, which
            // enter() may reallocate.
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
        // Marked visited before opening, so a repeat returns true with nothing listed. An
        // unreadable folder also stays marked and is never retried.
        if (!visited_.insert(folder.identity).second)
            return true;
        FolderReader reader = open(folder.path);
        if (!reader.isOpen())
            return true;
        // Listed before its sub-folders are read, which gives pre-order even when a stop comes
        // mid-read.
        folders_.append(folder.path);
        pacer_.showText(folder.path);
        Frame frame;
        FolderIdentity identity;
        while (reader.next()) {
            if (!pacer_.keepGoing())
                return false;
            // isFolder fills identity for each sub-folder entry, which is kept for the visited
            // check when that sub-folder is entered.
            if (reader.isFolder(identity))
                frame.subfolders.push_back({reader.path(), identity});
        }
        // The frame is pushed only after the whole read, so the children are visited in the order
        // they were read.
        stack_.push_back(std::move(frame));
        // Reports a stop asked for after the last entry.
        return pacer_.keepGoing();
    }

    FolderReader open(const QString &folder) const {
        if (!below_)
            return FolderReader(folder);
        // The folder is opened relative to the root with links refused, so a path replaced by a
        // link fails to open and is passed over.
        return FolderReader(folder, below_->open(folder, O_RDONLY | O_DIRECTORY), Links::Refuse);
    }

    QStringList &folders_;
    ScanPacer &pacer_;
    const TreeRoot *below_;
    std::unordered_set<FolderIdentity, IdentityHash> visited_;
    std::vector<Frame> stack_;
};

} // namespace

ScanOutcome WalkFolderTree(const QString &root, QStringList &folders, ScanPacer &pacer) {
    return TreeWalk(folders, pacer, nullptr).run(root);
}

ScanOutcome WalkFolderTreeBelow(const TreeRoot &root, QStringList &folders, ScanPacer &pacer) {
    return TreeWalk(folders, pacer, &root).run(root.path());
}
