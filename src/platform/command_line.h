#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the program's arguments ask for, read before any window system is reached, so that the
// help and the version print without a display.
struct CommandLine {
    enum class Action {
        Run,     // open folder (may be empty: no folder)
        Help,    // print the usage and exit 0
        Version, // print the version and exit 0
        Error,   // print error and the usage to standard error and exit 2
    };
    Action action = Action::Run;
    // The operands joined by blanks, decoded as file names: a folder name with blanks arrives
    // whole even when it was not quoted, and non-UTF-8 bytes stay reachable.
    QString folder;
    QString error;
    // How many of main()'s arguments, the program name included, Qt may read: those before "--",
    // so that Qt takes no option out of a folder name after it.
    int qtArgumentCount = 1;
};

// Reads the arguments after the program name. "-h"/"--help" anywhere before "--" wins over
// everything, then "--version"; any other option is an error, except Qt's own options, which are
// passed over with their values (Qt takes them itself). After "--" every argument is an operand.
CommandLine ParseCommandLine(const QList<QByteArray> &arguments);
// The same over main()'s arguments.
CommandLine ParseCommandLine(int argc, const char *const argv[]);

// Prints what a command line that does not run the program asks for (help, version, or an error
// with the usage on standard error) and returns the exit status: 0, or 2 for an error.
int AnswerCommandLine(const CommandLine &commandLine);

// The text of --help: the argument, where the settings and the password are kept, and how the
// program ends.
QString UsageText(const QString &settingsFile, const QString &passwordFile);

// The text of --version.
QString VersionText();
