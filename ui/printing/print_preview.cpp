#include "ui/printing/print_preview.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QVariant>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>

#include <algorithm>

#include "core/book/book.h"
#include "core/reports/month_reports.h"
#include "core/reports/report_output.h"
#include "platform/printer_canvas.h"
#include "platform/qt/qt_printer_target.h"
#include "ui/printing/print_command.h"

bool DrawMonthReportsOn(const Book& book, QPrinter& printer)
{
    // One painter run: a preview keeps the pages of its last run only.
    QtPrinterCanvas canvas(printer, PrinterTarget(printer, DocumentRun::OneRun));
    SetPrinter(&canvas);
    bool drawn = true;
    for (Report& report : MonthReportsToPrint(book)) {
        PrintReportText(report.Text, report.Grid);
        if (!canvas.FailureText().empty()) {
            drawn = false;
            break;
        }
    }
    drawn = canvas.Finish() && drawn;
    SetPrinter(nullptr);
    return drawn;
}

namespace {

// Qt's preview gives its page number, zoom and page view no names a screen
// reader could say: they get ours.
void NameThePreviewsControls(QPrintPreviewDialog& dialog)
{
    for (QPrintPreviewWidget* view : dialog.findChildren<QPrintPreviewWidget*>())
        view->setAccessibleName(QString::fromUtf8("印刷するページ"));
    for (QGraphicsView* pages : dialog.findChildren<QGraphicsView*>()) {
        pages->setAccessibleName(QString::fromUtf8("印刷するページ"));
        pages->viewport()->setAccessibleName(QString::fromUtf8("印刷するページ"));
    }
    for (QComboBox* zoom : dialog.findChildren<QComboBox*>()) {
        zoom->setAccessibleName(QString::fromUtf8("拡大率"));
        if (QLineEdit* typed = zoom->lineEdit())
            typed->setAccessibleName(QString::fromUtf8("拡大率"));
    }
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
        if (field->accessibleName().isEmpty())
            field->setAccessibleName(QString::fromUtf8("ページ番号"));
}

// Every preview window makes its toolbar icons afresh, and the pictures
// drawn of each new icon stay in the application's pixmap cache under that
// icon's key long after the window is gone (about 40 kB a showing). The
// first window's icons are kept by the application and given to every later
// window, so that the cache holds one set whatever the number of showings.
void ShareTheToolbarIcons(QPrintPreviewDialog& dialog)
{
    const char* const kKept = "pocketbookPreviewIcons";
    QVariantMap kept = qApp->property(kKept).toMap();
    const qsizetype before = kept.size();
    int index = 0;
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->icon().isNull())
            continue;
        // By place and text, so that two actions of one text keep their own icons.
        const QString key = QString::number(index++) + QLatin1Char(' ') + action->text();
        const auto found = kept.constFind(key);
        if (found == kept.constEnd())
            kept.insert(key, action->icon());
        else
            action->setIcon(found->value<QIcon>());
    }
    if (kept.size() != before)
        qApp->setProperty(kKept, kept);
}

} // namespace

void PreviewMonthReports(const Book& book, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    const QString name = MonthReportsName(book);
    printer.setDocName(name);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName("printPreview");
    dialog.setWindowTitle(QString::fromUtf8("印刷プレビュー — ") + name);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&book](QPrinter* target) { DrawMonthReportsOn(book, *target); });
    // Tall enough for a page to be read: most of the screen's height, with
    // the width of an upright page.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int height = area.height() * 9 / 10;
        dialog.resize(std::min(area.width(), height * 4 / 5), height);
    }
    NameThePreviewsControls(dialog);
    ShareTheToolbarIcons(dialog);
    dialog.exec();
}
