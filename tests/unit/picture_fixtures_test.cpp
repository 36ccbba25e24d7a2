/*
 * Checks that the picture fixture builders give bytes Qt's own reader decodes, each with the
 * signature bytes at the offset later tests look for, and that MakeProtectedCopy changes exactly
 * one byte per format. Decode reads the way the viewers do, applying orientation, so the Exif
 * fixture is expected with width and height swapped. All cases share one small size and one
 * colour, so a single centre pixel check shows the colour survived encoding.
 */
#include "support/picture_fixtures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A size that is not square, so the transposed size expected for the turned Exif fixture really
// differs from it.
const QSize kSize(7, 5);
const QColor kColour(200, 40, 10);

// Decodes as the viewers do, turning the picture by its orientation tag.
QImage Decode(QByteArray bytes) {
    // QBuffer reads the array in place; the bytes are taken by value so the buffer has a mutable
    // array that lives as long as the reader.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Without this the Exif fixture would decode at its stored 7 x 5 and fail the transposed
    // expectation.
    reader.setAutoTransform(true);
    return reader.read();
}

struct FixtureCase {
    const char *name;
    std::function<QByteArray()> make;
    // Index of the first signature byte; only as many bytes as the signature holds are compared.
    int signatureOffset;
    QByteArray signature;
};

} // namespace

// The fixtures must be real pictures that Qt decodes, with the bytes the tests rely on.
TEST(PictureFixtures, AreDecodablePicturesWithTheirSignatures) {
    const FixtureCase cases[] = {
        {"Qt BMP", [] { return MakeQtBmp(kSize, kColour); }, 14, QByteArray("\x28\0\0\0", 4)},
        {"BMP 12", [] { return MakeBmpWithHeader(12, kSize, kColour); }, 14,
         QByteArray("\x0C\0\0\0", 4)},
        {"BMP 40", [] { return MakeBmpWithHeader(40, kSize, kColour); }, 14,
         QByteArray("\x28\0\0\0", 4)},
        {"BMP 108", [] { return MakeBmpWithHeader(108, kSize, kColour); }, 14,
         QByteArray("\x6C\0\0\0", 4)},
        {"BMP 124", [] { return MakeBmpWithHeader(124, kSize, kColour); }, 14,
         QByteArray("\x7C\0\0\0", 4)},
        {"Qt JPEG", [] { return MakeQtJpeg(kSize, kColour); }, 6, "JFIF"},
        {"Exif JPEG", [] { return MakeExifJpeg(kSize, kColour, 6); }, 6, "Exif"},
        {"GIF87a", [] { return MakeGif(GifVersion::Gif87a, kSize, kColour); }, 0, "GIF87a"},
        {"GIF89a", [] { return MakeGif(GifVersion::Gif89a, kSize, kColour); }, 0, "GIF89a"},
    };
    for (const FixtureCase &fixture : cases) {
        SCOPED_TRACE(fixture.name);
        const QByteArray bytes = fixture.make();
        // mid stops at the end of the array, so a fixture too short to reach the signature yields
        // a shorter array and fails here instead of reading past the end.
        EXPECT_EQ(bytes.mid(fixture.signatureOffset, fixture.signature.size()), fixture.signature);
        const QImage image = Decode(bytes);
        // A null image ends the whole test, not just this case, since the size and pixel checks
        // below would read from nothing.
        ASSERT_FALSE(image.isNull());
        // The Exif orientation 6 turns the picture a quarter.
        const QSize expected = fixture.signature == "Exif" ? kSize.transposed() : kSize;
        EXPECT_EQ(image.size(), expected);
        // For 7 x 5 this is pixel (3, 2), and (2, 3) once turned; the tolerance of 8 per channel
        // allows for JPEG's lossy colour.
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_NEAR(centre.red(), kColour.red(), 8);
        EXPECT_NEAR(centre.green(), kColour.green(), 8);
        EXPECT_NEAR(centre.blue(), kColour.blue(), 8);
    }
}

// The bytes prove the identifier is absent, while loadFromData shows Qt still decodes the file, so
// any probe that rejects it does so for the missing identifier alone.
TEST(PictureFixtures, BareJpegHasNoIdentifierButDecodes) {
    const QByteArray bytes = MakeBareJpeg(kSize, kColour);
    EXPECT_EQ(uint8_t(bytes.at(0)), 0xFF);
    EXPECT_EQ(uint8_t(bytes.at(3)), 0xDB); // a quantisation table follows the SOI
    EXPECT_NE(bytes.mid(6, 4), QByteArray("JFIF"));
    EXPECT_NE(bytes.mid(6, 4), QByteArray("Exif"));
    QImage image;
    EXPECT_TRUE(image.loadFromData(bytes));
}

// Each protected copy must keep the length and differ from the plain bytes only at offset, where
// it must hold the marker.
TEST(PictureFixtures, ProtectedCopyChangesOnlyTheMarkerByte) {
    struct Case {
        QByteArray plain;
        int offset;
        uint8_t marker;
    };
    const Case cases[] = {
        {MakeQtBmp(kSize, kColour), 14, 0x7B},
        {MakeGif(GifVersion::Gif87a, kSize, kColour), 0, 0x40},
        {MakeQtJpeg(kSize, kColour), 0, 0x7B},
        {MakeExifJpeg(kSize, kColour), 0, 0x7B},
    };
    for (const Case &c : cases) {
        const QByteArray copy = MakeProtectedCopy(c.plain);
        ASSERT_EQ(copy.size(), c.plain.size());
        EXPECT_EQ(uint8_t(copy.at(c.offset)), c.marker);
        QByteArray back = copy;
        // Putting the one plain byte back and comparing whole arrays proves no other byte was
        // changed.
        back[c.offset] = c.plain.at(c.offset);
        EXPECT_EQ(back, c.plain);
    }
}
