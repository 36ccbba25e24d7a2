#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// What each sample picture is: where it lies, its size, and what is special about it.
struct SamplePicture {
    enum class Special { None, Protected, ReadOnly };
    QString relativePath; // the extension (.bmp, .gif, .jpg) chooses the format
    QSize size;
    Special special = Special::None;
};

// The pictures of the sample tree: BMP, GIF and JPEG; landscape, portrait and square; two levels
// of sub-folders; one protected picture and one read-only picture.
QList<SamplePicture> SampleTreeContents();

// Makes the sample tree in folder root, which must not exist yet. The tree is built beside it and
// moved into place when complete, so a failed run leaves no half tree. Returns the errors; empty
// when the tree was made.
QStringList MakeSampleTree(const QString &root);
