/*
 * Runs ParseCommandLine over tables of raw byte arguments and checks the action, folder and error
 * text, and how many arguments Qt is given. It also checks that folder bytes outside UTF-8 come
 * back unchanged through EncodeFileName, and that UsageText names the files it is given.
 */
#include "platform/command_line.h"
#include "platform/file_names.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

struct Case {
    QList<QByteArray> arguments;
    Action action;
    QString folder;
};

} // namespace

TEST(CommandLine, ReadsOperandsOptionsAndQtsOwnOptions) {
    // The table shows these rules. Operands join with single spaces and keep their own spaces, and
    // only the first "--" ends options. Qt's options and their values are skipped. A help option
    // wins over version and over an unknown option, and an option with "=value" is unknown.
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{""}, Action::Run, ""},
        {{"/pics"}, Action::Run, "/pics"},
        {{"/my", "holiday", "pics"}, Action::Run, "/my holiday pics"},
        {{"  /pics  "}, Action::Run, "  /pics  "},
        {{"-"}, Action::Run, "-"},
        {{"--", "--odd-folder"}, Action::Run, "--odd-folder"},
        {{"--", "-h", "--"}, Action::Run, "-h --"},
        {{"/a", "--", "-b"}, Action::Run, "/a -b"},
        {{"-platform", "offscreen", "/pics"}, Action::Run, "/pics"},
        {{"--platform", "offscreen", "/pics"}, Action::Run, "/pics"},
        {{"-style=fusion", "-reverse", "/pics"}, Action::Run, "/pics"},
        {{"-h"}, Action::Help, ""},
        {{"--help"}, Action::Help, ""},
        {{"/pics", "--help", "more"}, Action::Help, ""},
        {{"--bogus", "-h"}, Action::Help, ""},
        {{"--version", "--help"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"/pics", "--version"}, Action::Version, ""},
        {{"--bogus"}, Action::Error, ""},
        {{"-x", "/pics"}, Action::Error, ""},
        {{"--help=no"}, Action::Error, ""},
        {{"-", "--version=2"}, Action::Error, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const CommandLine line = ParseCommandLine(cases[i].arguments);
        EXPECT_EQ(line.action, cases[i].action);
        EXPECT_EQ(line.folder, cases[i].folder);
        // An error message is present exactly when the action is Error.
        EXPECT_EQ(line.error.isEmpty(), cases[i].action != Action::Error);
    }
}

TEST(CommandLine, QtReadsOnlyTheArgumentsBeforeTheEndOfOptions) {
    // The count is one more than the arguments before the first "--": 3 give 4, 1 gives 2, none
    // gives 1.
    EXPECT_EQ(ParseCommandLine(QList<QByteArray>{"-platform", "xcb", "/a"}).qtArgumentCount, 4);
    EXPECT_EQ(
        ParseCommandLine(QList<QByteArray>{"-reverse", "--", "-platform", "x"}).qtArgumentCount, 2);
    EXPECT_EQ(ParseCommandLine(QList<QByteArray>{"--", "--", "-style"}).qtArgumentCount, 1);
}

TEST(CommandLine, ErrorNamesTheFirstUnknownOption) {
    const CommandLine line = ParseCommandLine(QList<QByteArray>{"/pics", "--zoom", "-q"});
    // Only the first unknown option is named, after the program-name prefix.
    EXPECT_EQ(line.error, QStringLiteral("lumora: unknown option '--zoom'"));
}

TEST(CommandLine, FolderKeepsBytesThatAreNotUtf8) {
    const QByteArray bytes = "/pics/caf\xE9 \xFF";
    // The bytes are not valid UTF-8; comparing encoded bytes shows any replacement made on the
    // way.
    const CommandLine line = ParseCommandLine(QList<QByteArray>{"--", bytes});
    EXPECT_EQ(EncodeFileName(line.folder), bytes);
}

TEST(CommandLine, UsageNamesTheFilesAndTheEnd) {
    const QString usage = UsageText(QStringLiteral("/c/L.ini"), QStringLiteral("/c/L.dat"));
    // Checks only that each part appears, not its order or surrounding wording.
    for (const char *part :
         {"Usage: lumora", "FOLDER", "--help", "--version", "/c/L.ini", "/c/L.dat", "Alt"})
        EXPECT_TRUE(usage.contains(QLatin1StringView(part))) << part;
}
