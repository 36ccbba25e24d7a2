#pragma once

#include <QImage>

// True for the formats whose pixels are indexes into a colour table.
bool HasColourTable(QImage::Format format);

// Decoders hand back indexed images whose pixels may point past their colour table (a BMP with
// a short palette) or were never written (an RLE BMP that ends early); Qt's scaling and painting
// read such a table out of bounds. The image as 32-bit colour, every index past the table taken
// as opaque black; an image without a colour table is returned as it is.
QImage WithoutColourTable(QImage image);
