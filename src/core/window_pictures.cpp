/*
 * Paints every decoration picture in code: a seamless marble tile, a heading plate, two-state
 * option and tick-box pictures of 13 pixels, and a glove cursor. DrawWindowPictures calls each
 * painter once and gathers the results. None of the painters keeps state, so each call paints from
 * scratch.
 */
#include "core/window_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {

constexpr int kTextureEdge = 64;
constexpr QSize kHeadingPlateSize(97, 22);
constexpr int kSmallPictureEdge = 13;
constexpr int kPointerEdge = 32;
constexpr QPoint kPointerHotSpot(10, 1);

// A pale marble: a few waves whose periods divide the tile edge, so the copies join seamlessly,
// plus a fixed fine grain.
QPixmap DrawTexture() {
    QImage image(kTextureEdge, kTextureEdge, QImage::Format_RGB32);
    // One full sine period spans the tile edge. All coefficients on x and y are integers, so pixel
    // 64 matches pixel 0 and the copies join without a seam.
    constexpr double kTurn = 2.0 * std::numbers::pi / kTextureEdge;
    for (int y = 0; y < kTextureEdge; ++y) {
        for (int x = 0; x < kTextureEdge; ++x) {
            const double vein = std::sin(kTurn * (x + 2 * y) + 1.5 * std::sin(kTurn * 3 * x)) +
                                0.5 * std::sin(kTurn * (3 * y - x));
            // The grain is a fixed value from 0 to 6 that depends only on the coordinates, so
            // every run draws the same tile.
            const unsigned grain = (unsigned(x) * 7919u + unsigned(y) * 104729u) % 7u;
            // The vein lies within -1.5..1.5, so the shade lies within -12..18. The red channel
            // then spans 200..230 and the blue channel 182..212, all within byte range.
            const int shade = int(std::lround(8.0 * vein)) + int(grain);
            image.setPixel(x, y, qRgb(212 + shade, 206 + shade, 194 + shade));
        }
    }
    return QPixmap::fromImage(image);
}

// A raised, rounded plate with a soft top-to-bottom gradient.
QPixmap DrawHeadingPlate() {
    QPixmap plate(kHeadingPlateSize);
    // The transparent fill keeps the corners outside the rounded rectangle see-through.
    plate.fill(Qt::transparent);
    QPainter painter(&plate);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel pen on pixel rows, so the outline stays crisp and
    // inside the pixmap.
    const QRectF body = QRectF(QPointF(0, 0), kHeadingPlateSize).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(body.topLeft(), body.bottomLeft());
    gradient.setColorAt(0.0, QColor(250, 246, 232));
    gradient.setColorAt(1.0, QColor(196, 184, 150));
    painter.setBrush(gradient);
    painter.setPen(QPen(QColor(120, 104, 70), 1.0));
    painter.drawRoundedRect(body, 4, 4);
    // A translucent white line just under the top edge, inset 4 pixels to clear the rounded
    // corners, gives the raised look.
    painter.setPen(QPen(QColor(255, 255, 255, 180), 1.0));
    painter.drawLine(QPointF(4, 1.5), QPointF(body.right() - 4, 1.5));
    return plate;
}

QPixmap BlankSmallPicture() {
    QPixmap picture(kSmallPictureEdge, kSmallPictureEdge);
    picture.fill(Qt::transparent);
    return picture;
}

QPixmap DrawOption(bool selected) {
    QPixmap picture = BlankSmallPicture();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(96, 96, 96), 1.0));
    painter.setBrush(Qt::white);
    // A 12-pixel circle offset by half a pixel fits within the 13-pixel picture.
    painter.drawEllipse(QRectF(0.5, 0.5, kSmallPictureEdge - 1, kSmallPictureEdge - 1));
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        // The dot's centre is 3.5 + 3 = 6.5, the middle of the 13-pixel picture.
        painter.drawEllipse(QRectF(3.5, 3.5, 6, 6));
    }
    return picture;
}

QPixmap DrawTickBox(bool ticked) {
    QPixmap picture = BlankSmallPicture();
    QPainter painter(&picture);
    painter.setPen(QColor(96, 96, 96));
    painter.setBrush(Qt::white);
    // With a one-pixel pen, a 12-pixel rectangle at 0,0 covers pixels 0 through 12, which is the
    // whole 13-pixel picture.
    painter.drawRect(0, 0, kSmallPictureEdge - 1, kSmallPictureEdge - 1);
    if (ticked) {
        // Antialiasing is turned on only for the tick, so the box edges stay sharp.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {{3.0, 6.5}, {5.5, 9.0}, {10.0, 3.5}};
        painter.drawPolyline(tick, 3);
    }
    return picture;
}

// A white glove pointing up with the index finger; the hot spot is the fingertip.
QCursor DrawHandPointer() {
    QPainterPath hand;
    const QRectF parts[] = {
        {8, 1, 6, 17},                                   // index finger
        {13, 10, 5, 9},                                  // curled fingers
        {17, 11, 5, 9}, {21, 12, 5, 9}, {6, 15, 20, 15}, // palm
    };
    // The parts are merged into one path so that the outline is a single contour and not
    // overlapping edges.
    for (const QRectF &part : parts) {
        QPainterPath piece;
        piece.addRoundedRect(part, 2.5, 2.5);
        hand = hand.united(piece);
    }
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-3, -2.5, 10, 5), 2.5, 2.5);
    // The thumb is rotated 45 degrees about its own origin, and that origin is then placed at (5,
    // 19).
    hand = hand.united(QTransform().translate(5, 19).rotate(45).map(thumb));

    QPixmap picture(kPointerEdge, kPointerEdge);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(Qt::white);
    painter.drawPath(hand.simplified());
    // Creases between the curled fingers.
    for (const qreal x : {13.5, 17.5, 21.5})
        painter.drawLine(QPointF(x, 15), QPointF(x, 19));
    // Painting is finished before the pixmap is handed to QCursor.
    painter.end();
    return QCursor(picture, kPointerHotSpot.x(), kPointerHotSpot.y());
}

} // namespace

WindowPictures DrawWindowPictures() {
    WindowPictures pictures;
    pictures.texture = DrawTexture();
    pictures.headingPlate = DrawHeadingPlate();
    // Index 0 is the unselected picture and index 1 the selected one.
    pictures.option = {DrawOption(false), DrawOption(true)};
    pictures.tickBox = {DrawTickBox(false), DrawTickBox(true)};
    pictures.handPointer = DrawHandPointer();
    return pictures;
}
