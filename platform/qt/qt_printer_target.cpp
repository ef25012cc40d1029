/*
 * Turns a QPrinter into a canvas target, with the words for a failure and an abort bound to that
 * printer.
 */
#include "platform/qt/qt_printer_target.h"

#include <QPrinter>

CanvasTarget PrinterTarget(QPrinter& printer, DocumentRun run)
{
    // Tested first, so `run` has no effect on a PDF file.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return PdfFileTarget(printer.outputFileName());
    CanvasTarget target;
    target.OneRun = run == DocumentRun::OneRun;
    target.FailureText = printer.printerName().isEmpty()
        ? QString::fromUtf8("印刷できませんでした。プリンタが選ばれていません")
        : QString::fromUtf8("プリンタ %1 で印刷できませんでした").arg(printer.printerName());
    target.Abort = [&printer] { printer.abort(); };
    return target;
}
