#include "reports/month_reports.h"

#include "ledger/definitions.h"
#include "platform/dialogs.h"
#include "platform/printer_canvas.h"
#include "reports/report_output.h"
#include "reports/report_text.h"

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

} // namespace

void SendMonthReports()
{
    PrinterCanvas& printer = CurrentPrinter();

    // The statement is always that of the allowance page, whichever page is on view.
    GridSpec grid;
    int32_t footerLines = BuildStatement(0, grid);
    if (footerLines < 0) {
        CurrentDialogs().ShowMessage("印刷ファイルが作れません");
        return;
    }
    grid.HeaderLines = 1;
    grid.FooterLines = footerLines;
    grid.Columns = 4;
    grid.ColumnWidths[0] = 4;
    grid.ColumnWidths[1] = 10;
    grid.ColumnWidths[2] = 3;
    PrintSpool(SpoolFilePath(), grid);
    if (PrinterFailed(printer))
        return;

    if (Definitions.HelperPageEnabled) {
        BuildCheckSheet();
        if (PrinterFailed(printer))
            return;
        BuildSummary();
        if (PrinterFailed(printer))
            return;
    }

    if (!printer.Finish()) {
        TellFailure(printer);
        return;
    }
    CurrentDialogs().ShowMessage("プリンタへデータを送りました");
}
