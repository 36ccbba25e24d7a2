#pragma once

#include "core/folder_scan.h"

#include <QStringList>

class TreeRoot;

// Lists root and every folder below it into folders: depth-first pre-order, each level in the
// order the filesystem returns, hidden folders and links to folders included. Every folder is
// entered at most once (by device and inode), so links back into the tree cannot loop; a folder
// that cannot be read is passed over. Paths are built from root by name; the process's current
// folder is never changed. Each folder entered goes to the pacer's caption. When the pacer
// stops the walk, folders holds what was found so far.
ScanOutcome WalkFolderTree(const QString &root, QStringList &folders, ScanPacer &pacer);

// The same walk from an open root, through real folders only: a link to a folder is not entered
// and a folder replaced by a link meanwhile is passed over, so the walk never leaves the tree.
ScanOutcome WalkFolderTreeBelow(const TreeRoot &root, QStringList &folders, ScanPacer &pacer);
