#include "support/bad_pictures.h"

#include "support/picture_fixtures.h"

#include <cstdint>

namespace {

constexpr uint8_t kJpegMarker = 0xFF;
constexpr uint8_t kStartOfFrameBaseline = 0xC0;
constexpr uint8_t kStartOfFrameProgressive = 0xC2;
constexpr int kBmpWidthOffset = 18; // in a 40-byte information header
constexpr int kGifScreenPaletteEnd = 13 + 256 * 3;
constexpr int kJfifHeaderLength = 20; // SOI and the APP0 segment of a Qt JPEG

void PutAt(QByteArray &bytes, int offset, uint32_t value, int size, bool bigEndian) {
    for (int i = 0; i < size; ++i) {
        const int shift = bigEndian ? 8 * (size - 1 - i) : 8 * i;
        bytes[offset + i] = char((value >> shift) & 0xFF);
    }
}

} // namespace

QByteArray MakeJpegClaimingSize(QSize claimed) {
    QByteArray jpeg = MakeQtJpeg(QSize(16, 16), Qt::gray);
    for (int at = 2; at + 9 < jpeg.size(); ++at) {
        const auto marker = uint8_t(jpeg.at(at + 1));
        if (uint8_t(jpeg.at(at)) == kJpegMarker &&
            (marker == kStartOfFrameBaseline || marker == kStartOfFrameProgressive)) {
            PutAt(jpeg, at + 5, uint32_t(claimed.height()), 2, true);
            PutAt(jpeg, at + 7, uint32_t(claimed.width()), 2, true);
            break;
        }
    }
    return jpeg;
}

QByteArray MakeBmpClaimingSize(QSize claimed) {
    QByteArray bmp = Truncated(MakeBmpWithHeader(40, QSize(4, 4), Qt::gray), 14 + 40 + 12);
    PutAt(bmp, kBmpWidthOffset, uint32_t(claimed.width()), 4, false);
    PutAt(bmp, kBmpWidthOffset + 4, uint32_t(claimed.height()), 4, false);
    return bmp;
}

QByteArray MakeGifWithLyingFrame() {
    QByteArray gif = MakeGif(GifVersion::Gif87a, QSize(10, 10), Qt::blue);
    // The image descriptor follows the screen and its palette: 0x2C, left, top, width, height.
    PutAt(gif, kGifScreenPaletteEnd + 1, 5000, 2, false);
    PutAt(gif, kGifScreenPaletteEnd + 3, 5000, 2, false);
    PutAt(gif, kGifScreenPaletteEnd + 5, 1000, 2, false);
    PutAt(gif, kGifScreenPaletteEnd + 7, 1000, 2, false);
    return gif;
}

QByteArray Truncated(const QByteArray &bytes, int keep) {
    return bytes.left(keep);
}

QByteArray MakeJfifWithGarbage() {
    QByteArray bytes = MakeQtJpeg(QSize(8, 8), Qt::gray).left(kJfifHeaderLength);
    for (int i = 0; i < 4000; ++i)
        bytes.append(char((i * 7919) & 0xFF));
    return bytes;
}
