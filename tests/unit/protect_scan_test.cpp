/*
 * Tests ScanForProtection, which walks a TreeRoot, either alone or with its sub-folders, while
 * calling a ScanPacer. It returns an optional ProtectLists that holds no value when the root
 * cannot be read or the pacer stops the walk. Otherwise the pictures it finds are sorted into the
 * normal, protected and read-only lists. The tests cover list order, which files are listed or
 * left out, descent into sub-folders, folders reached again through links, folders that cannot be
 * read, stopping, and a large tree.
 */
#include "core/scan_pacer.h"
#include "platform/file_attributes.h"
#include "platform/tree_root.h"
#include "rodarez/protect_scan.h"
#include "support/file_fixtures.h"
#include "support/ordinary_user.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QSize kSize(8, 6);
const QColor kColour(30, 120, 200);

QByteArray Jpeg() {
    return MakeQtJpeg(kSize, kColour);
}
QByteArray Gif() {
    return MakeGif(GifVersion::Gif89a, kSize, kColour);
}
QByteArray Bmp() {
    return MakeQtBmp(kSize, kColour);
}

// Takes the list by value and returns a sorted copy, for comparisons whose order would otherwise
// depend on the directory listing.
QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

// Each test is skipped unless the folder can hold user extended attributes, which carry the DOS
// attributes.
class ProtectScan : public testing::Test {
protected:
    void SetUp() override {
        if (!UserXattrsWork(tree.path()))
            GTEST_SKIP() << "the test folder's filesystem holds no user extended attributes";
    }

    QString add(const QString &name, const QByteArray &bytes) { return tree.write(name, bytes); }

    // An empty root means the temporary folder itself. EXPECT rather than ASSERT records a failed
    // scan and returns empty lists, so the caller's own checks still run.
    ProtectLists scan(bool subFolders, const QString &root = {}) {
        ScanPacer pacer;
        const auto lists =
            ScanForProtection(TreeRoot(root.isEmpty() ? tree.path() : root), subFolders, pacer);
        EXPECT_TRUE(lists.has_value());
        return lists.value_or(ProtectLists());
    }

    TempTree tree;
};

// The files without attributes come first, then the archive ones, and each pass goes BMP, GIF,
// JPEG. The extensions match regardless of case (p.JPG, p.Gif).
TEST_F(ProtectScan, ListsEachKindPassByPassInKindOrder) {
    // One file per kind and pass, so the order does not hang on the directory listing.
    const QString archiveJpg = add(QStringLiteral("a.jpg"), Jpeg());
    const QString archiveGif = add(QStringLiteral("a.gif"), Gif());
    const QString archiveBmp = add(QStringLiteral("a.bmp"), Bmp());
    // Only these three files carry the archive attribute, which puts them into the second pass.
    for (const QString &path : {archiveJpg, archiveGif, archiveBmp})
        ASSERT_TRUE(SetDosAttrib(path, kAttrArchive));
    const QString plainJpg = add(QStringLiteral("p.JPG"), Jpeg());
    const QString plainGif = add(QStringLiteral("p.Gif"), Gif());
    const QString plainBmp = add(QStringLiteral("p.bmp"), Bmp());

    const ProtectLists lists = scan(false);
    EXPECT_EQ(lists[kNormalList],
              (QStringList{plainBmp, plainGif, plainJpg, archiveBmp, archiveGif, archiveJpg}));
    EXPECT_TRUE(lists[kProtectedList].isEmpty());
    EXPECT_TRUE(lists[kReadOnlyList].isEmpty());
}

// A read-only, protected JPEG goes to the read-only list, not the protected one, so the read-only
// state outranks the marker.
TEST_F(ProtectScan, SortsByMarkerAttributesAndRecognition) {
    if (!IsOnFixedDisk(tree.path()))
        GTEST_SKIP() << "the test folder is not on a fixed disk";
    const QString plain = add(QStringLiteral("plain.jpg"), Jpeg());
    const QString exif = add(QStringLiteral("exif.jpg"), MakeExifJpeg(kSize, kColour));
    const QString protectedGif = add(QStringLiteral("prot.gif"), MakeProtectedCopy(Gif()));
    // A BMP with a 108-byte header is listed as normal here, although the protect command leaves
    // such a file untouched.
    const QString oddBmp = add(QStringLiteral("odd.bmp"), MakeBmpWithHeader(108, kSize, kColour));
    const QString readOnlyProtected = add(QStringLiteral("ro.jpg"), MakeProtectedCopy(Jpeg()));
    ASSERT_TRUE(SetFileMode(readOnlyProtected, 0444));
    const QString readOnlyArchive = add(QStringLiteral("roa.bmp"), Bmp());
    ASSERT_TRUE(SetFileMode(readOnlyArchive, 0444));
    ASSERT_TRUE(SetDosAttrib(readOnlyArchive, kAttrArchive));
    // A read-only file is listed unread, picture or not.
    const QString readOnlyText = add(QStringLiteral("rotext.gif"), "not a picture");
    ASSERT_TRUE(SetFileMode(readOnlyText, 0444));

    // Left out: not pictures, hidden, archive + hidden, system, other extensions, folders.
    add(QStringLiteral("text.jpg"), "hello, not a picture at all");
    add(QStringLiteral("empty.gif"), QByteArray());
    add(QStringLiteral("bare.jpg"), MakeBareJpeg(kSize, kColour));
    add(QStringLiteral(".dot.jpg"), Jpeg());
    ASSERT_TRUE(SetDosAttrib(add(QStringLiteral("archhid.jpg"), Jpeg()), 0x22));
    ASSERT_TRUE(SetDosAttrib(add(QStringLiteral("system.jpg"), Jpeg()), 0x04));
    add(QStringLiteral("photo.jpeg"), Jpeg());
    add(QStringLiteral("photo.png"), Jpeg());
    tree.makeFolder(QStringLiteral("folder.jpg"));
    ASSERT_TRUE(MakeFifo(tree.file(QStringLiteral("pipe.jpg")))); // never opened: no hang
    ASSERT_TRUE(MakeSocket(tree.file(QStringLiteral("sock.gif"))));
    ASSERT_TRUE(
        MakeSymlink(QStringLiteral("missing.jpg"), tree.file(QStringLiteral("dangling.jpg"))));

    // Every file set up as left out (not a picture, hidden, system, other extension, folder, FIFO,
    // socket, dangling link) must be absent from all three lists.
    const ProtectLists lists = scan(false);
    EXPECT_EQ(Sorted(lists[kNormalList]), Sorted({plain, exif, oddBmp}));
    EXPECT_EQ(lists[kProtectedList], QStringList{protectedGif});
    EXPECT_EQ(Sorted(lists[kReadOnlyList]),
              Sorted({readOnlyProtected, readOnlyArchive, readOnlyText}));
}

// The file inside ".hidden" is listed once sub-folders are walked, so a dot-named folder is
// entered even though a dot-named file is left out.
TEST_F(ProtectScan, SubFoldersOnlyWhenAsked) {
    const QString top = add(QStringLiteral("top.gif"), Gif());
    const QString sub = add(QStringLiteral("sub/one.bmp"), Bmp());
    const QString deep = add(QStringLiteral("sub/deeper/.hidden/two.jpg"), Jpeg());
    EXPECT_EQ(scan(false)[kNormalList], QStringList{top});
    // Pre-order: the chosen folder, then each branch down to its end.
    EXPECT_EQ(scan(true)[kNormalList], (QStringList{top, sub, deep}));
}

// to_root, up and again all lead back to folders already in the walk. Each folder must be entered
// once: root, a and a/b give three captions, and x.jpg and top.gif are each listed once.
TEST_F(ProtectScan, WalkEntersEachFolderOnceThroughLinksThatLoop) {
    tree.makeFolder(QStringLiteral("a/b"));
    ASSERT_TRUE(MakeSymlink(tree.path(), tree.file(QStringLiteral("a/b/to_root"))));
    ASSERT_TRUE(MakeSymlink(QStringLiteral(".."), tree.file(QStringLiteral("a/up"))));
    ASSERT_TRUE(MakeSymlink(QStringLiteral("b"), tree.file(QStringLiteral("a/again"))));
    add(QStringLiteral("a/b/x.jpg"), Jpeg());
    add(QStringLiteral("top.gif"), Gif());

    QStringList captions;
    // Only the caption callback is given; the captions count the folders the walk entered.
    ScanPacer pacer([&captions](const QString &caption) { captions.append(caption); }, {}, 0);
    const auto lists = ScanForProtection(TreeRoot(tree.path()), true, pacer);
    ASSERT_TRUE(lists.has_value());
    EXPECT_EQ((*lists)[kNormalList].size(), 2);
    EXPECT_EQ(captions.first(), tree.path()); // each folder of the walk is shown
    EXPECT_EQ(captions.size(), 3);
}

// closed has mode 0 and unlisted has mode 0111, which allows entering but not listing. The
// ordinary user is in place during the scan, so that these modes apply to it.
TEST_F(ProtectScan, PassesOverFoldersItCannotEnterOrRead) {
    const QString open = add(QStringLiteral("open/x.gif"), Gif());
    add(QStringLiteral("closed/y.gif"), Gif());
    add(QStringLiteral("unlisted/z.gif"), Gif());
    ASSERT_TRUE(SetFileMode(tree.file(QStringLiteral("closed")), 0));
    ASSERT_TRUE(SetFileMode(tree.file(QStringLiteral("unlisted")), 0111));
    OrdinaryUser user(tree.path());
    EXPECT_EQ(scan(true)[kNormalList], QStringList{open});
}

// A missing path and a regular file both give no lists, with or without sub-folders. The same
// pacer serves all four calls.
TEST_F(ProtectScan, RootThatCannotBeReadGivesNothing) {
    ScanPacer pacer;
    for (const bool subFolders : {false, true}) {
        EXPECT_FALSE(
            ScanForProtection(TreeRoot(tree.file(QStringLiteral("missing"))), subFolders, pacer));
        EXPECT_FALSE(
            ScanForProtection(TreeRoot(add(QStringLiteral("file"), "x")), subFolders, pacer));
    }
}

// The second callback allows goOnFor calls and then returns false. Every run must give no lists,
// so even at goOnFor 5 the walk asks the pacer a sixth time before it would finish.
TEST_F(ProtectScan, StopsWhenThePacerSaysSo) {
    add(QStringLiteral("a/x.jpg"), Jpeg());
    add(QStringLiteral("b/y.jpg"), Jpeg());
    for (const int goOnFor : {0, 1, 2, 3, 4, 5}) {
        int pumps = 0;
        ScanPacer pacer(
            {}, [&pumps, goOnFor] { return pumps++ < goOnFor; }, 0);
        EXPECT_FALSE(ScanForProtection(TreeRoot(tree.path()), true, pacer)) << goOnFor;
    }
}

// With i % 20 the 20000 files spread over 20 folders. Odd i get the plain 16-byte header and even
// i get its protected copy, which gives 10000 in each list.
TEST_F(ProtectScan, TwentyThousandFiles) {
    constexpr int kFiles = 20000;
    const QByteArray jpeg = Jpeg();
    // Only the first 16 bytes are written, so the scan must classify each file from its header
    // alone.
    const QByteArray header = jpeg.left(16);
    for (int i = 0; i < kFiles; ++i)
        add(QStringLiteral("many/%1/p%2.jpg").arg(i % 20).arg(i),
            i % 2 ? header : MakeProtectedCopy(header));
    ScanPacer pacer;
    const auto lists = ScanForProtection(TreeRoot(tree.path()), true, pacer);
    ASSERT_TRUE(lists.has_value());
    EXPECT_EQ((*lists)[kNormalList].size(), kFiles / 2);
    EXPECT_EQ((*lists)[kProtectedList].size(), kFiles / 2);
}

} // namespace
