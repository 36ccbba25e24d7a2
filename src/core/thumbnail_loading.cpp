#include "core/thumbnail_loading.h"

#include "core/device_pixels.h"
#include "core/grid_layout.h"

#include <QPainter>

namespace {

QImage Opaque(const QImage &image, const QColor &background) {
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(background);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

} // namespace

LoadedPicture LoadThumbnail(const QString &path, int cellSize, const QColor &background,
                            qreal deviceRatio) {
    LoadedPicture picture = LoadPicture(path, [cellSize, deviceRatio](QSize natural) {
        return DevicePixels(ThumbBoxPixels(QPoint(0, 0), cellSize, natural).size(), deviceRatio);
    });
    if (picture.outcome == PictureOutcome::Decoded)
        picture.image = Opaque(picture.image, background);
    return picture;
}
