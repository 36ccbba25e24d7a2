#include "core/jpeg_decoder.h"
#include "core/picture_loader.h"
#include "support/bad_pictures.h"
#include "support/jpeg_fixtures.h"
#include "support/temp_tree.h"

#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// The box of a 96-pixel cell: 0.9 * 96 on the longer side.
QSize ThumbnailBox(QSize natural) {
    return natural.width() > natural.height()
               ? QSize(86, qRound(86.4 * natural.height() / natural.width()))
               : QSize(qRound(86.4 * natural.width() / natural.height()), 86);
}

// The largest difference of one colour channel between two pictures of the same size.
int MaxDifference(const QImage &a, const QImage &b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int most = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return most;
}

// Qt's own reader decoding every scan of the file, turned upright, within the program's bound.
QImage FullDecode(const QString &path) {
    QImageReader::setAllocationLimit(int(kDecodeLimitBytes >> 20));
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

const QSize kPhoto(1024, 768);
// A thumbnail differs from the one Qt's reader made at the same DCT scale only by the chroma
// refinements a 1/8 decode of a progressive file no longer reads; from a full decode scaled down,
// also by the DCT's averaging of 8 x 8 blocks where Qt's smooth scaling weighs pixels.
constexpr int kFewLevels = 3;
constexpr int kScalingLevels = 10;

struct EqualityCase {
    const char *name;
    JpegOptions options;
};

class ThumbnailEquality : public testing::TestWithParam<EqualityCase> {};

TEST_P(ThumbnailEquality, MatchesAFullDecodeScaledTheSameWay) {
    TempTree tree;
    const QString path = tree.write(QStringLiteral("photo.jpg"),
                                    MakeLibjpegFile(MakeTestPhoto(kPhoto), GetParam().options));
    const LoadedPicture thumb = LoadPicture(path, ThumbnailBox);
    ASSERT_EQ(thumb.outcome, PictureOutcome::Decoded);
    const QImage full = FullDecode(path);
    ASSERT_FALSE(full.isNull());
    EXPECT_EQ(thumb.naturalSize, full.size());
    const QImage reference =
        full.scaled(thumb.image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int difference = MaxDifference(thumb.image, reference);
    RecordProperty("max_difference", difference);
    EXPECT_LE(difference, kScalingLevels);
    // Against Qt's reader decoding every scan at the same DCT scale, as thumbnails were made
    // before.
    QImageReader scaled(path);
    scaled.setAutoTransform(true);
    const bool sideways = scaled.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    scaled.setScaledSize(sideways ? thumb.image.size().transposed() : thumb.image.size());
    const int fromBefore = MaxDifference(thumb.image, scaled.read());
    RecordProperty("max_difference_from_before", fromBefore);
    EXPECT_LE(fromBefore, kFewLevels);
}

JpegOptions Options(JpegColours colours, bool progressive, int orientation = 0) {
    JpegOptions options;
    options.colours = colours;
    options.progressive = progressive;
    options.orientation = orientation;
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, ThumbnailEquality,
    testing::Values(EqualityCase{"baseline", Options(JpegColours::YCbCr, false)},
                    EqualityCase{"progressive", Options(JpegColours::YCbCr, true)},
                    EqualityCase{"baseline_exif_3", Options(JpegColours::YCbCr, false, 3)},
                    EqualityCase{"progressive_exif_5", Options(JpegColours::YCbCr, true, 5)},
                    EqualityCase{"progressive_exif_6", Options(JpegColours::YCbCr, true, 6)},
                    EqualityCase{"progressive_exif_7", Options(JpegColours::YCbCr, true, 7)},
                    EqualityCase{"baseline_exif_8", Options(JpegColours::YCbCr, false, 8)},
                    EqualityCase{"grey", Options(JpegColours::Grey, false)},
                    EqualityCase{"grey_progressive", Options(JpegColours::Grey, true)},
                    EqualityCase{"cmyk", Options(JpegColours::Cmyk, false)},
                    EqualityCase{"ycck_progressive", Options(JpegColours::Ycck, true)}),
    [](const testing::TestParamInfo<EqualityCase> &info) { return std::string(info.param.name); });

// A 1/8 decode of a progressive file reads no scan after the one that completes the DC, and skips
// the luma AC scans before it: a file without them gives the very same thumbnail.
TEST(JpegThumbnail, ReadsOnlyTheScansItDrawsFrom) {
    TempTree tree;
    const QByteArray whole =
        MakeLibjpegFile(MakeTestPhoto(kPhoto), Options(JpegColours::YCbCr, true));
    // libjpeg's script: DC; Y AC 1-5; Cr AC; Cb AC; Y AC 6-63; Y AC refined; DC refined; then
    // the AC refinements of Cr, Cb and Y.
    ASSERT_EQ(ScanOffsets(whole).size(), 10);
    QByteArray needed = whole.left(ScanOffsets(whole).at(7)) + QByteArray("\xFF\xD9", 2);
    for (int lumaAc : {5, 4, 1})
        needed = WithoutScan(needed, lumaAc);
    const LoadedPicture a = LoadPicture(tree.write(QStringLiteral("a.jpg"), whole), ThumbnailBox);
    const LoadedPicture b = LoadPicture(tree.write(QStringLiteral("b.jpg"), needed), ThumbnailBox);
    ASSERT_EQ(a.outcome, PictureOutcome::Decoded);
    EXPECT_EQ(a.image, b.image);
}

struct BadCase {
    const char *name;
    QByteArray bytes;
};

// Whatever the file holds, the thumbnail and the full decode give Qt's reader's answer: decoded
// at the same size, or not at all.
class JpegBadInput : public testing::TestWithParam<BadCase> {};

TEST_P(JpegBadInput, GivesTheFullDecodersAnswer) {
    TempTree tree;
    const QString path = tree.write(QStringLiteral("bad.jpg"), GetParam().bytes);
    const QImage qt = FullDecode(path);
    const LoadedPicture full = LoadPicture(path);
    EXPECT_EQ(full.outcome == PictureOutcome::Decoded, !qt.isNull());
    EXPECT_EQ(full.image.size(), qt.size());
    const LoadedPicture thumb = LoadPicture(path, ThumbnailBox);
    EXPECT_EQ(thumb.outcome, full.outcome);
    if (thumb.outcome == PictureOutcome::Decoded) {
        EXPECT_EQ(thumb.image.size(), ThumbnailBox(qt.size()));
    }
}

QByteArray Photo(JpegOptions options) {
    return MakeLibjpegFile(MakeTestPhoto(QSize(640, 480)), options);
}

QByteArray Progressive() {
    return Photo(Options(JpegColours::YCbCr, true));
}

JpegOptions Arithmetic() {
    JpegOptions options = Options(JpegColours::YCbCr, true);
    options.arithmetic = true;
    return options;
}

JpegOptions Restarts() {
    JpegOptions options = Options(JpegColours::YCbCr, true);
    options.restartRows = 2;
    return options;
}

JpegOptions Sampled411() {
    JpegOptions options = Options(JpegColours::YCbCr, true);
    options.sampling411 = true;
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, JpegBadInput,
    testing::Values(
        BadCase{"first_scan_not_dc", WithoutScan(Progressive(), 0)},
        BadCase{"dc_refinement_missing", WithoutScan(Progressive(), 6)},
        BadCase{"cut_after_first_scan", Truncated(Progressive(), ScanOffsets(Progressive())[1])},
        BadCase{"cut_in_first_scan", Truncated(Progressive(), ScanOffsets(Progressive())[0] + 40)},
        BadCase{"cut_before_any_scan", Truncated(Progressive(), ScanOffsets(Progressive())[0])},
        BadCase{"sampled_4_1_1", Photo(Sampled411())},
        BadCase{"rgb_not_ycbcr", Photo(Options(JpegColours::Rgb, true, 1))},
        BadCase{"arithmetic", Photo(Arithmetic())}, BadCase{"restart_markers", Photo(Restarts())},
        BadCase{"twelve_bit", WithPrecision(Photo(Options(JpegColours::YCbCr, false)), 12)},
        BadCase{"progressive_claiming_6000_square",
                WithFrameSize(Progressive(), QSize(6000, 6000))},
        BadCase{"baseline_claiming_65000_square",
                WithFrameSize(Photo(Options(JpegColours::YCbCr, false)), QSize(65000, 65000))}),
    [](const testing::TestParamInfo<BadCase> &info) { return std::string(info.param.name); });

// An APP1 body: "Exif\0\0", a big-endian TIFF header with the magic given, and IFDs of
// (tag, type, count, value) entries, each IFD pointing on to the next.
QByteArray ExifBody(const QList<QList<std::array<quint32, 4>>> &ifds, quint16 magic = 0x2A) {
    QByteArray tiff("MM");
    const auto put16 = [&tiff](quint32 v) { tiff.append(char(v >> 8)).append(char(v)); };
    const auto put32 = [&](quint32 v) { put16(v >> 16), put16(v & 0xFFFF); };
    put16(magic);
    put32(8);
    for (qsizetype n = 0; n < ifds.size(); ++n) {
        put16(quint32(ifds[n].size()));
        for (const auto &[tag, type, count, value] : ifds[n]) {
            put16(tag), put16(type), put32(count), put16(value), put16(0);
        }
        put32(n + 1 < ifds.size() ? quint32(tiff.size() + 4) : 0);
    }
    return QByteArray("Exif\0\0", 6) + tiff;
}

int OrientationOf(const QByteArray &body) {
    return ExifOrientation(reinterpret_cast<const unsigned char *>(body.constData()), body.size());
}

// The orientation is read by the rules of Qt's reader, so that both decoders turn a picture alike.
TEST(ExifOrientation, ReadAsQtReadsIt) {
    constexpr quint32 kTag = 0x0112, kShort = 3, kLong = 4, kOther = 0x010F;
    EXPECT_EQ(OrientationOf(ExifBody({{{kTag, kShort, 1, 6}}})), 6);
    EXPECT_EQ(OrientationOf(ExifBody({{{kOther, kShort, 1, 5}}, {{kTag, kShort, 1, 3}}})), 3);
    EXPECT_EQ(OrientationOf(ExifBody({{{kTag, kShort, 1, 6}}}, 0x3A)), 1); // not a TIFF header
    EXPECT_EQ(OrientationOf(ExifBody({{{kTag, kShort, 2, 6}}})), 1);
    EXPECT_EQ(OrientationOf(ExifBody({{{kTag, kLong, 1, 6}}})), 1);
    EXPECT_EQ(OrientationOf(ExifBody({{{kTag, kShort, 1, 9}}})), 1);
    EXPECT_EQ(OrientationOf(ExifBody({{{kTag, kShort, 1, 6}, {kTag, kShort, 1, 8}}})), 6);
    // Cut after the entry's value: still read. Cut inside it: none.
    const QByteArray whole = ExifBody({{{kTag, kShort, 1, 8}}});
    EXPECT_EQ(OrientationOf(whole.chopped(6)), 8);
    EXPECT_EQ(OrientationOf(whole.chopped(7)), 1);
    // An IFD that points back to an earlier one is not followed.
    QByteArray loop = ExifBody({{{kOther, kShort, 1, 5}}});
    loop.replace(loop.size() - 4, 4, QByteArray("\0\0\0\x08", 4));
    EXPECT_EQ(OrientationOf(loop), 1);
    EXPECT_EQ(OrientationOf(QByteArray("Exif\0\0MM", 8)), 1);
    EXPECT_EQ(OrientationOf(QByteArray()), 1);
}

TEST(JpegScale, TheLargestReductionThatCoversTheBox) {
    struct {
        QSize stored, wanted;
        int eighths;
    } const cases[] = {
        {{4000, 3000}, {160, 120}, 1}, {{1024, 768}, {86, 65}, 1},  {{640, 480}, {86, 65}, 2},
        {{640, 480}, {320, 240}, 4},   {{640, 480}, {400, 300}, 5}, {{640, 480}, {}, 8},
        {{100, 1000}, {9, 86}, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DctScaleEighths(c.stored, c.wanted), c.eighths) << c.stored.width();
}

} // namespace
