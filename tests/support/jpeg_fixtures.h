#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// JPEG files written through libjpeg, in the kinds a camera or an editor makes, and the cuts and
// changes of their scans that the bad-input tests need.

enum class JpegColours { YCbCr, Grey, Rgb, Cmyk, Ycck };

struct JpegOptions {
    JpegColours colours = JpegColours::YCbCr;
    bool progressive = false;
    bool arithmetic = false;
    int restartRows = 0;      // a restart marker every that many MCU rows
    bool sampling411 = false; // luma sampled 4 x 1 against chroma
    int orientation = 0;      // an Exif APP1 with this orientation first (1-8), or JFIF when 0
    int quality = 90;
};

// A picture with smooth shading, hard edges and saturated colours, like a photograph's details.
QImage MakeTestPhoto(QSize size);

// picture written as a JPEG with the given options.
QByteArray MakeLibjpegFile(const QImage &picture, const JpegOptions &options);

// The offsets of the SOS markers of a JPEG, in file order.
QList<int> ScanOffsets(const QByteArray &jpeg);
// The file without its scan number index (0-based): the SOS segment and its data are cut out.
QByteArray WithoutScan(const QByteArray &jpeg, int index);
// The file with its frame header claiming another size, or another sample precision.
QByteArray WithFrameSize(const QByteArray &jpeg, QSize claimed);
QByteArray WithPrecision(const QByteArray &jpeg, int bits);
