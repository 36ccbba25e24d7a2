#include "core/picture_loader.h"
#include "core/thumbnail_loading.h"
#include "support/bad_pictures.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace {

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

TEST_P(LoadPictureCases, ProbesThenDecodesUprightAtTheBoxSize) {
    const LoadCase &c = GetParam();
    TempTree tree;
    const QString path = tree.write(QStringLiteral("picture"), c.bytes);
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
                 {}}),
    [](const testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

TEST(Loader, ATruncatedJpegShowsWhatArrived) {
    TempTree tree;
    const QByteArray whole = MakeQtJpeg(QSize(640, 480), Qt::red);
    const QString path = tree.write(QStringLiteral("cut.jpg"), Truncated(whole, whole.size() / 2));
    const LoadedPicture picture = LoadPicture(path, ThumbnailBox);
    EXPECT_EQ(picture.outcome, PictureOutcome::Decoded);
    EXPECT_EQ(picture.naturalSize, QSize(640, 480));
}

TEST(Loader, OnlyPicturesBeyondTheMemoryBoundAreRefused) {
    TempTree tree;
    const QString path =
        tree.write(QStringLiteral("big.jpg"), MakeJpegClaimingSize(QSize(16000, 16000)));
    const LoadedPicture picture = LoadPicture(path, ThumbnailBox);
    EXPECT_EQ(picture.outcome, PictureOutcome::Decoded); // what little data there is
    EXPECT_EQ(picture.naturalSize, QSize(16000, 16000));
}

TEST(Loader, AGifWhoseFrameLiesDoesNotBreakOut) {
    TempTree tree;
    const QString path = tree.write(QStringLiteral("lies.gif"), MakeGifWithLyingFrame());
    const LoadedPicture picture = LoadPicture(path, ThumbnailBox);
    if (picture.outcome == PictureOutcome::Decoded)
        EXPECT_LE(picture.image.width(), 86);
    else
        EXPECT_EQ(picture.outcome, PictureOutcome::Failed);
}

TEST(Loader, AVanishedFileFails) {
    TempTree tree;
    EXPECT_EQ(LoadPicture(tree.file(QStringLiteral("gone.jpg"))).outcome, PictureOutcome::Failed);
    EXPECT_EQ(LoadPicture(tree.path()).outcome, PictureOutcome::Failed); // a folder
}

TEST(Loader, WithoutAChooserDecodesTheWholePicture) {
    TempTree tree;
    const QString path =
        tree.write(QStringLiteral("a.jpg"), MakeExifJpeg(QSize(64, 48), Qt::red, 8));
    const LoadedPicture picture = LoadPicture(path);
    EXPECT_EQ(picture.image.size(), QSize(48, 64));
    EXPECT_EQ(PictureNaturalSize(path), QSize(48, 64));
    EXPECT_FALSE(PictureNaturalSize(tree.file(QStringLiteral("gone.jpg"))).isValid());
}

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
