/*
 * Checks GifDecodedSize against Qt's own GIF decoder on well-formed, odd and cut-short streams.
 * Each case pairs its bytes with the size Qt ends up producing, or nullopt where no size should be
 * given; the test also checks that the device position is put back.
 */
#include "core/gif_size.h"
#include "support/bad_pictures.h"
#include "support/picture_fixtures.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

struct GifCase {
    const char *name;
    QByteArray bytes;
    // nullopt when the stream should yield no size.
    std::optional<QSize> decoded;
};

class GifSizeCases : public testing::TestWithParam<GifCase> {};

// The size comes from the stream and agrees with what Qt's decoder really makes, whatever the
// frame announces; the device is left where it was.
TEST_P(GifSizeCases, IsTheSizeTheDecoderFills) {
    const GifCase &c = GetParam();
    QByteArray bytes = c.bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // A non-zero starting position makes the later check that the position is restored meaningful.
    ASSERT_TRUE(buffer.seek(3));
    EXPECT_EQ(GifDecodedSize(buffer), c.decoded);
    EXPECT_EQ(buffer.pos(), 3);
    // Only cases that have a size are decoded; the seek back to 0 gives the reader the whole
    // stream.
    if (c.decoded) {
        ASSERT_TRUE(buffer.seek(0));
        QImageReader reader(&buffer, "gif");
        EXPECT_EQ(reader.read().size(), *c.decoded);
    }
}

// The cut cases keep only the first bytes of a valid stream, so each one ends before a whole
// frame; each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Gif, GifSizeCases,
    testing::Values(
        GifCase{"plain", MakeGif(GifVersion::Gif89a, QSize(200, 100), Qt::blue), QSize(200, 100)},
        // Announced as 1 x 1: the decoder fills the whole screen.
        GifCase{"small_frame_on_a_large_screen",
                MakeGifOnScreen(QSize(3000, 2000), QRect(0, 0, 1, 1)), QSize(3000, 2000)},
        GifCase{"frame_beyond_the_screen", MakeGifWithLyingFrame(), QSize(10, 10)},
        // A screen side of 0 takes the frame's far edge.
        GifCase{"no_screen", MakeGifOnScreen(QSize(0, 0), QRect(5, 7, 10, 20)), QSize(15, 27)},
        GifCase{"no_screen_height", MakeGifOnScreen(QSize(40, 0), QRect(5, 7, 10, 20)),
                QSize(40, 27)},
        GifCase{"extensions_before_the_frame",
                MakeGifOnScreen(QSize(30, 20), QRect(0, 0, 2, 2), true), QSize(30, 20)},
        GifCase{"no_frame", MakeGifOnScreen(QSize(30, 20), QRect(0, 0, 2, 2)).left(19),
                std::nullopt},
        GifCase{"cut_in_the_descriptor", MakeGifOnScreen(QSize(30, 20), QRect(0, 0, 2, 2)).left(24),
                std::nullopt},
        GifCase{"cut_in_the_palette", MakeGifOnScreen(QSize(30, 20), QRect(0, 0, 2, 2)).left(15),
                std::nullopt},
        GifCase{"empty_everywhere", MakeGifOnScreen(QSize(0, 0), QRect(0, 0, 0, 0)), std::nullopt},
        GifCase{"not_a_gif", QByteArray("BM not a gif at all"), std::nullopt}),
    [](const testing::TestParamInfo<GifCase> &info) { return std::string(info.param.name); });

} // namespace
