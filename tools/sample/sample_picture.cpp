/*
 * Paints a numbered sample picture with QPainter alone, so no fonts are needed. The layers are a
 * diagonal hue gradient, a white border, three shapes in hues offset from the base, and the number
 * centred in seven-segment digits drawn as rounded rectangles. DrawSamplePicture calls the helpers
 * in that order, each layer painting over the earlier ones.
 */
#include "tools/sample/sample_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

// Segments a..g of a seven-segment digit, clockwise from the top, g in the middle.
constexpr std::array<int, 10> kDigitSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                             0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The digit must be 0–9, since at() throws otherwise. Segments are laid out in box-local
// coordinates and then moved to the box. For a box 20 wide and 36 tall, t is 5 and h is 18, so
// segment a is (5, 0, 10, 5).
void DrawDigit(QPainter &painter, const QRectF &box, int digit) {
    const qreal t = box.width() / 4; // segment thickness
    const qreal w = box.width();
    const qreal h = box.height() / 2;
    const std::array<QRectF, 7> segments{QRectF(t, 0, w - 2 * t, t),          // a
                                         QRectF(w - t, t, t, h - t),          // b
                                         QRectF(w - t, h, t, h - t),          // c
                                         QRectF(t, 2 * h - t, w - 2 * t, t),  // d
                                         QRectF(0, h, t, h - t),              // e
                                         QRectF(0, t, t, h - t),              // f
                                         QRectF(t, h - t / 2, w - 2 * t, t)}; // g
    // Bit s of the digit's mask selects segment s in a..g order.
    for (int s = 0; s < 7; ++s)
        if (kDigitSegments.at(digit) & (1 << s))
            painter.drawRoundedRect(segments.at(s).translated(box.topLeft()), t / 3, t / 3);
}

// The digit height is capped at 60% of the picture height. It is also capped so that the digits
// fit in 80% of the width, each taking 1.25 digit widths with its gap. For 640x400 and number 1,
// the height is min(240, 737.28) = 240, giving width 133.3 and gap 33.3.
void DrawNumber(QPainter &painter, const QSize &size, int number) {
    const QString digits = QString::number(number);
    const qreal height =
        qMin(size.height() * 0.6, size.width() * 0.8 * 1.8 / (digits.size() * 1.25));
    const qreal width = height / 1.8;
    const qreal gap = width / 4;
    // Gaps are counted only between digits, so the row is centred exactly.
    const qreal total = digits.size() * width + (digits.size() - 1) * gap;
    QPointF at((size.width() - total) / 2, (size.height() - height) / 2);
    // The outline grows with digit size but never drops below 1 px.
    painter.setPen(QPen(Qt::black, qMax(1.0, width / 25)));
    painter.setBrush(Qt::white);
    for (const QChar digit : digits) {
        DrawDigit(painter, QRectF(at, QSizeF(width, height)), digit.digitValue());
        at.rx() += width + gap;
    }
}

// The unit is a quarter of the shorter side and places a circle at the top left, a rectangle at
// the bottom right and a triangle at the top right. Their hues are the base hue plus 180, 90 and
// 240, wrapped to 0–359.
void DrawShapes(QPainter &painter, const QSize &size, int hue) {
    const qreal unit = qMin(size.width(), size.height()) / 4.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 160, 230));
    painter.drawEllipse(QRectF(unit * 0.3, unit * 0.3, unit * 1.2, unit * 1.2));
    painter.setBrush(QColor::fromHsv((hue + 90) % 360, 200, 200));
    painter.drawRect(
        QRectF(size.width() - unit * 1.5, size.height() - unit * 1.3, unit * 1.2, unit));
    QPainterPath triangle;
    triangle.moveTo(size.width() - unit * 0.9, unit * 0.3);
    triangle.lineTo(size.width() - unit * 0.3, unit * 1.3);
    triangle.lineTo(size.width() - unit * 1.5, unit * 1.3);
    triangle.closeSubpath();
    painter.setBrush(QColor::fromHsv((hue + 240) % 360, 180, 255));
    painter.drawPath(triangle);
}

} // namespace

// RGB32 has no alpha. The gradient covers every pixel before anything else is drawn, so no unset
// pixel remains.
QImage DrawSamplePicture(QSize size, int number, int hue) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv(hue % 360, 90, 255));
    gradient.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 255, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    DrawShapes(painter, size, hue);
    DrawNumber(painter, size, number);
    return image;
}
