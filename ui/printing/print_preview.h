#pragma once
// The print preview (印刷プレビュー): the month's reports as the print button
// would print them, page by page in Qt's preview window, which can print
// them too. The print button's own command (print_command.h) is not used.

class Book;
class QPrinter;
class QWidget;

// Draws every report of MonthReportsToPrint on `printer` in one run, through
// the same page drawing (the Qt printer canvas) as the print button, so the
// pages are those it prints. The reports are drawn from memory
// (PrintReportText): nothing is written to disk, the book's SpoolFile is left
// alone, and no message is shown; false when the printer failed.
bool DrawMonthReportsOn(const Book& book, QPrinter& printer);

// Shows the preview window of the working month's reports modally over
// `parent`, titled "印刷プレビュー — yyyy年m月の記録".
void PreviewMonthReports(const Book& book, QWidget* parent);
