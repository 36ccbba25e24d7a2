#pragma once

#include <QString>

#include <optional>

// The three picture kinds, by the codes the protect manager stores.
enum class PictureKind { Bmp = 1, Gif = 2, Jpeg = 3 };

// What the first 16 bytes of a file say about it.
struct ProbeResult {
    bool Recognised = false;
    PictureKind Kind = PictureKind::Bmp; // meaningful only when Recognised
    bool Rodarezed = false;              // meaningful only when Recognised: the marker is protected
};

// Classifies the file by its first 16 bytes (missing bytes count as 0x00). std::nullopt when the
// file cannot be opened for reading: that is an error for the caller, not "not recognised".
std::optional<ProbeResult> ProbePicture(const QString &path);

// Writes the protected / plain marker byte of kind in place. False when nothing could be written
// (not a regular file, vanished, no write access, short write).
bool RodarezPicture(const QString &path, PictureKind kind);
bool UnprotectPicture(const QString &path, PictureKind kind);
