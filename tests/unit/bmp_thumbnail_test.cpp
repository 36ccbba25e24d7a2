/*
 * Writes BMP files of several depths, row orders and header sizes and checks the thumbnail that
 * LoadPicture makes with a box function. The thumbnail must have the expected size, and its pixels
 * must match the full Qt decode at the positions NearestSource picks. A second suite feeds damaged
 * or unusual files and requires the thumbnail path to reach the same outcome and natural size as a
 * plain LoadPicture.
 */
#include "core/bmp_thumbnail.h"
#include "core/picture_loader.h"
#include "support/bad_pictures.h"
#include "support/jpeg_fixtures.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QImageReader>
#include <gtest/gtest.h>

namespace {

QSize ThumbnailBox(QSize natural) {
    // The longer side becomes 86 and the other is scaled by 86.4. For example, 400 x 300 gives 86
    // x round(64.8) = 86 x 65, and 300 x 400 gives 65 x 86; a square takes the second branch and
    // gives 86 x 86.
    return natural.width() > natural.height()
               ? QSize(86, qRound(86.4 * natural.height() / natural.width()))
               : QSize(qRound(86.4 * natural.width() / natural.height()), 86);
}

QImage FullDecode(const QString &path) {
    // Converting to RGB32 makes pixel() compare alike whatever depth the file had.
    return QImageReader(path).read().convertToFormat(QImage::Format_RGB32);
}

struct KindCase {
    const char *name;
    int bits;
    bool topDown;
    int headerSize;
    QSize size;
};

class BmpThumbnail : public testing::TestWithParam<KindCase> {};

// Every pixel of the thumbnail is the picture's pixel nearest to its centre.
TEST_P(BmpThumbnail, TakesTheNearestPixelOfTheFullPicture) {
    const KindCase &c = GetParam();
    TempTree tree;
    const QString path = tree.write(
        QStringLiteral("p.bmp"), MakeBmpOf(MakeTestPhoto(c.size), c.bits, c.topDown, c.headerSize));
    const QImage full = FullDecode(path);
    // Checks the fixture itself before the thumbnail is judged against it.
    ASSERT_EQ(full.size(), c.size);
    const LoadedPicture thumb = LoadPicture(path, ThumbnailBox);
    ASSERT_EQ(thumb.outcome, PictureOutcome::Decoded);
    EXPECT_EQ(thumb.naturalSize, c.size);
    ASSERT_EQ(thumb.image.size(), ThumbnailBox(c.size));
    // Mismatches are counted rather than asserted one by one, so a failure reports the total.
    int wrong = 0;
    for (int y = 0; y < thumb.image.height(); ++y)
        for (int x = 0; x < thumb.image.width(); ++x)
            wrong += thumb.image.pixel(x, y) !=
                     full.pixel(NearestSource(x, thumb.image.width(), c.size.width()),
                                NearestSource(y, thumb.image.height(), c.size.height()));
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpThumbnail,
                         testing::Values(KindCase{"rgb24", 24, false, 40, {400, 300}},
                                         KindCase{"rgb24_top_down", 24, true, 40, {400, 300}},
                                         KindCase{"rgb24_odd_width", 24, false, 40, {301, 203}},
                                         KindCase{"rgb32", 32, false, 40, {300, 400}},
                                         KindCase{"indexed8", 8, false, 40, {400, 300}},
                                         KindCase{"indexed8_v5_header", 8, true, 124, {400, 300}},
                                         KindCase{"indexed4_odd_width", 4, false, 40, {333, 250}},
                                         KindCase{"mono", 1, false, 40, {401, 300}},
                                         KindCase{"os2_header", 24, false, 12, {400, 300}}),
                         [](const testing::TestParamInfo<KindCase> &info) {
                             return std::string(info.param.name);
                         });

struct BadCase {
    const char *name;
    QByteArray bytes;
};

// Whatever the file holds, the thumbnail gives the full decoder's answer.
class BmpBadInput : public testing::TestWithParam<BadCase> {};

TEST_P(BmpBadInput, GivesTheFullDecodersAnswer) {
    TempTree tree;
    const QString path = tree.write(QStringLiteral("bad.bmp"), GetParam().bytes);
    const LoadedPicture full = LoadPicture(path);
    const LoadedPicture thumb = LoadPicture(path, ThumbnailBox);
    EXPECT_EQ(thumb.outcome, full.outcome);
    // Outcomes are equal by now, so the sizes are compared only when both decoded.
    if (thumb.outcome == PictureOutcome::Decoded) {
        EXPECT_EQ(thumb.naturalSize, full.naturalSize);
        EXPECT_EQ(thumb.image.size(), ThumbnailBox(full.naturalSize));
    }
}

QByteArray Photo(int bits) {
    return MakeBmpOf(MakeTestPhoto({400, 300}), bits);
}

// The same bytes with the little-endian 32-bit value at offset replaced.
QByteArray Patched(QByteArray bytes, int offset, quint32 value) {
    // offset + 4 must lie within bytes. In MakeBmpOf's layout, offset 2 is the file size, 10 the
    // pixel offset and 30 the compression field (14 + 16).
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Bmp, BmpBadInput,
    testing::Values(BadCase{"rle8", MakeRle8BmpEndingEarly({400, 300})},
                    BadCase{"bit_fields", Patched(Photo(32), 30, 3)},
                    BadCase{"length_too_short", Patched(Photo(24), 2, 60)},
                    BadCase{"length_too_long", Patched(Photo(24), 2, 0x7FFFFFFF)},
                    BadCase{"cut_in_the_rows", Truncated(Photo(24), 200000)},
                    BadCase{"cut_in_the_palette", Truncated(Photo(8), 300)},
                    BadCase{"pixels_inside_the_header", Patched(Photo(24), 10, 20)},
                    BadCase{"pixels_past_the_end", Patched(Photo(24), 10, 0x7FFFFFF0)},
                    BadCase{"past_its_palette", MakeBmpPointingPastPalette({400, 300})},
                    BadCase{"claiming_30000_square", MakeBmpClaimingSize({30000, 30000})}),
    [](const testing::TestParamInfo<BadCase> &info) { return std::string(info.param.name); });

} // namespace
