/*
 * Tests the three protect commands on files in a temporary folder: SwitchRodarezion protects or
 * unprotects, and SetReadOnlyFiles and ClearReadOnlyFiles change the read-only state. Each command
 * takes a TreeRoot and a list of paths and returns a ListMoves. Its kept member holds the paths
 * left unchanged, and arrived holds, per list, the paths that now belong there. ModifiedAt and
 * AgeFile work as a pair: a file's time is first set into the past, so any later write moves it
 * and shows up. The cases cover the byte round trip for each picture kind, files that must stay
 * untouched, files that vanish or are replaced, files already in the target state, writes the
 * system refuses, and the read-only attributes.
 */
#include "core/picture_format.h"
#include "platform/file_attributes.h"
#include "platform/tree_root.h"
#include "rodarez/protect_commands.h"
#include "support/file_fixtures.h"
#include "support/ordinary_user.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Shared by every picture this file generates.
const QSize kSize(9, 7);
const QColor kColour(90, 160, 40);

// Modification time in nanoseconds, to see whether anything was written.
qint64 ModifiedAt(const QString &path) {
    struct stat status {};
    // A failed stat gives -1, which never equals a real time, so a vanished file also counts as
    // changed.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // For the aged time of 1000000000 s this is 1e18 ns, still within the range of qint64.
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

// The test folder as the protect manager holds it after a scan.
TreeRoot Root(const TempTree &tree) {
    // Built afresh on each call from the temporary folder's path.
    return TreeRoot(tree.path());
}

// Puts the modification time in the past, so that any write shows.
void AgeFile(const QString &path) {
    // Sets both access and modification time to second 1000000000, nanosecond 0; flag 0 follows a
    // link at the path.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    // A fatal assertion here ends only this helper, so callers that need to stop on failure must
    // check for it themselves.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// name becomes the test-name suffix, make builds the original bytes, and markerOffset is the only
// offset allowed to differ once the file is protected.
struct PictureCase {
    const char *name;
    std::function<QByteArray()> make;
    qsizetype markerOffset;
};

class SwitchRealPicture : public testing::TestWithParam<PictureCase> {};

// Protects a file from the normal list, checks that it keeps its size and differs at most at
// markerOffset, then unprotects it and expects the original bytes back.
TEST_P(SwitchRealPicture, ProtectChangesOneByteAndUnprotectGivesTheFileBack) {
    TempTree tree;
    const QByteArray original = GetParam().make();
    const QString path = tree.write(QStringLiteral("picture"), original);

    // The third argument is the list the paths come from: kNormalList means protect, so the file
    // should arrive in kProtectedList.
    const ListMoves protect = SwitchRodarezion(Root(tree), {path}, kNormalList);
    EXPECT_TRUE(protect.kept.isEmpty());
    EXPECT_EQ(protect.arrived[kProtectedList], QStringList{path});
    const QByteArray protectedBytes = FileBytes(path);
    ASSERT_EQ(protectedBytes.size(), original.size());
    // This loop only limits where the bytes may differ; the comparison with MakeProtectedCopy
    // below fixes what the changed byte must be.
    for (qsizetype i = 0; i < original.size(); ++i) {
        if (i != GetParam().markerOffset) {
            ASSERT_EQ(protectedBytes[i], original[i]) << "offset " << i;
        }
    }
    EXPECT_EQ(protectedBytes, MakeProtectedCopy(original));
    EXPECT_TRUE(ProbePicture(path)->Rodarezed);

    // The same path is taken back from kProtectedList, which means unprotect.
    const ListMoves unprotect = SwitchRodarezion(Root(tree), {path}, kProtectedList);
    EXPECT_TRUE(unprotect.kept.isEmpty());
    EXPECT_EQ(unprotect.arrived[kNormalList], QStringList{path});
    EXPECT_EQ(FileBytes(path), original);
    EXPECT_FALSE(ProbePicture(path)->Rodarezed);
}

// markerOffset is 14 for both BMP cases and 0 for the GIF and JPEG cases.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SwitchRealPicture,
    testing::Values(
        PictureCase{"qt_bmp", [] { return MakeQtBmp(kSize, kColour); }, 14},
        PictureCase{"bmp_40", [] { return MakeBmpWithHeader(40, kSize, kColour); }, 14},
        PictureCase{"gif87a", [] { return MakeGif(GifVersion::Gif87a, kSize, kColour); }, 0},
        PictureCase{"gif89a", [] { return MakeGif(GifVersion::Gif89a, kSize, kColour); }, 0},
        PictureCase{"jfif", [] { return MakeQtJpeg(kSize, kColour); }, 0},
        PictureCase{"exif", [] { return MakeExifJpeg(kSize, kColour, 6); }, 0}),
    [](const testing::TestParamInfo<PictureCase> &info) { return info.param.name; });

// Files a protect batch must leave exactly as they were, each counted as not changed.
struct UntouchedCase {
    const char *name;
    QByteArray bytes;
    // Changes the file between the scan and the command; false to skip the case.
    std::function<bool(const QString &)> meanwhile;
};

class ProtectLeavesUntouched : public testing::TestWithParam<UntouchedCase> {};

// A good GIF goes into the same batch, so the test also shows that the untouched file does not
// stop the rest of the batch from being switched.
TEST_P(ProtectLeavesUntouched, AndKeepsItInItsList) {
    TempTree tree;
    const QString path = tree.write(QStringLiteral("f.bmp"), GetParam().bytes);
    const QString good =
        tree.write(QStringLiteral("good.gif"), MakeGif(GifVersion::Gif89a, kSize, kColour));
    // meanwhile runs before the bytes are read and the file is aged, so its own change counts
    // neither as a command's write nor against the comparison.
    ASSERT_TRUE(GetParam().meanwhile(path)) << "the filesystem cannot make this case";
    const QByteArray before = FileBytes(path);
    AgeFile(path);
    const qint64 modified = ModifiedAt(path);

    const ListMoves moves = SwitchRodarezion(Root(tree), {path, good}, kNormalList);
    EXPECT_EQ(moves.kept, QStringList{path});
    EXPECT_EQ(moves.arrived[kProtectedList], QStringList{good});
    EXPECT_EQ(FileBytes(path), before);
    // An unchanged modification time shows that nothing was written, not even the same bytes
    // again.
    EXPECT_EQ(ModifiedAt(path), modified);
}

// The meanwhile step for cases that need no change; it returns true so that the assertion passes.
bool Nothing(const QString &) {
    return true;
}

// The first five cases differ only in their bytes; the last two start as a Qt BMP that is changed
// after writing, either to mode 0444 or to DOS attribute 0x02.
INSTANTIATE_TEST_SUITE_P(
    Files, ProtectLeavesUntouched,
    testing::Values(UntouchedCase{"bmp_12", MakeBmpWithHeader(12, kSize, kColour), Nothing},
                    UntouchedCase{"bmp_108", MakeBmpWithHeader(108, kSize, kColour), Nothing},
                    UntouchedCase{"bmp_124", MakeBmpWithHeader(124, kSize, kColour), Nothing},
                    UntouchedCase{"not_a_picture", QByteArray("plain text, no picture"), Nothing},
                    UntouchedCase{"bare_jpeg", MakeBareJpeg(kSize, kColour), Nothing},
                    UntouchedCase{"made_read_only", MakeQtBmp(kSize, kColour),
                                  [](const QString &path) { return SetFileMode(path, 0444); }},
                    UntouchedCase{"made_hidden", MakeQtBmp(kSize, kColour),
                                  [](const QString &path) { return SetDosAttrib(path, 0x02); }}),
    [](const testing::TestParamInfo<UntouchedCase> &info) { return info.param.name; });

// Each listed path is changed after being written: one removed, one replaced by a folder of the
// same name, one replaced by a FIFO. All three must be kept, and the command must create nothing
// at them.
TEST(ProtectBatch, VanishedOrReplacedFilesAreCountedNotCreated) {
    TempTree tree;
    const QString vanished = tree.write(QStringLiteral("gone.jpg"), MakeQtJpeg(kSize, kColour));
    const QString replaced = tree.write(QStringLiteral("dir.jpg"), MakeQtJpeg(kSize, kColour));
    const QString piped = tree.write(QStringLiteral("pipe.jpg"), MakeQtJpeg(kSize, kColour));
    ASSERT_TRUE(QFile::remove(vanished));
    ASSERT_TRUE(QFile::remove(replaced));
    // makeFolder reuses the name of the file just removed.
    tree.makeFolder(QStringLiteral("dir.jpg"));
    ASSERT_TRUE(QFile::remove(piped));
    ASSERT_TRUE(MakeFifo(piped));

    const ListMoves moves = SwitchRodarezion(Root(tree), {vanished, replaced, piped}, kNormalList);
    EXPECT_EQ(moves.kept, (QStringList{vanished, replaced, piped}));
    EXPECT_FALSE(QFileInfo::exists(vanished));
    EXPECT_TRUE(QFileInfo(replaced).isDir());
}

// An already protected file is listed as normal. It moves to the protected list with its bytes and
// modification time unchanged, so the command found the marker and did not write.
TEST(ProtectBatch, FileAlreadyInTheTargetStateMovesUnwritten) {
    TempTree tree;
    const QByteArray protectedBytes = MakeProtectedCopy(MakeQtJpeg(kSize, kColour));
    const QString path = tree.write(QStringLiteral("p.jpg"), protectedBytes);
    AgeFile(path);
    const qint64 modified = ModifiedAt(path);
    const ListMoves moves = SwitchRodarezion(Root(tree), {path}, kNormalList);
    EXPECT_TRUE(moves.kept.isEmpty());
    EXPECT_EQ(moves.arrived[kProtectedList], QStringList{path});
    EXPECT_EQ(FileBytes(path), protectedBytes);
    EXPECT_EQ(ModifiedAt(path), modified);
}

// The command must keep the file it cannot write, while still switching the writable file in the
// same batch.
TEST(ProtectBatch, WriteRefusedByTheSystemLeavesTheFile) {
    TempTree tree;
    const QByteArray bytes = MakeQtJpeg(kSize, kColour);
    const QString path = tree.write(QStringLiteral("theirs.jpg"), bytes);
    const QString mine = tree.write(QStringLiteral("mine.jpg"), bytes);
    OrdinaryUser user(tree.path());
    // The skip message states that only root can set this case up, so this branch ends the test
    // when not run as root.
    if (!user.switched())
        GTEST_SKIP() << "only root can make a file that the owner may write but the test may not";
    // The file is aged before it is handed to root, while the test can still set its times.
    AgeFile(path);
    OrdinaryUser::giveToRoot(path);
    const qint64 modified = ModifiedAt(path);
    const ListMoves moves = SwitchRodarezion(Root(tree), {path, mine}, kNormalList);
    EXPECT_EQ(moves.kept, QStringList{path});
    EXPECT_EQ(moves.arrived[kProtectedList], QStringList{mine});
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(ModifiedAt(path), modified);
}

// tree is built before SetUp runs, so each skip check looks at the real test folder.
class ReadOnlyCommands : public testing::Test {
protected:
    void SetUp() override {
        if (!IsOnFixedDisk(tree.path()))
            GTEST_SKIP() << "the test folder is not on a fixed disk";
        if (!UserXattrsWork(tree.path()))
            GTEST_SKIP() << "the test folder's filesystem holds no user extended attributes";
    }
    TempTree tree;
};

// Three read-only files are cleared. The plain picture lands in the normal list and the protected
// copy in the protected list. The text file lands in no list, yet it is not kept, because clearing
// it succeeded.
TEST_F(ReadOnlyCommands, ClearingSortsEachFileByItsMarker) {
    const QString plain =
        tree.write(QStringLiteral("plain.gif"), MakeGif(GifVersion::Gif87a, kSize, kColour));
    const QString shielded =
        tree.write(QStringLiteral("prot.jpg"), MakeProtectedCopy(MakeQtJpeg(kSize, kColour)));
    const QString text = tree.write(QStringLiteral("text.bmp"), "no picture");
    for (const QString &path : {plain, shielded, text}) {
        ASSERT_TRUE(SetFileMode(path, 0444));
        // Each file gets both mode 0444 and the read-only and archive attributes, so clearing must
        // undo both kinds.
        ASSERT_TRUE(SetDosAttrib(path, kAttrReadOnly | kAttrArchive));
    }
    const ListMoves moves = ClearReadOnlyFiles(Root(tree), {plain, shielded, text});
    EXPECT_TRUE(moves.kept.isEmpty());
    EXPECT_EQ(moves.arrived[kNormalList], QStringList{plain});
    EXPECT_EQ(moves.arrived[kProtectedList], QStringList{shielded});
    EXPECT_TRUE(moves.arrived[kReadOnlyList].isEmpty());
    for (const QString &path : {plain, shielded, text})
        EXPECT_EQ(FileAttributes(path), 0) << qPrintable(path);
}

// Setting and then clearing read-only moves the file through kReadOnlyList and back to
// kNormalList. It ends with no attributes at all, even the archive one set beforehand, and its
// bytes are untouched.
TEST_F(ReadOnlyCommands, SetThenClearLeavesNoAttributes) {
    const QString path = tree.write(QStringLiteral("a.jpg"), MakeQtJpeg(kSize, kColour));
    ASSERT_TRUE(SetDosAttrib(path, kAttrArchive));
    const QByteArray bytes = FileBytes(path);

    const ListMoves set = SetReadOnlyFiles(Root(tree), {path});
    EXPECT_EQ(set.arrived[kReadOnlyList], QStringList{path});
    EXPECT_TRUE(FileAttributes(path) & kAttrReadOnly);

    const ListMoves cleared = ClearReadOnlyFiles(Root(tree), {path});
    EXPECT_EQ(cleared.arrived[kNormalList], QStringList{path});
    EXPECT_EQ(FileAttributes(path), 0);
    EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(ReadOnlyCommands, FailuresStayAndAreCounted) {
    // tree.file only builds the path; nothing is ever written there.
    const QString vanished = tree.file(QStringLiteral("gone.jpg"));
    EXPECT_EQ(SetReadOnlyFiles(Root(tree), {vanished}).kept, QStringList{vanished});
    EXPECT_EQ(ClearReadOnlyFiles(Root(tree), {vanished}).kept, QStringList{vanished});
}

} // namespace
