/*
 * Tests StartFolder, which maps a path given to the program to the path it opens. An existing
 * regular file with a .jpg, .gif or .bmp extension, in any letter case, stands for its folder.
 * That holds for a link to such a file too, which gives the link's own folder, and for names that
 * are not UTF-8. Anything else comes back unchanged. That covers other extensions, folders, FIFOs,
 * missing files, trailing slashes, devices and the empty string. A bare file name gives ".".
 */
#include "core/start_folder.h"
#include "platform/file_names.h"
#include "support/file_fixtures.h"
#include "support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(StartFolder, PictureFilesStandForTheirFolder) {
    TempTree tree;
    const QString pics = tree.makeFolder(QStringLiteral("my pics"));
    for (const char *name : {"a.jpg", "B.GIF", "c.Bmp", "notes.txt", "a.jpeg"})
        tree.write(QStringLiteral("my pics/") + QLatin1StringView(name), "x");
    // A folder whose name ends in .jpg must not count as a picture.
    tree.makeFolder(QStringLiteral("my pics/folder.jpg"));
    // A FIFO named like a picture is not a regular file, so it comes back unchanged.
    const QString fifo = tree.file(QStringLiteral("my pics/pipe.jpg"));
    ASSERT_TRUE(MakeFifo(fifo));
    const QString link = tree.file(QStringLiteral("link.jpg"));
    ASSERT_TRUE(MakeSymlink(tree.file(QStringLiteral("my pics/a.jpg")), link));
    // The byte 0xE9 on its own is not valid UTF-8, so the folder is made with raw bytes through
    // mkdir rather than through a QString.
    const QByteArray oddFolder = "caf\xE9";
    ASSERT_TRUE(::mkdir((QFile::encodeName(tree.path()) + "/" + oddFolder).constData(), 0700) == 0);
    ASSERT_TRUE(WriteRawNamedFile(tree.path(), oddFolder + "/\xFF.jpg", "x"));
    // DecodeFileName gives the QString form that StartFolder receives and must return for such a
    // name.
    const QString odd = tree.path() + u'/' + DecodeFileName(oddFolder + "/\xFF.jpg");

    const struct {
        QString given;
        QString opens;
    } cases[] = {
        {pics, pics},
        {pics + QStringLiteral("/a.jpg"), pics},
        {pics + QStringLiteral("/B.GIF"), pics},
        {pics + QStringLiteral("/c.Bmp"), pics},
        {link, tree.path()}, // a link to a picture opens the link's own folder
        {odd, tree.path() + u'/' + DecodeFileName(oddFolder)}, // names that are not UTF-8
        {pics + QStringLiteral("/notes.txt"), pics + QStringLiteral("/notes.txt")},
        {pics + QStringLiteral("/a.jpeg"), pics + QStringLiteral("/a.jpeg")},
        {pics + QStringLiteral("/folder.jpg"), pics + QStringLiteral("/folder.jpg")},
        {fifo, fifo},
        {pics + QStringLiteral("/gone.jpg"), pics + QStringLiteral("/gone.jpg")},
        {pics + QStringLiteral("/a.jpg/"), pics + QStringLiteral("/a.jpg/")},
        {QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero")},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        EXPECT_EQ(StartFolder(c.given), c.opens);
    }
}

TEST(StartFolder, BareNameOpensTheCurrentFolder) {
    TempTree tree;
    tree.write(QStringLiteral("a.jpg"), "x");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tree.path()));
    const QString opens = StartFolder(QStringLiteral("a.jpg"));
    // The current folder is put back before the check, so a failure does not leave other tests in
    // the temporary folder.
    QDir::setCurrent(before);
    EXPECT_EQ(opens, QStringLiteral("."));
}
