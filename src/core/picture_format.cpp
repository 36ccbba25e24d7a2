/*
 * Recognises BMP, GIF and JPEG files by their first 16 bytes and switches a file between its plain
 * and protected state by rewriting one marker byte in place. Each kind has a Marker, an offset
 * with the byte value for each state; ClassifyPictureHeader reads that byte back, and WriteMarker
 * writes the other value at the same offset.
 */
#include "core/picture_format.h"

#include "platform/file_attributes.h"
#include "platform/file_calls.h"
#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Marker {
    off_t offset;
    uint8_t plain;
    uint8_t rodarezed;
};

constexpr Marker kBmpMarker = {14, 0x28, 0x7B};
constexpr Marker kGifMarker = {0, 0x47, 0x40};
// Only byte 0 changes for a JPEG, so the JFIF or Exif identifier at bytes 6-9 still identifies the
// file after the marker is written; likewise a GIF's byte 0 switches between the "GIF" and "@IF"
// signatures.
constexpr Marker kJpegMarker = {0, 0xFF, 0x7B};
constexpr int kJpegIdentifierOffset = 6;

constexpr const Marker &MarkerOf(PictureKind kind) {
    switch (kind) {
    case PictureKind::Bmp:
        return kBmpMarker;
    case PictureKind::Gif:
        return kGifMarker;
    case PictureKind::Jpeg:
        break;
    }
    // Any value outside the enumeration falls through to the JPEG marker.
    return kJpegMarker;
}

bool BytesAre(const PictureHeader &header, int offset, const char *text) {
    for (int i = 0; text[i] != '\0'; ++i) {
        // Offset plus text length must stay within the 16 header bytes; the callers reach at most
        // byte 9.
        if (header[size_t(offset + i)] != uint8_t(text[i]))
            return false;
    }
    return true;
}

// Writes the one byte at the kind's marker offset of the open file. Only a regular file without
// the read-only attribute and long enough to hold that byte is written: the length and every
// other byte stay as they were.
bool WriteMarker(int fd, PictureKind kind, bool rodarezed) {
    const Marker &marker = MarkerOf(kind);
    struct stat status {};
    // The byte must already exist: a BMP marker at offset 14 needs a file of at least 15 bytes, so
    // pwrite never extends the file.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= marker.offset)
        return false;
    const int attributes = FileAttributes(fd, QByteArray());
    if (attributes < 0 || (attributes & kAttrReadOnly) != 0)
        return false;
    const uint8_t value = rodarezed ? marker.rodarezed : marker.plain;
    ssize_t result = -1;
    do {
        result = Calls().pwrite(fd, &value, 1, marker.offset);
    } while (result < 0 && errno == EINTR);
    return result == 1;
}

} // namespace

ProbeResult ClassifyPictureHeader(const PictureHeader &header) {
    if (BytesAre(header, 0, "BM"))
        return {true, PictureKind::Bmp, header[size_t(kBmpMarker.offset)] == kBmpMarker.rodarezed};
    if (BytesAre(header, 0, "GIF"))
        return {true, PictureKind::Gif, false};
    if (BytesAre(header, 0, "@IF"))
        return {true, PictureKind::Gif, true};
    if (BytesAre(header, kJpegIdentifierOffset, "JFIF") ||
        BytesAre(header, kJpegIdentifierOffset, "Exif"))
        return {true, PictureKind::Jpeg, header[0] == kJpegMarker.rodarezed};
    return {};
}

std::optional<PictureHeader> ReadPictureHeader(int fd) {
    // Zero-filled first, so a short read leaves the missing bytes as 0x00.
    PictureHeader header{};
    ssize_t result = -1;
    do {
        result = Calls().pread(fd, header.data(), header.size(), 0);
    } while (result < 0 && errno == EINTR);
    if (result < 0)
        return std::nullopt;
    return header;
}

std::optional<ProbeResult> ProbePicture(const QString &path) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    const std::optional<PictureHeader> header = ReadPictureHeader(fd);
    ::close(fd);
    if (!header)
        return std::nullopt;
    return ClassifyPictureHeader(*header);
}

bool RodarezPicture(int fd, PictureKind kind) {
    return WriteMarker(fd, kind, true);
}

bool UnprotectPicture(int fd, PictureKind kind) {
    return WriteMarker(fd, kind, false);
}
