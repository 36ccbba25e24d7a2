#include "platform/file_names.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(FileNames, EveryByteSequenceComesBackUnchanged) {
    const QByteArray cases[] = {
        "plain.jpg",
        "with space and 'quotes' \"too\".jpg",
        "new\nline.jpg",
        "\xE5\x86\x99\xE7\x9C\x9F.jpg",      // 写真.jpg
        "\xF0\x9F\x93\xB7.jpg",              // a camera, outside the basic plane
        "latin1-\xE9t\xE9.jpg",              // bytes that are not UTF-8
        "\xFF\xFE",                          // nothing but bad bytes
        "cut-\xE5\x86.jpg",                  // a sequence cut short
        "overlong-\xC0\xAF.jpg",             // an overlong "/"
        "surrogate-\xED\xB2\x80.jpg",        // an encoded surrogate
        "\xF0\x9F\x93\xB7\xFF-after-a-pair", // a bad byte right after a surrogate pair
        "\xF4\x90\x80\x80-past-the-last",    // beyond U+10FFFF
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        const QString name = DecodeFileName(bytes);
        EXPECT_EQ(EncodeFileName(name), bytes);
    }
}

TEST(FileNames, ValidUtf8DecodesAsQtDoes) {
    const QByteArray bytes = "\xE5\x86\x99\xE7\x9C\x9F \xF0\x9F\x93\xB7.jpg";
    EXPECT_EQ(DecodeFileName(bytes), QFile::decodeName(bytes));
    EXPECT_EQ(EncodeFileName(QStringLiteral("写真.jpg")), QStringLiteral("写真.jpg").toUtf8());
}

TEST(FileNames, BadBytesBecomeDistinctCharacters) {
    // Qt would give both the same U+FFFD; these must stay two different files.
    EXPECT_NE(DecodeFileName("a\xE9.jpg"), DecodeFileName("a\xE8.jpg"));
    EXPECT_EQ(DecodeFileName("a\xE9"), QString(QChar(u'a')) + QChar(char16_t(0xDCE9)));
}

TEST(FileNames, JoinPathAddsOneSlash) {
    EXPECT_EQ(JoinPath(QStringLiteral("/pics"), QStringLiteral("a.jpg")), u"/pics/a.jpg");
    EXPECT_EQ(JoinPath(QStringLiteral("/pics/"), QStringLiteral("a.jpg")), u"/pics/a.jpg");
    EXPECT_EQ(JoinPath(QStringLiteral("/"), QStringLiteral("a.jpg")), u"/a.jpg");
    EXPECT_EQ(JoinPath(QString(), QStringLiteral("a.jpg")), u"/a.jpg");
}
