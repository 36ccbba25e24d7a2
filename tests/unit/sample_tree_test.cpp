/*
 * Tests MakeSampleTree, which fills a folder with the pictures SampleTreeContents describes. Each
 * test gets a fresh tree built in SetUp, and every test first checks that the build reported no
 * errors. The checks cover three areas. Each unprotected picture decodes, by its content alone, in
 * the format its extension names and at its listed size. The pictures cover every kind and shape
 * and reach two folders deep. Exactly one picture is a protected JPEG and exactly one is
 * read-only. A second build into an existing folder is refused and changes nothing.
 */
#include "support/temp_tree.h"
#include "tools/sample/sample_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Reads at most count bytes from the start of the file; a file that cannot be opened gives an
// empty array.
QByteArray Head(const QString &path, int count) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray();
}

// Equal sides count as square, so a 1 x 1 picture is square.
QString Shape(QSize size) {
    if (size.width() > size.height())
        return QStringLiteral("landscape");
    return size.width() < size.height() ? QStringLiteral("portrait") : QStringLiteral("square");
}

} // namespace

class SampleTree : public testing::Test {
protected:
    // Runs before each test, so every test reads a tree of its own; errors_ lists whatever the
    // build reported and is empty on success.
    void SetUp() override { errors_ = MakeSampleTree(root_); }

    TempTree temp_;
    // Depends on temp_ being declared before it, since members are initialised in declaration
    // order.
    QString root_ = temp_.file(QStringLiteral("sample"));
    QStringList errors_;
};

TEST_F(SampleTree, PlainPicturesDecodeAtTheirSizes) {
    ASSERT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(u'\n'));
    // QImageReader calls JPEG "jpeg", so the "jpg" suffix is mapped to that name.
    const QHash<QString, QByteArray> formats{{QStringLiteral("bmp"), "bmp"},
                                             {QStringLiteral("gif"), "gif"},
                                             {QStringLiteral("jpg"), "jpeg"}};
    for (const SamplePicture &picture : SampleTreeContents()) {
        if (picture.special == SamplePicture::Special::Protected)
            continue;
        QImageReader reader(root_ + u'/' + picture.relativePath);
        // Makes the reader judge the format by the bytes and ignore the extension, so a wrongly
        // named file would fail the format check.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), formats.value(QFileInfo(picture.relativePath).suffix()))
            << qPrintable(picture.relativePath);
        EXPECT_EQ(reader.read().size(), picture.size) << qPrintable(picture.relativePath);
    }
}

TEST_F(SampleTree, CoversEveryKindShapeAndTwoFolderLevels) {
    ASSERT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(u'\n'));
    QSet<QString> kindsAndShapes;
    int deepest = 0;
    for (const SamplePicture &picture : SampleTreeContents()) {
        kindsAndShapes << QFileInfo(picture.relativePath).suffix() + u' ' + Shape(picture.size);
        // The number of slashes is the folder depth: "a/b/c.jpg" counts 2.
        deepest = qMax(deepest, int(picture.relativePath.count(u'/')));
    }
    for (const char *kind : {"bmp", "gif", "jpg"})
        for (const char *shape : {"landscape", "portrait", "square"})
            EXPECT_TRUE(kindsAndShapes.contains(QLatin1String(kind) + u' ' + QLatin1String(shape)))
                << kind << " " << shape;
    EXPECT_EQ(deepest, 2);
}

TEST_F(SampleTree, OneProtectedJpegAndOneReadOnlyPicture) {
    ASSERT_TRUE(errors_.isEmpty()) << qPrintable(errors_.join(u'\n'));
    int protectedCount = 0;
    int readOnlyCount = 0;
    for (const SamplePicture &picture : SampleTreeContents()) {
        const QString path = root_ + u'/' + picture.relativePath;
        // Any write bit, whether owner, group or other, counts as writable.
        const bool writable =
            QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
        if (picture.special == SamplePicture::Special::Protected) {
            ++protectedCount;
            // The start-of-image marker's first byte is flipped; the JFIF name stays readable.
            const QByteArray head = Head(path, 10);
            // The first byte is 0x7B where a JPEG has 0xFF, the second byte keeps its 0xD8, and
            // bytes 6 to 9 still spell JFIF.
            EXPECT_EQ(quint8(head.at(0)), 0x7B);
            EXPECT_EQ(quint8(head.at(1)), 0xD8);
            EXPECT_EQ(head.mid(6, 4), QByteArray("JFIF"));
            // With its marker broken, the file must not decode at all.
            EXPECT_TRUE(QImageReader(path).read().isNull());
        }
        if (picture.special == SamplePicture::Special::ReadOnly) {
            ++readOnlyCount;
            EXPECT_FALSE(writable);
        } else {
            // Every picture other than the read-only one must stay writable, the protected one
            // included.
            EXPECT_TRUE(writable) << qPrintable(picture.relativePath);
        }
    }
    EXPECT_EQ(protectedCount, 1);
    EXPECT_EQ(readOnlyCount, 1);
}

TEST_F(SampleTree, AnExistingFolderIsLeftAlone) {
    ASSERT_TRUE(errors_.isEmpty());
    const QString marker = root_ + QStringLiteral("/01_landscape.jpg");
    // Up to 1 MiB of the first picture is kept for comparison after the second build.
    const QByteArray before = Head(marker, 1 << 20);
    // A second build into the same root must report an error.
    EXPECT_FALSE(MakeSampleTree(root_).isEmpty());
    EXPECT_EQ(Head(marker, 1 << 20), before);
    // No sibling named root plus ".part" may be left behind by the refused build.
    EXPECT_FALSE(QFileInfo::exists(root_ + QStringLiteral(".part")));
}
