#include "core/reports/month_reports.h"

#include "core/book/book.h"
#include "core/reports/reflection_report.h"
#include "core/reports/report_output.h"
#include "core/reports/report_text.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "platform/printer_canvas.h"

namespace {

void TellFailure(const PrinterCanvas& printer)
{
    std::string failure = printer.FailureText();
    CurrentDialogs().ShowMessage(failure.empty() ? "印刷できませんでした" : failure);
}

// A failed document ends the command: the reports after it would fail the same way.
bool PrinterFailed(PrinterCanvas& printer)
{
    if (printer.FailureText().empty())
        return false;
    printer.Finish();
    TellFailure(printer);
    return true;
}

// The SpoolFile is replaced whole: a report that could not be written
// completely (a full disk) counts as not written, so it is never printed cut
// short. False when it was not written.
bool SpoolAndPrint(const std::string& spool, Report report)
{
    if (!WriteFileAtomically(spool, report.Text))
        return false;
    PrintSpool(spool, report.Grid);
    return true;
}

} // namespace

void SendMonthReports(const Book& book)
{
    PrinterCanvas& printer = CurrentPrinter();
    const std::string spool = SpoolFilePath(book);
    const std::vector<Report> reports = MonthReportsToPrint(book);
    for (size_t i = 0; i < reports.size(); ++i) {
        // Without the statement nothing goes out; a chores report that cannot
        // be written is skipped and the others still go out.
        if (!SpoolAndPrint(spool, reports[i]) && i == 0) {
            CurrentDialogs().ShowMessage("印刷ファイルが作れません");
            return;
        }
        if (PrinterFailed(printer))
            return;
    }

    if (!printer.Finish()) {
        TellFailure(printer);
        return;
    }
    CurrentDialogs().ShowMessage("プリンタへデータを送りました");
}

std::vector<Report> MonthReportsToPrint(const Book& book)
{
    // The statement is always that of the allowance page, whichever page is on view.
    std::vector<Report> reports{BuildStatement(book, AllowancePage)};
    if (book.definitions.HelperPageEnabled) {
        reports.push_back(BuildCheckSheet(book));
        reports.push_back(BuildSummary(book));
    }
    if (auto reflection = BuildReflectionPage(book))
        reports.push_back(std::move(*reflection));
    return reports;
}
