/*
 * Encodes test JPEGs with libjpeg from a synthetic photo and inserts an identifying APP segment
 * right after SOI. The other helpers walk the file as a chain of marker segments, with Segments
 * stepping from each FF to the end that SegmentEnd finds. This lets a test locate the frame header
 * or the scans, then patch fields in place or drop a scan. The walk stops at the first segment
 * start that is not an FF byte.
 */
#include "support/jpeg_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kSoi = 0xD8;
constexpr uint8_t kSos = 0xDA;
constexpr uint8_t kDht = 0xC4;
constexpr uint8_t kJpg = 0xC8;
constexpr uint8_t kDac = 0xCC;
constexpr uint8_t kFirstSof = 0xC0;
constexpr uint8_t kLastSof = 0xCF;
constexpr uint8_t kFirstRst = 0xD0;
constexpr uint8_t kLastRst = 0xD7;
constexpr int kSofPrecision = 4; // bytes from the marker to the precision, height and width
constexpr int kBytesPerCmyk = 4;

void PutBe16(QByteArray &out, int value) {
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

// The segment that makes the probe take the file for a JPEG: JFIF, or Exif with an orientation.
QByteArray Identifier(int orientation) {
    QByteArray segment;
    segment.append(char(kMarker));
    if (orientation == 0) {
        segment.append(char(0xE0));
        segment.append(QByteArray("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16));
        return segment;
    }
    // The APP1 length counts itself and the body. The 14 header bytes, the entry count, a 12-byte
    // entry and 4 bytes of next-IFD offset make a 32-byte body and a length of 34.
    QByteArray body("Exif\0\0MM\0\x2A\0\0\0\x08", 14);
    PutBe16(body, 1);      // one entry
    PutBe16(body, 0x0112); // orientation
    PutBe16(body, 3);      // SHORT
    body.append(QByteArray("\0\0\0\x01", 4));
    PutBe16(body, orientation);
    body.append(QByteArray(2, '\0'));
    body.append(QByteArray(4, '\0')); // no next IFD
    segment.append(char(0xE1));
    PutBe16(segment, int(body.size()) + 2);
    return segment + body;
}

// These markers carry no length field: SOI, EOI, the restart markers RST0 to RST7, and TEM.
bool HasLength(uint8_t marker) {
    return marker != kSoi && marker != 0xD9 && !(marker >= kFirstRst && marker <= kLastRst) &&
           marker != 0x01;
}

bool IsFrame(uint8_t marker) {
    // DHT, JPG and DAC share the C0 to CF range with the frame markers but carry no frame header.
    return marker >= kFirstSof && marker <= kLastSof && marker != kDht && marker != kJpg &&
           marker != kDac;
}

// Where the segment starting at `at` (an FF byte) ends; for SOS, where its entropy data ends.
int SegmentEnd(const QByteArray &jpeg, int at) {
    const auto byte = [&](int i) { return uint8_t(jpeg.at(i)); };
    const uint8_t marker = byte(at + 1);
    if (!HasLength(marker))
        return at + 2;
    // The length counts its own two bytes but not the marker, hence at + 2 + length. The caller
    // must already have checked that at + 3 lies in the file.
    int end = at + 2 + (byte(at + 2) << 8 | byte(at + 3));
    if (marker != kSos)
        return end;
    while (end + 1 < jpeg.size()) {
        const uint8_t next = byte(end + 1);
        // Inside entropy data, FF 00 is a stuffed byte and FF D0 to FF D7 are restarts; any other
        // FF pair starts the next segment, and without one the data runs to the end.
        if (byte(end) == kMarker && next != 0 && !(next >= kFirstRst && next <= kLastRst))
            return end;
        ++end;
    }
    return int(jpeg.size());
}

// The offsets of every marker segment, in order.
QList<int> Segments(const QByteArray &jpeg) {
    QList<int> offsets;
    int at = 0;
    // Four bytes from at are needed for SegmentEnd to read a length, so an EOI in the last two
    // bytes is never listed.
    while (at + 3 < jpeg.size() && uint8_t(jpeg.at(at)) == kMarker) {
        offsets.append(at);
        at = SegmentEnd(jpeg, at);
    }
    return offsets;
}

int FrameOffset(const QByteArray &jpeg) {
    for (int at : Segments(jpeg))
        if (IsFrame(uint8_t(jpeg.at(at + 1))))
            return at;
    return -1;
}

} // namespace

QImage MakeTestPhoto(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width(), h = size.height();
    // The disc sits at (w/3, h/2) with radius h/4, and its coverage climbs from 0 to 1 across h/40
    // pixels of rim. With h = 400, distance 95 gives (100 - 95) / 10 + 0.5 = 1, and distance 105
    // gives 0.
    const double radius = h / 4.0, edge = h / 40.0;
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // A red disc whose rim blurs over a few pixels, as a lens draws it, on a shaded sky.
            const double distance = std::hypot(x - w / 3.0, y - h / 2.0);
            const double disc = std::clamp((radius - distance) / edge + 0.5, 0.0, 1.0);
            const double r = x * 255.0 / w, g = y * 255.0 / h,
                         b = 255.0 - (x + y) * 255.0 / (w + h);
            row[x] = qRgb(int(disc * 230 + (1 - disc) * r), int(disc * 40 + (1 - disc) * g),
                          int(disc * 30 + (1 - disc) * b));
        }
    }
    return image;
}

QByteArray MakeLibjpegFile(const QImage &picture, const JpegOptions &options) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&cinfo, &buffer, &length);

    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const bool grey = options.colours == JpegColours::Grey;
    const bool fourColours =
        options.colours == JpegColours::Cmyk || options.colours == JpegColours::Ycck;
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = grey ? 1 : fourColours ? kBytesPerCmyk : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : fourColours ? JCS_CMYK : JCS_RGB;
    // jpeg_set_defaults chooses the stored colour space from in_color_space and overwrites any
    // earlier choice, so the explicit jpeg_set_colorspace calls must follow it. Any other colours
    // value keeps the default.
    jpeg_set_defaults(&cinfo);
    if (options.colours == JpegColours::Rgb)
        jpeg_set_colorspace(&cinfo, JCS_RGB);
    else if (options.colours == JpegColours::Cmyk)
        jpeg_set_colorspace(&cinfo, JCS_CMYK);
    else if (options.colours == JpegColours::Ycck)
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    if (options.sampling411) {
        // Only the first component's factors change; with the other components at their default 1
        // x 1, chroma is sampled 4:1:1.
        cinfo.comp_info[0].h_samp_factor = 4;
        cinfo.comp_info[0].v_samp_factor = 1;
    }
    cinfo.restart_in_rows = options.restartRows;
    cinfo.arith_code = options.arithmetic ? TRUE : FALSE;
    // jpeg_simple_progression builds its scan script for the current colour space, so it must come
    // after jpeg_set_colorspace.
    if (options.progressive)
        jpeg_simple_progression(&cinfo);
    // Set last because jpeg_set_defaults and jpeg_set_colorspace can turn the JFIF header on; the
    // only identifier is then the one added below.
    cinfo.write_JFIF_header = FALSE;
    jpeg_start_compress(&cinfo, TRUE);

    // Sized for four samples per pixel, the most any colour mode needs, and reused for every row.
    std::vector<JSAMPLE> row(size_t(rgb.width()) * kBytesPerCmyk);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uchar *in = rgb.constScanLine(int(cinfo.next_scanline));
        for (int x = 0; x < rgb.width(); ++x) {
            const uchar r = in[3 * x], g = in[3 * x + 1], b = in[3 * x + 2];
            if (grey) {
                row[size_t(x)] = JSAMPLE(qGray(r, g, b));
            } else if (fourColours) {
                // Inverted CMYK as Adobe writes it: full black ink becomes 255, none at all.
                row[size_t(4 * x)] = r;
                row[size_t(4 * x + 1)] = g;
                row[size_t(4 * x + 2)] = b;
                row[size_t(4 * x + 3)] = 255;
            } else {
                row[size_t(3 * x)] = r;
                row[size_t(3 * x + 1)] = g;
                row[size_t(3 * x + 2)] = b;
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // jpeg_mem_dest allocated buffer with malloc, so the bytes are copied out before it is freed.
    QByteArray file(reinterpret_cast<const char *>(buffer), qsizetype(length));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    // The identifier goes right after SOI, where the probe looks for it.
    return file.left(2) + Identifier(options.orientation) + file.mid(2);
}

QList<int> ScanOffsets(const QByteArray &jpeg) {
    QList<int> scans;
    for (int at : Segments(jpeg))
        if (uint8_t(jpeg.at(at + 1)) == kSos)
            scans.append(at);
    return scans;
}

QByteArray WithoutScan(const QByteArray &jpeg, int index) {
    const QList<int> scans = ScanOffsets(jpeg);
    // An index out of range returns the file unchanged; otherwise the SOS header and its entropy
    // data are removed.
    if (index < 0 || index >= scans.size())
        return jpeg;
    const int start = scans.at(index);
    const int end = SegmentEnd(jpeg, start);
    return jpeg.left(start) + jpeg.mid(end);
}

QByteArray WithFrameSize(const QByteArray &jpeg, QSize claimed) {
    QByteArray changed = jpeg;
    const int frame = FrameOffset(jpeg);
    if (frame < 0)
        return changed;
    const int at = frame + kSofPrecision + 1;
    // Height comes before width, both big-endian; only the low 16 bits of each fit.
    changed[at] = char((claimed.height() >> 8) & 0xFF);
    changed[at + 1] = char(claimed.height() & 0xFF);
    changed[at + 2] = char((claimed.width() >> 8) & 0xFF);
    changed[at + 3] = char(claimed.width() & 0xFF);
    return changed;
}

QByteArray WithPrecision(const QByteArray &jpeg, int bits) {
    QByteArray changed = jpeg;
    const int frame = FrameOffset(jpeg);
    if (frame >= 0)
        changed[frame + kSofPrecision] = char(bits);
    return changed;
}
