/*
 * Paints a viewer's picture stretched to the widget's own size through a pixmap cache. The cache
 * holds either the whole stretched picture or only the part inside the parent. A picture arrives
 * whole through setPicture, or pending through setPendingPicture, whose decoder function Picture()
 * runs once when a size other than the prescaled one is needed. New pictures and resizes drop the
 * cache. paintEvent rebuilds it whenever it does not cover the region to paint.
 */
#include "view/picture_surface.h"

#include "core/caption_frame.h"
#include "core/device_pixels.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Up to this many shown pixels the whole stretched picture is kept; beyond it, the visible part.
constexpr qint64 kWholeCachePixels = 8 * 1024 * 1024;

} // namespace

PictureSurface::PictureSurface(QWidget *parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureSurface::setPicture(const QImage &picture, const QImage &prescaled) {
    picture_ = picture;
    // Dropping full_ keeps a decode still pending for the previous picture from replacing this
    // one.
    full_ = {};
    natural_ = picture.size();
    prescaled_ = prescaled;
    cache_ = {};
    cacheRect_ = {};
    update();
}

void PictureSurface::setPendingPicture(QSize natural, const QImage &prescaled,
                                       std::function<QImage()> full) {
    // setPicture resets the cache and sets an empty natural size, so the given natural size is
    // written after it.
    setPicture({}, prescaled);
    natural_ = natural;
    full_ = std::move(full);
}

const QImage &PictureSurface::Picture() const {
    if (full_) {
        // The decoder runs on the first call only; its result stays in picture_ and full_ is
        // cleared. The members are mutable so a const getter can do this.
        picture_ = full_();
        full_ = {};
        // Too large to decode whole: zoom stretches the copy already shown.
        if (picture_.isNull())
            picture_ = prescaled_;
    }
    return picture_;
}

QSize PictureSurface::naturalSize() const {
    return natural_;
}

void PictureSurface::setBackground(const QColor &colour) {
    background_ = colour;
    update();
}

void PictureSurface::resizeEvent(QResizeEvent *event) {
    cache_ = {};
    cacheRect_ = {};
    QWidget::resizeEvent(event);
}

QRect PictureSurface::visibleRect() const {
    if (!parentWidget())
        return rect();
    // The parent's rect is moved into this widget's coordinates. Example: at pos (-300,-200) in an
    // 800x600 parent, the visible rect is (300,200,800,600).
    return rect() & parentWidget()->rect().translated(-pos());
}

void PictureSurface::rebuildCache(const QRect &visible) {
    // Stretched to device pixels, so that a screen with more pixels than points shows it sharp.
    const qreal ratio = devicePixelRatioF();
    const QSize device = DevicePixels(size(), ratio);
    // A matching prescaled copy is used as is, without calling Picture(), so a pending picture
    // stays undecoded.
    if (prescaled_.size() == device) {
        cache_ = QPixmap::fromImage(prescaled_);
        cacheRect_ = rect();
    } else if (qint64(device.width()) * device.height() <= kWholeCachePixels) {
        cache_ = QPixmap::fromImage(
            Picture().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        cacheRect_ = rect();
    } else {
        QImage part(DevicePixels(visible.size(), ratio), QImage::Format_RGB32);
        part.setDevicePixelRatio(ratio);
        part.fill(background_);
        QPainter painter(&part);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawing the whole stretched picture shifted by -visible.topLeft puts the visible part at
        // the image's origin.
        painter.drawImage(QRectF(QPointF(-visible.topLeft()), QSizeF(size())), Picture());
        painter.end();
        cache_ = QPixmap::fromImage(part);
        cacheRect_ = visible;
    }
    // With the ratio set, drawPixmap covers the logical size of cacheRect_, not its device-pixel
    // size.
    cache_.setDevicePixelRatio(ratio);
}

void PictureSurface::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    const QRect visible = visibleRect() & event->rect();
    // With nothing loaded and nothing pending, only the background is painted.
    if (picture_.isNull() && !full_) {
        painter.fillRect(visible, background_);
    } else {
        if (cache_.isNull() || !cacheRect_.contains(visible))
            rebuildCache(visibleRect());
        painter.drawPixmap(cacheRect_.topLeft(), cache_);
    }
    DrawCaptionFrame(painter, rect(), QString(), kEdgeRaised);
}

void PictureSurface::mousePressEvent(QMouseEvent *event) {
    event->accept();
    Q_EMIT pressed();
}
