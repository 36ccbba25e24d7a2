#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A small GIF89a writer for sample and test pictures: one image, a 256-colour table, and LZW
// data that only ever uses single-pixel codes (valid for every decoder, simple to get right).
// Images that are not already 8-bit indexed are mapped onto a fixed colour cube with greys.
QByteArray EncodeGif(const QImage &image);

// Writes EncodeGif(image) to path. False when the file cannot be written.
bool WriteGif(const QImage &image, const QString &path);
