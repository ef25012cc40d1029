#pragma once
// The printer canvas's target (qt_printer_canvas.h) for a QPrinter: the
// print dialog's printer, a PDF file chosen there, a print preview.

#include "platform/qt/qt_printer_canvas.h"

class QPrinter;

// How the documents of one command reach the printer.
enum class DocumentRun {
    ByOutput, // a job per document; into a file, all in one (the print button)
    OneRun,   // all in one painter run, whatever the output (a print preview keeps one run's pages)
};

// `printer` as the canvas's target: into a PDF file as PdfFileTarget; to a
// printer, a job per document (ByOutput) that AbortDoc cancels, and a
// failure naming the printer ("プリンタ %1 で印刷できませんでした", or
// "印刷できませんでした。プリンタが選ばれていません" when none is chosen).
// `printer` must outlive the target.
CanvasTarget PrinterTarget(QPrinter& printer, DocumentRun run = DocumentRun::ByOutput);
