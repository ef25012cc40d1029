/*
 * Takes a print request from the dialog to one closing message. A printer set to high resolution
 * is named and offered in the dialog, the reports are sent to it, and the outcome is put into
 * words. The later steps can be entered directly by a caller that already has a printer.
 */
#include "ui/printing/print_command.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "core/book/book.h"
#include "core/reports/month_reports.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_printer_target.h"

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
    // Only a Sent outcome may name the PDF: a failed job falls through to PrintOutcomeText even
    // when a file was chosen.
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
    // The overload with a target installs the canvas for this call only and spools to its default,
    // SpoolFile.
    return SendMonthReportsTo(book, printer, PrinterTarget(printer));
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
    // PrinterFailed breaks out of the switch to reach this return.
    return outcome.PrinterFailure.empty() ? "印刷できませんでした" : outcome.PrinterFailure;
}
