#pragma once
// What the print button does once the printer is chosen: the statement of
// the allowance page and, with the chores page on, the check sheet and the
// summary, each written to the SpoolFile and printed from it as one document
// on the current printer; the user is told the outcome with a message.

#include <vector>

#include "core/reports/report_text.h"

class Book;

// Prints the working month's reports of `book`. Failures, each told with one
// message:
// - the statement cannot be written to the SpoolFile: "印刷ファイルが作れません",
//   nothing is printed;
// - the check sheet or the summary cannot be written: that report is
//   skipped without a message;
// - the printer fails: nothing is tried after the failed document, what the
//   printer holds is finished, and the printer's failure text is told
//   ("印刷できませんでした" when it has none).
// Otherwise "プリンタへデータを送りました".
void SendMonthReports(const Book& book);

// The reports SendMonthReports prints for the working month of `book`, in
// its order: the statement of the allowance page and, with the chores page
// on, the check sheet and the summary. For a preview of what it would print.
std::vector<Report> MonthReportsToPrint(const Book& book);
