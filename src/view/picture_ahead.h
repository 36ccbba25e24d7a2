#pragma once

#include "core/picture_loader.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <memory>

// Pictures for a viewer: the one to show now, and its neighbours decoded ahead on worker threads
// so that a step shows them without waiting. A JPEG is decoded at the size it is shown at (scaled
// in the DCT); the whole picture, for zoom and actual size, decodes in the background once it is
// shown. Other pictures are decoded whole and stretched. A
// picture decoded ahead is used only while its file is unchanged; otherwise it is decoded again.
// Pictures decoded ahead stay within a memory budget; what does not fit is decoded when it is
// shown.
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

    // Bytes the pictures decoded ahead may hold together.
    static constexpr qint64 kBudgetBytes = qint64(512) << 20;

    PictureAhead();
    ~PictureAhead();

    // The picture at path, probed and decoded now unless it was decoded ahead from the same file;
    // a JPEG larger than it is shown is decoded now at the shown size only.
    Picture Load(const QString &path, const ShownSizeFn &shownSize);
    // Decodes paths ahead (the first most wanted) and forgets every other picture but keep.
    void Prefetch(const QStringList &paths, const QString &keep, const ShownSizeFn &shownSize);

private:
    struct Shared;
    struct Entry;
    void Forget(const QStringList &wanted);
    // picture (of entry) with its whole image when that is decoded, or else a waiter for it,
    // whose decode starts now unless it has started.
    Picture WithWhole(const std::shared_ptr<Entry> &entry, const QString &path, Picture picture);

    QThreadPool pool_;      // decoding neighbours as shown
    QThreadPool wholePool_; // decoding whole pictures
    std::shared_ptr<Shared> shared_;
};
