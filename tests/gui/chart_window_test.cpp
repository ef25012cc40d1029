// The chart window on its own: the bars' lengths in the picture, the goal
// line and its words, pictures of odd years, saving and printing.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>

#include <cmath>
#include <vector>

#include "core/book/book.h"
#include "ui/chart_window/chart_painter.h"
#include "ui/chart_window/chart_window.h"
#include "support/fake_clock.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace {

// Judges the chart by its pixels: amounts go into a Book in memory, ComputeChartFigures turns them
// into figures, ChartImage or the window paints them, and the helpers count pixels of one exact
// colour. BarLengths measures the bars on the left, LongRunRows looks for level lines in the
// balance panel on the right. The remaining tests follow the picture to a PNG and a PDF, and the
// goal fields to the definition file. Day indexes start at 0 on 1 January, so 31+28+31+30+31+30+31
// = 212 is 1 August.
constexpr int kAug1 = 212; // day index of 1 August 2001

// The lengths of the horizontal bars of `color`, top to bottom: a bar is a
// run of rows in which that colour fills the same number of pixels.
std::vector<int> BarLengths(const QImage& image, QRgb color, int left, int right)
{
    std::vector<int> lengths;
    bool inBar = false;
    for (int y = 0; y < image.height(); ++y) {
        // Counts the matching pixels of the row between `left` and `right`, `right` excluded. The
        // comparison is exact, so pixels blended at an edge do not count.
        int count = 0;
        for (int x = left; x < right; ++x)
            count += image.pixel(x, y) == color ? 1 : 0;
        // A bar is recorded at its first row, and a row without the colour ends it. Row counts of
        // 0, 5, 5, 0, 3 give {5, 3}; two bars that touched would come out as one.
        if (count > 0 && !inBar)
            lengths.push_back(count);
        inBar = count > 0;
    }
    return lengths;
}

// Rows of the balance panel in which a long run of `color` lies.
int LongRunRows(const QImage& image, QRgb color)
{
    int rows = 0;
    for (int y = 40; y < 348; ++y) {
        int count = 0;
        for (int x = 370; x < kChartWidth; ++x)
            count += image.pixel(x, y) == color ? 1 : 0;
        // More than 100 matching pixels are asked for, so a level line counts while short marks
        // and steep pieces of a line do not.
        rows += count > 100 ? 1 : 0;
    }
    return rows;
}

class ChartWindowTest : public ::testing::Test {
protected:
    TempFolder folder;
    FakeClock clock{2001, 8, 27, 14, 7};
    RecordingDialogs dialogs;
    Book book{folder.Path()};

    void SetUp() override
    {
        SetWorkingDate(book.date, 20010827);
        Definitions& def = book.definitions;
        // Row 0 is the income and rows 1 to 4 are spending, which is why the spending loop below
        // starts at 1.
        def.RowCount[0] = 5;
        def.RowCount[1] = 1;
        const char* names[] = {"income", "sweets", "books", "pens", "toys"};
        for (int row = 0; row < 5; ++row)
            def.ItemNames[0][row] = names[row];
    }
    // Adds to what the cell holds, so two calls for the same day and row sum up.
    void Put(int page, int day, int row, int32_t amount) { book.year.Ledger[page][day].Amounts[row] += amount; }
};

TEST_F(ChartWindowTest, EachBarIsItsShareOfTheLargestOfTheAxis)
{
    const int32_t amounts[] = {0, 120, 450, 37, 999};
    for (int row = 1; row < 5; ++row)
        Put(0, kAug1 + row, row, amounts[row]);
    Put(0, kAug1 + 9, 1, 80); // sweets: 200 in two entries
    const ChartFigures figures = ComputeChartFigures(book);
    const QImage image = ChartImage(figures, GoalProgress());

    const std::vector<int> measured = BarLengths(image, kSpendingBarColor, 0, 370);
    // Sorted by amount, not by row: toys 999, books 450, sweets 120 + 80 = 200, pens 37. The
    // largest fills the axis, and one pixel is allowed for rounding.
    const double expected[] = {999, 450, 200, 37}; // largest first
    ASSERT_EQ(measured.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(measured[i], expected[i] / 999.0 * kBarAxisLength, 1.0);
    }
}

TEST_F(ChartWindowTest, ChoresBarsToo)
{
    book.definitions.HelperPageEnabled = true;
    book.definitions.RowCount[1] = 3;
    Put(1, kAug1, 0, 300);
    Put(1, kAug1, 1, 40);
    Put(1, kAug1, 2, 100);
    const QImage image = ChartImage(ComputeChartFigures(book), GoalProgress());
    const std::vector<int> measured = BarLengths(image, kRewardBarColor, 0, 370);
    ASSERT_EQ(measured.size(), 3u);
    // The largest reward, 300, sets the scale. Row 2 with 100 comes before row 1 with 40.
    EXPECT_NEAR(measured[0], kRewardAxisLength, 1.0);
    EXPECT_NEAR(measured[1], 100 / 300.0 * kRewardAxisLength, 1.0);
    EXPECT_NEAR(measured[2], 40 / 300.0 * kRewardAxisLength, 1.0);
}

TEST_F(ChartWindowTest, GoalLineAndWhatIsLeft)
{
    Put(0, kAug1, 0, 1500);
    Put(0, kAug1 + 3, 1, 300); // balance 1,200
    book.definitions.GoalName = "game";
    book.definitions.GoalAmount = 3000;
    book.definitions.BaseAllowance = 500;
    ChartWindow window(book);
    EXPECT_EQ(window.Goal().Saved, 1200);
    const ChartTexts texts = TextsOf(window.Figures(), window.Goal());
    EXPECT_EQ(texts.GoalLeft, "あと¥1,800");
    // 3000 - 1200 leaves 1800, and 1800 / 500 = 3.6 months is rounded up to 4.
    EXPECT_EQ(texts.MonthsLeft, "おこづかい あと4か月分");
    EXPECT_GT(LongRunRows(window.Picture(), kGoalLineColor), 0) << "the goal line crosses the balance";

    book.definitions.GoalAmount.reset();
    // The goal was changed directly in the book, so the window has to be told to take it up.
    window.Refresh();
    EXPECT_EQ(LongRunRows(window.Picture(), kGoalLineColor), 0);
}

TEST_F(ChartWindowTest, OddYearsDraw)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, int32_t>> spending; // day, amount of row 1
    } cases[] = {
        {"a year with no data", {}},
        {"a balance below zero all year", {{0, 5000}, {100, 2000}}},
        {"amounts near the 32-bit limit", {{0, 2147483647}, {1, 2147483647}, {2, 2147483647}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Book odd{folder.Path()};
        SetWorkingDate(odd.date, 20010827);
        for (const auto& [day, amount] : c.spending)
            odd.year.Ledger[0][day].Amounts[1] = amount;
        odd.definitions.GoalAmount = 100;
        ChartWindow window(odd);
        const QImage image = window.Picture();
        EXPECT_EQ(image.size(), QSize(kChartWidth, kChartHeight));
        // Either line is enough, since a balance that changes may have no level stretch long
        // enough to count.
        EXPECT_GT(LongRunRows(image, kBalanceLineColor) + LongRunRows(image, kGoalLineColor), 0);
    }
}

TEST_F(ChartWindowTest, SavesPngAndPrintsOnePage)
{
    ChartWindow window(book);
    const std::string png = folder / "chart.png";
    ASSERT_TRUE(window.SavePicture(QString::fromStdString(png)));
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(2 * kChartWidth, 2 * kChartHeight));

    const std::string pdf = folder / "chart.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(window.PrintOn(printer));
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(pdf)});
    info.waitForFinished(-1);
    // pdfinfo is a separate program; without it the output is empty and this check fails. The line
    // break in the pattern keeps 10 or more pages from matching as 1.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
}

TEST_F(ChartWindowTest, GoalFieldsWriteTheDefinitionFile)
{
    ChartWindow window(book);
    QSignalSpy saved(&window, &ChartWindow::goalSaved);
    window.findChild<QLineEdit*>("goalNameEdit")->setText("game");
    window.findChild<QLineEdit*>("goalAmountEdit")->setText("3,000");
    window.findChild<QPushButton*>("saveGoalButton")->click();
    ASSERT_EQ(saved.count(), 1) << (dialogs.Messages().empty() ? "" : dialogs.Messages().back());
    // Reads the file into fresh definitions, so the values come from the disk and not from the
    // book.
    Definitions back;
    LoadDefinitions(back, folder / "mqvdef.txt");
    EXPECT_EQ(back.GoalName, std::optional<std::string>("game"));
    EXPECT_EQ(back.GoalAmount, std::optional<int32_t>(3000));
    EXPECT_EQ(back.ItemNames[0][1], "sweets") << "the other definitions as the book holds them";

    window.findChild<QLineEdit*>("goalAmountEdit")->setText("0");
    window.findChild<QPushButton*>("saveGoalButton")->click();
    EXPECT_EQ(saved.count(), 1) << "no goal of 0 yen";
    // Exactly one message means that the zero was refused aloud and that the good save before it
    // was silent.
    EXPECT_EQ(dialogs.Messages().size(), 1u);
}

} // namespace
