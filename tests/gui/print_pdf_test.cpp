// Printing through Qt's printer into a PDF file, read back with pdftotext.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QTranslator>
#include <cstring>
#include <string>
#include <vector>

#include "core/book/book.h"
#include "platform/qt/qt_printer_target.h"
#include "platform/sjis.h"
#include "ui/printing/print_command.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace {

// What printing into the PDF file `path` says.
std::string SentTo(const std::string& path)
{
    return "PDFファイル " + path + " に印刷しました";
}
// January to July 2001 have 31 + 28 + 31 + 30 + 31 + 30 + 31 = 212 days, and the index counts from
// 0.
constexpr int kAug1 = 212; // day index of 1 August 2001

// Waits without a time limit and returns standard output only. A program that cannot be started
// gives an empty string, which PageCount turns into -1 and PdfText into a text that contains none
// of the expected words.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const std::string& pdf)
{
    const QString info = Run("pdfinfo", {QString::fromStdString(pdf)});
    for (const QString& line : info.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Page 0 stands for the whole document; a page from 1 up is passed as both first and last page.
// The closing "-" sends the text to standard output, where Run picks it up.
QString PdfText(const std::string& pdf, int page = 0)
{
    QStringList arguments{"-layout"};
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    arguments << QString::fromStdString(pdf) << "-";
    return Run("pdftotext", arguments);
}

class PrintPdf : public ::testing::Test {
protected:
    // The folder is declared before the book because the book is built from its path; members are
    // destroyed in reverse order, so the folder also outlives the book.
    TempFolder folder;
    Book book{folder.Path()};
    RecordingDialogs dialogs;

    // The figures the tests look for come from here: 120 + 450 + 80 = 650 spent, and 1000 - 650 =
    // 350 left. On page 1 the single 100 is added to the base allowance of 1000, which gives the
    // 1100 of the summary.
    void SetUp() override
    {
        SetWorkingDate(book.date, 20010827);
        // The August 2001 statement: 4 entries, 2 items listed.
        Definitions& def = book.definitions;
        def.ItemNames[0][0] = Utf8ToSjis("おこづかい");
        def.ItemNames[0][1] = Utf8ToSjis("おかし");
        def.ItemNames[0][2] = Utf8ToSjis("本");
        Put(0, kAug1, 0, 1000, 20010801, 905);
        Put(0, kAug1 + 2, 1, 120, 20010803, 1630);
        Put(0, kAug1 + 2, 2, 450, 20010804, 800);
        Put(0, kAug1 + 9, 1, 80, 20010810, 1215);
        def.RowCount[1] = 2;
        def.ItemNames[1][0] = Utf8ToSjis("おつかい");
        def.ItemNames[1][1] = Utf8ToSjis("そうじ");
        def.BaseAllowance = 1000;
        Put(1, kAug1, 0, 100, 20010801, 900);
    }

    // The day index places the entry in the ledger, while stamp and time are stored beside the
    // amount and may name another day: the 450 lies under 3 August but is stamped 4 August, 8:00.
    void Put(int page, int day, int row, int32_t amount, DateNumber stamp, TimeNumber time)
    {
        DayRecord& record = book.year.Ledger[page][day];
        record.Amounts[row] = amount;
        record.EntryDates[row] = stamp;
        record.EntryTimes[row] = time;
    }

    // Takes a printer that is already set up, so no print dialog opens. The printer is gone when
    // this returns, and the callers read the file only after that.
    void PrintTo(const std::string& path)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        PrintMonthReportsOn(book, printer);
    }
};

TEST_F(PrintPdf, ReportFontKeepsTheGridPitch)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The pixel figures below hold only at this resolution: 9 points are 9 * 1200 / 72 = 150
    // pixels, a half-width character takes 75 and a full-width one 150.
    ASSERT_EQ(printer.resolution(), 1200);
    QtPrinterCanvas canvas(printer, PrinterTarget(printer));
    canvas.SetFont("ＭＳ ゴシック", 9, kBlack);

    EXPECT_EQ(canvas.FontHeight(), 150) << "9 points at 1200 dpi";
    QFontMetricsF metrics(canvas.Font(), &printer);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance("A"), 75.0);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance("\\1,000"), 6 * 75.0);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QString::fromUtf8("計算書")), 3 * 150.0);
    EXPECT_EQ(QFontInfo(canvas.Font()).family(), "IPAGothic");

    // 0x5C is drawn as the (half-width) yen sign, which is mirror-symmetric;
    // a backslash would turn into a slash in the mirror.
    auto inkOf = [&](const QString& text) {
        // At 120 pixels a half-width character is 60 wide, exactly the width of the picture, so
        // mirroring the picture turns the character about the middle of its own cell.
        QFont font = canvas.Font();
        font.setPixelSize(120);
        QImage image(60, 140, QImage::Format_Grayscale8);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(0, 110, text);
        return image;
    };
    // Counts the pixels inked in just one of the picture and its mirror, per inked pixel. A
    // symmetric shape gives 0; a shape of 100 pixels that misses its mirror altogether gives 200 /
    // 100 = 2, because each pixel differs at its own place and at the mirrored one. A picture
    // without ink gives 1.0, so a missing yen sign fails the 0.2 limit instead of passing as
    // symmetric.
    auto asymmetry = [](const QImage& image) {
        const QImage mirror = image.mirrored(true, false);
        int differing = 0, ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                bool a = qGray(image.pixel(x, y)) < 128, b = qGray(mirror.pixel(x, y)) < 128;
                ink += a;
                differing += a != b;
            }
        return ink ? double(differing) / ink : 1.0;
    };
    EXPECT_LT(asymmetry(inkOf("\\")), 0.2);
    EXPECT_GT(asymmetry(inkOf("/")), 0.8) << "the check tells a slanted stroke";
}

TEST_F(PrintPdf, StatementReachesThePdf)
{
    const std::string pdf = folder / "statement.pdf";
    PrintTo(pdf);

    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{SentTo(pdf)}));
    EXPECT_EQ(PageCount(pdf), 1);
    const QString text = PdfText(pdf);
    // The time 905 is expected as "9: 5", with a blank and not a zero before the minute.
    for (const char* expected :
         {"2001年 8月の計算書", "おこづかい", "1000", "9: 5記入", "今月の支出合計", "650", "現在の残高", "350"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(PrintPdf, ThreeReportsGoIntoTheOneChosenFile)
{
    // With this set, the check sheet for the following month and the summary join the statement.
    // All three go through one printer, hence one file and one message.
    book.definitions.HelperPageEnabled = true;
    const std::string pdf = folder / "reports.pdf";
    PrintTo(pdf);

    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{SentTo(pdf)}));
    ASSERT_EQ(PageCount(pdf), 3);
    EXPECT_TRUE(PdfText(pdf, 1).contains(QString::fromUtf8("2001年 8月の計算書")));
    EXPECT_TRUE(PdfText(pdf, 2).contains(QString::fromUtf8("2001年9月分のチェックシート")));
    const QString summary = PdfText(pdf, 3);
    EXPECT_TRUE(summary.contains(QString::fromUtf8("2001年8月分の集計表")));
    EXPECT_TRUE(summary.contains(QString::fromUtf8("来月の小遣いは基本の1000円＋がんばった分100円で1100円です")));
}

TEST_F(PrintPdf, LongStatementEndsWithoutABlankPage)
{
    // The probe is set up like the printer in PrintTo, so that its height is the one the reports
    // are laid out on.
    QPrinter probe(QPrinter::HighResolution);
    probe.setOutputFormat(QPrinter::PdfFormat);
    // Lines a page at h = 150 (pitch 187, first line at 46).
    const int pageHeight = probe.height();
    // Finds the largest n for which n lines and one more pitch still fit. With a height of 1000,
    // 46 + 5 * 187 = 981 fits and 46 + 6 * 187 = 1168 does not, so n is 4.
    int perPage = 1;
    while (46 + (perPage + 2) * 187 <= pageHeight)
        ++perPage;

    struct Case {
        const char* name;
        int lines;
        int pages;
    };
    const Case cases[] = {
        {"last line fills the page", perPage, 1},
        {"one line over", perPage + 1, 2},
        {"two full pages", 2 * perPage, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entries of SetUp and of the previous case must go, or the line count would be off.
        // The loop then fills row 0 for all 31 days before it starts on row 1: 50 lines need 41
        // entries, 31 of them on row 0 with 10 and 10 on row 1 with -10.
        std::memset(book.year.Ledger, 0, sizeof book.year.Ledger);
        // 1 title line, n entry lines and 8 closing lines: spending rows
        // get negative amounts, so that no item is listed.
        for (int i = 0; i < c.lines - 9; ++i)
            Put(0, kAug1 + i % 31, i / 31, i < 31 ? 10 : -10, 20010801, 900);
        const std::string pdf = folder / (std::string(c.name) + ".pdf");
        // Messages pile up over the cases; without this the second case would find two.
        dialogs.Clear();
        PrintTo(pdf);
        EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{SentTo(pdf)}));
        ASSERT_EQ(PageCount(pdf), c.pages);
        EXPECT_TRUE(PdfText(pdf, c.pages).contains(QString::fromUtf8("現在の残高"))) << "the last page is not blank";
    }
}

TEST_F(PrintPdf, UnwritableOutputIsToldNotCrashed)
{
    // Three reports are due, yet the failure must be told once and not once per report.
    book.definitions.HelperPageEnabled = true;
    const std::string pdf = folder / "no-such-folder/reports.pdf";
    PrintTo(pdf);

    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0], "ファイル " + pdf + " に印刷できませんでした");
}

TEST_F(PrintPdf, CancelledDialogChangesNothing)
{
    // The dialog's title comes from Qt's own texts, so the Japanese translation has to be
    // installed before the dialog is made.
    QTranslator translator;
    ASSERT_TRUE(translator.load("qtbase_ja", "/usr/share/qt6/translations"));
    QApplication::installTranslator(&translator);
    QString title;
    // PrintMonthReports blocks while its dialog is open, so the answer is queued beforehand and
    // runs in the dialog's event loop. The title is copied before the dialog is rejected.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        static_cast<QDialog*>(dialog)->reject();
    });
    PrintMonthReports(book, nullptr);
    QApplication::removeTranslator(&translator);

    EXPECT_EQ(title, QString::fromUtf8("印刷"));
    EXPECT_FALSE(folder.Exists("temp.dat"));
    EXPECT_TRUE(dialogs.Messages().empty());
}

} // namespace
