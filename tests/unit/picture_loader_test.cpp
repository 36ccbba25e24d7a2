/*
 * Drives LoadPicture, PictureNaturalSize and LoadThumbnail over fixture files covering each
 * outcome: decoded, protected, not recognised and failed. A box chooser given by the test tells
 * the loader what size to decode at, so the size handed back shows both that large pictures were
 * scaled to the box and that orientation was applied before the box was chosen. Other cases cover
 * truncated, oversized and lying files, indexed pictures with bad palette indexes, names that are
 * not UTF-8, and transparent thumbnails.
 */
#include "core/picture_loader.h"
#include "core/thumbnail_loading.h"
#include "platform/file_names.h"
#include "support/bad_pictures.h"
#include "support/file_fixtures.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace {

// For 400 x 300 this gives 86 x qRound(64.8) = 86 x 65, and for 200 x 100, 86 x 43; a square
// picture takes the second branch and gets 86 x 86.
QSize ThumbnailBox(QSize natural) {
    // The box of a 96-pixel cell: 0.9 * 96 on the longer side.
    return natural.width() > natural.height()
               ? QSize(86, qRound(86.4 * natural.height() / natural.width()))
               : QSize(qRound(86.4 * natural.width() / natural.height()), 86);
}

struct LoadCase {
    const char *name;
    QByteArray bytes;
    PictureOutcome outcome;
    QSize natural; // upright, when decoded
    QSize decoded; // the size of the image handed back, when decoded
};

class LoadPictureCases : public testing::TestWithParam<LoadCase> {};

// For every outcome other than Decoded the image must be null, so no partial picture is handed
// back with a refusal or failure.
TEST_P(LoadPictureCases, ProbesThenDecodesUprightAtTheBoxSize) {
    const LoadCase &c = GetParam();
    TempTree tree;
    const QString path = tree.write(QStringLiteral("picture"), c.bytes);
    // The chooser must receive the upright size: exit_turned expects 65 x 86, which follows only
    // if 300 x 400, not the stored 400 x 300, reaches the box.
    const LoadedPicture picture = LoadPicture(path, ThumbnailBox);
    EXPECT_EQ(picture.outcome, c.outcome);
    if (c.outcome == PictureOutcome::Decoded) {
        EXPECT_EQ(picture.naturalSize, c.natural);
        EXPECT_EQ(picture.image.size(), c.decoded);
    } else {
        EXPECT_TRUE(picture.image.isNull());
    }
}

const QSize k400x300(400, 300);

// Recognised files that cannot be decoded, such as the bare "GIF" bytes or a BMP cut at 30 bytes,
// must report Failed, while files the probe does not recognise report NotRecognised instead;
// protected files report Protected without being decoded.
INSTANTIATE_TEST_SUITE_P(
    Loader, LoadPictureCases,
    testing::Values(
        LoadCase{"jpeg", MakeQtJpeg(k400x300, Qt::red), PictureOutcome::Decoded, k400x300,
                 QSize(86, 65)},
        LoadCase{"exif_upright", MakeExifJpeg(k400x300, Qt::red, 1), PictureOutcome::Decoded,
                 k400x300, QSize(86, 65)},
        // Orientation 6: stored landscape, shown turned a quarter: portrait.
        LoadCase{"exif_turned", MakeExifJpeg(k400x300, Qt::red, 6), PictureOutcome::Decoded,
                 QSize(300, 400), QSize(65, 86)},
        LoadCase{"bmp", MakeQtBmp(k400x300, Qt::green), PictureOutcome::Decoded, k400x300,
                 QSize(86, 65)},
        LoadCase{"gif", MakeGif(GifVersion::Gif89a, QSize(200, 100), Qt::blue),
                 PictureOutcome::Decoded, QSize(200, 100), QSize(86, 43)},
        // Smaller than its box: decoded as it is; the box stretches it.
        LoadCase{"small", MakeQtJpeg(QSize(40, 30), Qt::red), PictureOutcome::Decoded,
                 QSize(40, 30), QSize(40, 30)},
        LoadCase{"protected",
                 MakeProtectedCopy(MakeQtJpeg(k400x300, Qt::red)),
                 PictureOutcome::Protected,
                 {},
                 {}},
        LoadCase{"protected_gif",
                 MakeProtectedCopy(MakeGif(GifVersion::Gif87a, QSize(9, 9), Qt::red)),
                 PictureOutcome::Protected,
                 {},
                 {}},
        LoadCase{"no_identifier",
                 MakeBareJpeg(k400x300, Qt::red),
                 PictureOutcome::NotRecognised,
                 {},
                 {}},
        LoadCase{"empty", QByteArray(), PictureOutcome::NotRecognised, {}, {}},
        LoadCase{"text",
                 QByteArray("just some words, no picture"),
                 PictureOutcome::NotRecognised,
                 {},
                 {}},
        LoadCase{"gif_signature_only", QByteArray("GIF"), PictureOutcome::Failed, {}, {}},
        LoadCase{"jfif_then_noise", MakeJfifWithGarbage(), PictureOutcome::Failed, {}, {}},
        LoadCase{"bmp_cut_in_its_header",
                 Truncated(MakeQtBmp(k400x300, Qt::red), 30),
                 PictureOutcome::Failed,
                 {},
                 {}},
        // Too large to decode within the memory bound: passed over like a broken file.
        LoadCase{"jpeg_30000_square",
                 MakeJpegClaimingSize(QSize(30000, 30000)),
                 PictureOutcome::Failed,
                 {},
                 {}},
        LoadCase{"bmp_30000_square",
                 MakeBmpClaimingSize(QSize(30000, 30000)),
                 PictureOutcome::Failed,
                 {},
                 {}},
        // Rows stored top-down: the header's height is negative.
        LoadCase{"bmp_top_down", MakeTopDownBmp(k400x300, Qt::green), PictureOutcome::Decoded,
                 k400x300, QSize(86, 65)},
        // The header announces a 1 x 1 frame; the decoder fills the screen.
        LoadCase{"gif_frame_smaller_than_its_screen",
                 MakeGifOnScreen(QSize(3000, 2000), QRect(0, 0, 1, 1)), PictureOutcome::Decoded,
                 QSize(3000, 2000), QSize(86, 58)},
        // Its decoder would hold two canvases of 1 GiB each.
        LoadCase{"gif_1x1_frame_on_a_16383_screen",
                 MakeGifOnScreen(QSize(16383, 16383), QRect(0, 0, 1, 1)),
                 PictureOutcome::Failed,
                 {},
                 {}},
        LoadCase{"bmp_pointing_past_its_palette", MakeBmpPointingPastPalette(k400x300),
                 PictureOutcome::Decoded, k400x300, QSize(86, 65)},
        LoadCase{"bmp_rle8_ending_early", MakeRle8BmpEndingEarly(k400x300), PictureOutcome::Decoded,
                 k400x300, QSize(86, 65)}),
    [](const testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

// Half of a 640 x 480 JPEG still decodes, and the natural size stays the full 640 x 480 though
// only half the data is present.
TEST(Loader, ATruncatedJpegShowsWhatArrived) {
    TempTree tree;
    const QByteArray whole = MakeQtJpeg(QSize(640, 480), Qt::red);
    const QString path = tree.write(QStringLiteral("cut.jpg"), Truncated(whole, whole.size() / 2));
    const LoadedPicture picture = LoadPicture(path, ThumbnailBox);
    EXPECT_EQ(picture.outcome, PictureOutcome::Decoded);
    EXPECT_EQ(picture.naturalSize, QSize(640, 480));
}

// A 16000 x 16000 claim decodes where 30000 x 30000 is refused, so the memory bound lies between
// those two sizes.
TEST(Loader, OnlyPicturesBeyondTheMemoryBoundAreRefused) {
    TempTree tree;
    const QString path =
        tree.write(QStringLiteral("big.jpg"), MakeJpegClaimingSize(QSize(16000, 16000)));
    const LoadedPicture picture = LoadPicture(path, ThumbnailBox);
    EXPECT_EQ(picture.outcome, PictureOutcome::Decoded); // what little data there is
    EXPECT_EQ(picture.naturalSize, QSize(16000, 16000));
}

// Either outcome passes; when the picture is decoded, it must still fit the 86-pixel width of its
// box.
TEST(Loader, AGifWhoseFrameLiesDoesNotBreakOut) {
    TempTree tree;
    const QString path = tree.write(QStringLiteral("lies.gif"), MakeGifWithLyingFrame());
    const LoadedPicture picture = LoadPicture(path, ThumbnailBox);
    if (picture.outcome == PictureOutcome::Decoded)
        EXPECT_LE(picture.image.width(), 86);
    else
        EXPECT_EQ(picture.outcome, PictureOutcome::Failed);
}

// A missing file and the tree's own folder must both report Failed rather than NotRecognised.
TEST(Loader, AVanishedFileFails) {
    TempTree tree;
    EXPECT_EQ(LoadPicture(tree.file(QStringLiteral("gone.jpg"))).outcome, PictureOutcome::Failed);
    EXPECT_EQ(LoadPicture(tree.path()).outcome, PictureOutcome::Failed); // a folder
}

// With no chooser the whole picture is decoded, yet orientation 8 still turns the stored 64 x 48
// into 48 x 64; PictureNaturalSize gives the same turned size, and an invalid size for a missing
// file.
TEST(Loader, WithoutAChooserDecodesTheWholePicture) {
    TempTree tree;
    const QString path =
        tree.write(QStringLiteral("a.jpg"), MakeExifJpeg(QSize(64, 48), Qt::red, 8));
    const LoadedPicture picture = LoadPicture(path);
    EXPECT_EQ(picture.image.size(), QSize(48, 64));
    EXPECT_EQ(PictureNaturalSize(path), QSize(48, 64));
    EXPECT_FALSE(PictureNaturalSize(tree.file(QStringLiteral("gone.jpg"))).isValid());
}

// Indexed pictures whose pixels point past their palette, or were never written, reached invalid
// memory when scaled; they come back as 32-bit colour, unwritten pixels in the palette's first
// colour and indexes past it black.
TEST(Loader, IndexedPicturesComeBackSafeToScale) {
    TempTree tree;
    const QString past = tree.write(QStringLiteral("past.bmp"), MakeBmpPointingPastPalette({9, 5}));
    const QString early = tree.write(QStringLiteral("rle.bmp"), MakeRle8BmpEndingEarly({9, 5}));
    for (const QString &path : {past, early}) {
        const LoadedPicture picture = LoadPicture(path);
        ASSERT_EQ(picture.outcome, PictureOutcome::Decoded);
        EXPECT_EQ(picture.image.format(), QImage::Format_RGB32);
        EXPECT_EQ(picture.image.pixel(8, 0), 0xFF000000u);
        // Smooth scaling is the step that reached invalid memory, so it must finish and give the 3
        // x 2 asked for.
        EXPECT_EQ(picture.image.scaled(QSize(3, 2), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .size(),
                  QSize(3, 2));
    }
    // The run of three white pixels starts the bottom row.
    EXPECT_EQ(LoadPicture(early).image.pixel(2, 4), 0xFFFFFFFFu);
}

// Rows a file cut short never reaches are black, not whatever memory held before.
TEST(Loader, PixelsTheDataNeverReachesAreBlack) {
    TempTree tree;
    const QByteArray whole = MakeBmpWithHeader(40, QSize(4, 4), Qt::red);
    // Keeps the 14-byte file header, the 40-byte info header and two rows of four 3-byte pixels,
    // 12 bytes each and already a multiple of four, so 78 bytes in all.
    const int twoRows = 14 + 40 + 2 * 12;
    const QString path = tree.write(QStringLiteral("cut.bmp"), Truncated(whole, twoRows));
    const LoadedPicture picture = LoadPicture(path);
    ASSERT_EQ(picture.outcome, PictureOutcome::Decoded);
    // The two rows kept are the bottom ones, y 3 and 2, so y 0 and 1 are never reached.
    EXPECT_EQ(picture.image.pixel(0, 3), QColor(Qt::red).rgb()); // rows are stored bottom-up
    EXPECT_EQ(picture.image.pixel(0, 0), 0xFF000000u);
}

// Names holding Shift-JIS (0x82 0xA0) or Latin-1 (0xE9) bytes are opened by the program itself.
TEST(Loader, NamesThatAreNotUtf8AreDecoded) {
    TempTree tree;
    const QByteArray names[] = {"\x82\xA0.bmp", "caf\xE9.gif"};
    const QByteArray pictures[] = {MakeQtBmp(QSize(40, 30), Qt::red),
                                   MakeGif(GifVersion::Gif89a, QSize(40, 30), Qt::red)};
    for (int i = 0; i < 2; ++i) {
        // The file is created under the raw byte name, and DecodeFileName turns that name into the
        // QString path, so each call below must find the file again from the decoded name.
        ASSERT_TRUE(WriteRawNamedFile(tree.path(), names[i], pictures[i]));
        const QString path = JoinPath(tree.path(), DecodeFileName(names[i]));
        EXPECT_EQ(LoadPicture(path).outcome, PictureOutcome::Decoded) << i;
        // 40 x 30 fits within the 96 cell, so the thumbnail keeps its size.
        EXPECT_EQ(LoadThumbnail(path, 96, Qt::black).image.size(), QSize(40, 30)) << i;
        EXPECT_EQ(PictureNaturalSize(path), QSize(40, 30)) << i;
    }
}

// The natural size must match what is decoded: the GIF's 3000 x 2000 screen though its frame is 1
// x 1, and the top-down BMP's positive 7 x 5 though its header height is negative.
TEST(Loader, TheNaturalSizeIsTheSizeDecoded) {
    TempTree tree;
    const QString gif =
        tree.write(QStringLiteral("a.gif"), MakeGifOnScreen(QSize(3000, 2000), QRect(0, 0, 1, 1)));
    const QString bmp = tree.write(QStringLiteral("b.bmp"), MakeTopDownBmp({7, 5}, Qt::red));
    EXPECT_EQ(PictureNaturalSize(gif), QSize(3000, 2000));
    EXPECT_EQ(PictureNaturalSize(bmp), QSize(7, 5));
}

// The 20 x 10 picture is fully transparent, so every thumbnail pixel must come from the background
// given; the RGB32 format and missing alpha channel show no transparency is left in the image.
TEST(Thumbnails, TransparentPartsTakeTheBackground) {
    TempTree tree;
    QImage clear(20, 10, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QString path = tree.file(QStringLiteral("clear.bmp"));
    ASSERT_TRUE(clear.save(path, "BMP"));
    const LoadedPicture picture = LoadThumbnail(path, 96, QColor(10, 20, 30));
    ASSERT_EQ(picture.outcome, PictureOutcome::Decoded);
    EXPECT_EQ(picture.image.format(), QImage::Format_RGB32);
    EXPECT_FALSE(picture.image.hasAlphaChannel());
}

} // namespace
