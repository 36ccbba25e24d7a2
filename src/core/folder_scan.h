#pragma once

#include <QByteArray>
#include <QString>

class ScanPacer;
struct AppState;

enum class ScanOutcome {
    Done,    // ran to the end (a folder that cannot be read simply yields nothing)
    Stopped, // the pacer said stop: the list was left as it was
};

// Appends the pictures of folder to FileList: three attribute passes (plain, archive only,
// read-only only), in each the kinds enabled by File_Kind in the order bmp, gif, jpg, and within
// a kind the order the filesystem returns. A file is listed only by the pass whose value equals
// its attribute value exactly; extensions match without regard to case. The folder is read once.
// A file whose attributes cannot be read is passed over and the scan carries on.
ScanOutcome ScanFileList(AppState &state, const QString &folder, ScanPacer &pacer);

// The same into SubFileList, except that the first file of a kind whose attributes cannot be read
// ends the listing of that kind: the files of that kind before it stay listed.
ScanOutcome ScanSubList(AppState &state, const QString &folder, ScanPacer &pacer);

// The folder part of a path: up to its last "/", without that "/" ("/pics/a.jpg" gives "/pics",
// "/a.jpg" and "a.jpg" give ""). The scans read "" as the root folder.
QString FolderOfPath(const QString &path);

// True when a file name (its bytes) ends in one of the picture extensions .bmp, .gif or .jpg,
// in any case.
bool HasPictureExtension(const QByteArray &name);

// True when path (a trailing "/" is dropped) is a regular file that can be opened for reading.
bool CanOpenFile(const QString &path);
