/*
 * Builds the program's sorted picture lists in AppState from folder scans: for a single folder,
 * for the top pictures of a folder tree, and for the folder of a picked picture.
 */
#include "core/picture_listing.h"

#include "core/scan_pacer.h"

#include <algorithm>

void SortPictureList(PictureList &list) {
    // QString's operator< compares UTF-16 code units, which is the binary order wanted.
    std::stable_sort(list.items().begin(), list.items().end());
}

ScanOutcome ListFolderPictures(AppState &state, const QString &folder, ScanPacer &pacer) {
    state.FileList.clear();
    state.FolderPictureCount.clear();
    const ScanOutcome outcome = ScanFileList(state, folder, pacer);
    // Sorted only when the scan ran to its end.
    if (outcome == ScanOutcome::Done)
        SortPictureList(state.FileList);
    return outcome;
}

ScanOutcome ListTopPictures(AppState &state, const QStringList &folders, bool captionTopPictures,
                            ScanPacer &pacer) {
    // Built in locals so that a stopped walk returns without touching FileList or
    // FolderPictureCount.
    PictureList tops;
    OneBasedList<int> counts;
    for (const QString &folder : folders) {
        state.SubFileList.clear();
        if (ScanSubList(state, folder, pacer) == ScanOutcome::Stopped)
            return ScanOutcome::Stopped;
        // Empty folders are skipped in both lists, so entry i of FileList and entry i of
        // FolderPictureCount describe the same folder.
        if (state.SubFileCount() == 0)
            continue;
        SortPictureList(state.SubFileList);
        tops.append(state.SubFileList.at(1));
        counts.append(state.SubFileCount());
        if (captionTopPictures)
            pacer.showText(state.SubFileList.at(1));
    }
    state.FileList = std::move(tops);
    state.FolderPictureCount = std::move(counts);
    return ScanOutcome::Done;
}

ScanOutcome ListPickedFolder(AppState &state, ScanPacer &pacer) {
    state.SubFileList.clear();
    state.CurrentIndex = 1;
    const ScanOutcome outcome = ScanSubList(state, FolderOfPath(state.CurrentPath), pacer);
    if (outcome == ScanOutcome::Done)
        SortPictureList(state.SubFileList);
    return outcome;
}
