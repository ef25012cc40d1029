#pragma once
// The program's command line, read before any window exists and without Qt:
//   pocketbook [--desktop-entry ID] [BOOK_FOLDER]   the window (on that book)
//   pocketbook --help | --version
//   pocketbook csv|print|show|backups|restore BOOK ...   a command without a
//                                        window (see app/commands/commands.h)
// A command runs to its end inside RunCommandLine, but for print; the window
// and print are left to main(), which loads the window's module for them.

#include <optional>
#include <string>

#include "app/commands/exit_status.h"

// The program's desktop entry (without ".desktop"): its Wayland app id, by
// which the desktop finds the window's menu entry and icon.
constexpr char kDesktopEntry[] = "io.github.pocketbook.pocketbook";

struct CommandLineOutcome {
    // True: start the window on `bookFolder` (nullopt: no BOOK_FOLDER given).
    // False: end the program with `exitStatus`; all is said and done, unless
    // `print` is set.
    bool OpenWindow = false;
    // True: run the print command (RunPrintCommand) with argv less its
    // second word, the command's name.
    bool Print = false;
    std::optional<std::string> BookFolder;
    // The desktop entry the window belongs to: kDesktopEntry, or the one
    // named with --desktop-entry (a book's own menu entry).
    std::string DesktopEntry = kDesktopEntry;
    int ExitStatus = kExitDone;
};

// Reads argv. A first argument "csv", "print", "show", "backups" or
// "restore" is a command (a book folder of that name is reached as ./csv);
// it runs here, but for print (which needs fonts and a PDF printer). --help
// and --version print to stdout; a wrong command line gets one line
// "pocketbook: ..." on stderr and kExitUsage. Qt's own options of a window (-platform, -style,
// -session, ...) are let through for QApplication. A window without a display
// (no DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM or -platform) gets one line on
// stderr naming them and kExitFailure, before any Qt library is loaded. --desktop-entry takes
// letters, digits, ".", "_" and "-" only (a desktop entry's name).
// `argc`/`argv` are not changed; main() hands them to QApplication as before.
CommandLineOutcome RunCommandLine(int argc, char* argv[]);
