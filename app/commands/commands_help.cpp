/*
 * Holds the help section on the commands as one fixed text: how csv, print and show are called,
 * then what the exit statuses mean.
 */
#include "app/commands/commands.h"

QString CommandsHelpText()
{
    // The adjacent literals join into one string, so each line must end in its own \n.
    // QStringLiteral builds the string's data at compile time. The limits are written out by hand:
    // years 1951-2050 and months 1-12 have to match the messages of ValueIsGood, and statuses 0, 1
    // and 2 the values the commands return.
    return QStringLiteral(
        "Commands (no window and no display needed; they read the book and never\n"
        "write into it, and take no lock, so they also work while the window has the\n"
        "book open and see what it last saved; a missing year reads as empty):\n"
        "  csv BOOK --year Y --page allowance|chores --across days|items [--month M]\n"
        "      [--data-only] -o FILE\n"
        "      Writes the page of year Y as the CSV export window does: the whole year\n"
        "      or month M only; days across (a line per row) or items across (a\n"
        "      line per day); every day, or with --data-only the days holding\n"
        "      amounts. FILE is replaced whole, without asking.\n"
        "  print BOOK --month Y-M --pdf FILE\n"
        "      Writes the month's reports into one PDF file as printing to a PDF\n"
        "      file does: the statement and, with the chores page on, the check\n"
        "      sheet and the summary.\n"
        "  show BOOK --date Y-M-D\n"
        "      Prints the day's rows of the allowance page (and of the chores page\n"
        "      when it is on) with their day, month and year totals, as UTF-8.\n"
        "\n"
        "Exit status: 0 done; 1 a file could not be read or written, or BOOK is\n"
        "missing; 2 a wrong command line (an unknown option or value, a missing\n"
        "one, a year outside 1951-2050, a month outside 1-12, no such day, the\n"
        "chores page asked of a book that has it off).\n");
}
