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
std::optional<BmpLayout> ReadLayout(int fd) {
    std::array<uchar, kFileHeaderBytes + kLargestHeaderBytes> head{};
    qint64 got = 0;
    ReadAt(fd, 0, head.data(), qint64(head.size()), &got);
    if (got < kFileHeaderBytes + kCoreHeaderBytes || head[0] != 'B' || head[1] != 'M')
        return std::nullopt;
    const uchar *info = head.data() + kFileHeaderBytes;
    const quint32 infoBytes = qFromLittleEndian<quint32>(info);
    BmpLayout layout;
    qint64 width = 0, height = 0;
    int planes = 0, paletteEntryBytes = 4;
    quint32 coloursUsed = 0;
    if (infoBytes == kCoreHeaderBytes) {
        width = qFromLittleEndian<quint16>(info + 4);
        height = qFromLittleEndian<quint16>(info + 6);
        planes = qFromLittleEndian<quint16>(info + 8);
        layout.bits = qFromLittleEndian<quint16>(info + 10);
        paletteEntryBytes = 3;
    } else if (infoBytes >= kInfoHeaderBytes && infoBytes <= kLargestHeaderBytes &&
               got >= kFileHeaderBytes + kInfoHeaderBytes) {
        width = qFromLittleEndian<qint32>(info + 4);
        height = qFromLittleEndian<qint32>(info + 8);
        planes = qFromLittleEndian<quint16>(info + 12);
        layout.bits = qFromLittleEndian<quint16>(info + 14);
        if (qFromLittleEndian<quint32>(info + 16) != kUncompressed)
            return std::nullopt;
        coloursUsed = qFromLittleEndian<quint32>(info + 32);
        // Later headers may give 32-bit pixels an alpha mask; only the plain one is read here.
        if (layout.bits == 32 && infoBytes != kInfoHeaderBytes)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    const bool indexed = layout.bits == 1 || layout.bits == 4 || layout.bits == 8;
    if (planes != 1 || !(indexed || layout.bits == 24 || layout.bits == 32) || width <= 0 ||
        height == 0 || height == INT_MIN)
        return std::nullopt;
    layout.topDown = height < 0;
    layout.size = QSize(int(width), int(std::abs(height)));
    layout.rowBytes = (width * layout.bits + 31) / 32 * 4;
    layout.pixelsAt = qFromLittleEndian<quint32>(head.data() + 10);

    const qint64 paletteAt = kFileHeaderBytes + qint64(infoBytes);
    if (indexed) {
        const int colours =
            coloursUsed ? int(std::min<quint32>(coloursUsed, INT_MAX)) : 1 << layout.bits;
        if (colours > (1 << layout.bits) || colours > kMaxPaletteColours)
            return std::nullopt;
        std::vector<uchar> entries(size_t(colours) * paletteEntryBytes);
        if (!ReadAt(fd, paletteAt, entries.data(), qint64(entries.size())))
            return std::nullopt;
        for (int i = 0; i < colours; ++i) {
            const uchar *e = entries.data() + size_t(i) * paletteEntryBytes;
            layout.palette.push_back(qRgb(e[2], e[1], e[0]));
        }
    }
    // Pixel rows that start inside the headers: an unusual file, for the full decoder.
    if (layout.pixelsAt < paletteAt + qint64(layout.palette.size()) * paletteEntryBytes)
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
