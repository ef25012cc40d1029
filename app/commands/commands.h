#pragma once
// The commands without a window. Each takes its arguments after the command's
// name, runs once an application object exists (see RunCommandLine), prints
// one line "pocketbook <command>: ..." to stderr when it fails, and returns
// its exit status (ExitStatus, app/commands/exit_status.h). None writes into the book
// folder, creates files there or takes the book's lock: they read what the
// window last saved, also while the window has the book open.

#include <QStringList>

// `arguments` starts with the program's name, followed by what came after the
// command's name. Only print makes an application object (a QGuiApplication on
// the offscreen platform, once its arguments and the book have been read).

// pocketbook csv BOOK --year Y --page allowance|chores --across days|items
//                [--month M] [--data-only] -o FILE
// FILE gets the bytes the CSV export window writes for the same choices,
// replaced whole; an existing FILE is replaced without asking.
int RunCsvCommand(const QStringList& arguments);

// pocketbook print BOOK --month Y-M --pdf FILE
// FILE gets the month's reports as printing to a PDF file does, in one file;
// written beside and renamed into place.
int RunPrintCommand(const QStringList& arguments);

// pocketbook show BOOK --date Y-M-D
// The day's rows and totals (DaySummaryText) on stdout.
int RunShowCommand(const QStringList& arguments);

// The commands' section of --help, after Qt's options and arguments.
QString CommandsHelpText();
