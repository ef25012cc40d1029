// The chart's figures: bars, the running balance and the goal's progress,
// against the page's own totals.
#include <gtest/gtest.h>

#include "core/charts/chart_figures.h"
#include "core/book/page_totals.h"
#include "support/book_fixture.h"

namespace {

// January to July have 31 + 28 + 31 + 30 + 31 + 30 + 31 = 212 days, and the index starts at 0.
constexpr int kAug1 = 212;                                                // day index of 1 August 2001 (a common year)
// Names in the definitions are Shift-JIS bytes, hence the escapes; the goal texts at the end of
// the file are compared as ordinary literals.
const std::string kOkozukai = "\x82\xA8\x82\xB1\x82\xC3\x82\xA9\x82\xA2"; // おこづかい
const std::string kOkashi = "\x82\xA8\x82\xA9\x82\xB5";                   // おかし
const std::string kHon = "\x96\x7B";                                      // 本
const std::string kBungu = "\x95\xB6\x8B\xEF";                            // 文具

// Works in memory only: the date is set without opening a year, and amounts go straight into the
// ledger.
class ChartFiguresTest : public BookTest {
protected:
    void SetUp() override
    {
        SetWorkingDate(book.date, 20010827);
        Definitions& def = book.definitions;
        // Rows 0 to 3 are in use: row 0 is the income, rows 1 to 3 are spending.
        def.RowCount[0] = 4;
        def.ItemNames[0][0] = kOkozukai;
        def.ItemNames[0][1] = kOkashi;
        def.ItemNames[0][2] = kHon;
        def.ItemNames[0][3] = kBungu;
    }
    // Adds to the cell rather than replacing it, so repeated calls for one day and row pile up.
    void Put(int page, int day, int row, int32_t amount) { book.year.Ledger[page][day].Amounts[row] += amount; }
    // The page's own totals for the same date serve as the yardstick, so chart and page cannot
    // drift apart unnoticed.
    PageTotals Totals(int page) const
    {
        const WorkingDate& d = book.date;
        return ComputePageTotals(book.year, page, d.WorkDay, d.WorkMonth, d.WorkLeap);
    }
};

TEST_F(ChartFiguresTest, BarsLargestFirstAndAddingUpToTheMonthTotal)
{
    Put(0, kAug1 + 2, 1, 120);
    Put(0, kAug1 + 9, 1, 80);  // おかし 200 in all
    Put(0, kAug1 + 3, 2, 450); // 本 450
    // Index 207 is 27 July. The amount counts for the year's balance but not for the bars of
    // August.
    Put(0, kAug1 - 5, 3, 999); // 文具 in July: not this month
    // The row count is 4, yet row 7 needs a bar: without its 60 the bars would fall short of the
    // month total.
    Put(0, kAug1 + 20, 7, 60); // row 7 not in use but holding an amount
    Put(0, kAug1, 0, 1000);

    const ChartFigures f = ComputeChartFigures(book);
    EXPECT_EQ(f.Year, 2001);
    EXPECT_EQ(f.Month, 8);
    // Rows 1 to 3 and the stray row 7. The income in row 0 gets no bar, while 文具 keeps one
    // although it has nothing in August.
    ASSERT_EQ(f.Spending.size(), 4u);
    EXPECT_EQ(f.Spending[0].Name, kHon);
    EXPECT_EQ(f.Spending[0].Amount, 450);
    EXPECT_EQ(f.Spending[1].Name, kOkashi);
    EXPECT_EQ(f.Spending[1].Amount, 200);
    EXPECT_EQ(f.Spending[2].Row, 7);
    // A row without a name is labelled by its number.
    EXPECT_EQ(f.Spending[2].Name, "7\x8D\x73\x96\xDA"); // 7行目
    EXPECT_EQ(f.Spending[3].Name, kBungu);
    EXPECT_EQ(f.Spending[3].Amount, 0);

    // 450 + 200 + 60 + 0 = 710.
    int64_t sum = 0;
    for (const ChartBar& bar : f.Spending)
        sum += bar.Amount;
    const PageTotals t = Totals(AllowancePage);
    EXPECT_EQ(sum, t.MonthSpending);
    EXPECT_EQ(f.MonthSpending, t.MonthSpending);
    EXPECT_EQ(f.YearBalance, t.YearBalance);
    EXPECT_TRUE(f.Rewards.empty()) << "the chores page is off";
}

TEST_F(ChartFiguresTest, RunningBalanceEndsAtTheYearBalance)
{
    Put(0, 0, 0, 500);           // 1 January
    Put(0, 40, 1, 700);          // 10 February: below zero
    Put(0, kAug1 + 26, 0, 1000); // 27 August
    // Index 365 lies past 31 December in a common year. It gets no point of its own among the 365
    // days, but its 7 is in December's 807 below.
    Put(0, 365, 0, 7);           // the table's spare day of a common year
    const PageTotals t = Totals(AllowancePage);

    const ChartFigures days = ComputeChartFigures(book, BalanceStep::ByDay);
    ASSERT_EQ(days.Balance.size(), 365u);
    EXPECT_EQ(days.Balance[0], 500);
    EXPECT_EQ(days.Balance[39], 500);
    // 500 - 700 = -200: the balance may go below zero and is not cut off there.
    EXPECT_EQ(days.Balance[40], -200);
    EXPECT_EQ(days.Balance[kAug1 + 26], 800);
    EXPECT_EQ(days.Balance.back(), t.YearBalance);

    const ChartFigures months = ComputeChartFigures(book, BalanceStep::ByMonth);
    // Each point is the balance at the end of its month, so August already includes the 1,000 of
    // the 27th: -200 + 1000 = 800.
    const std::vector<int64_t> expected = {500, -200, -200, -200, -200, -200, -200, 800, 800, 800, 800, 807};
    EXPECT_EQ(months.Balance, expected);
}

TEST_F(ChartFiguresTest, EmptyLeapYearHasAPointPerDay)
{
    SetWorkingDate(book.date, 20000229);
    // With no step given, the balance is by day: 366 points for 2000, all zero rather than left
    // out.
    const ChartFigures f = ComputeChartFigures(book);
    EXPECT_EQ(f.Balance, std::vector<int64_t>(366, 0));
    EXPECT_EQ(LargestAmount(f.Spending), 0);
}

TEST_F(ChartFiguresTest, RewardsPerChoreAddUpToTheChoresBalance)
{
    Definitions& def = book.definitions;
    // Without this switch the rewards stay empty, as the first test shows.
    def.HelperPageEnabled = true;
    def.RowCount[1] = 3;
    def.ItemNames[1][0] = "SP";
    def.ItemNames[1][1] = "A";
    def.ItemNames[1][2] = "B";
    // On the chores page row 0 is a bar like the others. B's two entries make 100 and put it
    // before A's 20, although A has the earlier row; together the bars give 420.
    Put(1, kAug1, 0, 300);
    Put(1, kAug1 + 1, 2, 50);
    Put(1, kAug1 + 2, 2, 50);
    Put(1, kAug1 + 3, 1, 20);
    const ChartFigures f = ComputeChartFigures(book);
    ASSERT_EQ(f.Rewards.size(), 3u);
    EXPECT_EQ(f.Rewards[0].Name, "SP");
    EXPECT_EQ(f.Rewards[1].Name, "B");
    EXPECT_EQ(f.Rewards[1].Amount, 100);
    EXPECT_EQ(f.Rewards[2].Name, "A");
    EXPECT_EQ(f.Rewards[0].Amount + f.Rewards[1].Amount + f.Rewards[2].Amount, Totals(ChoresPage).MonthBalance);
}

TEST(BarLength, ProportionalToTheLargestRounded)
{
    // The length is axis * amount / largest, rounded: 180 * 150 / 450 = 60, and 180 * 1 / 360 =
    // 0.5 becomes 1. A largest of 0 must give 0 instead of a division by zero. In the last case
    // amount times axis no longer fits in 64 bits, yet half the axis is expected.
    const struct {
        const char* name;
        int64_t amount, largest;
        int axis, expected;
    } cases[] = {
        {"largest fills the axis", 450, 450, 180, 180},
        {"a third", 150, 450, 180, 60},
        {"rounds to nearest", 200, 450, 180, 80},
        {"half a pixel rounds up", 1, 360, 180, 1},
        {"zero", 0, 450, 180, 0},
        {"negative draws nothing", -50, 450, 180, 0},
        {"nothing spent at all", 0, 0, 180, 0},
        {"extreme amounts", INT64_MAX / 2, INT64_MAX, 180, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BarLength(c.amount, c.largest, c.axis), c.expected);
    }
}

TEST(GoalProgressText, LeftReachedAndMonths)
{
    Definitions def;
    def.GoalName = kHon;
    def.GoalAmount = 3000;
    def.BaseAllowance = 500;
    // 3000 - 1200 = 1800 is left, and 1200 of 3000 is 400 per thousand. Months are rounded up,
    // since a part of an allowance does not come alone.
    const GoalProgress p = ComputeGoalProgress(def, 1200);
    EXPECT_TRUE(p.Set);
    EXPECT_EQ(p.Left, 1800);
    EXPECT_EQ(p.Permille, 400);
    EXPECT_EQ(GoalLeftText(p), "あと¥1,800");
    EXPECT_EQ(p.MonthsLeft, std::optional<int64_t>(4)) << "1,800 yen is 3.6 months of 500";
    EXPECT_EQ(MonthsLeftText(p), "おこづかい あと4か月分");

    // A balance equal to the goal already reaches it, and then no months are named.
    const GoalProgress reached = ComputeGoalProgress(def, 3000);
    EXPECT_TRUE(reached.Reached);
    EXPECT_EQ(reached.Permille, 1000);
    EXPECT_EQ(GoalLeftText(reached), "目標達成！おめでとう！");
    EXPECT_EQ(MonthsLeftText(reached), "");

    // A debt adds to what is left, 3000 + 200, but the progress stops at 0 instead of going
    // negative.
    const GoalProgress owing = ComputeGoalProgress(def, -200);
    EXPECT_EQ(owing.Left, 3200);
    EXPECT_EQ(owing.Permille, 0);
    EXPECT_EQ(GoalLeftText(owing), "あと¥3,200");

    // Without an allowance there is nothing to divide by, so the number of months is absent rather
    // than 0.
    def.BaseAllowance = 0;
    EXPECT_FALSE(ComputeGoalProgress(def, 1200).MonthsLeft);
    // A goal amount of 0 means no goal is set, even though the name is still there.
    def.GoalAmount = 0;
    EXPECT_FALSE(ComputeGoalProgress(def, 1200).Set);
    EXPECT_EQ(GoalLeftText(ComputeGoalProgress(def, 1200)), "");
}

} // namespace
