#pragma once
// The print button's whole work: the print dialog, then the month's
// statement and, with the chores page on, the check sheet and the summary.

class QPrinter;
class QWidget;

// Asks for the printer and prints the working month's reports from the
// Ledger in memory. `parent` owns the dialogs; nothing else of the window is used.
void PrintMonthReports(QWidget* parent);

// The same once the printer is chosen: every report on `printer`, and the
// user told of the outcome.
void PrintMonthReportsOn(QPrinter& printer);
