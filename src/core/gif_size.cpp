/*
 * Finds the canvas size a GIF decodes to by reading only its structure. It reads the header and
 * logical screen, skips any global colour table, and skips extension blocks up to the first image
 * descriptor. Every read goes through ReadExactly or Skip, so a truncated stream gives
 * std::nullopt rather than reading past the data. GifDecodedSize saves the device position, lets
 * ReadSize seek to the start and parse, then seeks back.
 */
#include "core/gif_size.h"

#include <QIODevice>

namespace {

constexpr int kHeaderBytes = 6;
constexpr int kScreenBytes = 7;
constexpr int kDescriptorBytes = 9;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kColourTableFlag = 0x80;
// The low three bits n give a table of 2 << n entries, 3 bytes each.
constexpr uint8_t kColourTableSizeBits = 0x07;

int LittleEndian16(const QByteArray &bytes, int offset) {
    // Callers stay inside the buffer: offsets 6 and 8 of the 13 start bytes, and 0 to 6 of the 9
    // descriptor bytes.
    return uint8_t(bytes.at(offset)) | (uint8_t(bytes.at(offset + 1)) << 8);
}

// Reads exactly count bytes; empty when the stream ends first.
QByteArray ReadExactly(QIODevice &device, qint64 count) {
    QByteArray bytes = device.read(count);
    // A short read, as at the end of the stream, becomes empty, which callers take as the end.
    return bytes.size() == count ? bytes : QByteArray();
}

// Moves count bytes on; false when that passes the end of the stream.
bool Skip(QIODevice &device, qint64 count) {
    const qint64 target = device.pos() + count;
    // Refuses any target past the device's size instead of letting seek move beyond the data.
    return target <= device.size() && device.seek(target);
}

// Skips an extension's data sub-blocks, up to and including the zero-length terminator.
bool SkipSubBlocks(QIODevice &device) {
    for (;;) {
        const QByteArray length = ReadExactly(device, 1);
        if (length.isEmpty())
            return false;
        // A length byte of 1 to 255 is skipped over; 0 ends the extension.
        const auto size = uint8_t(length.at(0));
        if (size == 0)
            return true;
        if (!Skip(device, size))
            return false;
    }
}

// Past the header, the logical screen and its colour table: the first image descriptor's bytes
// after the separator, or empty when none follows.
QByteArray FirstDescriptor(QIODevice &device) {
    for (;;) {
        const QByteArray introducer = ReadExactly(device, 1);
        if (introducer.isEmpty())
            return {};
        if (uint8_t(introducer.at(0)) == kImageSeparator)
            return ReadExactly(device, kDescriptorBytes);
        // An extension's label byte is read and dropped and its sub-blocks are skipped. Any byte
        // other than the two introducers ends the search with nothing found.
        if (uint8_t(introducer.at(0)) != kExtensionIntroducer || ReadExactly(device, 1).isEmpty() ||
            !SkipSubBlocks(device))
            return {};
    }
}

std::optional<QSize> ReadSize(QIODevice &device) {
    if (!device.seek(0))
        return std::nullopt;
    const QByteArray start = ReadExactly(device, kHeaderBytes + kScreenBytes);
    if (start.isEmpty() || !start.startsWith("GIF"))
        return std::nullopt;
    const int screenWidth = LittleEndian16(start, kHeaderBytes);
    const int screenHeight = LittleEndian16(start, kHeaderBytes + 2);
    // The packed field of the logical screen descriptor, the byte after the two sides.
    const auto flags = uint8_t(start.at(kHeaderBytes + 4));
    if ((flags & kColourTableFlag) != 0) {
        // Low bits 7 give 2 << 7 = 256 colours, so 768 bytes are skipped.
        const int colours = 2 << (flags & kColourTableSizeBits);
        if (!Skip(device, 3 * colours))
            return std::nullopt;
    }
    const QByteArray descriptor = FirstDescriptor(device);
    if (descriptor.isEmpty())
        return std::nullopt;
    // A screen width of 0 takes the frame's left offset plus its width: offset 10 and width 20
    // give 30.
    const int width = screenWidth > 0
                          ? screenWidth
                          : LittleEndian16(descriptor, 0) + LittleEndian16(descriptor, 4);
    const int height = screenHeight > 0
                           ? screenHeight
                           : LittleEndian16(descriptor, 2) + LittleEndian16(descriptor, 6);
    // Both sides 0 in screen and frame give 0 and are rejected.
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return QSize(width, height);
}

} // namespace

std::optional<QSize> GifDecodedSize(QIODevice &device) {
    const qint64 position = device.pos();
    const std::optional<QSize> size = ReadSize(device);
    // Restored on every path, including failure; seek's result is not checked.
    device.seek(position);
    return size;
}
