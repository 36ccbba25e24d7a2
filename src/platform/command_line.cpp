/*
 * Turns raw argument bytes into a CommandLine without reaching the window system, and prints the
 * help, version or error text. The arguments are scanned once from left to right: operands are
 * collected, the help and version flags are noted, Qt's own options are skipped with their values,
 * and the first unknown option becomes the error. After the scan, help beats version and version
 * beats an error. qtArgumentCount tells main how many argv entries QApplication may see.
 */
#include "platform/command_line.h"

#include "lumora_version.h"
#include "platform/config_paths.h"
#include "platform/file_names.h"

#include <QStringList>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

// Options Qt's application objects take out of the arguments themselves.
constexpr std::array<std::string_view, 15> kQtOptionsWithValue = {
    "-platform",    "-platformpluginpath", "-platformtheme", "-plugin",  "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle",       "-session",       "-display", "-geometry",
    "-style",       "-stylesheet",         "-title",         "-icon",    "-name"};
constexpr std::array<std::string_view, 5> kQtFlags = {"-reverse", "-widgetcount", "-sync",
                                                      "-nograb", "-dograb"};

// A linear scan, which is enough for lists this short.
bool Contains(const auto &names, std::string_view name) {
    for (std::string_view known : names) {
        if (known == name)
            return true;
    }
    return false;
}

// Qt accepts its options with one dash or two, and "-style=NAME" as well as "-style NAME".
std::string_view QtSpelling(std::string_view option) {
    // One dash is dropped and anything from "=" on is cut: "--style=x" becomes "-style=x", then
    // "-style".
    if (option.starts_with("--"))
        option.remove_prefix(1);
    return option.substr(0, option.find('='));
}

} // namespace

CommandLine ParseCommandLine(const QList<QByteArray> &arguments) {
    CommandLine result;
    // By default Qt sees every argument plus the program name.
    result.qtArgumentCount = int(arguments.size()) + 1;
    QStringList operands;
    bool help = false;
    bool version = false;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments[i];
        const std::string_view text(argument.constData(), size_t(argument.size()));
        // A lone "-" and anything after "--" count as operands.
        if (optionsEnd || !text.starts_with('-') || text == "-") {
            operands.append(DecodeFileName(argument));
        } else if (text == "--") {
            optionsEnd = true;
            // The count covers the program name and the arguments before "--", and leaves out "--"
            // itself. For ["-style", "x", "--", "-f"], "--" is at i = 2, which gives 3: the
            // program name, "-style" and "x".
            result.qtArgumentCount = int(i) + 1;
        } else if (text == "-h" || text == "--help") {
            help = true;
        } else if (text == "--version") {
            version = true;
        } else if (const std::string_view qt = QtSpelling(text);
                   Contains(kQtOptionsWithValue, qt)) {
            // "-style fusion" also skips "fusion", while "-style=fusion" skips nothing more. When
            // the option is the last argument, the increment only ends the loop.
            if (text.find('=') == std::string_view::npos)
                ++i; // the value follows as its own argument
        } else if (!Contains(kQtFlags, qt) && result.error.isEmpty()) {
            result.error =
                QStringLiteral("lumora: unknown option '%1'").arg(DecodeFileName(argument));
        }
    }
    if (help || version) {
        result.action = help ? CommandLine::Action::Help : CommandLine::Action::Version;
        // The error is cleared so that help or version wins even when an unknown option was also
        // given.
        result.error.clear();
    } else if (!result.error.isEmpty()) {
        result.action = CommandLine::Action::Error;
    } else {
        // The folder is set only for Run. The operands "My" and "Pics" become "My Pics".
        result.folder = operands.join(u' ');
    }
    return result;
}

CommandLine ParseCommandLine(int argc, const char *const argv[]) {
    QList<QByteArray> arguments;
    // argv[0], the program name, is skipped.
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return ParseCommandLine(arguments);
}

int AnswerCommandLine(const CommandLine &commandLine) {
    // The usage text is built for every action because the error path prints it too.
    const QString usage = UsageText(SettingsFilePath(), PasswordFilePath());
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::fputs(usage.toUtf8().constData(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(VersionText().toUtf8().constData(), stdout);
        return 0;
    case CommandLine::Action::Error:
    // Run has no message of its own, so it takes the error path and prints an empty error line
    // before the usage.
    case CommandLine::Action::Run:
        break;
    }
    // The error line and then the usage go to standard error, with exit status 2.
    std::fputs((commandLine.error + u'\n' + usage).toUtf8().constData(), stderr);
    return 2;
}

QString UsageText(const QString &settingsFile, const QString &passwordFile) {
    // %1 and %2 are filled with the settings path and the password path.
    return QStringLiteral(
               "Usage: lumora [-h | --help | --version] [--] [FOLDER]\n"
               "\n"
               "Shows the .bmp, .gif and .jpg pictures of FOLDER as a grid of thumbnails (or the\n"
               "top picture of every folder below it, as the settings say). A picture file opens\n"
               "its folder. Words are joined by blanks into one name; blanks around it are\n"
               "dropped. Without FOLDER the window opens empty; its File menu chooses one.\n"
               "\n"
               "  -h, --help   show this help and exit\n"
               "  --version    show the version and exit\n"
               "  --           what follows is FOLDER, even when it starts with \"-\"\n"
               "\n"
               "Settings: %1\n"
               "Password: %2\n"
               "\n"
               "Alt pressed alone in any window ends the program at once; so do the File menu's\n"
               "Quit (終了) and closing the main window. Settings are saved when they change.\n")
        .arg(settingsFile, passwordFile);
}

QString VersionText() {
    // The version constant is read as Latin-1.
    return QStringLiteral("lumora %1\n").arg(QLatin1StringView(kLumoraVersion));
}
