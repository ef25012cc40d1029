#include "core/reports/month_reports.h"

#include "core/book/book.h"
#include "core/reports/reflection_report.h"
#include "core/reports/report_output.h"
#include "core/reports/report_text.h"
#include "platform/atomic_file.h"
#include "platform/printer_canvas.h"

namespace {

PrintOutcome Failed(const PrinterCanvas& printer)
{
    return PrintOutcome{PrintResult::PrinterFailed, printer.FailureText()};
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

PrintOutcome SendMonthReports(const Book& book, ReportSpool spool)
{
    PrinterCanvas& printer = CurrentPrinter();
    const std::string spoolFile = SpoolFilePath(book);
    std::vector<Report> reports = MonthReportsToPrint(book);
    for (size_t i = 0; i < reports.size(); ++i) {
        if (spool == ReportSpool::Memory) {
            PrintReportText(reports[i].Text, reports[i].Grid);
        } else if (!SpoolAndPrint(spoolFile, reports[i]) && i == 0) {
            // Without the statement nothing goes out; a chores report that
            // cannot be written is skipped and the others still go out.
            return PrintOutcome{PrintResult::NoSpoolFile, {}};
        }
        // A failed document ends the command: the reports after it would fail the same way.
        if (!printer.FailureText().empty()) {
            printer.Finish();
            return Failed(printer);
        }
    }
    if (!printer.Finish())
        return Failed(printer);
    return PrintOutcome{};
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
