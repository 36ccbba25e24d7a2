#pragma once

#include "core/folder_scan.h"

#include <QStringList>

// Lists root and every folder below it into folders: depth-first pre-order, each level in the
// order the filesystem returns, hidden folders and links to folders included. Every folder is
// entered at most once (by device and inode), so links back into the tree cannot loop; a folder
// that cannot be read is passed over. Paths are built from root by name; the process's current
// folder is never changed. Each folder entered goes to the pacer's caption. When the pacer
// stops the walk, folders holds what was found so far.
ScanOutcome WalkFolderTree(const QString &root, QStringList &folders, ScanPacer &pacer);
