/*
 * Exercises the picture probe and the one-byte protect and unprotect writers against fixture files
 * in a temporary tree. ProbePicture classifies a file by its leading bytes into a kind and a
 * protected flag, and gives no value when the path cannot be opened as a file; the tests also
 * check it leaves contents, time and mode alone. The writers are driven through a descriptor
 * opened here, so the round trip, repeated calls in one direction and refusals on special,
 * missing, read-only or linked paths are all judged by the bytes left on disk.
 */
#include "core/picture_format.h"
#include "support/bad_pictures.h"
#include "support/file_fixtures.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QSize kSize(9, 6);
const QColor kColour(30, 120, 220);

struct ProbeCase {
    const char *name;
    QByteArray bytes;
    bool recognised;
    PictureKind kind;
    // Expected protected flag; like kind, only compared when recognised is true, so unrecognised
    // cases fill both with placeholders.
    bool rodarezed;
};

// Overwrites replacement.size() bytes from offset in a copy, so the length stays the same while
// the range fits; WithBytes(jfif, 0, "\x01") changes the first byte only.
QByteArray WithBytes(QByteArray bytes, int offset, const QByteArray &replacement) {
    bytes.replace(offset, replacement.size(), replacement);
    return bytes;
}

// Opens path for writing as the protect manager does, never through a link, and hands the
// descriptor to write; false when it cannot be opened.
bool WriteThroughDescriptor(const QString &path, bool (*write)(int, PictureKind),
                            PictureKind kind) {
    // O_NOFOLLOW makes a link at the path fail to open, O_RDWR fails on a folder, and O_NONBLOCK
    // keeps opening a FIFO from waiting for another end.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    // The descriptor is closed whatever write returns, so the many calls in one test leave none
    // open.
    const bool written = write(fd, kind);
    ::close(fd);
    return written;
}

bool Rodarez(const QString &path, PictureKind kind) {
    return WriteThroughDescriptor(path, RodarezPicture, kind);
}

bool Unprotect(const QString &path, PictureKind kind) {
    return WriteThroughDescriptor(path, UnprotectPicture, kind);
}

} // namespace

// Every file is named .jpg whatever it holds, so the kind can come only from the bytes. Short
// files still classify: three bytes "GIF" and two "BM" are recognised, while the empty file and
// three JPEG-start bytes are not. A JPEG is known by JFIF or Exif at bytes 6-9 even with an odd
// first byte, yet a BMP signature wins over JFIF placed at 6-9.
TEST(ProbePicture, ClassifiesRealFilesByTheirFirstSixteenBytes) {
    const QByteArray jfif = MakeQtJpeg(kSize, kColour);
    const QByteArray exif = MakeExifJpeg(kSize, kColour);
    const QByteArray bmp = MakeQtBmp(kSize, kColour);
    const ProbeCase cases[] = {
        {"BMP 12", MakeBmpWithHeader(12, kSize, kColour), true, PictureKind::Bmp, false},
        {"BMP 40", MakeBmpWithHeader(40, kSize, kColour), true, PictureKind::Bmp, false},
        {"BMP 108", MakeBmpWithHeader(108, kSize, kColour), true, PictureKind::Bmp, false},
        {"BMP 124", MakeBmpWithHeader(124, kSize, kColour), true, PictureKind::Bmp, false},
        {"BMP top-down", MakeTopDownBmp(kSize, kColour), true, PictureKind::Bmp, false},
        {"Qt BMP", bmp, true, PictureKind::Bmp, false},
        {"Qt BMP protected", MakeProtectedCopy(bmp), true, PictureKind::Bmp, true},
        {"GIF87a", MakeGif(GifVersion::Gif87a, kSize, kColour), true, PictureKind::Gif, false},
        {"GIF89a", MakeGif(GifVersion::Gif89a, kSize, kColour), true, PictureKind::Gif, false},
        {"GIF protected", MakeProtectedCopy(MakeGif(GifVersion::Gif89a, kSize, kColour)), true,
         PictureKind::Gif, true},
        {"JFIF", jfif, true, PictureKind::Jpeg, false},
        {"JFIF protected", MakeProtectedCopy(jfif), true, PictureKind::Jpeg, true},
        {"Exif", exif, true, PictureKind::Jpeg, false},
        {"Exif protected", MakeProtectedCopy(exif), true, PictureKind::Jpeg, true},
        {"JPEG without JFIF or Exif", MakeBareJpeg(kSize, kColour), false, PictureKind::Bmp, false},
        {"JFIF with an odd first byte", WithBytes(jfif, 0, "\x01"), true, PictureKind::Jpeg, false},
        {"BMP signature with JFIF at 6-9", WithBytes(bmp, 6, "JFIF"), true, PictureKind::Bmp,
         false},
        {"lower-case gif", QByteArray("gif89a"), false, PictureKind::Bmp, false},
        {"three GIF bytes", QByteArray("GIF"), true, PictureKind::Gif, false},
        {"two BMP bytes", QByteArray("BM"), true, PictureKind::Bmp, false},
        {"three other bytes", QByteArray("\xFF\xD8\xFF"), false, PictureKind::Bmp, false},
        {"empty", QByteArray(), false, PictureKind::Bmp, false},
        {"text", QByteArray("just some words in a .jpg file"), false, PictureKind::Bmp, false},
    };
    // Each case rewrites the same p.jpg, replacing the previous case's contents.
    TempTree tree;
    for (const ProbeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ProbeResult> result = ProbePicture(tree.write("p.jpg", c.bytes));
        // A readable regular file always yields a result, even when it is no picture; the empty
        // optional is kept for files that cannot be opened.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->Recognised, c.recognised);
        if (c.recognised) {
            EXPECT_EQ(result->Kind, c.kind);
            EXPECT_EQ(result->Rodarezed, c.rodarezed);
        }
    }
}

// A missing path, a folder, a FIFO and a socket must all give no value, so callers can tell a file
// they could not read from one they read and did not recognise.
TEST(ProbePicture, CannotOpenIsAnErrorNotUnrecognised) {
    TempTree tree;
    const QString folder = tree.makeFolder("folder.jpg");
    const QString fifo = tree.file("fifo.jpg");
    const QString socket = tree.file("socket.jpg");
    ASSERT_TRUE(MakeFifo(fifo));
    ASSERT_TRUE(MakeSocket(socket));
    for (const QString &path : {tree.file("missing.jpg"), folder, fifo, socket}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(ProbePicture(path).has_value());
    }
}

TEST(ProbePicture, ReadsReadOnlyFilesAndLeavesThemAsTheyWere) {
    TempTree tree;
    const QByteArray bytes = MakeProtectedCopy(MakeQtJpeg(kSize, kColour));
    const QString path = tree.write("ro.jpg", bytes);
    // With mode 0444 the probe must open for reading only; the checks that follow require
    // contents, modification time and missing owner write bit to be as they were.
    ASSERT_TRUE(SetFileMode(path, 0444));
    const QDateTime modified = QFileInfo(path).lastModified();
    const std::optional<ProbeResult> result = ProbePicture(path);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->Rodarezed);
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::WriteOwner, 0);
}

// Each format goes plain, protected, protected again, plain, plain again; the protected bytes must
// equal MakeProtectedCopy, and a call in the direction the file already has must still return true
// and leave the bytes as they are.
TEST(RodarezPicture, RoundTripsGiveTheFileBackByteForByte) {
    struct Case {
        const char *name;
        QByteArray plain;
        PictureKind kind;
        int offset;
    };
    const Case cases[] = {
        {"Qt BMP", MakeQtBmp(kSize, kColour), PictureKind::Bmp, 14},
        {"our BMP 40", MakeBmpWithHeader(40, kSize, kColour), PictureKind::Bmp, 14},
        {"GIF87a", MakeGif(GifVersion::Gif87a, kSize, kColour), PictureKind::Gif, 0},
        {"GIF89a", MakeGif(GifVersion::Gif89a, kSize, kColour), PictureKind::Gif, 0},
        {"Qt JPEG", MakeQtJpeg(kSize, kColour), PictureKind::Jpeg, 0},
        {"Exif JPEG", MakeExifJpeg(kSize, kColour), PictureKind::Jpeg, 0},
    };
    TempTree tree;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tree.write(QStringLiteral("r.pic"), c.plain);
        ASSERT_TRUE(Rodarez(path, c.kind));
        const QByteArray protectedBytes = FileBytes(path);
        EXPECT_EQ(protectedBytes, MakeProtectedCopy(c.plain));
        EXPECT_TRUE(ProbePicture(path)->Rodarezed);
        ASSERT_TRUE(Rodarez(path, c.kind)); // already protected: unchanged
        EXPECT_EQ(FileBytes(path), protectedBytes);
        ASSERT_TRUE(Unprotect(path, c.kind));
        EXPECT_EQ(FileBytes(path), c.plain);
        EXPECT_FALSE(ProbePicture(path)->Rodarezed);
        ASSERT_TRUE(Unprotect(path, c.kind)); // already plain: unchanged
        EXPECT_EQ(FileBytes(path), c.plain);
    }
}

// Both writers must return false on every path here and leave its bytes as they were. Nothing may
// be created: neither the missing file nor the target the dangling link names, which O_NOFOLLOW
// refuses to follow. The four-byte BMP ends before the marker byte at 14 and must stay 4 bytes
// long.
TEST(RodarezPicture, RefusesWhatItMustNotWriteAndCreatesNothing) {
    TempTree tree;
    const QString readOnly = tree.write("ro.jpg", MakeQtJpeg(kSize, kColour));
    ASSERT_TRUE(SetFileMode(readOnly, 0444));
    const QString shortBmp = tree.write("short.bmp", QByteArray("BM\0\0", 4));
    const QString fifo = tree.file("fifo.jpg");
    ASSERT_TRUE(MakeFifo(fifo));
    const QString socket = tree.file("socket.jpg");
    ASSERT_TRUE(MakeSocket(socket));
    const QString folder = tree.makeFolder("folder.gif");
    const QString missing = tree.file("missing.jpg");
    const QString danglingLink = tree.file("dangling.jpg");
    ASSERT_TRUE(MakeSymlink(tree.file("gone.jpg"), danglingLink));

    const struct {
        QString path;
        PictureKind kind;
    } cases[] = {
        {readOnly, PictureKind::Jpeg},     {shortBmp, PictureKind::Bmp},
        {fifo, PictureKind::Jpeg},         {socket, PictureKind::Jpeg},
        {folder, PictureKind::Gif},        {missing, PictureKind::Jpeg},
        {danglingLink, PictureKind::Jpeg},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = FileBytes(c.path);
        EXPECT_FALSE(Rodarez(c.path, c.kind));
        EXPECT_FALSE(Unprotect(c.path, c.kind));
        EXPECT_EQ(FileBytes(c.path), before);
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(QFileInfo::exists(tree.file("gone.jpg")));
    EXPECT_EQ(QFileInfo(shortBmp).size(), 4);
}

// Bytes 0-13 and everything from 15 on must match and the length must hold, so exactly the marker
// byte changed.
TEST(RodarezPicture, WritesOnlyTheMarkerOfABmpWithAnotherHeaderSize) {
    // Such BMPs are never offered for protection; the writer itself still changes one byte only.
    TempTree tree;
    const QByteArray plain = MakeBmpWithHeader(124, kSize, kColour);
    const QString path = tree.write("v5.bmp", plain);
    ASSERT_TRUE(Rodarez(path, PictureKind::Bmp));
    const QByteArray changed = FileBytes(path);
    ASSERT_EQ(changed.size(), plain.size());
    EXPECT_EQ(uint8_t(changed.at(14)), 0x7B);
    EXPECT_EQ(changed.left(14), plain.left(14));
    EXPECT_EQ(changed.mid(15), plain.mid(15));
}
