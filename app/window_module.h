#pragma once
// The window's part of the program as a module of its own
// (pocketbook-window.so): the window start and the print command, the only
// parts that need Qt's GUI libraries. The executable reads the command line
// with the core alone and loads the module only for these two, so that
// csv, show, backups, restore, --help and --version start without them.
// Plain C across the boundary: the two sides share no C++ objects.

extern "C" {

// Raised whenever the call below changes; the module refuses a call of
// another version (a module left over from another build) with one line on
// stderr and exit status 1.
#define POCKETBOOK_WINDOW_MODULE_VERSION 1

enum PocketbookWindowTask {
    // The main window on `bookFolder` (null: none given), as the window's
    // desktop entry `desktopEntry`; `argc`/`argv` are the program's own, for
    // QApplication's options (-platform, -session, ...).
    PocketbookOpenWindow = 0,
    // pocketbook print: `argc`/`argv` are the program's name followed by the
    // print command's arguments (its name left out).
    PocketbookPrint = 1,
};

struct PocketbookWindowCall {
    int Version; // POCKETBOOK_WINDOW_MODULE_VERSION
    int Task;    // PocketbookWindowTask
    int Argc;
    char** Argv;
    const char* BookFolder;
    const char* DesktopEntry;
};

// The one entry point; the program's exit status.
int PocketbookWindowMain(const PocketbookWindowCall* call);
typedef int (*PocketbookWindowMainFunction)(const PocketbookWindowCall* call);
#define POCKETBOOK_WINDOW_MAIN_NAME "PocketbookWindowMain"

} // extern "C"
