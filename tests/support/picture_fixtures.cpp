/*
 * Builds picture files byte by byte or through Qt's writers. It makes BMPs with chosen header
 * sizes, depths and row order, JPEGs whose first APP0 segment is swapped for an Exif segment or
 * removed, GIFs from the project's writer, and copies with one marker byte changed. Small little-
 * and big-endian writers append each field in file order, so every header is a run of appends and
 * its offsets follow from the field sizes. SaveWithQt collects Qt's output in memory through a
 * QBuffer.
 */
#include "support/picture_fixtures.h"

#include "tools/gif_writer.h"

#include <QBuffer>
#include <QImage>
#include <cstdint>

namespace {

constexpr int kBmpFileHeaderSize = 14;
constexpr int kBmpCoreHeaderSize = 12;
constexpr int kBmpV4HeaderSize = 108;
constexpr int kBmpV5HeaderSize = 124;
constexpr int kBmpBitsPerPixel = 24;
constexpr uint32_t kPixelsPerMetre = 2835;        // 72 dpi
constexpr uint32_t kColourSpaceSrgb = 0x73524742; // 'sRGB'
constexpr uint32_t kIntentImages = 4;

constexpr int kJpegQuality = 90;
constexpr uint8_t kJpegMarker = 0xFF;
constexpr uint8_t kJpegApp0 = 0xE0;
constexpr uint8_t kJpegApp1 = 0xE1;
constexpr uint16_t kExifOrientationTag = 0x0112;
constexpr uint16_t kTiffShort = 3;

constexpr int kBmpMarkerOffset = 14;
constexpr char kProtectedBmpMarker = 0x7B;
constexpr char kProtectedGifMarker = 0x40;
constexpr char kProtectedJpegMarker = 0x7B;

// Low byte first; bits above 16 are dropped, which is why PutLe32 splits its value into two
// halves.
void PutLe16(QByteArray &out, uint32_t value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void PutLe32(QByteArray &out, uint32_t value) {
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}

// High byte first, as the JPEG and big-endian TIFF fields need.
void PutBe16(QByteArray &out, uint32_t value) {
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

void PutBe32(QByteArray &out, uint32_t value) {
    PutBe16(out, value >> 16);
    PutBe16(out, value & 0xFFFF);
}

QImage FilledImage(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A quality of -1 leaves Qt's default; the array is returned whatever save reports.
QByteArray SaveWithQt(const QImage &image, const char *format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// The information header of a 24-bit uncompressed BMP, headerSize bytes long.
QByteArray BmpInfoHeader(int headerSize, QSize size, uint32_t imageSize) {
    QByteArray header;
    PutLe32(header, uint32_t(headerSize));
    // The core header stores width and height in 16 bits and ends after the bit depth: 4 + 2 + 2 +
    // 2 + 2 = 12 bytes.
    if (headerSize == kBmpCoreHeaderSize) {
        PutLe16(header, uint32_t(size.width()));
        PutLe16(header, uint32_t(size.height()));
        PutLe16(header, 1);
        PutLe16(header, kBmpBitsPerPixel);
        return header;
    }
    // The 40-byte layout is size, width and height (4 each), planes and depth (2 each), then six
    // 4-byte fields; a positive height means rows are stored bottom-up.
    PutLe32(header, uint32_t(size.width()));
    PutLe32(header, uint32_t(size.height()));
    PutLe16(header, 1);
    PutLe16(header, kBmpBitsPerPixel);
    PutLe32(header, 0); // no compression
    PutLe32(header, imageSize);
    PutLe32(header, kPixelsPerMetre);
    PutLe32(header, kPixelsPerMetre);
    PutLe32(header, 0); // colours used
    PutLe32(header, 0); // important colours
    // Three colour masks, a zero alpha mask and the colour space add 20 bytes, and 48 zero bytes
    // follow, so 40 + 68 = 108.
    if (headerSize >= kBmpV4HeaderSize) {
        PutLe32(header, 0x00FF0000); // red, green, blue, alpha masks
        PutLe32(header, 0x0000FF00);
        PutLe32(header, 0x000000FF);
        PutLe32(header, 0);
        PutLe32(header, kColourSpaceSrgb);
        header.append(QByteArray(36 + 12, '\0')); // end points, gamma
    }
    // Four more 4-byte fields take 108 to 124.
    if (headerSize >= kBmpV5HeaderSize) {
        PutLe32(header, kIntentImages);
        PutLe32(header, 0); // profile data
        PutLe32(header, 0); // profile size
        PutLe32(header, 0); // reserved
    }
    return header;
}

// Length of the segment that starts at offset (a marker byte pair, then a big-endian length that
// counts itself), including its marker.
int JpegSegmentLength(const QByteArray &jpeg, int offset) {
    // Example: length bytes 0x00 0x10 give 16, so the segment with its 2 marker bytes is 18 long.
    // The bytes are read without a bounds check, so offset + 3 must lie inside jpeg.
    const auto high = uint8_t(jpeg.at(offset + 2));
    const auto low = uint8_t(jpeg.at(offset + 3));
    return 2 + (high << 8 | low);
}

QByteArray ExifApp1Segment(int orientation) {
    // A big-endian TIFF header and one directory entry (tag, type, count, then a 4-byte value
    // field whose first 2 bytes hold the orientation). The TIFF part is 4 + 4 + 2 + 12 + 4 = 26
    // bytes.
    QByteArray tiff("MM\0*", 4);
    PutBe32(tiff, 8); // first directory right after this header
    PutBe16(tiff, 1); // one entry
    PutBe16(tiff, kExifOrientationTag);
    PutBe16(tiff, kTiffShort);
    PutBe32(tiff, 1);
    PutBe16(tiff, uint32_t(orientation));
    PutBe16(tiff, 0);
    PutBe32(tiff, 0); // no next directory
    QByteArray segment;
    segment.append(char(kJpegMarker));
    segment.append(char(kJpegApp1));
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The 6-byte identifier and 26 TIFF bytes make a 32-byte payload; the length counts itself, so
    // it holds 34 and the segment is 36 bytes.
    PutBe16(segment, uint32_t(payload.size() + 2));
    return segment + payload;
}

// Qt's JPEG with the APP0 segment that follows the SOI replaced by replacement.
QByteArray QtJpegWithApp0Replaced(QSize size, QColor colour, const QByteArray &replacement) {
    QByteArray jpeg = SaveWithQt(FilledImage(size, colour), "JPG", kJpegQuality);
    constexpr int kFirstSegment = 2;
    // Offset 2 is just past the SOI. If the file is shorter than marker plus length there, or byte
    // 3 is not the APP0 code, Qt's file is returned unchanged.
    if (jpeg.size() < kFirstSegment + 4 || uint8_t(jpeg.at(kFirstSegment + 1)) != kJpegApp0)
        return jpeg;
    // The whole segment, marker included, is swapped; MakeBareJpeg passes an empty replacement to
    // drop it.
    jpeg.replace(kFirstSegment, JpegSegmentLength(jpeg, kFirstSegment), replacement);
    return jpeg;
}

} // namespace

QByteArray MakeQtBmp(QSize size, QColor colour) {
    return SaveWithQt(FilledImage(size, colour), "BMP");
}

QByteArray MakeBmpWithHeader(int headerSize, QSize size, QColor colour) {
    // Rows of 3-byte pixels are padded to a multiple of 4: a width of 301 gives 903 bytes, rounded
    // up to 904.
    const int stride = (size.width() * 3 + 3) & ~3;
    const uint32_t imageSize = uint32_t(stride * size.height());
    const QByteArray info = BmpInfoHeader(headerSize, size, imageSize);
    // Every row is alike, so one row is built in blue, green, red order and appended height times,
    // and row order needs no handling.
    QByteArray row(stride, '\0');
    for (int x = 0; x < size.width(); ++x) {
        row[x * 3] = char(colour.blue());
        row[x * 3 + 1] = char(colour.green());
        row[x * 3 + 2] = char(colour.red());
    }
    QByteArray bmp("BM");
    // Pixels start after both headers, e.g. 14 + 40 = 54. The size field is that plus the pixel
    // bytes, and a zero 4-byte reserved field follows.
    const uint32_t dataOffset = uint32_t(kBmpFileHeaderSize + info.size());
    PutLe32(bmp, dataOffset + imageSize);
    PutLe32(bmp, 0);
    PutLe32(bmp, dataOffset);
    bmp.append(info);
    for (int y = 0; y < size.height(); ++y)
        bmp.append(row);
    return bmp;
}

QByteArray MakeQtJpeg(QSize size, QColor colour) {
    return SaveWithQt(FilledImage(size, colour), "JPG", kJpegQuality);
}

QByteArray MakeExifJpeg(QSize size, QColor colour, int orientation) {
    return QtJpegWithApp0Replaced(size, colour, ExifApp1Segment(orientation));
}

QByteArray MakeBareJpeg(QSize size, QColor colour) {
    return QtJpegWithApp0Replaced(size, colour, {});
}

QByteArray MakeGif(GifVersion version, QSize size, QColor colour) {
    // One palette entry, so the colour is kept exactly.
    QImage indexed(size, QImage::Format_Indexed8);
    indexed.setColorTable({colour.rgb()});
    // Every pixel takes index 0, the only table entry.
    indexed.fill(0);
    QByteArray gif = EncodeGif(indexed);
    // Bytes 3 to 5, after the "GIF" signature, hold the version.
    if (version == GifVersion::Gif87a)
        gif.replace(3, 3, "87a"); // the writer uses no extension, so the data is valid 87a
    return gif;
}

QByteArray MakeProtectedCopy(const QByteArray &plain) {
    QByteArray copy = plain;
    // A BMP shorter than 15 bytes and an empty input come back unchanged. Offset 14 is the first
    // byte after the BMP file header.
    if (copy.startsWith("BM")) {
        if (copy.size() > kBmpMarkerOffset)
            copy[kBmpMarkerOffset] = kProtectedBmpMarker;
    } else if (copy.startsWith("GIF")) {
        copy[0] = kProtectedGifMarker;
    } else if (!copy.isEmpty()) {
        copy[0] = kProtectedJpegMarker;
    }
    return copy;
}

namespace {

// The colours an indexed BMP of bits a pixel may use: greys for 1 bit, a small colour cube for 4
// and 8 bits.
QList<QRgb> PaletteOf(int bits) {
    QList<QRgb> colours;
    // This gives 2, 16 or 256 entries; MakeBmpOf calls it only for 8 bits or fewer.
    const int count = 1 << bits;
    for (int i = 0; i < count; ++i) {
        if (bits == 1)
            colours.append(i ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        else if (bits == 4)
            colours.append(qRgb((i & 1) * 255, ((i >> 1) & 1) * 255, ((i >> 2) & 3) * 85));
        else
            colours.append(qRgb((i & 7) * 36, ((i >> 3) & 7) * 36, ((i >> 6) & 3) * 85));
    }
    return colours;
}

} // namespace

QByteArray MakeBmpOf(const QImage &picture, int bits, bool topDown, int headerSize) {
    const bool indexed = bits <= 8;
    const QList<QRgb> palette = indexed ? PaletteOf(bits) : QList<QRgb>();
    // Depths of 8 or fewer go through Qt's conversion onto the palette, and their indices are
    // packed below; 24 and 32 bits are read from an RGB32 copy.
    const QImage image = indexed ? picture.convertToFormat(QImage::Format_Indexed8, palette)
                                 : picture.convertToFormat(QImage::Format_RGB32);
    const int width = image.width(), height = image.height();
    // Rows are padded to 4 bytes: width 333 at 4 bits is 1332 bits, (1332 + 31) / 32 = 42 words,
    // which is 168 bytes.
    const int rowBytes = (width * bits + 31) / 32 * 4;
    const int entryBytes = headerSize == kBmpCoreHeaderSize ? 3 : 4;
    // Pixels follow the file header, the information header and the palette: 8 bits with a 40-byte
    // header puts them at 14 + 40 + 256 x 4 = 1078.
    const uint32_t pixelsAt =
        uint32_t(kBmpFileHeaderSize + headerSize + palette.size() * entryBytes);
    QByteArray out("BM");
    PutLe32(out, pixelsAt + uint32_t(rowBytes * height));
    PutLe32(out, 0);
    PutLe32(out, pixelsAt);
    PutLe32(out, uint32_t(headerSize));
    if (headerSize == kBmpCoreHeaderSize) {
        PutLe16(out, uint32_t(width));
        PutLe16(out, uint32_t(height));
        PutLe16(out, 1);
        PutLe16(out, uint32_t(bits));
    } else {
        PutLe32(out, uint32_t(width));
        // A negative height marks top-down storage.
        PutLe32(out, uint32_t(topDown ? -height : height));
        PutLe16(out, 1);
        PutLe16(out, uint32_t(bits));
        PutLe32(out, 0); // uncompressed
        PutLe32(out, uint32_t(rowBytes * height));
        PutLe32(out, kPixelsPerMetre);
        PutLe32(out, kPixelsPerMetre);
        PutLe32(out, 0);
        PutLe32(out, 0);
        // Headers longer than 40 bytes are filled with zeros up to headerSize.
        out.append(QByteArray(headerSize - 40, '\0'));
    }
    for (QRgb colour : palette) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        if (entryBytes == 4)
            out.append('\0');
    }
    for (int r = 0; r < height; ++r) {
        // Top-down files get image rows in order; bottom-up files start from the last image row.
        const int y = topDown ? r : height - 1 - r;
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            if (indexed) {
                const int index = image.constScanLine(y)[x];
                const int perByte = 8 / bits;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0; at 1 bit, x = 0 shifts by 7.
                const int shift = 8 - bits * (1 + x % perByte);
                row[x / perByte] = char(uint8_t(row[x / perByte]) | (index << shift));
            } else {
                const QRgb pixel = image.pixel(x, y);
                // Pixels take 3 or 4 bytes; at 32 bits the fourth byte stays zero.
                const int at = x * (bits / 8);
                row[at] = char(qBlue(pixel));
                row[at + 1] = char(qGreen(pixel));
                row[at + 2] = char(qRed(pixel));
            }
        }
        out.append(row);
    }
    return out;
}
