#include "core/thumbnail_loading.h"

#include "core/device_pixels.h"
#include "core/grid_layout.h"
#include "core/picture_format.h"
#include "platform/thumbnail_cache.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThreadPool>
#include <atomic>

namespace {

// A natural size larger than any box: its box is the largest one a cell holds.
constexpr int kAnySide = 1 << 15;

// One thread writes the cache, aside from the decoding; it finishes its queue at exit. While it
// is this far behind, further thumbnails are not stored (they are the next time), so that the
// thumbnails waiting for it never add up to much memory.
constexpr int kMostWaitingWrites = 16;
// Files smaller than this decode faster than their thumbnail is read: they bypass the cache.
constexpr qint64 kWorthCachingBytes = 64 * 1024;

QThreadPool &CacheWriter() {
    static QThreadPool pool;
    static const bool ready = [] {
        pool.setMaxThreadCount(1);
        // Writes still waiting when the program quits are dropped; the one under way ends first.
        if (QCoreApplication *app = QCoreApplication::instance()) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] {
                pool.clear();
                pool.waitForDone();
            });
        }
        return true;
    }();
    Q_UNUSED(ready);
    return pool;
}

std::atomic<int> &WaitingWrites() {
    static std::atomic<int> waiting{0};
    return waiting;
}

void StoreAside(const QString &path, qint64 modified, int side, const QImage &thumb,
                QSize natural) {
    if (WaitingWrites().fetch_add(1) >= kMostWaitingWrites) {
        --WaitingWrites();
        return;
    }
    CacheWriter().start([path, modified, side, thumb, natural] {
        if (!QCoreApplication::closingDown())
            WriteCachedThumbnail(path, modified, side, thumb, natural);
        --WaitingWrites();
    });
}

QImage Opaque(const QImage &image, const QColor &background) {
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(background);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

QImage Stretched(const QImage &image, QSize size) {
    return image.size() == size
               ? image
               : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The size a thumbnail is handed back at: its box, unless the picture is no larger than that (it
// is then kept at its natural size, and the grid stretches it), as LoadPicture decodes it.
QSize HandedSize(QSize natural, const DecodeSizeChooser &box) {
    const QSize wanted = box(natural);
    const bool smaller = wanted.isValid() && !wanted.isEmpty() &&
                         wanted.width() <= natural.width() && wanted.height() <= natural.height();
    return smaller ? wanted : natural;
}

// The size a cache thumbnail of side pixels has for a picture of natural size.
QSize CacheFit(QSize natural, int side) {
    if (natural.width() <= side && natural.height() <= side)
        return natural;
    return natural.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// Through the shared thumbnail cache of side pixels: drawn from it when it holds the picture as
// it is now, otherwise decoded at the cache's size and stored there for the next time. Protected
// pictures, files that are no picture and small files never meet the cache.
LoadedPicture LoadThroughCache(const QString &path, int side, const DecodeSizeChooser &box) {
    const std::optional<ProbeResult> probe = ProbePicture(path);
    const std::optional<PictureFileTimes> times = PictureTimes(path);
    if (!probe || !probe->Recognised || probe->Rodarezed || !times ||
        times->size < kWorthCachingBytes)
        return LoadPicture(path, box);
    if (std::optional<CachedThumbnail> cached = ReadCachedThumbnail(path, side)) {
        const QSize natural =
            cached->natural.isValid() ? cached->natural : PictureNaturalSize(path);
        if (natural.isValid() && !natural.isEmpty()) {
            LoadedPicture picture;
            picture.outcome = PictureOutcome::Decoded;
            picture.naturalSize = natural;
            picture.image = Stretched(cached->image, HandedSize(natural, box));
            return picture;
        }
    }
    // Decoded for the box exactly as without the cache; the cache's thumbnail is made from the
    // decoder's own output when that is large enough.
    QImage decoded;
    LoadedPicture picture = LoadPicture(path, box, &decoded);
    if (picture.outcome != PictureOutcome::Decoded)
        return picture;
    const QImage &source = decoded.isNull() ? picture.image : decoded;
    const QSize fit = CacheFit(picture.naturalSize, side);
    if (source.width() >= fit.width() && source.height() >= fit.height())
        StoreAside(path, times->modified, side, Stretched(source, fit), picture.naturalSize);
    return picture;
}

} // namespace

LoadedPicture LoadThumbnail(const QString &path, int cellSize, const QColor &background,
                            qreal deviceRatio) {
    const DecodeSizeChooser box = [cellSize, deviceRatio](QSize natural) {
        return DevicePixels(ThumbBoxPixels(QPoint(0, 0), cellSize, natural).size(), deviceRatio);
    };
    const QSize largest = box(QSize(kAnySide, kAnySide));
    const int side = ThumbnailCacheSide(std::max(largest.width(), largest.height()));
    LoadedPicture picture = side > 0 ? LoadThroughCache(path, side, box) : LoadPicture(path, box);
    if (picture.outcome == PictureOutcome::Decoded)
        picture.image = Opaque(picture.image, background);
    return picture;
}

void WaitForThumbnailCacheWrites() {
    CacheWriter().waitForDone();
}
