#pragma once
// The commands without a window. Each takes its arguments after the command's
// name, runs once an application object exists (see RunCommandLine), prints
// one line "pocketbook <command>: ..." to stderr when it fails, and returns
// its exit status (ExitStatus, app/commands/exit_status.h). None writes into the book
// folder, creates files there or takes the book's lock: they read what the
// window last saved, also while the window has the book open.
// (restore aside: it writes the book as the restore window does, holding the lock.)

#include <string>
#include <vector>

// `arguments` starts with the program's name, followed by what came after the
// command's name. Only print makes an application object (a QGuiApplication on
// the offscreen platform, once its arguments and the book have been read); it
// lives in the print module (app/window_module.h), the others load no Qt at all.
using CommandArguments = std::vector<std::string>;

// pocketbook csv BOOK --year Y --page allowance|chores --across days|items
//                [--month M] [--data-only] -o FILE
// FILE gets the bytes the CSV export window writes for the same choices,
// replaced whole; an existing FILE is replaced without asking.
int RunCsvCommand(const CommandArguments& arguments);

// pocketbook print BOOK --month Y-M --pdf FILE
// FILE gets the month's reports as printing to a PDF file does, in one file;
// written beside and renamed into place.
int RunPrintCommand(const CommandArguments& arguments);

// pocketbook show BOOK --date Y-M-D
// The day's rows and totals (DaySummaryText) on stdout.
int RunShowCommand(const CommandArguments& arguments);

// pocketbook backups BOOK
// The book's backups, newest first, one a line: name, date and time, and
// "good, YEAR balance ¥N" or "broken (FILE: why)".
int RunBackupsCommand(const CommandArguments& arguments);

// pocketbook restore BOOK NAME
// Restores the backup NAME as the restore window does (RestoreBackup),
// holding the book's lock: refused while a window has the book open. Exit
// status 1 for a broken backup or a book that cannot be written, with why.
int RunRestoreCommand(const CommandArguments& arguments);

// The commands' section of --help, after the window's options and arguments.
extern const char kCommandsHelpText[];
