#pragma once

#include <QByteArray>
#include <QSize>

// Picture files that lie or break, for the loaders' bad-input tests. Each returns the bytes.

// A small JPEG whose frame header claims `claimed` pixels (the data stays that of a small one).
QByteArray MakeJpegClaimingSize(QSize claimed);
// A BMP whose information header claims `claimed` pixels and holds almost no pixel data.
QByteArray MakeBmpClaimingSize(QSize claimed);
// A GIF of a 10 x 10 screen whose one frame claims to be 1000 x 1000 at (5000, 5000).
QByteArray MakeGifWithLyingFrame();
// The first `keep` bytes of a file.
QByteArray Truncated(const QByteArray &bytes, int keep);
// A JFIF header followed by noise.
QByteArray MakeJfifWithGarbage();
