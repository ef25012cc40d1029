#pragma once
// The month's reports on a paged device (a printer, a PDF writer) with Qt's
// GUI library alone: what the print button and the print command share.

#include <QString>

#include "core/reports/month_reports.h"
#include "platform/qt/qt_printer_canvas.h"

class Book;
class QPagedPaintDevice;

// The name of the working month's reports, "2001年8月の記録": the print
// job's name, the file name proposed for a PDF, the preview's title, a PDF's title.
QString MonthReportsName(const Book& book);

// Every report of the working month of `book` on `device` as `target` says
// (SendMonthReports, from `spool`), telling nothing: what happened, for a
// caller that words it itself. Waiting window events are handled while it prints.
PrintOutcome SendMonthReportsTo(const Book& book, QPagedPaintDevice& device, CanvasTarget target,
                                ReportSpool spool = ReportSpool::SpoolFile);
