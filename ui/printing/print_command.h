#pragma once
// The print button's whole work: the print dialog, then the month's
// statement and, with the chores page on, the check sheet and the summary.

#include <QString>

#include "core/reports/month_reports.h"
#include "ui/printing/send_reports.h"

class Book;
class QPrinter;
class QWidget;

// The print dialog for `printer`, without page ranges, selection or current
// page: what is printed is printed whole. True when the user chose to print.
bool AskForPrinter(QPrinter& printer, QWidget* parent);

// Asks for the printer and prints the working month of `book` as held in
// memory. `parent` owns the dialogs; nothing else of the window is used.
// A cancelled dialog prints nothing, writes nothing and tells nothing.
void PrintMonthReports(const Book& book, QWidget* parent);

// The same once the printer is chosen: every report on `printer`, and the
// user told of the outcome (PrintOutcomeText; a PDF file is named:
// "PDFファイル <path> に印刷しました").
void PrintMonthReportsOn(const Book& book, QPrinter& printer);

// Every report on `printer`, telling nothing: what happened (see
// SendMonthReports), for a caller that words it itself.
PrintOutcome SendMonthReportsTo(const Book& book, QPrinter& printer);

// What the user is told of `outcome`: "プリンタへデータを送りました",
// "印刷ファイルが作れません", or the printer's failure ("印刷できませんでした"
// when it has no words of its own).
std::string PrintOutcomeText(const PrintOutcome& outcome);
