#pragma once
// The program's parts that need Qt's GUI libraries, each a module of its
// own: the window start (pocketbook-window.so: Widgets, print support) and
// the print command (pocketbook-print.so: Qt's GUI library alone, so that a
// PDF file costs no widget or printer libraries). The executable reads the
// command line with the core alone and loads a module only for these two,
// so that csv, show, backups, restore, --help and --version start without
// them. Plain C across the boundary: the two sides share no C++ objects.

extern "C" {

// Raised whenever the call below or the task a module takes changes; a
// module refuses a call of another version (a module left over from another
// build) with one line on stderr and exit status 1.
#define POCKETBOOK_WINDOW_MODULE_VERSION 2

enum PocketbookWindowTask {
    // The main window on `bookFolder` (null: none given), as the window's
    // desktop entry `desktopEntry`; `argc`/`argv` are the program's own, for
    // QApplication's options (-platform, -session, ...). The window module's.
    PocketbookOpenWindow = 0,
    // pocketbook print: `argc`/`argv` are the program's name followed by the
    // print command's arguments (its name left out). The print module's.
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

// Each module's one entry point (the window's, the print command's); the
// program's exit status. A task that is not the module's is refused as a
// call of another version.
int PocketbookWindowMain(const PocketbookWindowCall* call);
int PocketbookPrintMain(const PocketbookWindowCall* call);
typedef int (*PocketbookWindowMainFunction)(const PocketbookWindowCall* call);
#define POCKETBOOK_WINDOW_MAIN_NAME "PocketbookWindowMain"
#define POCKETBOOK_PRINT_MAIN_NAME "PocketbookPrintMain"

} // extern "C"
