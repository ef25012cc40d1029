#include "ui/printing/send_reports.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <utility>

#include "core/book/book.h"
#include "platform/printer_canvas.h"

namespace {

// The window repaints once the dialog has gone; clicks wait until printing is done.
void RepaintWindows()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Installs the chosen device for the length of one command.
class PrinterInUse {
public:
    PrinterInUse(QPagedPaintDevice& device, CanvasTarget target) : m_canvas(device, std::move(target))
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

PrintOutcome SendMonthReportsTo(const Book& book, QPagedPaintDevice& device, CanvasTarget target, ReportSpool spool)
{
    PrinterInUse inUse(device, std::move(target));
    return SendMonthReports(book, spool);
}
