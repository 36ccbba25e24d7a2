#include "platform/file_names.h"
#include "platform/tree_root.h"
#include "rodarez/protect_commands.h"
#include "support/file_faults.h"
#include "support/file_fixtures.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QSize kSize(7, 5);
const QColor kColour(200, 80, 20);
const QStringList kNames = {QStringLiteral("a.jpg"), QStringLiteral("b.gif"),
                            QStringLiteral("c.bmp")};

enum class Command { Protect, Unprotect, SetReadOnly, ClearReadOnly };

// What the disk holds of one file: its bytes, permission bits, user.DOSATTRIB and modification
// time (nanoseconds).
struct FileState {
    QByteArray bytes;
    unsigned mode = 0;
    QByteArray dosAttrib;
    qint64 modified = -1;
    bool operator==(const FileState &) const = default;
};

FileState StateOf(const QString &path) {
    FileState state;
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return state;
    QFile file(path);
    state.bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    state.mode = status.st_mode & 07777;
    state.dosAttrib = DosAttribBytes(path);
    state.modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return state;
}

// A folder of three pictures in the state the command starts from, aged so that a write shows.
void Fill(const TempTree &tree, Command command) {
    const QByteArray plain[] = {MakeQtJpeg(kSize, kColour),
                                MakeGif(GifVersion::Gif89a, kSize, kColour),
                                MakeQtBmp(kSize, kColour)};
    for (qsizetype i = 0; i < kNames.size(); ++i) {
        const bool shielded = command == Command::Unprotect;
        const QString path =
            tree.write(kNames[i], shielded ? MakeProtectedCopy(plain[i]) : plain[i]);
        const bool readOnly = command == Command::ClearReadOnly;
        ASSERT_TRUE(SetDosAttrib(path, readOnly ? 0x21 : 0x20));
        ASSERT_TRUE(SetFileMode(path, readOnly ? 0444 : 0644));
        const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
}

// Runs command on the three files of folder, as the protect manager does after a scan of it.
ListMoves RunCommand(Command command, const QString &folder) {
    const TreeRoot root(folder);
    QStringList paths;
    for (const QString &name : kNames)
        paths.append(JoinPath(folder, name));
    switch (command) {
    case Command::Protect:
        return SwitchRodarezion(root, paths, kNormalList);
    case Command::Unprotect:
        return SwitchRodarezion(root, paths, kProtectedList);
    case Command::SetReadOnly:
        return SetReadOnlyFiles(root, paths);
    case Command::ClearReadOnly:
        return ClearReadOnlyFiles(root, paths);
    }
    return {};
}

struct FaultCase {
    const char *name;
    // Puts the fault in place for the tree; the returned object takes it away again.
    std::function<std::unique_ptr<FileFault>(const TempTree &)> fault;
    // How many of the three files each command cannot change (Protect, Unprotect, SetReadOnly,
    // ClearReadOnly).
    std::array<int, 4> kept;
};

std::function<std::unique_ptr<FileFault>(const TempTree &)> Failing(FileFault::Call call,
                                                                    int error) {
    return [call, error](const TempTree &) { return std::make_unique<FileFault>(call, error); };
}

const FaultCase kFaults[] = {
    {"open_refused", Failing(FileFault::Open, EACCES), {3, 3, 3, 3}},
    {"probe_read_fails", Failing(FileFault::Read, EIO), {3, 3, 0, 0}},
    {"write_eio", Failing(FileFault::WriteAt, EIO), {3, 3, 0, 0}},
    {"write_enospc", Failing(FileFault::WriteAt, ENOSPC), {3, 3, 0, 0}},
    {"write_short",
     [](const TempTree &) {
         return std::make_unique<FileFault>(FileFault::WriteAt, FileFault::ShortWrite());
     },
     {3, 3, 0, 0}},
    {"chmod_fails", Failing(FileFault::Chmod, EIO), {0, 0, 3, 3}},
    {"attribute_write_fails", Failing(FileFault::SetXattr, EIO), {0, 0, 3, 3}},
};

class ProtectUnderFaults : public testing::TestWithParam<std::tuple<FaultCase, Command>> {};

// Each file ends either exactly as it was or exactly as the same command leaves it without the
// fault; the lists say which, the count of files not changed is what the message shows, and
// nothing else is left in the folder.
TEST_P(ProtectUnderFaults, EveryFileIsAsBeforeOrSwitchedAndTheListsSayWhich) {
    const auto &[fault, command] = GetParam();
    TempTree faulted;
    TempTree clean;
    if (!UserXattrsWork(faulted.path()))
        GTEST_SKIP() << "no user extended attributes here";
    Fill(faulted, command);
    Fill(clean, command);
    std::vector<FileState> before;
    for (const QString &name : kNames)
        before.push_back(StateOf(faulted.file(name)));
    const ListMoves cleanMoves = RunCommand(command, clean.path());
    ASSERT_TRUE(cleanMoves.kept.isEmpty());

    ListMoves moves;
    {
        const auto inPlace = fault.fault(faulted);
        moves = RunCommand(command, faulted.path());
    }
    EXPECT_EQ(moves.kept.size(), fault.kept[size_t(command)]);
    for (qsizetype i = 0; i < kNames.size(); ++i) {
        SCOPED_TRACE(kNames[i].toStdString());
        const QString path = faulted.file(kNames[i]);
        const FileState after = StateOf(path);
        FileState switched = StateOf(clean.file(kNames[i]));
        if (moves.kept.contains(path)) {
            EXPECT_EQ(after, before[size_t(i)]);
            continue;
        }
        // Written files take the time of the write; the rest of the state must match exactly.
        EXPECT_EQ(after.modified == before[size_t(i)].modified,
                  switched.modified == before[size_t(i)].modified);
        switched.modified = after.modified;
        EXPECT_EQ(after, switched);
    }
    EXPECT_EQ(
        QDir(faulted.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        kNames);
}

template <typename Case>
std::string CaseName(const testing::TestParamInfo<std::tuple<Case, Command>> &info) {
    static const char *const commands[] = {"protect", "unprotect", "set_read_only",
                                           "clear_read_only"};
    return std::string(std::get<0>(info.param).name) + "_" +
           commands[size_t(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Faults, ProtectUnderFaults,
                         testing::Combine(testing::ValuesIn(kFaults),
                                          testing::Values(Command::Protect, Command::Unprotect,
                                                          Command::SetReadOnly,
                                                          Command::ClearReadOnly)),
                         CaseName<FaultCase>);

// What may stand at a listed path by the time the command reaches it.
struct Replacement {
    const char *name;
    std::function<bool(const QString &path, const QString &outside)> make;
};

const Replacement kReplacements[] = {
    {"removed", [](const QString &path, const QString &) { return QFile::remove(path); }},
    {"link_to_a_file_outside",
     [](const QString &path, const QString &outside) {
         return QFile::remove(path) && MakeSymlink(outside, path);
     }},
    {"folder", [](const QString &path,
                  const QString &) { return QFile::remove(path) && QDir().mkdir(path); }},
    {"fifo",
     [](const QString &path, const QString &) { return QFile::remove(path) && MakeFifo(path); }},
};

class ProtectAfterReplacement : public testing::TestWithParam<std::tuple<Replacement, Command>> {};

// The first file changes just before the command opens it (after the listing, after any check
// the command could make by its path): it is counted as not changed, nothing is created, and a
// file outside the tree that a link now leads to stays exactly as it was.
TEST_P(ProtectAfterReplacement, CountsItAndTouchesNothingElse) {
    const auto &[replacement, command] = GetParam();
    TempTree tree;
    if (!UserXattrsWork(tree.path()))
        GTEST_SKIP() << "no user extended attributes here";
    const QString chosen = tree.makeFolder(QStringLiteral("chosen"));
    TempTree listed; // the pictures, moved into the chosen folder below
    Fill(listed, command);
    for (const QString &name : kNames)
        ASSERT_TRUE(QFile::rename(listed.file(name), JoinPath(chosen, name)));
    const QString outside = tree.write(QStringLiteral("outside.jpg"), MakeQtJpeg(kSize, kColour));
    ASSERT_TRUE(SetFileMode(outside, command == Command::ClearReadOnly ? 0444 : 0644));
    const FileState outsideBefore = StateOf(outside);

    const QString victim = JoinPath(chosen, kNames[0]);
    bool made = false;
    ListMoves moves;
    {
        const FileFault beforeOpen(FileFault::Open,
                                   [&] { made = replacement.make(victim, outside); });
        moves = RunCommand(command, chosen);
    }
    ASSERT_TRUE(made);
    EXPECT_EQ(moves.kept, QStringList{victim});
    EXPECT_EQ(StateOf(outside), outsideBefore);
    for (const QString &name : QDir(chosen).entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot))
        EXPECT_TRUE(kNames.contains(name)) << name.toStdString(); // nothing new was made
}

INSTANTIATE_TEST_SUITE_P(Replacements, ProtectAfterReplacement,
                         testing::Combine(testing::ValuesIn(kReplacements),
                                          testing::Values(Command::Protect, Command::Unprotect,
                                                          Command::SetReadOnly,
                                                          Command::ClearReadOnly)),
                         CaseName<Replacement>);

} // namespace
