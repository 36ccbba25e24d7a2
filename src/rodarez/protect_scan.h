#pragma once

#include "rodarez/protect_lists.h"

#include <optional>

class ScanPacer;
class TreeRoot;

// The .bmp, .gif and .jpg files (any letter case) of root, or of every folder of its tree when
// subFolders is set, sorted into the protect manager's lists. Only regular files and real
// folders reached from root without following a symbolic link are listed or entered: a link
// (to a file or a folder, inside the tree or out of it) is left out. Folder by folder in walk
// order, files with no attributes come first, then archive-only ones, each pass in the kind order
// bmp, gif, jpg:
// - read-only files (archive allowed, nothing else) on a fixed disk go to the read-only list
//   unread; read-only files elsewhere are left out;
// - files with no attributes or only the archive attribute are probed: protected pictures go to
//   the protected list, plain ones to the normal list, anything else is left out;
// - files with any other attributes (hidden, system, ...) and folders are left out.
// The pacer shows each folder of the walk and is asked to go on after every file.
// std::nullopt when root cannot be read or the pacer stopped the scan.
std::optional<ProtectLists> ScanForProtection(const TreeRoot &root, bool subFolders,
                                              ScanPacer &pacer);
