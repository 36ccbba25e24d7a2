/*
 * Tests for building picture lists from a folder. They check which entries are listed and in what
 * order, how the running count reaches the ScanPacer's caption callback, and that a stopped scan
 * leaves the list as it was. They also check that names which are awkward as bytes are still
 * opened and probed. The file ends with tests of three helpers: finding a path's folder, testing
 * whether a file can be opened, and sorting a picture list. PictureList::at() is 1-based while
 * items() is 0-based, which the count and index checks depend on.
 */
#include "core/app_state.h"
#include "core/folder_scan.h"
#include "core/picture_format.h"
#include "core/picture_listing.h"
#include "core/scan_pacer.h"
#include "platform/file_names.h"
#include "platform/folder_reader.h"
#include "support/file_fixtures.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// One small real JPEG shared by the tests, so listed files can also be probed.
const QByteArray kJpeg = MakeQtJpeg(QSize(4, 3), Qt::red);

// File_Kind selects the enabled kinds; all three on by default.
AppState StateWithKinds(std::array<int, 3> kinds = {1, 1, 1}) {
    AppState state;
    state.File_Kind = kinds;
    return state;
}

// The names of a list's entries, without their folder.
QStringList Names(const PictureList &list) {
    QStringList names;
    for (const QString &path : list.items())
        names.append(path.mid(path.lastIndexOf(u'/') + 1));
    return names;
}

// Expects the scan to finish with the default pacer and returns the names it listed.
QStringList ScanNames(const QString &folder, std::array<int, 3> kinds = {1, 1, 1}) {
    AppState state = StateWithKinds(kinds);
    ScanPacer pacer;
    EXPECT_EQ(ScanFileList(state, folder, pacer), ScanOutcome::Done);
    return Names(state.FileList);
}

// The jpg names of folder in the order the filesystem returns them.
QStringList FolderOrder(const QString &folder) {
    QStringList names;
    FolderReader reader(folder);
    while (reader.next()) {
        const QString path = reader.path();
        if (path.endsWith(QStringLiteral(".jpg")))
            names.append(path.mid(path.lastIndexOf(u'/') + 1));
    }
    return names;
}

} // namespace

// Files are listed in passes by attribute: plain, then archive only, then read-only only. Within a
// pass the order is bmp, gif, jpg, and within a kind it is folder order. c.jpg, both archive and
// read-only, is in no pass and is left out.
TEST(ScanFileList, PassesThenKindsThenFolderOrder) {
    TempTree tree;
    if (!UserXattrsWork(tree.path()))
        GTEST_SKIP() << "no user extended attributes here: archive files cannot be made";
    tree.write("a.jpg", kJpeg);
    SetDosAttrib(tree.write("b.jpg", kJpeg), 0x20);
    const QString c = tree.write("c.jpg", kJpeg);
    SetDosAttrib(c, 0x20);
    SetFileMode(c, 0444);
    SetFileMode(tree.write("d.jpg", kJpeg), 0444);
    tree.write("e.bmp", "x");
    SetDosAttrib(tree.write("f.gif", "x"), 0x20);
    tree.write("Z.gif", "x");
    SetFileMode(tree.write("g.bmp", "x"), 0444);

    EXPECT_EQ(ScanNames(tree.path()), QStringList({"e.bmp", "Z.gif", "a.jpg", // plain
                                                   "f.gif", "b.jpg",          // archive only
                                                   "g.bmp", "d.jpg"}));       // read-only only
}

// Hidden files, folders, FIFOs, sockets and dangling links are left out; a working link is listed
// under its own name.
TEST(ScanFileList, ListsOnlyPlainReadOnlyOrArchiveRegularFiles) {
    TempTree tree;
    tree.write("plain.jpg", kJpeg);
    tree.write(".hidden.jpg", kJpeg);
    tree.makeFolder("folder.jpg");
    ASSERT_TRUE(MakeFifo(tree.file("fifo.jpg")));
    ASSERT_TRUE(MakeSocket(tree.file("socket.jpg")));
    ASSERT_TRUE(MakeSymlink(tree.file("plain.jpg"), tree.file("link.jpg")));
    ASSERT_TRUE(MakeSymlink(tree.file("gone.jpg"), tree.file("dangling.jpg")));
    tree.write("empty.jpg", {});
    tree.write("words.jpg", "not a picture");
    QStringList names = ScanNames(tree.path());
    names.sort();
    // Links are followed; zero-length files and garbage are listed (the loaders pass over them).
    EXPECT_EQ(names, QStringList({"empty.jpg", "link.jpg", "plain.jpg", "words.jpg"}));
}

// .jpg, .gif and .bmp match in any letter case. .jpeg, a trailing space, extra letters, fullwidth
// letters and a bare "jpg" name do not match.
TEST(ScanFileList, ExtensionsMatchWithoutRegardToCase) {
    TempTree tree;
    for (const char *name : {"A.JPG", "b.Jpg", "C.GIF", "d.Bmp", "e.jpeg", "f.jpg.txt", "jpg",
                             "g.jpg ", "h.jpgx", "i.ｊｐｇ"})
        tree.write(QString::fromUtf8(name), kJpeg);
    QStringList names = ScanNames(tree.path());
    names.sort();
    EXPECT_EQ(names, QStringList({"A.JPG", "C.GIF", "b.Jpg", "d.Bmp"}));
}

// Any value other than 1, such as 2, leaves that kind out.
TEST(ScanFileList, FileKindChoosesTheKinds) {
    TempTree tree;
    tree.write("a.bmp", "x");
    tree.write("b.gif", "x");
    tree.write("c.jpg", "x");
    const struct {
        std::array<int, 3> kinds;
        QStringList expected;
    } cases[] = {
        {{1, 1, 1}, {"a.bmp", "b.gif", "c.jpg"}},
        {{0, 0, 0}, {}},
        {{1, 0, 0}, {"a.bmp"}},
        {{0, 1, 0}, {"b.gif"}},
        {{0, 0, 1}, {"c.jpg"}},
        {{1, 0, 1}, {"a.bmp", "c.jpg"}},
        {{2, 1, 1}, {"b.gif", "c.jpg"}}, // only 1 enables a kind
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.kinds));
        EXPECT_EQ(ScanNames(tree.path(), c.kinds), c.expected);
    }
}

// New entries go after the two already in the list. The last caption counts the whole list, so it
// reports 5 and not 3; at(3) is the first scanned file.
TEST(ScanFileList, AppendsAndShowsTheRunningCountOfTheWholeList) {
    TempTree tree;
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        tree.write(QString::fromLatin1(name), kJpeg);
    AppState state = StateWithKinds();
    state.FileList.append(QStringLiteral("/earlier/1.jpg"));
    state.FileList.append(QStringLiteral("/earlier/2.jpg"));
    QStringList captions;
    ScanPacer pacer([&](const QString &caption) { captions.append(caption); });
    ASSERT_EQ(ScanFileList(state, tree.path(), pacer), ScanOutcome::Done);
    pacer.finish();
    EXPECT_EQ(state.FileCount(), 5);
    EXPECT_EQ(state.FileList.at(1), QStringLiteral("/earlier/1.jpg"));
    EXPECT_EQ(state.FileList.at(3), tree.path() + QStringLiteral("/") + Names(state.FileList)[2]);
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.last(), QStringLiteral("Reading File = 5"));
}

// Neither a missing folder nor a file given as the folder is an error. Both return Done, add
// nothing and produce no caption.
TEST(ScanFileList, MissingOrUnreadableFolderChangesNothing) {
    TempTree tree;
    AppState state = StateWithKinds();
    state.FileList.append(QStringLiteral("/kept.jpg"));
    QStringList captions;
    ScanPacer pacer([&](const QString &caption) { captions.append(caption); });
    for (const QString &folder : {tree.file("missing"), tree.write("file.jpg", kJpeg)})
        EXPECT_EQ(ScanFileList(state, folder, pacer), ScanOutcome::Done);
    pacer.finish();
    EXPECT_EQ(state.FileCount(), 1);
    EXPECT_TRUE(captions.isEmpty());
}

// The pacer has no caption callback and an interval of 0. Its pump function returns false on the
// third call, so the scan must stop partway. Entries it added are removed, leaving only the one
// that was there before.
TEST(ScanFileList, StoppedScanLeavesTheListAsItWas) {
    TempTree tree;
    for (int i = 0; i < 5; ++i)
        tree.write(QStringLiteral("%1.jpg").arg(i), kJpeg);
    AppState state = StateWithKinds();
    state.FileList.append(QStringLiteral("/kept.jpg"));
    int pumps = 0;
    // Pumps at every item; the third pump finds the scan replaced.
    ScanPacer pacer(
        {}, [&] { return ++pumps < 3; }, 0);
    EXPECT_EQ(ScanFileList(state, tree.path(), pacer), ScanOutcome::Stopped);
    EXPECT_EQ(state.FileCount(), 1);
    EXPECT_TRUE(pacer.stopped());
    EXPECT_FALSE(pacer.keepGoing());
}

// The dangling x.jpg has unreadable attributes. ScanSubList stops the jpg kind there, so it lists
// only the jpgs before x.jpg in folder order, plus f.gif from another kind. ScanFileList passes
// over x.jpg and lists all six.
TEST(ScanSubList, StopsAKindAtItsFirstUnreadableFileWhereScanFileListCarriesOn) {
    TempTree tree;
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.gif"})
        tree.write(QString::fromLatin1(name), kJpeg);
    ASSERT_TRUE(MakeSymlink(tree.file("gone.jpg"), tree.file("x.jpg"))); // attributes unreadable

    const QStringList order = FolderOrder(tree.path());
    // mid(0, index) keeps the names before x.jpg; sorting both lists then makes the comparison
    // independent of folder order.
    QStringList beforeFailure = order.mid(0, order.indexOf(QStringLiteral("x.jpg")));
    beforeFailure.append(QStringLiteral("f.gif"));
    beforeFailure.sort();

    AppState state = StateWithKinds();
    ScanPacer pacer;
    ASSERT_EQ(ScanSubList(state, tree.path(), pacer), ScanOutcome::Done);
    QStringList sub = Names(state.SubFileList);
    sub.sort();
    EXPECT_EQ(sub, beforeFailure);

    QStringList all = ScanNames(tree.path());
    all.sort();
    EXPECT_EQ(all, QStringList({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.gif"}));
}

// Names are written as raw bytes, including two that differ only in a non-UTF-8 byte. All eight
// must be listed separately, and each listed path must open and probe as a recognised picture.
TEST(ScanFileList, AwkwardNamesAreListedAndStayReachable) {
    TempTree tree;
    const QByteArray rawNames[] = {
        "with space.jpg",
        "it's \"quoted\".jpg",
        "new\nline.jpg",
        "\xE5\x86\x99\xE7\x9C\x9F.jpg",
        "latin1-\xE9t\xE9.jpg",
        "latin1-\xE8t\xE8.jpg",
        "*?[].jpg",
        "back\\slash.jpg",
    };
    for (const QByteArray &raw : rawNames)
        ASSERT_TRUE(WriteRawNamedFile(tree.path(), raw, kJpeg));
    AppState state = StateWithKinds();
    ScanPacer pacer;
    ASSERT_EQ(ScanFileList(state, tree.path(), pacer), ScanOutcome::Done);
    ASSERT_EQ(state.FileCount(), int(std::size(rawNames)));
    for (const QString &path : state.FileList.items()) {
        SCOPED_TRACE(EncodeFileName(path).toStdString());
        EXPECT_TRUE(CanOpenFile(path));
        const std::optional<ProbeResult> probe = ProbePicture(path);
        ASSERT_TRUE(probe.has_value());
        EXPECT_TRUE(probe->Recognised);
    }
}

// ProbePicture returns no value for a file removed after listing, while the next file still
// probes.
TEST(ScanFileList, FileThatVanishesBeforeItIsProbedIsAnErrorForThatFileOnly) {
    TempTree tree;
    tree.write("a.jpg", kJpeg);
    tree.write("b.jpg", kJpeg);
    AppState state = StateWithKinds();
    ScanPacer pacer;
    ASSERT_EQ(ListFolderPictures(state, tree.path(), pacer), ScanOutcome::Done);
    ASSERT_EQ(state.FileCount(), 2);
    ASSERT_TRUE(QFile::remove(state.FileList.at(1)));
    EXPECT_FALSE(ProbePicture(state.FileList.at(1)).has_value());
    EXPECT_TRUE(ProbePicture(state.FileList.at(2)).has_value());
}

// 32800 is past 32767. The files are empty, yet all are listed. The first and last names show the
// list in binary string order, where "9999.jpg" sorts after "32799.jpg".
TEST(ScanFileList, ListsPastThe16BitLimit) {
    TempTree tree;
    constexpr int kFiles = 32800;
    for (int i = 0; i < kFiles; ++i)
        ASSERT_TRUE(WriteRawNamedFile(tree.path(), QByteArray::number(i) + ".jpg", {}));
    AppState state = StateWithKinds();
    ScanPacer pacer;
    ASSERT_EQ(ListFolderPictures(state, tree.path(), pacer), ScanOutcome::Done);
    EXPECT_EQ(state.FileCount(), kFiles);
    EXPECT_EQ(Names(state.FileList).first(), QStringLiteral("0.jpg"));
    EXPECT_EQ(Names(state.FileList).last(), QStringLiteral("9999.jpg"));
}

// The folder is the text before the last slash, with no trailing slash kept. A file at the root
// and a bare name both give an empty folder, while "//x.jpg" gives "/".
TEST(FolderOfPath, TakesThePathUpToItsLastSlash) {
    const struct {
        const char *path;
        const char *folder;
    } cases[] = {
        {"/pics/a/x.jpg", "/pics/a"},
        {"/pics/a/", "/pics/a"},
        {"/x.jpg", ""},
        {"x.jpg", ""},
        {"", ""},
        {"rel/x.jpg", "rel"},
        {"/a:b/c.jpg", "/a:b"},
        {"//x.jpg", "/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FolderOfPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.folder)) << c.path;
}

// Regular files are openable even when empty or written with a trailing slash; folders, missing
// paths, FIFOs and an empty path are not.
TEST(CanOpenFile, TrueOnlyForReadableRegularFiles) {
    TempTree tree;
    const QString file = tree.write("a.dat", "x");
    ASSERT_TRUE(MakeFifo(tree.file("fifo")));
    const struct {
        QString path;
        bool expected;
    } cases[] = {
        {file, true},
        {file + QStringLiteral("/"), true},
        {tree.write("empty", {}), true},
        {tree.path(), false},
        {tree.path() + QStringLiteral("/"), false},
        {tree.file("missing"), false},
        {tree.file("fifo"), false},
        {QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CanOpenFile(c.path), c.expected) << c.path.toStdString();
}

// Comparison is by raw UTF-16 code units. Upper case sorts before lower, "10" before "9", and a
// space before ".". U+1F600 is stored as surrogates starting at 0xD83D, which is below 0xFF5E, so
// it sorts first despite its higher code point.
TEST(SortPictureList, AscendingBinaryOrderOfUtf16CodeUnits) {
    const struct {
        QStringList input;
        QStringList sorted;
    } cases[] = {
        {{"/p/a.bmp", "/p/Z.gif"}, {"/p/Z.gif", "/p/a.bmp"}},
        {{"/p/a.jpg", "/p/B.jpg"}, {"/p/B.jpg", "/p/a.jpg"}},
        {{"/p/9.jpg", "/p/10.jpg"}, {"/p/10.jpg", "/p/9.jpg"}},
        {{"/p/b/a.jpg", "/p/a b.jpg", "/p/a.jpg"}, {"/p/a b.jpg", "/p/a.jpg", "/p/b/a.jpg"}},
        // U+FF5E is one code unit above the surrogates of U+1F600.
        {{QString::fromUtf8("/p/\uFF5E.jpg"), QString::fromUtf8("/p/\U0001F600.jpg")},
         {QString::fromUtf8("/p/\U0001F600.jpg"), QString::fromUtf8("/p/\uFF5E.jpg")}},
        {{}, {}},
    };
    for (const auto &c : cases) {
        PictureList list;
        for (const QString &path : c.input)
            list.append(path);
        SortPictureList(list);
        EXPECT_EQ(list.items(), c.sorted);
    }
}
