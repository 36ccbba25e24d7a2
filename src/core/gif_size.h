#pragma once

#include <QSize>
#include <optional>

class QIODevice;

// The size of the image a GIF decodes to, read from its logical screen and first image
// descriptor. The size a GIF's header announces for its first frame can be far smaller than the
// canvas the decoder fills (a 1 x 1 frame on a 16383 x 16383 screen decodes to the screen), so
// memory bounds must be taken from this size. The decoder fills the logical screen; a screen
// side of 0 takes the first frame's far edge (offset + extent) instead.
// Reads device from its start and leaves its position as it was; std::nullopt when the stream
// holds no complete image descriptor or the size would be empty.
std::optional<QSize> GifDecodedSize(QIODevice &device);
