#include "core/bmp_thumbnail.h"

#include "core/decode_budget.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kCoreHeaderBytes = 12; // OS/2: 16-bit sizes, 3-byte palette entries
constexpr int kInfoHeaderBytes = 40; // and the versions that extend it
constexpr int kLargestHeaderBytes = 124;
constexpr quint32 kUncompressed = 0;
constexpr int kMaxPaletteColours = 256;
constexpr QRgb kBlack = 0xFF000000;

struct BmpLayout {
    QSize size; // as shown
    bool topDown = false;
    int bits = 0;              // a pixel
    qint64 pixelsAt = 0;       // offset of the pixel rows
    qint64 rowBytes = 0;       // a stored row, padded to four bytes
    std::vector<QRgb> palette; // for 1, 4 and 8 bits
};

bool ReadAt(int fd, qint64 offset, uchar *data, qint64 count, qint64 *got = nullptr) {
    qint64 done = 0;
    while (done < count) {
        const ssize_t n = pread(fd, data + done, size_t(count - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    if (got)
        *got = done;
    return done == count;
}

// The layout of the kinds read here; std::nullopt for any other (left to the full decoder).
// The fields of either kind of info header that the thumbnail reader needs.
struct BmpHeader {
    quint32 infoBytes = 0;
    qint64 width = 0, height = 0;
    int planes = 0, bits = 0;
    int paletteEntryBytes = 4;
    quint32 coloursUsed = 0;
};

// The info header of head (got bytes of the file's start); empty for headers, compressions and
// alpha masks left to the full decoder.
std::optional<BmpHeader> ReadHeader(const uchar *head, qint64 got) {
    const uchar *info = head + kFileHeaderBytes;
    BmpHeader h;
    h.infoBytes = qFromLittleEndian<quint32>(info);
    if (h.infoBytes == kCoreHeaderBytes) {
        h.width = qFromLittleEndian<quint16>(info + 4);
        h.height = qFromLittleEndian<quint16>(info + 6);
        h.planes = qFromLittleEndian<quint16>(info + 8);
        h.bits = qFromLittleEndian<quint16>(info + 10);
        h.paletteEntryBytes = 3;
        return h;
    }
    if (h.infoBytes < kInfoHeaderBytes || h.infoBytes > kLargestHeaderBytes ||
        got < kFileHeaderBytes + kInfoHeaderBytes)
        return std::nullopt;
    h.width = qFromLittleEndian<qint32>(info + 4);
    h.height = qFromLittleEndian<qint32>(info + 8);
    h.planes = qFromLittleEndian<quint16>(info + 12);
    h.bits = qFromLittleEndian<quint16>(info + 14);
    if (qFromLittleEndian<quint32>(info + 16) != kUncompressed)
        return std::nullopt;
    h.coloursUsed = qFromLittleEndian<quint32>(info + 32);
    // Later headers may give 32-bit pixels an alpha mask; only the plain one is read here.
    if (h.bits == 32 && h.infoBytes != kInfoHeaderBytes)
        return std::nullopt;
    return h;
}

// The palette of an indexed picture, read from at into layout; false when it cannot be.
bool ReadPalette(int fd, qint64 at, const BmpHeader &h, BmpLayout &layout) {
    const int colours =
        h.coloursUsed ? int(std::min<quint32>(h.coloursUsed, INT_MAX)) : 1 << layout.bits;
    if (colours > (1 << layout.bits) || colours > kMaxPaletteColours)
        return false;
    std::vector<uchar> entries(size_t(colours) * h.paletteEntryBytes);
    if (!ReadAt(fd, at, entries.data(), qint64(entries.size())))
        return false;
    for (int i = 0; i < colours; ++i) {
        const uchar *e = entries.data() + size_t(i) * h.paletteEntryBytes;
        layout.palette.push_back(qRgb(e[2], e[1], e[0]));
    }
    return true;
}

std::optional<BmpLayout> ReadLayout(int fd) {
    std::array<uchar, kFileHeaderBytes + kLargestHeaderBytes> head{};
    qint64 got = 0;
    ReadAt(fd, 0, head.data(), qint64(head.size()), &got);
    if (got < kFileHeaderBytes + kCoreHeaderBytes || head[0] != 'B' || head[1] != 'M')
        return std::nullopt;
    const std::optional<BmpHeader> h = ReadHeader(head.data(), got);
    if (!h)
        return std::nullopt;
    BmpLayout layout;
    layout.bits = h->bits;
    const bool indexed = layout.bits == 1 || layout.bits == 4 || layout.bits == 8;
    if (h->planes != 1 || !(indexed || layout.bits == 24 || layout.bits == 32) || h->width <= 0 ||
        h->height == 0 || h->height == INT_MIN)
        return std::nullopt;
    layout.topDown = h->height < 0;
    layout.size = QSize(int(h->width), int(std::abs(h->height)));
    layout.rowBytes = (h->width * layout.bits + 31) / 32 * 4;
    layout.pixelsAt = qFromLittleEndian<quint32>(head.data() + 10);
    const qint64 paletteAt = kFileHeaderBytes + qint64(h->infoBytes);
    if (indexed && !ReadPalette(fd, paletteAt, *h, layout))
        return std::nullopt;
    // Pixel rows that start inside the headers: an unusual file, for the full decoder.
    if (layout.pixelsAt < paletteAt + qint64(layout.palette.size()) * h->paletteEntryBytes)
        return std::nullopt;
    return layout;
}

// Output row of pixels from a stored row (bytes past the file's end are zero).
void SampleRow(const BmpLayout &layout, const uchar *row, const std::vector<int> &columns,
               QRgb *out) {
    for (size_t i = 0; i < columns.size(); ++i) {
        const qint64 x = columns[i];
        switch (layout.bits) {
        case 24:
        case 32: {
            const uchar *p = row + x * (layout.bits / 8);
            out[i] = qRgb(p[2], p[1], p[0]);
            break;
        }
        default: {
            const int perByte = 8 / layout.bits;
            const int shift = 8 - layout.bits * (1 + int(x % perByte));
            const int index = (row[x / perByte] >> shift) & ((1 << layout.bits) - 1);
            // Indexes past the palette are black, as the full decode makes them.
            out[i] = size_t(index) < layout.palette.size() ? layout.palette[size_t(index)] : kBlack;
            break;
        }
        }
    }
}

QSize SmallerThan(QSize wanted, QSize natural) {
    const bool smaller = wanted.isValid() && !wanted.isEmpty() &&
                         wanted.width() <= natural.width() && wanted.height() <= natural.height() &&
                         wanted != natural;
    return smaller ? wanted : QSize();
}

} // namespace

int NearestSource(int at, int wanted, int count) {
    return int(std::min<qint64>(count - 1, (2 * qint64(at) + 1) * count / (2 * qint64(wanted))));
}

std::optional<LoadedPicture> LoadBmpThumbnail(int fd, const DecodeSizeChooser &chooseSize) {
    if (!chooseSize)
        return std::nullopt;
    const std::optional<BmpLayout> layout = ReadLayout(fd);
    if (!layout)
        return std::nullopt;
    const QSize natural = layout->size;
    const QSize wanted = SmallerThan(chooseSize(natural), natural);
    if (!wanted.isValid())
        return std::nullopt;
    LoadedPicture result;
    // As large a picture as the full decoder refuses is refused here too.
    const QImage::Format stored =
        layout->palette.empty() ? QImage::Format_RGB32 : QImage::Format_Indexed8;
    if (PeakDecodeBytes("bmp", natural, stored, wanted) > kDecodeLimitBytes)
        return result;

    std::vector<int> columns(size_t(wanted.width()));
    for (int x = 0; x < wanted.width(); ++x)
        columns[size_t(x)] = NearestSource(x, wanted.width(), natural.width());
    QImage image(wanted, QImage::Format_RGB32);
    if (image.isNull())
        return result;
    std::vector<uchar> row(size_t(layout->rowBytes));
    int lastSource = -1;
    for (int y = 0; y < wanted.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        const int source = NearestSource(y, wanted.height(), natural.height());
        if (source != lastSource) {
            const qint64 stored = layout->topDown ? source : natural.height() - 1 - source;
            std::fill(row.begin(), row.end(), uchar(0));
            ReadAt(fd, layout->pixelsAt + stored * layout->rowBytes, row.data(), layout->rowBytes);
            SampleRow(*layout, row.data(), columns, out);
            lastSource = source;
        } else {
            std::copy_n(image.constScanLine(y - 1), image.bytesPerLine(), image.scanLine(y));
        }
    }
    result.outcome = PictureOutcome::Decoded;
    result.image = std::move(image);
    result.naturalSize = natural;
    return result;
}
