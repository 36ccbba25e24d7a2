#pragma once

#include "core/app_state.h"
#include "core/folder_scan.h"

#include <QStringList>

// Sorts a picture list in ascending binary order of the full path (UTF-16 code unit by code
// unit, case-sensitive: "B.jpg" before "a.jpg", "10.jpg" before "9.jpg"); equal paths keep
// their order.
void SortPictureList(PictureList &list);

// Folder listing: FileList becomes the sorted pictures of folder (FolderPictureCount empty).
ScanOutcome ListFolderPictures(AppState &state, const QString &folder, ScanPacer &pacer);

// Tree listing over the folders of a walk: for every folder that holds pictures, in walk order,
// FileList gets its top picture (the first in sorted order) and FolderPictureCount its number of
// pictures. SubFileList is the scratch list of each folder and keeps the last one's sorted
// pictures. With captionTopPictures each top picture is shown in the caption as it is found.
// FileList and FolderPictureCount are only replaced when the listing was not stopped.
ScanOutcome ListTopPictures(AppState &state, const QStringList &folders, bool captionTopPictures,
                            ScanPacer &pacer);

// Sub-listing of the folder of a picked top picture: SubFileList becomes the sorted pictures of
// the folder of CurrentPath, and CurrentIndex is 1.
ScanOutcome ListPickedFolder(AppState &state, ScanPacer &pacer);
