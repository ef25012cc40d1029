// The print preview shows exactly the pages the print button prints: the
// same number, and page by page the same picture as a print to PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/book/book.h"
#include "core/reports/report_text.h"
#include "platform/sjis.h"
#include "ui/printing/print_command.h"
#include "ui/printing/print_preview.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace {

constexpr int kAug1 = 212; // day index of 1 August 2001

// The pages of `pdf` as pictures, rendered by pdftoppm at `dpi`, or at
// `size` when one is given.
std::vector<QImage> PdfPages(const std::string& pdf, int dpi, const QString& folder, QSize size = QSize())
{
    QStringList arguments{"-r", QString::number(dpi)};
    if (size.isValid())
        arguments = QStringList{"-scale-to-x", QString::number(size.width()), "-scale-to-y",
                                QString::number(size.height())};
    QProcess render;
    render.start("pdftoppm", arguments + QStringList{"-png", QString::fromStdString(pdf), folder + "/page"});
    render.waitForFinished(-1);
    std::vector<QImage> pages;
    QStringList files = QDir(folder).entryList({"page-*.png"}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages.push_back(QImage(folder + "/" + file).convertToFormat(QImage::Format_Grayscale8));
    return pages;
}

// The share of inked pixels in each cell of a `columns` x `rows` grid over
// `page`. Any pixel short of white counts: the preview draws the thin ruled
// lines fainter than pdftoppm does, but in the same places.
std::vector<double> Ink(const QImage& page, int columns, int rows)
{
    const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
    std::vector<double> ink(columns * rows, 0.0);
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            ink[(y * rows / gray.height()) * columns + x * columns / gray.width()] += line[x] < 235 ? 1.0 : 0.0;
    }
    const double cell = double(gray.width()) * gray.height() / (columns * rows);
    for (double& v : ink)
        v /= cell;
    return ink;
}

// The white page inside a grab of the preview (its background is grey).
QImage PageOf(const QImage& grab)
{
    int left = grab.width(), top = grab.height(), right = -1, bottom = -1;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x)
            if (grab.pixel(x, y) == qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QImage() : grab.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
}

class PrintPreviewTest : public ::testing::Test {
protected:
    TempFolder folder;
    Book book{folder.Path()};
    RecordingDialogs dialogs;

    void SetUp() override
    {
        SetWorkingDate(book.date, 20010827);
        Definitions& def = book.definitions;
        def.RowCount[0] = 3;
        def.ItemNames[0][0] = Utf8ToSjis("おこづかい");
        def.ItemNames[0][1] = Utf8ToSjis("おかし");
        def.ItemNames[0][2] = Utf8ToSjis("本");
        def.HelperPageEnabled = true;
        def.RowCount[1] = 2;
        def.ItemNames[1][0] = Utf8ToSjis("おつかい");
        def.ItemNames[1][1] = Utf8ToSjis("そうじ");
        def.BaseAllowance = 1000;
        Put(0, kAug1, 0, 1000, 20010801, 905);
        // Enough entries for the statement to take two pages.
        for (int day = 0; day < 31; ++day)
            for (int row = 1; row < 3; ++row)
                Put(0, kAug1 + day, row, 10 * (day + row), 20010801 + day, 1200);
        Put(1, kAug1, 0, 100, 20010801, 900);
    }

    void Put(int page, int day, int row, int32_t amount, DateNumber stamp, TimeNumber time)
    {
        DayRecord& record = book.year.Ledger[page][day];
        record.Amounts[row] = amount;
        record.EntryDates[row] = stamp;
        record.EntryTimes[row] = time;
    }
};

TEST_F(PrintPreviewTest, ShowsThePagesThePrintButtonPrints)
{
    const std::string pdf = folder / "printed.pdf";
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        PrintMonthReportsOn(book, printer);
    }
    QString title;
    int previewPages = -1;
    std::vector<QImage> previewed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        if (preview) {
            dialog->resize(700, 900);
            preview->setViewMode(QPrintPreviewWidget::SinglePageView);
            preview->setZoomMode(QPrintPreviewWidget::FitInView);
            previewPages = preview->pageCount();
            for (int page = 1; page <= previewPages; ++page) {
                preview->setCurrentPage(page);
                QApplication::processEvents();
                previewed.push_back(PageOf(preview->grab().toImage()));
            }
        }
        dialog->reject();
    });
    PreviewMonthReports(book, nullptr);
    ASSERT_FALSE(previewed.empty());

    // The printed pages at the preview's size.
    const QString rendered = QString::fromStdString(folder / "rendered");
    QDir().mkpath(rendered);
    const std::vector<QImage> printed = PdfPages(pdf, 0, rendered, previewed[0].size());
    ASSERT_GE(printed.size(), 4u) << "a statement of two pages, the check sheet and the summary";

    EXPECT_TRUE(title.contains(QString::fromUtf8("プレビュー"))) << title.toStdString();
    ASSERT_EQ(previewPages, static_cast<int>(printed.size()));
    ASSERT_EQ(previewed.size(), printed.size());
    for (size_t page = 0; page < printed.size(); ++page) {
        SCOPED_TRACE(page + 1);
        ASSERT_FALSE(previewed[page].isNull());
        // The same page: as tall for its width, and the same ink in every
        // cell of a fine grid, up to what antialiasing and scaling blur.
        const double printedShape = double(printed[page].height()) / printed[page].width();
        const double previewShape = double(previewed[page].height()) / previewed[page].width();
        EXPECT_NEAR(previewShape, printedShape, 0.02);
        const std::vector<double> want = Ink(printed[page], 12, 16);
        const std::vector<double> got = Ink(previewed[page].scaled(printed[page].size()), 12, 16);
        double worst = 0;
        for (size_t cell = 0; cell < want.size(); ++cell)
            worst = std::max(worst, std::abs(want[cell] - got[cell]));
        EXPECT_LT(worst, 0.06);
    }
    EXPECT_EQ(dialogs.Messages().size(), 1u) << "the print's own message; the preview tells nothing";
}

TEST_F(PrintPreviewTest, DrawsWhatThePrinterGetsWithoutTheChoresPage)
{
    book.definitions.HelperPageEnabled = false;
    const std::string printedPdf = folder / "printed.pdf";
    const std::string drawnPdf = folder / "drawn.pdf";
    for (const auto& [path, preview] : {std::pair{printedPdf, false}, std::pair{drawnPdf, true}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        if (preview)
            EXPECT_TRUE(DrawMonthReportsOn(book, printer));
        else
            PrintMonthReportsOn(book, printer);
    }
    const QString a = QString::fromStdString(folder / "a");
    const QString b = QString::fromStdString(folder / "b");
    QDir().mkpath(a);
    QDir().mkpath(b);
    const std::vector<QImage> printed = PdfPages(printedPdf, 50, a);
    const std::vector<QImage> drawn = PdfPages(drawnPdf, 50, b);
    ASSERT_EQ(printed.size(), 2u) << "the statement alone";
    ASSERT_EQ(drawn.size(), printed.size());
    for (size_t page = 0; page < printed.size(); ++page)
        EXPECT_EQ(drawn[page], printed[page]) << "page " << page + 1;
}

// The preview draws from memory: it writes no scratch file, so it works
// where no temporary folder can be made, and the book's SpoolFile stays as
// the last print left it.
TEST_F(PrintPreviewTest, DrawsWithoutATemporaryFolderOrTheSpoolFile)
{
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // A file where the temporary folder would be: nothing can be made in it.
    const std::string notAFolder = folder / "not-a-folder";
    QFile(QString::fromStdString(notAFolder)).open(QIODevice::WriteOnly);
    qputenv("TMPDIR", QByteArray::fromStdString(notAFolder));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder / "drawn.pdf"));
    const bool drawn = DrawMonthReportsOn(book, printer);
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
    EXPECT_TRUE(drawn);
    EXPECT_GT(QFileInfo(QString::fromStdString(folder / "drawn.pdf")).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(SpoolFilePath(book))));
}

// Each preview window makes Qt's toolbar icons anew, and the pictures drawn
// of every new icon stay in the application's pixmap cache after the window
// is gone: a preview shown again takes the icons of the first, and the
// window itself does not outlive its showing.
TEST_F(PrintPreviewTest, ShownAgainReusesTheToolbarIconsAndLeavesNoWindowBehind)
{
    std::vector<std::map<std::string, qint64>> iconKeys;
    std::vector<QPointer<QPrintPreviewDialog>> windows;
    for (int showing = 0; showing < 2; ++showing) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            windows.emplace_back(dialog);
            std::map<std::string, qint64> keys;
            for (QAction* action : dialog->findChildren<QAction*>())
                if (!action->icon().isNull())
                    keys[action->text().toStdString()] = action->icon().cacheKey();
            iconKeys.push_back(keys);
            dialog->reject();
        });
        PreviewMonthReports(book, nullptr);
    }
    ASSERT_EQ(iconKeys.size(), 2u);
    EXPECT_FALSE(iconKeys[0].empty()) << "the toolbar has icons";
    EXPECT_EQ(iconKeys[1], iconKeys[0]);
    for (const QPointer<QPrintPreviewDialog>& window : windows)
        EXPECT_TRUE(window.isNull()) << "the preview window is destroyed once closed";
}

} // namespace
