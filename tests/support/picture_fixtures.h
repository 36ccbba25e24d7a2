#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// Real picture files made at run time, each one colour all over. Every maker returns the
// complete bytes of the file; write them with TempTree::write.

// A BMP written by Qt: 14-byte file header, then the 40-byte information header.
QByteArray MakeQtBmp(QSize size, QColor colour);

// A 24-bit BMP written by hand with an information header of headerSize bytes:
// 12 (OS/2 core header), 40, 108 (version 4) or 124 (version 5).
QByteArray MakeBmpWithHeader(int headerSize, QSize size, QColor colour);

// A JPEG written by Qt: SOI, then the JFIF APP0 segment (bytes 6-9 spell "JFIF").
QByteArray MakeQtJpeg(QSize size, QColor colour);

// A Qt JPEG whose APP0 segment is replaced by an Exif APP1 segment carrying one orientation tag
// (bytes 6-9 spell "Exif").
QByteArray MakeExifJpeg(QSize size, QColor colour, int orientation = 1);

// A Qt JPEG with its APP0 segment removed: the SOI is followed at once by a quantisation table,
// so it carries neither a JFIF nor an Exif identifier.
QByteArray MakeBareJpeg(QSize size, QColor colour);

enum class GifVersion { Gif87a, Gif89a };

// A GIF written by our own small writer (tools/gif_writer), with no extension blocks.
QByteArray MakeGif(GifVersion version, QSize size, QColor colour);

// The same bytes with the marker byte of their kind switched to its protected value:
// BMP offset 14 to 0x7B, GIF offset 0 to 0x40, JPEG offset 0 to 0x7B. The kind is read from the
// signature (BM, GIF, otherwise JPEG).
QByteArray MakeProtectedCopy(const QByteArray &plain);

// picture as an uncompressed BMP of bits a pixel (1, 4 and 8 with a palette of that many bits'
// colours, 24 or 32), stored top-down or bottom-up, with an information header of headerSize
// bytes (12 for OS/2's, 40, 108 or 124).
QByteArray MakeBmpOf(const QImage &picture, int bits, bool topDown = false, int headerSize = 40);
