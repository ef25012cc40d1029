#pragma once
// The print preview (印刷プレビュー): the month's reports as the print button
// would print them, page by page in Qt's preview window, which can print
// them too. The print button's own command (print_command.h) is not used.

class Book;
class QPrinter;
class QWidget;

// Draws every report of MonthReportsToPrint on `printer` in one run, through
// the same spooling and page drawing (PrintSpool, the Qt printer canvas) as
// the print button, so the pages are those it prints. Each report is spooled
// into a scratch file of its own (the book's SpoolFile is left alone) and no
// message is shown; false when a scratch file could not be written or the
// printer failed.
bool DrawMonthReportsOn(const Book& book, QPrinter& printer);

// Shows the preview window of the working month's reports modally over
// `parent`, titled "印刷プレビュー — yyyy年m月の記録".
void PreviewMonthReports(const Book& book, QWidget* parent);
