#pragma once

#include "rodarez/protect_lists.h"

class TreeRoot;

// What a list command of the protect manager did with the files of its source list.
struct ListMoves {
    QStringList kept;     // could not be changed: they stay in the source list
    ProtectLists arrived; // changed (or found changed already): the list each one moves to
    // Files in neither were dropped from the lists without being changed.
};

// Every command changes only regular files that lie below root, reached from it without following
// a symbolic link; each file is opened once and read, checked and changed through that one
// descriptor. Anything else (outside the tree, a link, a folder, a device) is not changed.

// Protects the files of the normal list (from = kNormalList) or unprotects those of the protected
// list (from = kProtectedList). Each file is read again first and written only when it is still a
// plain (or protected) picture with no attributes but archive; a file already in the other state
// moves without being written. A BMP whose information header is not 40 bytes is never protected,
// since unprotecting it could not give its header size back. A file that is now protected has its
// thumbnails removed from the shared thumbnail cache.
ListMoves SwitchRodarezion(const TreeRoot &root, const QStringList &files, ProtectList from);

// Clears every attribute of the read-only files on a fixed disk and sorts each by its marker:
// protected pictures to the protected list, plain ones to the normal list; files that are no
// pictures, and files on other drives (unchanged), leave the lists.
ListMoves ClearReadOnlyFiles(const TreeRoot &root, const QStringList &files);

// Makes the normal files on a fixed disk read-only (and nothing else); files on other drives
// leave the lists unchanged.
ListMoves SetReadOnlyFiles(const TreeRoot &root, const QStringList &files);
