#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "app/commands/command_support.h"
#include "app/commands/commands.h"
#include "platform/qt/qt_text.h"

#ifndef PB_VERSION
#error "PB_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace {

// Options of QGuiApplication, QApplication and the xcb platform, which
// QApplication takes out of argv itself: a session manager restarts the
// program with -session, a user may pick -platform or -style.
const char* const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                       "qwindowtitle", "qwindowicon", "style", "stylesheet", "session", "display",
                                       "geometry", "title", "name", "visual", "dialogs", "qmljsdebugger"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

enum class Command { None, Csv, Print, Show, Backups, Restore };

Command CommandOf(const QString& word)
{
    if (word == QLatin1String("csv"))
        return Command::Csv;
    if (word == QLatin1String("print"))
        return Command::Print;
    if (word == QLatin1String("show"))
        return Command::Show;
    if (word == QLatin1String("backups"))
        return Command::Backups;
    if (word == QLatin1String("restore"))
        return Command::Restore;
    return Command::None;
}

void AddWindowOptions(QCommandLineParser& parser)
{
    // Qt's options are single-dash words (-platform), so -h is "h", never -h -e ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Pocketbook (ぽけっと帳), an account book for children. Without a command it\n"
        "opens the window on the book."));
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and ends.")});
    parser.addOption(
        {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Shows the program's version and ends.")});
    parser.addOption({QStringLiteral("desktop-entry"),
                      QStringLiteral("The menu entry the window belongs to: its\n"
                                     "Wayland app id (default %1).")
                          .arg(QLatin1String(kDesktopEntry)),
                      QStringLiteral("ID")});
    parser.addPositionalArgument(QStringLiteral("BOOK_FOLDER"),
                                 QStringLiteral("The book the window opens (default: the program's own\n"
                                                "folder when it may write there, else\n"
                                                "$XDG_DATA_HOME/pocketbook)."),
                                 QStringLiteral("[BOOK_FOLDER]"));
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

int PrintHelp(const QCommandLineParser& parser)
{
    ProgramName program;
    QCoreApplication app(program.Argc, program.Argv);
    const QByteArray text = (parser.helpText() + QLatin1Char('\n') + CommandsHelpText()).toUtf8();
    std::fwrite(text.data(), 1, static_cast<size_t>(text.size()), stdout);
    return kExitDone;
}

int RunCommand(Command command, QStringList arguments)
{
    // The command's own arguments, after the program's name.
    arguments.removeAt(1);
    switch (command) {
    case Command::Csv:
        return RunCsvCommand(arguments);
    case Command::Print:
        return RunPrintCommand(arguments);
    case Command::Backups:
        return RunBackupsCommand(arguments);
    case Command::Restore:
        return RunRestoreCommand(arguments);
    case Command::Show:
    case Command::None:
        break;
    }
    return RunShowCommand(arguments);
}

// A desktop entry's name as the desktop entry rules allow it.
bool IsDesktopEntryName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('.') || c == QLatin1Char('_') ||
              c == QLatin1Char('-')))
            return false;
    return true;
}

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether the window can have a screen: an X11 or Wayland display, or a Qt
// platform chosen by hand (offscreen, vnc, ...). Without one, QApplication
// would abort with a core dump after its plug-in texts.
bool HasDisplay(const QCommandLineParser& parser)
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM") ||
           parser.isSet(QStringLiteral("platform")) || parser.isSet(QStringLiteral("display"));
}

CommandLineOutcome Ended(int status)
{
    CommandLineOutcome outcome;
    outcome.ExitStatus = status;
    return outcome;
}

} // namespace

CommandLineOutcome RunCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    AddWindowOptions(parser);

    if (arguments.size() > 1) {
        const Command command = CommandOf(arguments[1]);
        if (command != Command::None) {
            // "pocketbook csv --help" shows the whole help, commands and all.
            for (int i = 2; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i)
                if (arguments[i] == QLatin1String("--help") || arguments[i] == QLatin1String("-h"))
                    return Ended(PrintHelp(parser));
            return Ended(RunCommand(command, arguments));
        }
    }

    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "pocketbook: %s\n", AsOurLine(parser.errorText()).c_str());
        return Ended(kExitUsage);
    }
    if (parser.isSet(QStringLiteral("help")))
        return Ended(PrintHelp(parser));
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("pocketbook %s\n", PB_VERSION);
        return Ended(kExitDone);
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        std::fprintf(stderr, "pocketbook: unexpected argument '%s' (one BOOK_FOLDER at most)\n",
                     ToUtf8(positional[1]).c_str());
        return Ended(kExitUsage);
    }
    CommandLineOutcome outcome;
    if (parser.isSet(QStringLiteral("desktop-entry"))) {
        const QString entry = parser.value(QStringLiteral("desktop-entry"));
        if (!IsDesktopEntryName(entry)) {
            std::fprintf(stderr, "pocketbook: --desktop-entry takes letters, digits, '.', '_' and '-', not '%s'\n",
                         ToUtf8(entry).c_str());
            return Ended(kExitUsage);
        }
        outcome.DesktopEntry = ToUtf8(entry);
    }
    if (!HasDisplay(parser)) {
        std::fprintf(stderr, "pocketbook: no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                             "the commands csv, print and show need none (see --help)\n");
        return Ended(kExitFailure);
    }
    outcome.OpenWindow = true;
    if (!positional.isEmpty())
        outcome.BookFolder = ToUtf8(positional[0]);
    return outcome;
}
