#pragma once

#include "core/picture_loader.h"

#include <optional>

// BMP thumbnails read straight from the file: only the rows the box needs, and from them only the
// columns it needs, each output pixel the nearest one of the picture (what the grid's stretch
// does anyway). Uncompressed pictures of 1, 4, 8, 24 bits a pixel with a 12- or 40-byte header or
// one of its successors, and of 32 bits with the 40-byte header, bottom-up or top-down.

// The picture open as fd (read from offset 0 without moving its position) at the size chooseSize
// picks from its natural size, when that is smaller. std::nullopt when the file is of another
// kind, or wants no reduction: the full decoder then takes it.
std::optional<LoadedPicture> LoadBmpThumbnail(int fd, const DecodeSizeChooser &chooseSize);

// The source pixel, from 0 to count - 1, whose centre is nearest to output pixel `at` of `wanted`.
int NearestSource(int at, int wanted, int count);
