/*
 * Tests reading and rewriting single values in INI-style settings files, including paths that are
 * not regular files, files too large, unreadable or UTF-16, files behind links, and rewrites that
 * fail partway. ReadIniValue must give an empty string whenever the file cannot be used.
 * WriteIniValue must leave such paths as they were, and when it does rewrite, it must change only
 * the one value, keep every other byte and the mode, and leave no temporary file. The last tests
 * point XDG_CONFIG_HOME at a scratch home to check how the settings folder is created.
 */
#include "core/ini_file.h"
#include "platform/config_paths.h"
#include "support/config_home.h"
#include "support/file_faults.h"
#include "support/file_fixtures.h"
#include "support/ordinary_user.h"
#include "support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSection = QStringLiteral("S");
const QString kKey = QStringLiteral("k");
// 100 shifted left by 20 bits, that is 100 MiB.
constexpr qint64 kHugeBytes = 100LL << 20;

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// Setups that put something other than a readable settings file at a path.
struct BadFile {
    // The description doubles as the file's name in the tree.
    const char *what;
    std::function<void(const QString &path)> make;
};

void MakeHugeFile(const QString &path) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[S]\r\nk=1\r\n");
    // An ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE(out.resize(kHugeBytes)); // sparse: quick to make
}

// The link to itself can never be resolved to a file.
const BadFile kBadFiles[] = {
    {"a folder", [](const QString &path) { QDir().mkpath(path); }},
    {"a pipe", [](const QString &path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); }},
    {"a link to itself", [](const QString &path) { QFile::link(path, path); }},
    {"a 100 MB file", MakeHugeFile},
};

class IniFileTest : public testing::Test {
protected:
    TempTree tree;
    // Only a path: nothing is written there until a test does so.
    QString file = tree.file(QStringLiteral("test.ini"));
};

TEST_F(IniFileTest, MissingFileReadsEmpty) {
    EXPECT_EQ(ReadIniValue(kSection, kKey, file), QString());
}

TEST_F(IniFileTest, ValueCutTo255BytesAndAtTheFirstNul) {
    tree.write(QStringLiteral("test.ini"),
               "[S]\r\nk=" + QByteArray(300, 'a') + "\r\n" + QByteArray("n=12\0 34\r\n", 10));
    // 300 a's come back as 255.
    EXPECT_EQ(ReadIniValue(kSection, kKey, file), QString(255, u'a'));
    // The value stops at the NUL, giving "12".
    EXPECT_EQ(ReadIniValue(kSection, QStringLiteral("n"), file), QStringLiteral("12"));
}

TEST_F(IniFileTest, BadFilesReadEmpty) {
    for (const BadFile &bad : kBadFiles) {
        const QString path = tree.file(QString::fromLatin1(bad.what));
        bad.make(path);
        // The setup's description names whichever case fails.
        EXPECT_EQ(ReadIniValue(kSection, kKey, path), QString()) << bad.what;
    }
}

TEST_F(IniFileTest, UnreadableFileReadsEmpty) {
    // Mode 0 is set next, which removes all access to the file.
    tree.write(QStringLiteral("test.ini"), "[S]\r\nk=1\r\n");
    ::chmod(QFile::encodeName(file).constData(), 0);
    const OrdinaryUser user(tree.path());
    // Checked after the switch, so the test is skipped only if the process is still root at this
    // point.
    if (RunningAsRoot())
        GTEST_SKIP() << "file permissions do not bind root";
    EXPECT_EQ(ReadIniValue(kSection, kKey, file), QString());
}

TEST_F(IniFileTest, BadFilesAreNotWrittenOver) {
    for (const BadFile &bad : kBadFiles) {
        const QString path = tree.file(QString::fromLatin1(bad.what));
        bad.make(path);
        const QFileInfo before(path);
        WriteIniValue(kSection, kKey, QStringLiteral("2"), path);
        const QFileInfo after(path);
        EXPECT_EQ(after.isDir(), before.isDir()) << bad.what;
        EXPECT_EQ(after.isFile(), before.isFile()) << bad.what;
        EXPECT_EQ(after.isSymLink(), before.isSymLink()) << bad.what;
        // The type and size of the path must be unchanged for every setup.
        EXPECT_EQ(after.size(), before.size()) << bad.what;
    }
    // A size check alone would miss a rewrite of the same length, so the head of the huge file is
    // read back too.
    const QString huge = tree.file(QStringLiteral("a 100 MB file"));
    QFile in(huge);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.read(10), QByteArray("[S]\r\nk=1\r\n"));
}

TEST_F(IniFileTest, NamesCutTo128CharactersOnWriting) {
    const QString longSection(200, u's');
    const QString longKey(150, u'k');
    WriteIniValue(longSection, longKey, QStringLiteral("v"), file);
    // Both names are cut to 128 characters, and lines end in CR LF.
    EXPECT_EQ(FileBytes(file),
              "[" + QByteArray(128, 's') + "]\r\n" + QByteArray(128, 'k') + "=v\r\n");
}

TEST_F(IniFileTest, RewriteKeepsEveryOtherByteAndThePermissions) {
    // The bytes above 0x7F in the last section must come through untouched.
    const QByteArray windows = "; written on Windows\r\n"
                               "[Other]\r\nScale=1\r\n\r\n"
                               "[Lumora_Rodarez]\r\nScale=96\r\nBack_Color = \"255\" \r\n"
                               "Unknown=x\r\n\r\n"
                               "[Tail]\r\nz=\x82\xa0\r\n";
    tree.write(QStringLiteral("test.ini"), windows);
    ::chmod(QFile::encodeName(file).constData(), 0640);

    // Names given in another case still match the existing section and key, and the key keeps its
    // spelling from the file.
    WriteIniValue(QStringLiteral("lumora_rodarez"), QStringLiteral("back_color"),
                  QStringLiteral("0"), file);
    WriteIniValue(QStringLiteral("Lumora_Rodarez"), QStringLiteral("Saidai"), QStringLiteral("1"),
                  file);

    // Only the value changes: the spaces around '=' and after the value stay, the quotes go, and
    // the new key goes after the section's last key, before its blank line.
    EXPECT_EQ(FileBytes(file), "; written on Windows\r\n"
                               "[Other]\r\nScale=1\r\n\r\n"
                               "[Lumora_Rodarez]\r\nScale=96\r\nBack_Color = 0 \r\n"
                               "Unknown=x\r\nSaidai=1\r\n\r\n"
                               "[Tail]\r\nz=\x82\xa0\r\n");
    EXPECT_EQ(FileMode(file), 0640u);
    // Hidden is included so that a temporary file named with a leading dot would also be found.
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("test.ini")})
        << "no temporary file is left behind";
}

TEST_F(IniFileTest, RewriteOfALinkChangesTheFileItNames) {
    const QString real = tree.write(QStringLiteral("real.ini"), "[S]\r\nk=1\r\n");
    ASSERT_TRUE(QFile::link(real, file));
    WriteIniValue(kSection, kKey, QStringLiteral("2"), file);
    // The link itself stays a link.
    EXPECT_TRUE(QFileInfo(file).isSymLink());
    // The write lands in the file the link points to.
    EXPECT_EQ(FileBytes(real), QByteArray("[S]\r\nk=2\r\n"));
}

// The same settings as a single-byte file and as Notepad's "Unicode" file (UTF-16 with a mark).
QByteArray Utf16(const QByteArray &text, QStringConverter::Encoding encoding) {
    QStringEncoder encode(encoding);
    // The byte order mark: FF FE for little-endian, FE FF for big-endian.
    const QByteArray mark = encoding == QStringConverter::Utf16LE ? "\xFF\xFE" : "\xFE\xFF";
    // fromLatin1 maps each byte to one character, so the UTF-16 text holds the same characters as
    // its single-byte twin.
    return mark + QByteArray(encode(QString::fromLatin1(text)));
}

TEST_F(IniFileTest, Utf16FileReadsAndRewritesAsItsSingleByteTwin) {
    const QByteArray twin = "; settings\r\n[Lumora_Rodarez]\r\nScale = 96\r\nName=\"x y\"\r\n";
    // The single-byte file is rewritten first, and its bytes become the expected result of each
    // UTF-16 rewrite.
    const QString single = tree.write(QStringLiteral("single.ini"), twin);
    WriteIniValue(QStringLiteral("Lumora_Rodarez"), QStringLiteral("Saidai"), QStringLiteral("1"),
                  single);
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        SCOPED_TRACE(int(encoding));
        tree.write(QStringLiteral("test.ini"), Utf16(twin, encoding));
        // "Missing" checks that both files read as empty for an absent key.
        for (const char *key : {"Scale", "Name", "Missing"}) {
            EXPECT_EQ(
                ReadIniValue(QStringLiteral("Lumora_Rodarez"), QString::fromLatin1(key), file),
                ReadIniValue(QStringLiteral("Lumora_Rodarez"), QString::fromLatin1(key), single))
                << key;
        }
        WriteIniValue(QStringLiteral("Lumora_Rodarez"), QStringLiteral("Saidai"),
                      QStringLiteral("1"), file);
        // The UTF-16 file must come out as the rewritten twin, encoded the same way and with the
        // same mark.
        EXPECT_EQ(FileBytes(file), Utf16(FileBytes(single), encoding));
    }
}

TEST_F(IniFileTest, Utf8MarkIsPartOfTheFirstLine) {
    // As on Windows: the mark hides the section that starts the file.
    tree.write(QStringLiteral("test.ini"), "\xEF\xBB\xBF[S]\r\nk=1\r\n");
    // The mark's bytes come before '[', so the first line is not read as a section header and k is
    // not found.
    EXPECT_EQ(ReadIniValue(kSection, kKey, file), QString());
    WriteIniValue(kSection, kKey, QStringLiteral("2"), file);
    // The write therefore adds a fresh [S] section at the end and leaves the marked lines alone.
    EXPECT_EQ(FileBytes(file), QByteArray("\xEF\xBB\xBF[S]\r\nk=1\r\n[S]\r\nk=2\r\n"));
}

class IniFileUnderFaults : public testing::TestWithParam<WholeFileFault> {};

TEST_P(IniFileUnderFaults, FailedRewriteLeavesTheOldFileAndNoTemporary) {
    TempTree tree;
    const QByteArray old = "[S]\r\nk=1\r\n";
    const QString file = tree.write(QStringLiteral("test.ini"), old);
    {
        // The fault is active only inside this block and has ended before the file is checked.
        const WholeFileFaultInPlace fault(GetParam());
        WriteIniValue(kSection, kKey, QStringLiteral("2"), file);
    }
    EXPECT_EQ(FileBytes(file), old);
    // AllEntries with Hidden lists any leftover at all, including folders and dot-named files.
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("test.ini")});
    WriteIniValue(kSection, kKey, QStringLiteral("2"), file); // and the next write goes through
    EXPECT_EQ(ReadIniValue(kSection, kKey, file), QStringLiteral("2"));
}

// Each fault's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Faults, IniFileUnderFaults, testing::ValuesIn(kWholeFileFaults),
                         [](const testing::TestParamInfo<WholeFileFault> &info) {
                             return std::string(info.param.name);
                         });

TEST(IniFileConfigFolder, FirstWriteMakesThePrivateFolderAndTheFile) {
    ScopedConfigHome home;
    // Points the config home at two folder levels that do not yet exist, so the write has to make
    // them.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/not/yet")));
    WriteIniValue(kSection, kKey, QStringLiteral("v"), SettingsFilePath());
    // The settings folder is made readable by its owner only.
    EXPECT_EQ(FileMode(ConfigFolderPath()), 0700u);
    EXPECT_EQ(FileBytes(SettingsFilePath()), QByteArray("[S]\r\nk=v\r\n"));
}

TEST(IniFileConfigFolder, WriteIntoAnUnmakeableFolderIsDropped) {
    ScopedConfigHome home;
    const QString notAFolder = home.path() + QStringLiteral("/file");
    // An empty regular file sits where the config folder should go, so the folder cannot be made.
    QFile(notAFolder).open(QIODevice::WriteOnly);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(notAFolder));
    WriteIniValue(kSection, kKey, QStringLiteral("v"), SettingsFilePath());
    EXPECT_FALSE(QFileInfo::exists(SettingsFilePath()));
    // The blocking file stays empty.
    EXPECT_EQ(QFileInfo(notAFolder).size(), 0);
}

TEST(IniFileConfigFolder, WriteIntoAReadOnlyFolderIsDropped) {
    ScopedConfigHome home;
    // The first write succeeds and makes the folder.
    WriteIniValue(kSection, kKey, QStringLiteral("1"), SettingsFilePath());
    ::chmod(QFile::encodeName(ConfigFolderPath()).constData(), 0500);
    {
        // The folder was made read-only above, before the switch of user.
        const OrdinaryUser user(home.path());
        // Skipped only if the process is still root, since root can write regardless of folder
        // permissions.
        if (RunningAsRoot())
            GTEST_SKIP() << "folder permissions do not bind root";
        WriteIniValue(kSection, kKey, QStringLiteral("2"), SettingsFilePath());
    }
    ::chmod(QFile::encodeName(ConfigFolderPath()).constData(), 0700);
    // The old value is kept because the second write was dropped.
    EXPECT_EQ(FileBytes(SettingsFilePath()), QByteArray("[S]\r\nk=1\r\n"));
    // Only the settings file remains in the folder, with no temporary left over.
    EXPECT_EQ(
        QDir(ConfigFolderPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("Lumora_Rodarez.ini")});
}

} // namespace
