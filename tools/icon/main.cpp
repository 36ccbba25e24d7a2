/*
 * Draws the program icon from one ordered list of shapes in a 256-unit design square. The list is
 * written once as SVG text with the design units used unchanged, and once as PNGs painted with a
 * scale for each size, into a hicolor-style tree under the given folder. Both outputs walk the
 * list in the same order, so later shapes cover earlier ones.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <variant>
#include <vector>

// lumora_icon FOLDER: draws the program's icon into FOLDER as a hicolor theme tree, the scalable
// SVG and PNGs at the usual sizes, from the one list of shapes below.

namespace {

// Coordinates and radii of the shapes are in this square; the SVG viewBox and the PNG scale both
// derive from it.
constexpr int kDesignSize = 256; // the shapes' coordinates
// Each size gets its own "NxN/apps" folder.
constexpr int kPngSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The radius is used for both the x and y rounding of the corners.
struct RoundRect {
    QRectF rect;
    qreal radius;
};
struct Circle {
    QPointF centre;
    qreal radius;
};
using Outline = std::variant<RoundRect, Circle, QPolygonF>;

// One filled outline with no stroke; the variant alternative decides which SVG element and which
// painter call draw it.
struct Shape {
    Outline outline;
    QColor fill;
};

// A slate tile holding two photographs, one behind the other: a landscape with a sun and hills.
std::vector<Shape> IconShapes() {
    // List order is paint order. The white frame spans x 36–212 and y 72–208, and the sky inside
    // it spans x 48–200 and y 84–196, leaving a 12-unit border. Both hills end on the sky's bottom
    // edge at y 196 and stay within its x range.
    return {
        {RoundRect{{16, 16, 224, 224}, 36}, QColor(0x2c, 0x3e, 0x50)},
        {RoundRect{{76, 40, 144, 112}, 6}, QColor(0xbd, 0xc3, 0xc7)},
        {RoundRect{{36, 72, 176, 136}, 8}, QColor(0xff, 0xff, 0xff)},
        {RoundRect{{48, 84, 152, 112}, 2}, QColor(0x5d, 0xad, 0xe2)},
        {Circle{{164, 114}, 14}, QColor(0xf4, 0xd0, 0x3f)},
        {QPolygonF({{48, 196}, {98, 130}, {128, 166}, {154, 138}, {200, 196}}),
         QColor(0x27, 0xae, 0x60)},
        {QPolygonF({{48, 196}, {48, 172}, {80, 150}, {124, 196}}), QColor(0x1e, 0x84, 0x49)},
    };
}

// The polygon branch is reached only when neither of the other two alternatives matches, so with
// Outline's three alternatives std::get always finds a polygon. The fill is written as "#rrggbb".
QString SvgElement(const Shape &shape) {
    const QString fill = shape.fill.name();
    if (const auto *box = std::get_if<RoundRect>(&shape.outline)) {
        return QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" "
                              "fill=\"%6\"/>\n")
            .arg(box->rect.x())
            .arg(box->rect.y())
            .arg(box->rect.width())
            .arg(box->rect.height())
            .arg(box->radius)
            .arg(fill);
    }
    if (const auto *circle = std::get_if<Circle>(&shape.outline)) {
        return QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
            .arg(circle->centre.x())
            .arg(circle->centre.y())
            .arg(circle->radius)
            .arg(fill);
    }
    // SVG wants the points as "x,y" pairs separated by spaces.
    QStringList points;
    for (const QPointF &point : std::get<QPolygonF>(shape.outline))
        points.append(QStringLiteral("%1,%2").arg(point.x()).arg(point.y()));
    return QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n").arg(points.join(u' '), fill);
}

QByteArray Svg(const std::vector<Shape> &shapes) {
    // All four %1 placeholders become 256, so the SVG is drawn 1:1 in design units.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                  "height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
                       .arg(kDesignSize);
    for (const Shape &shape : shapes)
        text += SvgElement(shape);
    text += QStringLiteral("</svg>\n");
    return text.toUtf8();
}

// The transparent fill keeps the area outside the rounded tile clear. The scale maps design units
// to pixels; at 16 px it is 0.0625, so the tile's 36-unit corner radius becomes 2.25 px.
QImage Png(const std::vector<Shape> &shapes, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // No pen, so only fills are painted, matching the SVG elements, which carry no stroke.
    painter.setPen(Qt::NoPen);
    painter.scale(qreal(size) / kDesignSize, qreal(size) / kDesignSize);
    for (const Shape &shape : shapes) {
        painter.setBrush(shape.fill);
        if (const auto *box = std::get_if<RoundRect>(&shape.outline))
            painter.drawRoundedRect(box->rect, box->radius, box->radius);
        else if (const auto *circle = std::get_if<Circle>(&shape.outline))
            painter.drawEllipse(circle->centre, circle->radius, circle->radius);
        else
            painter.drawPolygon(std::get<QPolygonF>(shape.outline));
    }
    return image;
}

// QSaveFile writes elsewhere and replaces the target only on commit, so a failed run leaves no
// half-written SVG. The parent folder is made first, and each step runs only if the one before it
// succeeded.
bool WriteFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

// Exits with 2 on wrong usage, 1 if any file failed, and 0 otherwise.
int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumora_icon FOLDER\n");
        return 2;
    }
    // The argument is decoded with the local 8-bit file name encoding, matching how it is printed
    // back raw on failure.
    const QString folder = QFile::decodeName(argv[1]);
    const std::vector<Shape> shapes = IconShapes();
    bool written = WriteFile(folder + QStringLiteral("/scalable/apps/lumora.svg"), Svg(shapes));
    for (int size : kPngSizes) {
        const QString path = folder + QStringLiteral("/%1x%1/apps/lumora.png").arg(size);
        // written is evaluated last, so every size is still attempted after an earlier failure.
        // PNGs are saved directly, without QSaveFile.
        written =
            QDir().mkpath(QFileInfo(path).path()) && Png(shapes, size).save(path, "PNG") && written;
    }
    if (!written)
        std::fprintf(stderr, "lumora_icon: cannot write into %s\n", argv[1]);
    return written ? 0 : 1;
}
