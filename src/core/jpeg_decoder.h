#pragma once

#include <QImage>
#include <QSize>
#include <functional>

// JPEG decoding through libjpeg itself, from a file already open, at the smallest DCT scale whose
// output still covers the size asked for. A progressive file decoded at 1/8 reads its scans only
// until every component's DC coefficients are complete: at that scale nothing else is drawn from
// them but the DC and the lowest chroma frequencies. The Exif orientation is applied. Memory
// (libjpeg's own buffers included) is reserved from the shared decode budget first.

enum class JpegStatus {
    Decoded,  // image holds the picture
    Failed,   // corrupt, or too large to decode within the memory bound
    Declined, // libjpeg cannot read the headers: left to another decoder
};

struct JpegPicture {
    JpegStatus status = JpegStatus::Failed;
    QImage image;   // upright; Format_RGB32 or Format_Grayscale8
    QSize natural;  // upright size of the full picture
    QImage decoded; // when asked for and scaled further: the DCT's output, upright
};

// The transformation of an Exif orientation (1 to 8; anything else leaves the picture as it is)
// applied to image: mirrored and flipped first, then turned a quarter clockwise.
QImage Oriented(QImage image, int orientation);

// The Exif orientation in the bodies of a JPEG's APP1 segments joined ("Exif\0\0", then a TIFF
// header and its chain of IFDs), read by the rules of Qt's reader: the first Orientation entry of
// at most ten IFDs, never reading backwards; 1 when there is none or the data breaks a rule.
int ExifOrientation(const unsigned char *data, qsizetype size);

// The numerator over 8 of the DCT scale libjpeg decodes a picture of stored size at so that the
// output covers wanted (both as stored): the largest reduction that still covers it.
int DctScaleEighths(QSize stored, QSize wanted);

// Decodes the JPEG open as fd (read from offset 0 without moving its position). chooseSize picks
// the upright size wanted from the upright natural size; an invalid or larger answer decodes at
// the natural size. The image is then exactly the size wanted, or the natural size. keepDecoded
// keeps the DCT's output as well, when it was scaled to the size wanted.
JpegPicture DecodeJpeg(int fd, const std::function<QSize(QSize natural)> &chooseSize,
                       bool keepDecoded = false);
