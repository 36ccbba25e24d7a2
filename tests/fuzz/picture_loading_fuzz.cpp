// Picture loading, full and scaled, on any file: whatever it decodes is upright at the size its
// natural size says, never indexed (so safe to scale), within the memory bound, and a scaled
// decode is never larger than the size asked for.

#include "core/picture_loader.h"
#include "core/thumbnail_loading.h"
#include "fuzz_support.h"

#include <QColor>
#include <algorithm>

namespace {

constexpr int kCellSize = 96;
constexpr int kLargestScreenSide = 8192;
constexpr qint64 kBytesPerPixel = 4;

bool Fits(QSize size, QSize bound) {
    return size.width() <= bound.width() && size.height() <= bound.height();
}

void CheckDecoded(const LoadedPicture &picture) {
    if (picture.outcome != PictureOutcome::Decoded) {
        FUZZ_CHECK(picture.image.isNull());
        return;
    }
    const QImage &image = picture.image;
    FUZZ_CHECK(!image.isNull() && picture.naturalSize.isValid());
    FUZZ_CHECK(image.colorCount() == 0);
    FUZZ_CHECK(qint64(image.width()) * image.height() * kBytesPerPixel <= kDecodeLimitBytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString path = WriteFuzzFile(QStringLiteral("picture"), FuzzBytes(data, size));

    const LoadedPicture full = LoadPicture(path);
    CheckDecoded(full);
    if (full.outcome == PictureOutcome::Decoded) {
        FUZZ_CHECK(full.image.size() == full.naturalSize);
        FUZZ_CHECK(PictureNaturalSize(path) == full.naturalSize);
    }

    // Asked for a third of each side, as the program asks: at least one pixel, and never more
    // than a screen holds (Qt's smooth scaling takes minutes for rows of millions of pixels).
    QSize asked;
    const LoadedPicture scaled = LoadPicture(path, [&asked](QSize natural) {
        const auto third = [](int side) { return std::clamp(side / 3, 1, kLargestScreenSide); };
        asked = QSize(third(natural.width()), third(natural.height()));
        return asked;
    });
    CheckDecoded(scaled);
    if (scaled.outcome == PictureOutcome::Decoded)
        FUZZ_CHECK(Fits(scaled.image.size(), asked));

    const LoadedPicture thumbnail = LoadThumbnail(path, kCellSize, Qt::white);
    CheckDecoded(thumbnail);
    if (thumbnail.outcome == PictureOutcome::Decoded) {
        FUZZ_CHECK(Fits(thumbnail.image.size(), QSize(kCellSize, kCellSize)));
        FUZZ_CHECK(!thumbnail.image.hasAlphaChannel());
    }
    return 0;
}
