// Run with a device pixel ratio of 2 (QT_SCALE_FACTOR=2, as a 4K screen at 200 % gives): the
// layout keeps its sizes in layout pixels, while pictures are decoded and drawn at device pixels.
#include "core/device_pixels.h"
#include "core/grid_layout.h"
#include "core/state_values.h"
#include "grid_test_rig.h"
#include "view/picture_surface.h"
#include "view/preview_strip.h"
#include "viewer_test_rig.h"

#include <QBuffer>
#include <QImage>

namespace {

constexpr qreal kRatio = 2.0;

// A picture whose every column differs from its neighbours, so that any stretching shows.
QByteArray StripedBmp(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x % 2) * 255));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

class HighDensityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void screenHasRatioTwo() { QCOMPARE(qApp->devicePixelRatio(), kRatio); }

    void gridThumbnailsHoldDevicePixels() {
        MainRig rig;
        rig.show();
        const QSize natural(400, 300);
        rig.draw(rig.makePictures(3, natural));
        WAIT_FOR_PAGE(rig.state.DrawState);
        QCOMPARE(rig.canvas().boxes().count(), 3);
        const ThumbBox &box = rig.canvas().boxes().at(0);
        // The box keeps its place and size in layout pixels; its picture has twice as many.
        QCOMPARE(box.rect, ThumbBoxPixels(rig.canvas().cell(0).rect.topLeft(),
                                          rig.grid().cellSize(), natural));
        QCOMPARE(box.picture.size(), DevicePixels(box.rect.size(), kRatio));
        QCOMPARE(rig.window->size(), QSize(1024, 768));
    }

    void stripThumbnailsHoldDevicePixels() {
        ViewerRig rig;
        rig.state.D_Pre = 0;
        rig.add(QStringLiteral("a.jpg"), MakeQtJpeg(QSize(400, 300), Qt::darkGreen));
        rig.add(QStringLiteral("b.jpg"), MakeQtJpeg(QSize(300, 400), Qt::darkRed));
        rig.open();
        PreviewStrip *strip = rig.viewer->Pic_1;
        QVERIFY(strip);
        QTRY_COMPARE(rig.state.ViewerDrawState, kStripBuilt);
        QCOMPARE(strip->boxes().count(), 2);
        for (int index : {0, 1}) {
            QCOMPARE(strip->boxes().at(index).picture.size(),
                     DevicePixels(strip->boxes().rect(index).size(), kRatio));
        }
    }

    // Actual size puts one picture pixel on each device pixel: the surface is half the natural
    // size in layout pixels, and what it paints is the picture itself.
    void actualSizeIsOnePicturePixelPerDevicePixel() {
        ViewerRig rig;
        rig.state.Saidai = 0;
        rig.state.D_Pre = 1;
        const QSize natural(200, 120);
        const QString path = rig.add(QStringLiteral("striped.bmp"), StripedBmp(natural));
        rig.open();
        PictureSurface *surface = rig.viewer->Pic_F;
        QCOMPARE(surface->size(), natural / 2);
        const QImage shown = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), natural);
        const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
        // Inside the raised edge every device pixel is the picture's own pixel.
        constexpr int kEdge = 4;
        for (int y = kEdge; y < natural.height() - kEdge; y += 7) {
            for (int x = kEdge; x < natural.width() - kEdge; ++x)
                QCOMPARE(shown.pixel(x, y), picture.pixel(x, y));
        }
    }
};

QTEST_MAIN(HighDensityTest)
#include "high_density_test.moc"
