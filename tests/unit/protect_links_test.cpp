#include "core/scan_pacer.h"
#include "platform/file_attributes.h"
#include "platform/tree_root.h"
#include "rodarez/protect_commands.h"
#include "rodarez/protect_scan.h"
#include "support/file_fixtures.h"
#include "support/ordinary_user.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QSize kSize(6, 5);
const QColor kColour(10, 90, 180);

QStringList AllListed(const ProtectLists &lists) {
    return lists[kNormalList] + lists[kProtectedList] + lists[kReadOnlyList];
}

// The chosen folder holds links that lead out of it: link.jpg to a read-only picture, dirlink to a
// folder of pictures, both in a folder beside it.
class LinksOutOfTheTree : public testing::Test {
protected:
    void SetUp() override {
        secret = tree.write(QStringLiteral("outside/secret.jpg"), MakeQtJpeg(kSize, kColour));
        ASSERT_TRUE(SetFileMode(secret, 0444));
        deep = tree.write(QStringLiteral("outside/dir/deep.gif"),
                          MakeGif(GifVersion::Gif89a, kSize, kColour));
        own = tree.write(QStringLiteral("chosen/own.jpg"), MakeQtJpeg(kSize, kColour));
        ASSERT_TRUE(MakeSymlink(QStringLiteral("../outside/secret.jpg"),
                                tree.file(QStringLiteral("chosen/link.jpg"))));
        ASSERT_TRUE(MakeSymlink(QStringLiteral("../outside/dir"),
                                tree.file(QStringLiteral("chosen/dirlink"))));
        secretBytes = FileBytes(secret);
        deepBytes = FileBytes(deep);
    }

    QString chosen() const { return tree.file(QStringLiteral("chosen")); }

    TempTree tree;
    QString secret, deep, own;
    QByteArray secretBytes, deepBytes;
};

TEST_F(LinksOutOfTheTree, AreNeitherListedNorEntered) {
    for (const bool subFolders : {false, true}) {
        ScanPacer pacer;
        const auto lists = ScanForProtection(TreeRoot(chosen()), subFolders, pacer);
        ASSERT_TRUE(lists.has_value());
        EXPECT_EQ(AllListed(*lists), QStringList{own}) << subFolders;
    }
}

TEST_F(LinksOutOfTheTree, CommandsGivenTheirPathsChangeNothingOutside) {
    // As if the lists had been made before the links were put in place.
    const TreeRoot root(chosen());
    const QStringList throughLinks = {tree.file(QStringLiteral("chosen/link.jpg")),
                                      tree.file(QStringLiteral("chosen/dirlink/deep.gif"))};
    const QString elsewhere = secret; // a path that is not below the chosen folder at all
    const QStringList all = throughLinks + QStringList{elsewhere};
    EXPECT_EQ(ClearReadOnlyFiles(root, all).kept, all);
    EXPECT_EQ(SwitchRodarezion(root, all, kNormalList).kept, all);
    EXPECT_EQ(SetReadOnlyFiles(root, all).kept, all);
    EXPECT_EQ(FileBytes(secret), secretBytes);
    EXPECT_EQ(FileMode(secret), 0444u);
    EXPECT_EQ(FileBytes(deep), deepBytes);
    EXPECT_NE(FileMode(deep) & 0200, 0u);
}

TEST_F(LinksOutOfTheTree, FolderReplacedByALinkDuringTheScanIsNotEntered) {
    // The folder "sub" becomes a link to the outside folder at every step of the scan in turn.
    for (int swapAt = 0; swapAt < 12; ++swapAt) {
        SCOPED_TRACE(swapAt);
        const QString sub = tree.file(QStringLiteral("chosen/sub"));
        QDir(sub).removeRecursively();
        QFile::remove(sub);
        tree.write(QStringLiteral("chosen/sub/inner.bmp"), MakeQtBmp(kSize, kColour));
        int steps = 0;
        ScanPacer pacer(
            {},
            [&] {
                if (steps++ == swapAt) {
                    QDir(sub).removeRecursively();
                    MakeSymlink(tree.file(QStringLiteral("outside/dir")), sub);
                }
                return true;
            },
            0);
        const auto lists = ScanForProtection(TreeRoot(chosen()), true, pacer);
        ASSERT_TRUE(lists.has_value());
        for (const QString &path : AllListed(*lists))
            EXPECT_FALSE(path.endsWith(QStringLiteral("deep.gif"))) << path.toStdString();
    }
}

TEST_F(LinksOutOfTheTree, LinksThatLoopOrLeadToDevicesAndPipesAreLeftOut) {
    ASSERT_TRUE(MakeSymlink(QStringLiteral("."), tree.file(QStringLiteral("chosen/self"))));
    ASSERT_TRUE(
        MakeSymlink(QStringLiteral("loop.jpg"), tree.file(QStringLiteral("chosen/loop.jpg"))));
    ASSERT_TRUE(
        MakeSymlink(QStringLiteral("/dev/zero"), tree.file(QStringLiteral("chosen/zero.jpg"))));
    ASSERT_TRUE(MakeFifo(tree.file(QStringLiteral("outside/pipe.gif"))));
    ASSERT_TRUE(MakeSymlink(QStringLiteral("../outside/pipe.gif"),
                            tree.file(QStringLiteral("chosen/pipe.gif"))));
    ASSERT_TRUE(
        MakeSymlink(QStringLiteral("own.jpg"), tree.file(QStringLiteral("chosen/twin.jpg"))));
    ScanPacer pacer;
    const auto lists = ScanForProtection(TreeRoot(chosen()), true, pacer);
    ASSERT_TRUE(lists.has_value());
    EXPECT_EQ(AllListed(*lists), QStringList{own});
}

// Clearing read-only is what a person does to their own read-only pictures: read access is enough.
TEST(ReadOnlyByTheOwner, ClearAndSetWorkOnTheirOwnFiles) {
    TempTree tree;
    if (!UserXattrsWork(tree.path()) || !IsOnFixedDisk(tree.path()))
        GTEST_SKIP() << "needs user extended attributes on a fixed disk";
    const QString path = tree.write(QStringLiteral("mine.jpg"), MakeQtJpeg(kSize, kColour));
    ASSERT_TRUE(SetDosAttrib(path, kAttrArchive));
    ASSERT_TRUE(SetFileMode(path, 0644));
    OrdinaryUser user(tree.path());
    if (!user.switched())
        GTEST_SKIP() << "only root can hand the files to an ordinary user";
    const TreeRoot root(tree.path());
    EXPECT_EQ(SetReadOnlyFiles(root, {path}).arrived[kReadOnlyList], QStringList{path});
    EXPECT_EQ(FileAttributes(path), kAttrReadOnly);
    EXPECT_EQ(FileMode(path), 0444u);
    EXPECT_EQ(ClearReadOnlyFiles(root, {path}).arrived[kNormalList], QStringList{path});
    EXPECT_EQ(FileAttributes(path), 0);
    // Protecting a read-only file is refused: the owner cannot open it for writing.
    ASSERT_TRUE(SetFileMode(path, 0444));
    EXPECT_EQ(SwitchRodarezion(root, {path}, kNormalList).kept, QStringList{path});

    // A read-only file its owner may not even read is made writable; unread, it leaves the lists.
    ASSERT_TRUE(SetFileMode(path, 0));
    const ListMoves cleared = ClearReadOnlyFiles(root, {path});
    EXPECT_TRUE(cleared.kept.isEmpty());
    EXPECT_TRUE(AllListed(cleared.arrived).isEmpty());
    EXPECT_EQ(FileMode(path), 0200u);
}

} // namespace
