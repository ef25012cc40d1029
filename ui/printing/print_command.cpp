#include "ui/printing/print_command.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "core/book/book.h"
#include "core/reports/month_reports.h"
#include "platform/dialogs.h"
#include "platform/printer_canvas.h"
#include "platform/qt/qt_printer_canvas.h"

namespace {

// The window repaints once the dialog has gone; clicks wait until printing is done.
void RepaintWindows()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Installs the chosen printer for the length of one command.
class PrinterInUse {
public:
    explicit PrinterInUse(QPrinter& printer) : m_canvas(printer)
    {
        SetPrinter(&m_canvas);
        SetMessagePump(RepaintWindows);
    }
    ~PrinterInUse()
    {
        SetMessagePump(nullptr);
        SetPrinter(nullptr);
    }
    PrinterInUse(const PrinterInUse&) = delete;
    PrinterInUse& operator=(const PrinterInUse&) = delete;

private:
    QtPrinterCanvas m_canvas;
};

} // namespace

QString MonthReportsName(const Book& book)
{
    return QString::fromUtf8("%1年%2月の記録").arg(book.date.WorkYear).arg(book.date.WorkMonth);
}

bool AskForPrinter(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

void PrintMonthReports(const Book& book, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // The job's name, and the file name the dialog proposes for print to PDF.
    printer.setDocName(MonthReportsName(book));
    if (!AskForPrinter(printer, parent))
        return;
    PrintMonthReportsOn(book, printer);
}

void PrintMonthReportsOn(const Book& book, QPrinter& printer)
{
    const PrintOutcome outcome = SendMonthReportsTo(book, printer);
    // Printed into a file: the user is told which one.
    if (outcome.Result == PrintResult::Sent && printer.outputFormat() == QPrinter::PdfFormat &&
        !printer.outputFileName().isEmpty()) {
        CurrentDialogs().ShowMessage("PDFファイル " + printer.outputFileName().toStdString() + " に印刷しました");
        return;
    }
    CurrentDialogs().ShowMessage(PrintOutcomeText(outcome));
}

PrintOutcome SendMonthReportsTo(const Book& book, QPrinter& printer)
{
    PrinterInUse inUse(printer);
    return SendMonthReports(book);
}

std::string PrintOutcomeText(const PrintOutcome& outcome)
{
    switch (outcome.Result) {
    case PrintResult::Sent:
        return "プリンタへデータを送りました";
    case PrintResult::NoSpoolFile:
        return "印刷ファイルが作れません";
    case PrintResult::PrinterFailed:
        break;
    }
    return outcome.PrinterFailure.empty() ? "印刷できませんでした" : outcome.PrinterFailure;
}
