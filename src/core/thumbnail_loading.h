#pragma once

#include "core/picture_loader.h"

#include <QColor>

// Loads a grid thumbnail: decoded at the device pixels of its box in a cell of cellSize (or at
// its natural size when that is smaller), laid on the background colour where it is transparent,
// in a format that paints fast. Boxes of up to 256 device pixels go through the shared thumbnail
// cache of the desktop (read when it holds the file as it is now, written otherwise). Safe to call
// on any thread.
LoadedPicture LoadThumbnail(const QString &path, int cellSize, const QColor &background,
                            qreal deviceRatio = 1.0);

// Waits until the thumbnails handed to the cache are written.
void WaitForThumbnailCacheWrites();
