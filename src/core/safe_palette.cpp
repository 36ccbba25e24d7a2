/*
 * Turns an indexed image into 32-bit colour after padding its colour table, so that no pixel index
 * can reach past the table's end.
 */
#include "core/safe_palette.h"

#include <algorithm>

namespace {

constexpr QRgb kMissingColour = 0xFF000000;

} // namespace

bool HasColourTable(QImage::Format format) {
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
           format == QImage::Format_Indexed8;
}

QImage WithoutColourTable(QImage image) {
    if (!HasColourTable(image.format()))
        return image;
    QList<QRgb> table = image.colorTable();
    // Depth 1 gives 2 entries and depth 8 gives 256, so the table covers every index a pixel can
    // hold.
    const qsizetype entries = qsizetype(1) << image.depth();
    if (table.size() < entries)
        table.resize(entries, kMissingColour);
    image.setColorTable(table);
    // A single entry that is not fully opaque makes the result keep an alpha channel.
    const bool alpha = std::any_of(table.cbegin(), table.cend(),
                                   [](QRgb colour) { return qAlpha(colour) != 0xFF; });
    return image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}
