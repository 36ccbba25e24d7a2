/*
 * Tests the recursive folder walk and the picture listings built on it, using throwaway trees made
 * with TempTree. WalkFolderTree fills a list of folder paths, and ListTopPictures turns that list
 * into AppState's per-folder entries, so most tests walk first and then list with the same
 * ScanPacer. The pacer can report captions and can stop a pass early, and the tests check the
 * ScanOutcome that results. Walk and IsPreOrder turn absolute results into root-relative names and
 * check that the walk visits folders depth-first.
 */
#include "core/app_state.h"
#include "core/folder_walk.h"
#include "core/picture_format.h"
#include "core/picture_listing.h"
#include "core/scan_pacer.h"
#include "platform/file_names.h"
#include "support/file_fixtures.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// User and group id the death test switches to when it runs as root, so that folder permissions
// apply.
constexpr uid_t kNobody = 65534;

// The walk's folders relative to root ("." for root itself).
QStringList Walk(const TempTree &tree, const QString &root = {}) {
    // An empty root means the tree's own folder; any other root still has its results made
    // relative to the tree's folder.
    const QString start = root.isEmpty() ? tree.path() : root;
    QStringList folders;
    ScanPacer pacer;
    // EXPECT is used rather than ASSERT because gtest's ASSERT can only appear in functions
    // returning void.
    EXPECT_EQ(WalkFolderTree(start, folders, pacer), ScanOutcome::Done);
    QStringList relative;
    const QDir base(tree.path());
    for (const QString &folder : folders)
        relative.append(base.relativeFilePath(folder));
    return relative;
}

// True when every folder is followed at once by all the folders below it (depth-first pre-order).
bool IsPreOrder(const QStringList &folders) {
    for (qsizetype i = 0; i < folders.size(); ++i) {
        // Root gets an empty prefix, so every name matches it; other folders match only names
        // below them followed by a slash, so "a" does not claim "ab".
        const QString prefix = folders[i] == u"." ? QString() : folders[i] + u'/';
        qsizetype end = i + 1;
        // Skips the run of descendants that directly follows folder i; for [a, a/x, b, a/y] the
        // run after a ends at b.
        while (end < folders.size() && folders[end].startsWith(prefix))
            ++end;
        // Any descendant found after that run breaks pre-order; in the example, a/y after b
        // returns false.
        for (qsizetype j = end; j < folders.size(); ++j) {
            if (folders[j].startsWith(prefix))
                return false;
        }
    }
    return true;
}

// Takes its argument by value, so the caller's list keeps the walk order for the other checks.
QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

TEST(WalkFolderTree, DepthFirstPreOrderWithHiddenFolders) {
    TempTree tree;
    // Five leaf paths give twelve folders counting root; .hidden shows that dot-folders are walked
    // too.
    for (const char *folder : {"a/a1/deep", "a/a2", "b", ".hidden/h1", "c/c1/c2/c3"})
        tree.makeFolder(QString::fromLatin1(folder));
    // A file inside a must not appear among the folders.
    tree.write("a/file.jpg", "x");
    const QStringList folders = Walk(tree);
    ASSERT_FALSE(folders.isEmpty());
    // Root itself is always reported first.
    EXPECT_EQ(folders.first(), QStringLiteral("."));
    EXPECT_TRUE(IsPreOrder(folders)) << folders.join(u' ').toStdString();
    EXPECT_EQ(Sorted(folders), QStringList({".", ".hidden", ".hidden/h1", "a", "a/a1", "a/a1/deep",
                                            "a/a2", "b", "c", "c/c1", "c/c1/c2", "c/c1/c2/c3"}));
}

TEST(WalkFolderTree, LinksBackIntoTheTreeAreEnteredOnce) {
    TempTree tree;
    tree.makeFolder("a/inner");
    tree.makeFolder("b");
    // An absolute link from deep inside back up to root; following it freely would loop forever.
    ASSERT_TRUE(MakeSymlink(tree.path(), tree.file("a/inner/to-root")));
    // A relative link from b up to root.
    ASSERT_TRUE(MakeSymlink(QStringLiteral(".."), tree.file("b/up")));
    // A second way into b, which is already in the tree.
    ASSERT_TRUE(MakeSymlink(tree.file("b"), tree.file("a/to-b")));
    // A dangling link must be passed over without failing the walk.
    ASSERT_TRUE(MakeSymlink(tree.file("missing"), tree.file("dangling")));
    const QStringList folders = Walk(tree);
    EXPECT_TRUE(IsPreOrder(folders));
    // b is entered once, either by its own name or through a/to-b.
    ASSERT_EQ(folders.size(), 4) << folders.join(u' ').toStdString();
    EXPECT_TRUE(folders.contains(QStringLiteral("b")) !=
                folders.contains(QStringLiteral("a/to-b")));
}

TEST(WalkFolderTree, MissingRootOrFileRootGivesNothing) {
    TempTree tree;
    QStringList folders;
    ScanPacer pacer;
    // A missing root is not an error: the result is Done and nothing is added.
    EXPECT_EQ(WalkFolderTree(tree.file("missing"), folders, pacer), ScanOutcome::Done);
    // tree.write returns the path of the file it made, which serves here as a root.
    EXPECT_EQ(WalkFolderTree(tree.write("file.jpg", "x"), folders, pacer), ScanOutcome::Done);
    // Both calls share one list, so an empty list means that neither call added anything.
    EXPECT_TRUE(folders.isEmpty());
}

TEST(WalkFolderTree, StopsWhenReplaced) {
    TempTree tree;
    // Twenty folders with one child each make 41 folders counting root.
    for (int i = 0; i < 20; ++i)
        tree.makeFolder(QStringLiteral("f%1/g").arg(i));
    QStringList folders;
    int pumps = 0;
    // The second argument is asked whether to go on; it returns false on its fifth call, so the
    // walk stops early.
    ScanPacer pacer(
        {}, [&] { return ++pumps < 5; }, 0);
    EXPECT_EQ(WalkFolderTree(tree.path(), folders, pacer), ScanOutcome::Stopped);
    // Fewer than all 41 folders shows that the walk really stopped rather than finishing.
    EXPECT_LT(folders.size(), 41);
}

// Runs as an ordinary user, since the superuser reads every folder.
TEST(WalkFolderTreeDeathTest, UnreadableFolderIsPassedOver) {
    TempTree tree;
    tree.makeFolder("ok/below");
    tree.makeFolder("locked/inner");
    tree.write("locked/inner/a.jpg", "x");
    // Root must stay readable by the user the child switches to.
    ASSERT_TRUE(SetFileMode(tree.path(), 0755));
    ASSERT_TRUE(SetFileMode(tree.file("locked"), 0000));
    // Runs in a child process under EXPECT_EXIT so the switch of user does not outlast this test;
    // exit code 2 means the switch failed and 1 means the wrong folders came back, while _Exit
    // leaves the tree for the parent to remove.
    const auto walkAsUser = [&] {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            std::_Exit(2);
        const QStringList folders = Walk(tree);
        std::_Exit(Sorted(folders) == QStringList({".", "ok", "ok/below"}) ? 0 : 1);
    };
    EXPECT_EXIT(walkAsUser(), testing::ExitedWithCode(0), "");
    // Gives back access to locked so the tree and its contents can be removed afterwards.
    SetFileMode(tree.file("locked"), 0755);
}

TEST(ListTopPictures, OnlyADeepFolderHoldsPictures) {
    TempTree tree;
    tree.makeFolder("a/b/c/d");
    tree.makeFolder("e");
    tree.write("a/b/c/d/z.jpg", "x");
    tree.write("a/b/c/d/Y.gif", "x");
    tree.write("a/b/c/d/x.bmp", "x");
    tree.write("a/notes.txt", "x");
    AppState state;
    // Sets every File_Kind entry so that the jpg, gif and bmp files all count.
    state.File_Kind = {1, 1, 1};
    QStringList folders;
    ScanPacer pacer;
    ASSERT_EQ(WalkFolderTree(tree.path(), folders, pacer), ScanOutcome::Done);
    ASSERT_EQ(ListTopPictures(state, folders, false, pacer), ScanOutcome::Done);
    // Only a/b/c/d holds pictures, so there is one entry; notes.txt is not counted.
    ASSERT_EQ(state.FileCount(), 1);
    // FileList is indexed from 1; byte order puts the capital 'Y' before 'x' and 'z'.
    EXPECT_EQ(state.FileList.at(1), tree.file("a/b/c/d/Y.gif")); // first in binary order
    ASSERT_EQ(state.FolderPictureCount.count(), 1);
    // The entry's count covers all three pictures in that folder.
    EXPECT_EQ(state.FolderPictureCount.at(1), 3);
    // The sub-list holds the three pictures of the single folder.
    EXPECT_EQ(state.SubFileCount(), 3);
}

TEST(ListTopPictures, OneEntryPerFolderInWalkOrderWithItsCount) {
    // Root holds three pictures, s1 two, s1/t and s2 one each; the empty folder holds none and
    // must get no entry.
    TempTree tree;
    for (const char *file :
         {"b.jpg", "A.jpg", "a.bmp", "s1/2.jpg", "s1/10.jpg", "s1/t/x.gif", "s2/only.bmp"})
        tree.write(QString::fromLatin1(file), "x");
    tree.makeFolder("empty");
    AppState state;
    state.File_Kind = {1, 1, 1};
    QStringList folders;
    QStringList captions;
    // The pacer's first argument receives each caption it reports.
    ScanPacer pacer([&](const QString &caption) { captions.append(caption); });
    ASSERT_EQ(WalkFolderTree(tree.path(), folders, pacer), ScanOutcome::Done);
    ASSERT_EQ(ListTopPictures(state, folders, true, pacer), ScanOutcome::Done);
    pacer.finish();

    QStringList expectedTops;
    QList<int> expectedCounts;
    // Each folder's top picture is the first in byte order: "A.jpg" comes before "a.bmp" and
    // "b.jpg", and "10.jpg" before "2.jpg".
    const QHash<QString, QPair<QString, int>> tops = {
        {tree.path(), {tree.file("A.jpg"), 3}},
        {tree.file("s1"), {tree.file("s1/10.jpg"), 2}},
        {tree.file("s1/t"), {tree.file("s1/t/x.gif"), 1}},
        {tree.file("s2"), {tree.file("s2/only.bmp"), 1}},
    };
    // The expected lists follow the walk's own order, which this test does not fix.
    for (const QString &folder : folders) {
        if (tops.contains(folder)) {
            expectedTops.append(tops[folder].first);
            expectedCounts.append(tops[folder].second);
        }
    }
    EXPECT_EQ(state.FileList.items(), expectedTops);
    EXPECT_EQ(state.FolderPictureCount.items(), expectedCounts);
    ASSERT_FALSE(captions.isEmpty());
    // The last caption names the last top picture listed.
    EXPECT_EQ(captions.last(), expectedTops.last());
}

TEST(ListPickedFolder, ListsTheFolderOfCurrentPathSorted) {
    TempTree tree;
    for (const char *file : {"s/b.jpg", "s/a.jpg", "s/C.gif", "other.jpg"})
        tree.write(QString::fromLatin1(file), "x");
    AppState state;
    state.File_Kind = {1, 1, 1};
    // CurrentPath names a file, and the listing uses that file's folder.
    state.CurrentPath = tree.file("s/b.jpg");
    // Stale values that the listing must replace.
    state.CurrentIndex = 7;
    state.SubFileList.append(QStringLiteral("/old.jpg"));
    ScanPacer pacer;
    ASSERT_EQ(ListPickedFolder(state, pacer), ScanOutcome::Done);
    // The index becomes 1 rather than b.jpg's position, which is third in the sorted list.
    EXPECT_EQ(state.CurrentIndex, 1);
    // Only the files in s, in byte order with 'C' before 'a'; /old.jpg is gone and other.jpg lies
    // outside s.
    EXPECT_EQ(state.SubFileList.items(),
              QStringList({tree.file("s/C.gif"), tree.file("s/a.jpg"), tree.file("s/b.jpg")}));
}

TEST(ListTopPictures, FoldersWhoseNamesAreNotUtf8StayReachable) {
    TempTree tree;
    // A folder name made from raw bytes that are not valid UTF-8, created with mkdir so that no
    // text conversion happens.
    const QByteArray rawFolder = "\xE9t\xE9 \xFF";
    ASSERT_EQ(::mkdir((QFile::encodeName(tree.path()) + '/' + rawFolder).constData(), 0755), 0);
    // The QString that the walk is expected to report for that raw name.
    const QString folder = tree.path() + u'/' + DecodeFileName(rawFolder);
    const QByteArray jpeg = MakeQtJpeg(QSize(2, 2), Qt::red);
    // Real JPEG data, because the test probes every listed file at the end.
    ASSERT_TRUE(WriteRawNamedFile(tree.path(), rawFolder + "/b\xE8.jpg", jpeg));
    ASSERT_TRUE(WriteRawNamedFile(tree.path(), rawFolder + "/a.jpg", jpeg));
    AppState state;
    state.File_Kind = {1, 1, 1};
    QStringList folders;
    ScanPacer pacer;
    ASSERT_EQ(WalkFolderTree(tree.path(), folders, pacer), ScanOutcome::Done);
    EXPECT_EQ(folders, QStringList({tree.path(), folder}));
    ASSERT_EQ(ListTopPictures(state, folders, false, pacer), ScanOutcome::Done);
    ASSERT_EQ(state.FileCount(), 1);
    // "a.jpg" sorts first because its first byte 'a' comes before 'b'.
    EXPECT_EQ(state.FileList.at(1), folder + QStringLiteral("/a.jpg"));
    EXPECT_EQ(state.FolderPictureCount.at(1), 2);
    // Each listed path must reopen its file, which proves that the raw name survives the trip from
    // bytes to text and back.
    for (const QString &path : state.SubFileList.items())
        EXPECT_TRUE(ProbePicture(path).has_value()) << EncodeFileName(path).toStdString();
}
