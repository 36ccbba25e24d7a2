#include "tools/gif_writer.h"

#include <QFile>

namespace {

constexpr int kPaletteSize = 256;
constexpr int kMinCodeSize = 8;
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kCodeWidth = kMinCodeSize + 1;
// Each code after a clear adds a table entry in the decoder; a clear well before the table
// reaches 512 entries keeps every code 9 bits wide.
constexpr int kCodesPerClear = 250;
constexpr int kMaxSubBlock = 255;

// A 6 x 6 x 6 colour cube followed by 40 greys.
QList<QRgb> FixedPalette() {
    QList<QRgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette << qRgb(r * 51, g * 51, b * 51);
    const int greys = kPaletteSize - int(palette.size());
    for (int i = 0; i < greys; ++i)
        palette << qRgb(i * 255 / (greys - 1), i * 255 / (greys - 1), i * 255 / (greys - 1));
    return palette;
}

QImage ToIndexed(const QImage &image) {
    if (image.format() == QImage::Format_Indexed8 && image.colorCount() <= kPaletteSize)
        return image;
    return image.convertToFormat(QImage::Format_Indexed8, FixedPalette());
}

void AppendLittleEndian16(QByteArray &out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Packs codes least significant bit first, as GIF wants.
class BitPacker {
public:
    void put(int code) {
        buffer_ |= quint32(code) << bits_;
        bits_ += kCodeWidth;
        while (bits_ >= 8) {
            bytes_.append(char(buffer_ & 0xFF));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    QByteArray finish() {
        if (bits_ > 0)
            bytes_.append(char(buffer_ & 0xFF));
        return bytes_;
    }

private:
    QByteArray bytes_;
    quint32 buffer_ = 0;
    int bits_ = 0;
};

QByteArray PixelCodes(const QImage &indexed) {
    BitPacker packer;
    int sinceClear = kCodesPerClear;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            if (sinceClear == kCodesPerClear) {
                packer.put(kClearCode);
                sinceClear = 0;
            }
            packer.put(line[x]);
            ++sinceClear;
        }
    }
    packer.put(kEndCode);
    return packer.finish();
}

} // namespace

QByteArray EncodeGif(const QImage &image) {
    const QImage indexed = ToIndexed(image);
    QByteArray out("GIF89a");
    AppendLittleEndian16(out, indexed.width());
    AppendLittleEndian16(out, indexed.height());
    out.append(char(0xF7)); // global colour table of 256 entries, 8 bits per primary
    out.append(char(0));    // background colour index
    out.append(char(0));    // square pixels
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < kPaletteSize; ++i) {
        const QRgb rgb = i < table.size() ? table.at(i) : qRgb(0, 0, 0);
        out.append(char(qRed(rgb)));
        out.append(char(qGreen(rgb)));
        out.append(char(qBlue(rgb)));
    }
    out.append(char(0x2C)); // image descriptor: whole screen, no local table, not interlaced
    AppendLittleEndian16(out, 0);
    AppendLittleEndian16(out, 0);
    AppendLittleEndian16(out, indexed.width());
    AppendLittleEndian16(out, indexed.height());
    out.append(char(0));
    out.append(char(kMinCodeSize));
    const QByteArray codes = PixelCodes(indexed);
    for (qsizetype at = 0; at < codes.size(); at += kMaxSubBlock) {
        const QByteArray block = codes.mid(at, kMaxSubBlock);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));    // end of the image data
    out.append(char(0x3B)); // trailer
    return out;
}

bool WriteGif(const QImage &image, const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = EncodeGif(image);
    return file.write(bytes) == bytes.size();
}
