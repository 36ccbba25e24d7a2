#pragma once

#include <QByteArray>
#include <QColor>
#include <QRect>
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
// A GIF whose logical screen is screen and whose one frame (a single pixel of data) is placed at
// frame; the header announces the frame's size, the decoder fills the screen. With
// restoreDisposal a graphic control extension asking for the frame's area to be restored, and a
// comment, come before the frame.
QByteArray MakeGifOnScreen(QSize screen, QRect frame, bool restoreDisposal = false);
// A 24-bit BMP stored top-down: its information header holds a negative height.
QByteArray MakeTopDownBmp(QSize size, QColor colour);
// An 8-bit BMP with a two-colour palette whose every pixel is index 200.
QByteArray MakeBmpPointingPastPalette(QSize size);
// An RLE8 BMP with a two-colour palette whose data ends the picture after one short run, leaving
// the other pixels unwritten.
QByteArray MakeRle8BmpEndingEarly(QSize size);
