#pragma once
// The print button's whole work: the print dialog, then the month's
// statement and, with the chores page on, the check sheet and the summary.

class Book;
class QPrinter;
class QWidget;

// Asks for the printer and prints the working month of `book` as held in
// memory. `parent` owns the dialogs; nothing else of the window is used.
// A cancelled dialog prints nothing, writes nothing and tells nothing.
void PrintMonthReports(const Book& book, QWidget* parent);

// The same once the printer is chosen: every report on `printer`, and the
// user told of the outcome (see SendMonthReports).
void PrintMonthReportsOn(const Book& book, QPrinter& printer);
