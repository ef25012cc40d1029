#include "app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/commands/commands.h"
#include "app/commands/option_parser.h"

#ifndef PB_VERSION
#error "PB_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace {

// Options of QGuiApplication, QApplication and the xcb platform, which
// QApplication takes out of argv itself: a session manager restarts the
// program with -session, a user may pick -platform or -style.
const char* const kQtValueOptions[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry",
    "qwindowtitle", "qwindowicon",        "style",         "stylesheet", "session",
    "display",      "geometry",           "title",         "name",       "visual",
    "dialogs",      "qmljsdebugger"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

enum class Command { None, Csv, Print, Show, Backups, Restore };

Command CommandOf(const std::string& word)
{
    if (word == "csv")
        return Command::Csv;
    if (word == "print")
        return Command::Print;
    if (word == "show")
        return Command::Show;
    if (word == "backups")
        return Command::Backups;
    if (word == "restore")
        return Command::Restore;
    return Command::None;
}

void AddWindowOptions(OptionParser& parser)
{
    // Qt's options are single-dash words (-platform), so -h is "h", never -h -e ...
    parser.SetSingleDashWords(OptionParser::SingleDashWords::Long);
    parser.AddOption({"h", "help"});
    parser.AddOption({"v", "version"});
    parser.AddOption({"desktop-entry"}, true);
    for (const char* name : kQtValueOptions)
        parser.AddOption({name}, true);
    for (const char* name : kQtFlagOptions)
        parser.AddOption({name});
}

// The window's options and argument, as they have always been laid out (the
// Qt options that QApplication reads are left out), then the commands.
const char kWindowHelpText[] = "Usage: pocketbook [options] [BOOK_FOLDER]\n"
                               "Pocketbook (ぽけっと帳), an account book for children. Without a command it\n"
                               "opens the window on the book.\n"
                               "\n"
                               "Options:\n"
                               "  -h, --help            Shows this help and ends.\n"
                               "  -v, --version         Shows the program's version and ends.\n"
                               "  --desktop-entry <ID>  The menu entry the window belongs to: its\n"
                               "                        Wayland app id (default\n"
                               "                        io.github.pocketbook.pocketbook).\n"
                               "\n"
                               "Arguments:\n"
                               "  BOOK_FOLDER           The book the window opens (default: the program's own\n"
                               "                        folder when it may write there, else\n"
                               "                        $XDG_DATA_HOME/pocketbook).\n"
                               "\n";

int PrintHelp()
{
    std::fputs(kWindowHelpText, stdout);
    std::fputs(kCommandsHelpText, stdout);
    return kExitDone;
}

int RunCommand(Command command, CommandArguments arguments)
{
    // The command's own arguments, after the program's name.
    arguments.erase(arguments.begin() + 1);
    switch (command) {
    case Command::Csv:
        return RunCsvCommand(arguments);
    case Command::Backups:
        return RunBackupsCommand(arguments);
    case Command::Restore:
        return RunRestoreCommand(arguments);
    case Command::Show:
        return RunShowCommand(arguments);
    case Command::Print: // run by the window's module: RunCommandLine leaves it to main()
    case Command::None:
        break;
    }
    return kExitUsage;
}

// A desktop entry's name as the desktop entry rules allow it.
bool IsDesktopEntryName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' ||
              c == '-'))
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
bool HasDisplay(const OptionParser& parser)
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM") || parser.IsSet("platform") ||
        parser.IsSet("display");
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
    const CommandArguments arguments(argv, argv + argc);

    if (arguments.size() > 1) {
        const Command command = CommandOf(arguments[1]);
        if (command != Command::None) {
            // "pocketbook csv --help" shows the whole help, commands and all.
            for (size_t i = 2; i < arguments.size() && arguments[i] != "--"; ++i)
                if (arguments[i] == "--help" || arguments[i] == "-h")
                    return Ended(PrintHelp());
            if (command == Command::Print) {
                CommandLineOutcome outcome;
                outcome.Print = true;
                return outcome;
            }
            return Ended(RunCommand(command, arguments));
        }
    }

    OptionParser parser;
    AddWindowOptions(parser);
    if (!parser.Parse(arguments)) {
        std::fprintf(stderr, "pocketbook: %s\n", parser.ErrorText().c_str());
        return Ended(kExitUsage);
    }
    if (parser.IsSet("help"))
        return Ended(PrintHelp());
    if (parser.IsSet("version")) {
        std::printf("pocketbook %s\n", PB_VERSION);
        return Ended(kExitDone);
    }
    const std::vector<std::string>& positional = parser.Positional();
    if (positional.size() > 1) {
        std::fprintf(stderr, "pocketbook: unexpected argument '%s' (one BOOK_FOLDER at most)\n", positional[1].c_str());
        return Ended(kExitUsage);
    }
    CommandLineOutcome outcome;
    if (parser.IsSet("desktop-entry")) {
        const std::string entry = parser.Value("desktop-entry");
        if (!IsDesktopEntryName(entry)) {
            std::fprintf(stderr, "pocketbook: --desktop-entry takes letters, digits, '.', '_' and '-', not '%s'\n",
                         entry.c_str());
            return Ended(kExitUsage);
        }
        outcome.DesktopEntry = entry;
    }
    if (!HasDisplay(parser)) {
        std::fprintf(stderr,
                     "pocketbook: no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "the commands csv, print and show need none (see --help)\n");
        return Ended(kExitFailure);
    }
    outcome.OpenWindow = true;
    if (!positional.empty())
        outcome.BookFolder = positional[0];
    return outcome;
}
