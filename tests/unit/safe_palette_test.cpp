/*
 * Tests WithoutColourTable, which turns colour-table images into 32-bit images. Pixels whose index
 * lies past the table become opaque black. A table holding any transparency gives ARGB32 rather
 * than RGB32. Images that have no table come back sharing the same pixel data.
 */
#include "core/safe_palette.h"

#include <gtest/gtest.h>

namespace {

// Colours in QRgb's 0xAARRGGBB layout, both fully opaque.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlack = 0xFF000000;

// A 4 x 1 indexed image with a two-entry table, its pixels 0, 1, 2 and 255.
QImage ShortTableImage() {
    // The table has two entries, so indexes 2 and 255 point past its end.
    QImage image(4, 1, QImage::Format_Indexed8);
    image.setColorTable({0xFF0000FF, kRed});
    const uchar indexes[] = {0, 1, 2, 255};
    for (int x = 0; x < 4; ++x)
        image.scanLine(0)[x] = indexes[x];
    return image;
}

TEST(SafePalette, IndexesPastTheTableBecomeOpaqueBlack) {
    const QImage safe = WithoutColourTable(ShortTableImage());
    ASSERT_EQ(safe.format(), QImage::Format_RGB32);
    EXPECT_EQ(safe.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(safe.pixel(1, 0), kRed);
    EXPECT_EQ(safe.pixel(2, 0), kBlack);
    EXPECT_EQ(safe.pixel(3, 0), kBlack);
    // Scaling it afterwards reads only valid memory (the sanitizers watch).
    EXPECT_EQ(safe.scaled(2, 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).size(),
              QSize(2, 2));
}

// A mono image keeps one bit per pixel, so index 1 is always possible even with a one-entry table.
TEST(SafePalette, AOneBitImageWithOneColourGetsItsSecond) {
    QImage image(8, 1, QImage::Format_Mono);
    image.setColorTable({kRed});
    // fill(1) sets every pixel to index 1, the entry the table lacks.
    image.fill(1);
    const QImage safe = WithoutColourTable(image);
    EXPECT_EQ(safe.format(), QImage::Format_RGB32);
    EXPECT_EQ(safe.pixel(7, 0), kBlack);
}

TEST(SafePalette, ATableWithTransparencyKeepsIt) {
    QImage image = ShortTableImage();
    image.setColor(0, qRgba(0, 0, 0, 0));
    const QImage safe = WithoutColourTable(image);
    EXPECT_EQ(safe.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(safe.pixel(0, 0)), 0);
}

TEST(SafePalette, ImagesWithoutATableStayAsTheyAre) {
    QImage image(3, 3, QImage::Format_ARGB32);
    image.fill(kRed);
    const QImage same = WithoutColourTable(image);
    EXPECT_EQ(same.format(), QImage::Format_ARGB32);
    // Equal data pointers show that the image was returned as it was given, not converted.
    EXPECT_EQ(same.constBits(), image.constBits()); // not even copied
}

} // namespace
