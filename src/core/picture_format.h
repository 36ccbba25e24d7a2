#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The three picture kinds, by the codes the protect manager stores.
enum class PictureKind { Bmp = 1, Gif = 2, Jpeg = 3 };

// What the first 16 bytes of a file say about it.
struct ProbeResult {
    bool Recognised = false;
    PictureKind Kind = PictureKind::Bmp; // meaningful only when Recognised
    bool Rodarezed = false;              // meaningful only when Recognised: the marker is protected
};

// The bytes a probe looks at.
constexpr int kProbeBytes = 16;
using PictureHeader = std::array<uint8_t, kProbeBytes>;

// Classifies the first 16 bytes of a file: BM is a BMP (protected when byte 14 is 0x7B), GIF a
// plain GIF, @IF a protected GIF, JFIF or Exif at bytes 6-9 a JPEG (protected when byte 0 is
// 0x7B); the first test that matches decides.
ProbeResult ClassifyPictureHeader(const PictureHeader &header);

// Classifies the file by its first 16 bytes (missing bytes count as 0x00). std::nullopt when the
// file cannot be opened for reading: that is an error for the caller, not "not recognised".
std::optional<ProbeResult> ProbePicture(const QString &path);

// The first 16 bytes of the file open as fd (missing bytes are 0x00), read from offset 0 without
// moving its position; std::nullopt when reading fails.
std::optional<PictureHeader> ReadPictureHeader(int fd);

// Writes the protected / plain marker byte of kind in place into the file open (for writing) as
// fd. False when nothing could be written (not a regular file, read-only attribute, too short to
// hold the marker, failed or short write); the file is never truncated or extended.
bool RodarezPicture(int fd, PictureKind kind);
bool UnprotectPicture(int fd, PictureKind kind);
