/*
 * Checks the password file, from the scrambling of its bytes up to writing, reading and matching
 * it on disk. A password is turned into CP932, and the last byte of each character is XORed with a
 * digit chosen by its position, so scrambling twice gives the bytes back. The file holds the
 * result as one quoted field followed by CR LF. A password is refused before anything is written
 * if its scrambled bytes would hold a double quote, or if CP932 cannot encode it or reads it back
 * as other characters. The file tests use a temporary tree with fifos, links, mode changes and
 * injected faults, and they check that failed reads give nothing and failed writes keep the old
 * file.
 */
#include "platform/cp932.h"
#include "rodarez/password_store.h"
#include "support/file_faults.h"
#include "support/file_fixtures.h"
#include "support/ordinary_user.h"
#include "support/temp_tree.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// This takes unsigned values, so bytes of 0x80 and above can be written without a cast at each
// call.
QByteArray Bytes(std::initializer_list<unsigned char> values) {
    QByteArray bytes;
    for (const unsigned char value : values)
        bytes.append(char(value));
    return bytes;
}

// Positions count from 1, and the digit repeats every ten, so 11 matches 1, 20 matches 10, and
// 1001 matches 1.
TEST(ScrambleDigit, LeadingDigitOfEachKeyCharacterCyclingEveryTen) {
    // K=75 Q=81 X=88 R=82 T=84 '7'=55 '3'=51 '9'=57 '5'=53 '8'=56
    const int expected[] = {7, 8, 8, 8, 8, 5, 5, 5, 5, 5, 7, 8, 5, 7};
    // Each position pairs with the expected digit at the same index.
    const qsizetype positions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 1001};
    for (size_t i = 0; i < std::size(positions); ++i)
        EXPECT_EQ(ScrambleDigit(positions[i]), expected[i]) << "position " << positions[i];
}

struct ScrambleCase {
    const char *name;
    QString password;
    QByteArray scrambled;
};

class Scramble : public testing::TestWithParam<ScrambleCase> {};

TEST_P(Scramble, ChangesLowBitsOfEachCharacterAndTwiceGivesItBack) {
    const ScrambleCase &c = GetParam();
    // The optional is dereferenced without a check, so every row's password must be encodable in
    // CP932.
    const QByteArray plain = *ToCp932(c.password);
    const QByteArray scrambled = ScramblePassword(plain);
    EXPECT_EQ(scrambled, c.scrambled);
    // Scrambling twice must give the plain bytes, because XOR with the same digit at the same
    // position undoes itself.
    EXPECT_EQ(ScramblePassword(scrambled), plain);
    // Each row here is also a positive case for IsStorablePassword.
    EXPECT_TRUE(IsStorablePassword(c.password));
}

// In "latin", 'a' is 0x61 and 0x61 ^ 7 = 0x66, which is 'f'. Then 'b' ^ 8 gives 'j' and 'c' ^ 8
// gives 'k'. Half-width katakana are one byte each, so the whole byte changes.
INSTANTIATE_TEST_SUITE_P(
    Passwords, Scramble,
    testing::Values(
        ScrambleCase{"latin", QStringLiteral("abc"), QByteArray("fjk")},
        // The eleventh character takes key character 1 (digit 7) again: 'k' ^ 7 = 'l'.
        ScrambleCase{"eleven_characters", QStringLiteral("abcdefghijk"), QByteArray("fjklmcbmlol")},
        ScrambleCase{"upper_case", QStringLiteral("ABC"), QByteArray("FJK")},
        // Double-byte characters keep their lead byte: パ 83 70 -> 83 77, ス 83 58 -> 83 50.
        ScrambleCase{"fullwidth", QStringLiteral("パス"), Bytes({0x83, 0x77, 0x83, 0x50})},
        // Mixed: each character counts once, whatever its byte length.
        ScrambleCase{"mixed", QStringLiteral("aパb"), Bytes({'f', 0x83, 0x78, 'j'})},
        ScrambleCase{"halfwidth_katakana", QStringLiteral("ﾊﾟｽ"), Bytes({0xCD, 0xD7, 0xB5})},
        // A low byte may leave the CP932 range (0x77 ^ 8 = 0x7F); it is stored as a byte.
        ScrambleCase{"invalid_low_byte_kept", QStringLiteral("aヘ"), Bytes({'f', 0x83, 0x7F})}),
    [](const testing::TestParamInfo<ScrambleCase> &info) { return info.param.name; });

TEST(Scramble, OfEmptyIsEmpty) {
    // Empty input gives empty output.
    EXPECT_EQ(ScramblePassword(QByteArray()), QByteArray());
}

struct StorableCase {
    const char *name;
    QString password;
    bool storable;
};

class Storable : public testing::TestWithParam<StorableCase> {};

TEST_P(Storable, RefusesWhatTheFileCannotHoldFaithfully) {
    EXPECT_EQ(IsStorablePassword(GetParam().password), GetParam().storable);
}

// '%' is 0x25, and 0x25 ^ 7 = 0x22, a double quote, so it is refused at position 1. At position 4
// the digit is 8, which gives 0x2D, so it is kept. An apostrophe at position 1 gives 0x27 ^ 7 =
// 0x20, and a quote itself gives 0x25, so both are kept. The emoji and the Hangul syllable have no
// CP932 code, and the 1000-character row shows that length alone never refuses.
INSTANTIATE_TEST_SUITE_P(
    Passwords, Storable,
    testing::Values(
        // '%' ^ 7, '*' ^ 8 and '\'' ^ 5 give a double quote at the positions of those digits.
        StorableCase{"percent_first", QStringLiteral("%abc"), false},
        StorableCase{"percent_fourth", QStringLiteral("abc%"), true},
        StorableCase{"star_second", QStringLiteral("a*"), false},
        StorableCase{"apostrophe_sixth", QStringLiteral("abcde'"), false},
        StorableCase{"apostrophe_first", QStringLiteral("'"), true},
        StorableCase{"quote_itself", QStringLiteral("\"x"), true},
        StorableCase{"emoji", QStringLiteral("pass\U0001F600"), false},
        StorableCase{"hangul", QStringLiteral("한"), false},
        StorableCase{"japanese", QStringLiteral("秘密のﾊﾟｽﾜｰﾄﾞ"), true},
        StorableCase{"thousand_characters", QString(1000, QChar(u'x')), true}),
    [](const testing::TestParamInfo<StorableCase> &info) { return info.param.name; });

// CP932 has a code for each of these, but reads it back as another character ("£" comes back as
// the full-width "￡"): a password holding one could never be matched as text, so it is refused.
TEST(Storable, RefusesEveryCharacterCp932ReadsBackAsAnother) {
    const char16_t lookAlikes[] = {u'£', u'¥', u'¢', u'¬', u'—', u'‖', u'‾', u'−', u'〜'};
    for (const char16_t character : lookAlikes) {
        const QString password = QStringLiteral("pa") + QChar(character) + QStringLiteral("s");
        SCOPED_TRACE(password.toStdString());
        // This assertion makes sure that the refusal comes from the round trip and not from a
        // missing code.
        ASSERT_TRUE(ToCp932(password).has_value()); // CP932 does give it a code
        EXPECT_NE(FromCp932(*ToCp932(password)), password);
        EXPECT_FALSE(IsStorablePassword(password));
    }
}

// Each test gets a fresh temporary tree. `tree` is declared before `file`, so it is built first,
// as the initializer of `file` calls it; `file` does not exist until a test writes it.
class PasswordFile : public testing::Test {
protected:
    TempTree tree;
    QString file = tree.file(QStringLiteral("Lumora_Rodarez.dat"));
};

TEST_F(PasswordFile, WritesOneQuotedLineWithOwnerOnlyMode) {
    ASSERT_TRUE(WriteStoredPassword(file, QStringLiteral("abc")));
    EXPECT_EQ(FileBytes(file), QByteArray("\"fjk\"\r\n"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0);
    // The file type bits are masked off; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_TRUE(IsPasswordRegistered(file));
}

TEST_F(PasswordFile, RoundTripsLatinJapaneseAndLongPasswords) {
    // One file is reused, and a five-character password follows an eleven-character one. Each
    // write must therefore replace the whole old content, or leftover bytes would spoil the read.
    const QString passwords[] = {QStringLiteral("abcdefghijk"), QStringLiteral("パスワード"),
                                 QStringLiteral("ﾊﾟｽﾜｰﾄﾞ123"), QString(1000, QChar(u'ア'))};
    for (const QString &password : passwords) {
        ASSERT_TRUE(WriteStoredPassword(file, password));
        EXPECT_EQ(ReadStoredPassword(file), std::optional<QString>(password));
    }
}

struct StoredBytesCase {
    const char *name;
    QByteArray bytes;
    std::optional<QString> password;
};

class StoredBytes : public testing::TestWithParam<StoredBytesCase> {};

TEST_P(StoredBytes, ReadsTheFirstQuotedField) {
    TempTree tree;
    const QString file = tree.write(QStringLiteral("Lumora_Rodarez.dat"), GetParam().bytes);
    // "text_around_field" shows that only the first quoted field counts. "empty_field" gives an
    // empty QString, which differs from nullopt, and a file without a closing quote gives nullopt.
    EXPECT_EQ(ReadStoredPassword(file), GetParam().password);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoredBytes,
    testing::Values(
        // As the Windows program writes it: CP932 bytes, CR LF.
        StoredBytesCase{"windows_latin", QByteArray("\"fjk\"\r\n"), QStringLiteral("abc")},
        StoredBytesCase{"windows_japanese", Bytes({'"', 0x83, 0x77, 0x83, 0x50, '"', '\r', '\n'}),
                        QStringLiteral("パス")},
        StoredBytesCase{"lf_only", QByteArray("\"fjk\"\n"), QStringLiteral("abc")},
        StoredBytesCase{"no_line_end", QByteArray("\"fjk\""), QStringLiteral("abc")},
        StoredBytesCase{"text_around_field", QByteArray("x \"fjk\",\"zzz\"\r\n"),
                        QStringLiteral("abc")},
        StoredBytesCase{"empty_field", QByteArray("\"\"\r\n"), QString()},
        StoredBytesCase{"empty_file", QByteArray(), std::nullopt},
        StoredBytesCase{"no_quotes", QByteArray("fjk\r\n"), std::nullopt},
        StoredBytesCase{"one_quote", QByteArray("\"fjk\r\n"), std::nullopt},
        StoredBytesCase{"binary", Bytes({0x00, 0xFF, '"', 0x80, 0xFF, '"', 0x9F}), std::nullopt}),
    [](const testing::TestParamInfo<StoredBytesCase> &info) { return info.param.name; });

TEST_F(PasswordFile, HugeFileIsReadOnlyAsFarAsNeeded) {
    QByteArray bytes("\"fjk\"\r\n");
    // There are 8 MiB of filler after a complete field, and the password still reads back.
    bytes.append(QByteArray(8 * 1024 * 1024, 'z'));
    tree.write(QStringLiteral("Lumora_Rodarez.dat"), bytes);
    EXPECT_EQ(ReadStoredPassword(file), std::optional<QString>(QStringLiteral("abc")));

    // Here there is an opening quote with 8 MiB after it and no closing quote, so nothing is read.
    tree.write(QStringLiteral("Lumora_Rodarez.dat"), "\"" + QByteArray(8 * 1024 * 1024, 'z'));
    EXPECT_EQ(ReadStoredPassword(file), std::nullopt);
}

// Every unreadable kind of path gives nullopt. IsPasswordRegistered is false only when nothing
// exists at the path; it is true for a fifo and for a file with mode 0.
TEST_F(PasswordFile, MissingFolderPipeAndUnreadableFilesReadAsNothing) {
    EXPECT_EQ(ReadStoredPassword(file), std::nullopt);
    EXPECT_FALSE(IsPasswordRegistered(file));

    tree.makeFolder(QStringLiteral("Lumora_Rodarez.dat"));
    EXPECT_EQ(ReadStoredPassword(file), std::nullopt);
    ASSERT_TRUE(QDir(file).removeRecursively());

    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_EQ(ReadStoredPassword(file), std::nullopt); // returns at once, no writer awaited
    EXPECT_TRUE(IsPasswordRegistered(file));
    ASSERT_TRUE(QFile::remove(file));

    ASSERT_TRUE(WriteStoredPassword(file, QStringLiteral("abc")));
    // Mode 0 removes every permission from the file while it still exists, so it reads as nothing
    // and still counts as registered.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0), 0);
    OrdinaryUser user(tree.path());
    EXPECT_EQ(ReadStoredPassword(file), std::nullopt);
    EXPECT_TRUE(IsPasswordRegistered(file));
}

TEST_F(PasswordFile, RefusedPasswordLeavesTheOldOne) {
    ASSERT_TRUE(WriteStoredPassword(file, QStringLiteral("old")));
    // "%new" breaks the double-quote rule and the emoji has no CP932 code; each refusal must leave
    // "old" in place.
    EXPECT_FALSE(WriteStoredPassword(file, QStringLiteral("%new")));
    EXPECT_FALSE(WriteStoredPassword(file, QStringLiteral("new\U0001F600")));
    EXPECT_EQ(ReadStoredPassword(file), std::optional<QString>(QStringLiteral("old")));
}

TEST_F(PasswordFile, FailedWriteLeavesTheOldOneAndNoTemporaryFile) {
    ASSERT_TRUE(WriteStoredPassword(file, QStringLiteral("old")));
    // Mode 0555 removes write permission from the folder, so no entry can be created or renamed in
    // it during the write.
    ASSERT_EQ(::chmod(QFile::encodeName(tree.path()).constData(), 0555), 0);
    {
        OrdinaryUser user(tree.path());
        EXPECT_FALSE(WriteStoredPassword(file, QStringLiteral("new")));
    }
    // Write permission is restored before the checks, so the read and the tree's own cleanup can
    // work.
    ASSERT_EQ(::chmod(QFile::encodeName(tree.path()).constData(), 0700), 0);
    EXPECT_EQ(ReadStoredPassword(file), std::optional<QString>(QStringLiteral("old")));
    // QDir::Hidden is included so that a temporary file whose name starts with a dot would still
    // be listed.
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Lumora_Rodarez.dat")});
}

TEST_F(PasswordFile, TypedPasswordMatchesByItsStoredBytes) {
    ASSERT_TRUE(WriteStoredPassword(file, QStringLiteral("秘密ﾊﾟｽ")));
    EXPECT_TRUE(StoredPasswordIs(file, QStringLiteral("秘密ﾊﾟｽ")));
    // A prefix, an extension, an empty text and an unencodable emoji must all fail to match.
    for (const QString &other : {QStringLiteral("秘密ﾊﾟ"), QStringLiteral("秘密ﾊﾟｽx"), QString(),
                                 QStringLiteral("\U0001F600")}) {
        EXPECT_FALSE(StoredPasswordIs(file, other)) << other.toStdString();
    }

    // "pa£s" as an older build stored it: "£" became the bytes of "￡". Its owner still gets in.
    const QByteArray stored = ScramblePassword(*ToCp932(QStringLiteral("pa￡s")));
    tree.write(QStringLiteral("Lumora_Rodarez.dat"), '"' + stored + "\"\r\n");
    // Both spellings must match the stored bytes, so a typed password is compared through its
    // CP932 bytes and not as text.
    EXPECT_TRUE(StoredPasswordIs(file, QStringLiteral("pa£s")));
    EXPECT_TRUE(StoredPasswordIs(file, QStringLiteral("pa￡s")));
    EXPECT_FALSE(StoredPasswordIs(file, QStringLiteral("pas")));
}

TEST_F(PasswordFile, LinkPipeOrUnreadableFileNeverMatches) {
    EXPECT_FALSE(StoredPasswordIs(file, QString())); // no file at all
    // The link's target does not exist, yet IsPasswordRegistered counts the link itself.
    ASSERT_TRUE(MakeSymlink(QStringLiteral("/nonexistent/Lumora_Rodarez.dat"), file));
    EXPECT_FALSE(StoredPasswordIs(file, QString()));
    EXPECT_TRUE(IsPasswordRegistered(file));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(MakeFifo(file));
    EXPECT_FALSE(StoredPasswordIs(file, QString())); // returns at once, no writer awaited
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(WriteStoredPassword(file, QStringLiteral("abc")));
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0), 0);
    OrdinaryUser user(tree.path());
    EXPECT_FALSE(StoredPasswordIs(file, QStringLiteral("abc")));
}

class PasswordFileUnderFaults : public testing::TestWithParam<WholeFileFault> {};

TEST_P(PasswordFileUnderFaults, FailedWriteLeavesTheOldPasswordAndNoTemporary) {
    TempTree tree;
    const QString file = tree.file(QStringLiteral("Lumora_Rodarez.dat"));
    ASSERT_TRUE(WriteStoredPassword(file, QStringLiteral("old")));
    {
        // The fault object lives only inside these braces, so only the second write runs under it.
        const WholeFileFaultInPlace fault(GetParam());
        EXPECT_FALSE(WriteStoredPassword(file, QStringLiteral("new")));
    }
    EXPECT_TRUE(StoredPasswordIs(file, QStringLiteral("old")));
    // AllEntries with NoDotAndDotDot also catches a folder or link left behind, which the Files
    // filter above would miss.
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Lumora_Rodarez.dat")});
}

INSTANTIATE_TEST_SUITE_P(Faults, PasswordFileUnderFaults, testing::ValuesIn(kWholeFileFaults),
                         [](const testing::TestParamInfo<WholeFileFault> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(PasswordFile, DeleteUnregisters) {
    ASSERT_TRUE(WriteStoredPassword(file, QStringLiteral("abc")));
    EXPECT_TRUE(DeleteStoredPassword(file));
    EXPECT_FALSE(IsPasswordRegistered(file));
    EXPECT_FALSE(QFileInfo::exists(file));
    // With no file left, the delete still reports success.
    EXPECT_TRUE(DeleteStoredPassword(file)); // nothing left to delete
}

} // namespace
