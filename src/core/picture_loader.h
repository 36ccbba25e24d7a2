#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

// Loading a picture to show it: opened once and probed, decoded upright by its Exif orientation,
// at a reduced size when the caller wants one (JPEGs then scale inside the decoder), and never
// beyond a memory bound, which every decode running at once shares. Safe to call on any thread.

enum class PictureOutcome {
    Decoded,       // image holds the picture
    Protected,     // a protected picture: the caller shows a blank one and never decodes it
    NotRecognised, // the first bytes are no picture the program knows: the caller keeps what it
                   // showed
    Failed,        // vanished, unreadable, corrupt or too large to decode
};

struct LoadedPicture {
    PictureOutcome outcome = PictureOutcome::Failed;
    QImage image;      // upright, never indexed (safe to scale); null unless Decoded
    QSize naturalSize; // the picture's upright size as it decodes; valid when Decoded
};

// Pictures whose decode would hold more than this many bytes at once (the decoder's image and
// the copies made to convert and scale it) are too large to decode.
inline constexpr qint64 kDecodeLimitBytes = qint64(1) << 30;

// Picks the size to decode at from the picture's upright natural size. An invalid size, or one
// not smaller than the natural size, decodes at the natural size.
using DecodeSizeChooser = std::function<QSize(QSize natural)>;

// The picture's upright natural size (the size it decodes to) read from its headers; invalid when
// they cannot be read.
QSize PictureNaturalSize(const QString &path);

// Probes the file, then decodes it (when recognised and plain) at the size chooseSize picks. When
// decoded is given and the JPEG decoder scaled its output further, it receives that output
// (upright), larger than the image and at least the size chosen.
LoadedPicture LoadPicture(const QString &path, const DecodeSizeChooser &chooseSize = {},
                          QImage *decoded = nullptr);
