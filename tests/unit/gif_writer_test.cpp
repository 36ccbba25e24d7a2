/*
 * Round-trips images through EncodeGif and Qt's GIF reader to check the written pixels, header
 * fields and the mapping of true colour onto a palette.
 */
#include "tools/gif_writer.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// An indexed image whose 256 table entries are all different, with every index in use.
QImage IndexedPattern(QSize size) {
    QImage image(size, QImage::Format_Indexed8);
    QList<QRgb> table;
    // Every entry differs from every other, since the red channel alone runs from 0 to 255.
    for (int i = 0; i < 256; ++i)
        table << qRgb(i, (i * 7) % 256, 255 - i);
    image.setColorTable(table);
    // Because 7 is odd, any 256 consecutive x in a row give 256 different indices.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, uint((x * 7 + y * 13) % 256));
    return image;
}

// Takes its bytes by value because QBuffer needs a non-const array to point at.
QImage Decode(QByteArray bytes) {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    return reader.read();
}

} // namespace

class GifRoundTrip : public testing::TestWithParam<QSize> {};

// Sizes around the points where the writer restarts its code table.
INSTANTIATE_TEST_SUITE_P(Sizes, GifRoundTrip,
                         testing::Values(QSize(1, 1), QSize(7, 3), QSize(250, 1), QSize(251, 1),
                                         QSize(256, 1), QSize(300, 7), QSize(64, 64)));

// Pixels are compared as QRgb, so the palette order may differ but every colour must match.
TEST_P(GifRoundTrip, DecodesToTheSamePixels) {
    const QImage original = IndexedPattern(GetParam());
    const QImage decoded = Decode(EncodeGif(original));
    ASSERT_EQ(decoded.size(), original.size());
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x)
            ASSERT_EQ(decoded.pixel(x, y), original.pixel(x, y)) << x << "," << y;
}

TEST(GifWriter, WritesAGif89aWithItsSize) {
    const QByteArray bytes = EncodeGif(IndexedPattern(QSize(300, 2)));
    EXPECT_TRUE(bytes.startsWith("GIF89a"));
    // Bytes 6 to 9 hold the screen width and height, low byte first.
    EXPECT_EQ(quint8(bytes.at(6)) | quint8(bytes.at(7)) << 8, 300);
    EXPECT_EQ(quint8(bytes.at(8)) | quint8(bytes.at(9)) << 8, 2);
    // A GIF stream ends with the ';' trailer.
    EXPECT_EQ(bytes.back(), ';');
}

// A two-colour image, checked at one pixel of each colour.
TEST(GifWriter, MapsTrueColourOntoItsPalette) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    image.setPixel(3, 4, qRgb(0, 0, 255));
    const QImage decoded = Decode(EncodeGif(image));
    ASSERT_EQ(decoded.size(), image.size());
    EXPECT_EQ(decoded.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(decoded.pixel(3, 4), qRgb(0, 0, 255));
}
