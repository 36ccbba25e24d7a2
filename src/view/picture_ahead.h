#pragma once

#include "core/decode_ahead.h"

#include <QImage>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <memory>

// Pictures for a viewer: the one to show now, and its neighbours decoded ahead (by the shared
// DecodeAhead, within the viewer's budget) so that a step shows them without waiting. A JPEG is
// decoded at the size it is shown at (scaled in the DCT); the whole picture, for zoom and actual
// size, decodes in the background once the viewer rests on it. Other pictures are decoded whole
// and stretched. A picture decoded ahead is used only while its file is unchanged.
class PictureAhead {
public:
    // The size a picture of natural size will be shown at, so it can be stretched ahead as well;
    // an invalid size stretches nothing.
    using ShownSizeFn = std::function<QSize(QSize natural)>;

    struct Picture {
        LoadedPicture loaded; // its image is null while full is set
        QImage prescaled;     // the picture at the shown size, when it was asked for
        // Set while the picture as loaded is still decoding: waits for it (null when it could not
        // be decoded whole).
        std::function<QImage()> full;
    };

    PictureAhead();
    ~PictureAhead();

    // The picture at path, decoded now unless it was decoded ahead from the same file at the size
    // now wanted; a JPEG larger than it is shown is decoded now at the shown size only.
    Picture load(const QString &path, const ShownSizeFn &shownSize);
    // Decodes paths ahead (the first most wanted) and forgets every other picture but keep.
    void prefetch(const QStringList &paths, const QString &keep, const ShownSizeFn &shownSize);

private:
    struct Whole;
    struct Wholes;
    void useShownSize(const ShownSizeFn &shownSize);
    // picture with its whole image when that is decoded, or else a waiter for it, whose decode
    // starts in the background unless it has started.
    Picture withWhole(const QString &path, Picture picture);

    DecodeAhead ahead_;
    QThreadPool wholePool_; // decoding whole pictures, one at a time
    std::shared_ptr<Wholes> wholes_;
};
