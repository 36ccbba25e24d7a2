/*
 * Makes broken picture files in two ways. It takes a well-formed picture from the picture fixtures
 * and patches header fields at fixed offsets with PutAt, or it builds a small BMP or GIF byte by
 * byte with Le. The fixed offsets hold only for the layouts that MakeQtJpeg, MakeBmpWithHeader and
 * MakeGif write.
 */
#include "support/bad_pictures.h"

#include "support/picture_fixtures.h"

#include <cstdint>

namespace {

constexpr uint8_t kJpegMarker = 0xFF;
constexpr uint8_t kStartOfFrameBaseline = 0xC0;
constexpr uint8_t kStartOfFrameProgressive = 0xC2;
constexpr int kBmpWidthOffset = 18; // in a 40-byte information header
// 13 bytes of GIF signature and logical screen descriptor, plus a 256-entry global palette of 3
// bytes each; a MakeGif picture's image descriptor is taken to start here.
constexpr int kGifScreenPaletteEnd = 13 + 256 * 3;
constexpr int kJfifHeaderLength = 20; // SOI and the APP0 segment of a Qt JPEG
constexpr int kBmpHeightOffset = kBmpWidthOffset + 4;
constexpr int kBmpFileAndInfoHeader = 14 + 40;
constexpr uint32_t kBmpRle8 = 1;
constexpr int kPastPaletteIndex = 200;

// The low size bytes of value, least significant first; e.g. Le(62, 4) gives 62, 0, 0, 0.
QByteArray Le(uint32_t value, int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// An 8-bit BMP with a two-entry grey palette and the pixel data given.
QByteArray IndexedBmp(QSize size, uint32_t compression, const QByteArray &pixels) {
    const QByteArray palette("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8);
    // The 14-byte file header, the 40-byte information header and two 4-byte palette entries put
    // the pixels at offset 62; the file size field adds the pixel bytes to that.
    const uint32_t dataOffset = uint32_t(kBmpFileAndInfoHeader + palette.size());
    return "BM" + Le(dataOffset + uint32_t(pixels.size()), 4) + Le(0, 4) + Le(dataOffset, 4) +
           Le(40, 4) + Le(uint32_t(size.width()), 4) + Le(uint32_t(size.height()), 4) + Le(1, 2) +
           Le(8, 2) + Le(compression, 4) + Le(uint32_t(pixels.size()), 4) + Le(0, 4) + Le(0, 4) +
           Le(2, 4) + Le(0, 4) + palette + pixels;
}

void PutAt(QByteArray &bytes, int offset, uint32_t value, int size, bool bigEndian) {
    for (int i = 0; i < size; ++i) {
        // Big-endian writes the most significant byte first: 0x0102 in two bytes gives 01 02, and
        // little-endian gives 02 01.
        const int shift = bigEndian ? 8 * (size - 1 - i) : 8 * i;
        bytes[offset + i] = char((value >> shift) & 0xFF);
    }
}

} // namespace

QByteArray MakeJpegClaimingSize(QSize claimed) {
    QByteArray jpeg = MakeQtJpeg(QSize(16, 16), Qt::gray);
    // Steps byte by byte to the first FF C0 or FF C2. The bound keeps the height at at + 5 and the
    // width at at + 7 (after the marker, two length bytes and the precision byte) inside the file;
    // with no match the JPEG comes back unchanged.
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
    // Keeps both headers and only 12 bytes of pixel data before the size fields are rewritten.
    QByteArray bmp = Truncated(MakeBmpWithHeader(40, QSize(4, 4), Qt::gray), 14 + 40 + 12);
    PutAt(bmp, kBmpWidthOffset, uint32_t(claimed.width()), 4, false);
    PutAt(bmp, kBmpHeightOffset, uint32_t(claimed.height()), 4, false);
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
    // A fixed formula, so every call makes the same 4000 bytes.
    for (int i = 0; i < 4000; ++i)
        bytes.append(char((i * 7919) & 0xFF));
    return bytes;
}

QByteArray MakeGifOnScreen(QSize screen, QRect frame, bool restoreDisposal) {
    QByteArray gif = "GIF89a" + Le(uint32_t(screen.width()), 2) + Le(uint32_t(screen.height()), 2);
    gif += QByteArray("\x80\x00\x00"
                      "\x00\x00\x00"
                      "\xFF\xFF\xFF",
                      9); // two colours
    if (restoreDisposal) {
        gif += QByteArray("\x21\xF9\x04\x0C\x00\x00\x00\x00", 8); // disposal 3: restore
        gif += QByteArray("\x21\xFE\x03"
                          "abc"
                          "\x00",
                          7); // a comment
    }
    gif += "," + Le(uint32_t(frame.x()), 2) + Le(uint32_t(frame.y()), 2) +
           Le(uint32_t(frame.width()), 2) + Le(uint32_t(frame.height()), 2) + QByteArray(1, '\0');
    // Code size 2: clear, pixel 0, end.
    gif += QByteArray("\x02\x02\x44\x01\x00;", 6);
    return gif;
}

QByteArray MakeTopDownBmp(QSize size, QColor colour) {
    QByteArray bmp = MakeBmpWithHeader(40, size, colour);
    // The height field is read as a signed 32-bit value, so storing the two's complement of the
    // height (e.g. 0xFFFFFFFD for 3) marks the rows as stored top-down.
    PutAt(bmp, kBmpHeightOffset, uint32_t(-size.height()), 4, false);
    return bmp;
}

QByteArray MakeBmpPointingPastPalette(QSize size) {
    // Each 8-bit row is padded to a multiple of four bytes (width 5 gives 8), and the padding
    // bytes hold the index too.
    const int stride = (size.width() + 3) & ~3;
    return IndexedBmp(size, 0, QByteArray(stride * size.height(), char(kPastPaletteIndex)));
}

QByteArray MakeRle8BmpEndingEarly(QSize size) {
    // A run of three pixels of index 1, then the end of the picture.
    return IndexedBmp(size, kBmpRle8, QByteArray("\x03\x01\x00\x01", 4));
}
