/*
 * Checks the totals of a ledger page and the text of its captions. The totals tests enter amounts
 * straight into a zeroed year, then pass page, day index, month and leap flag to
 * ComputePageTotals. Two of them also run results through FormatAmount, so sums and their printed
 * form are checked together. The caption tests need no year and compare raw Shift-JIS bytes.
 */
#include <gtest/gtest.h>

#include "core/book/amount_text.h"
#include "core/page/page_captions.h"
#include "core/book/page_totals.h"

namespace {

// A year of its own, all zero: only what a test enters counts.
class PageTotalsTest : public ::testing::Test {
protected:
    WorkingYear year;
};

// 27 August 2001: day index 238, month 8 of a common year.
constexpr int kAug27 = 238;

TEST_F(PageTotalsTest, IncomeMinusSpendingOnTheAllowancePageAllRowsOnTheChoresPage)
{
    // Both pages get the same amounts, so only the page argument can make the results differ: 1000
    // - (200 + 50) = 750 on page 0, 1000 + 200 + 50 = 1250 on page 1.
    for (int page : {0, 1}) {
        year.Ledger[page][kAug27].Amounts[0] = 1000;
        year.Ledger[page][kAug27].Amounts[3] = 200;
        year.Ledger[page][kAug27].Amounts[5] = 50;
    }
    PageTotals allowance = ComputePageTotals(year, 0, kAug27, 8, 0);
    EXPECT_EQ(allowance.Day[0], 1000);
    EXPECT_EQ(allowance.DaySpending, 250);
    EXPECT_EQ(allowance.DayBalance, 750);
    EXPECT_EQ(allowance.MonthBalance, 750);
    EXPECT_EQ(allowance.YearBalance, 750);

    PageTotals chores = ComputePageTotals(year, 1, kAug27, 8, 0);
    EXPECT_EQ(chores.DayBalance, 1250);
    EXPECT_EQ(chores.YearBalance, 1250);
}

TEST_F(PageTotalsTest, SpendingAboveIncomeGivesANegativeBalance)
{
    year.Ledger[0][kAug27].Amounts[0] = 100;
    year.Ledger[0][kAug27].Amounts[9] = 350; // a row whose name may be hidden still counts
    PageTotals t = ComputePageTotals(year, 0, kAug27, 8, 0);
    EXPECT_EQ(t.DayBalance, -250);
    EXPECT_EQ(FormatAmount(t.DayBalance), "\\-250");
}

TEST_F(PageTotalsTest, ColumnsCoverTheDayTheMonthAndAll366DayIndexes)
{
    struct Case {
        const char* name;
        int leap;
        int day;
        int month;
        int64_t dayTotal;
        int64_t monthTotal;
    };
    // Amount 1 on 28 Feb (index 58), on index 59 (29 Feb or 1 Mar) and 10 on index 365.
    const Case cases[] = {
        {"February of a leap year has 29 days", 1, 58, 2, 1, 2},
        {"February of a common year has 28", 0, 58, 2, 1, 1},
        {"1 March of a common year is index 59", 0, 59, 3, 1, 1},
    };
    // A leap February spans indexes 31 to 59 and takes both ones; a common one stops at 58,
    // leaving index 59 to March. The year column is 1 + 1 + 10 = 12 in each case.
    year.Ledger[0][58].Amounts[2] = 1;
    year.Ledger[0][59].Amounts[2] = 1;
    year.Ledger[0][365].Amounts[2] = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageTotals t = ComputePageTotals(year, 0, c.day, c.month, c.leap);
        EXPECT_EQ(t.Day[2], c.dayTotal);
        EXPECT_EQ(t.Month[2], c.monthTotal);
        EXPECT_EQ(t.Year[2], 12) << "index 365 counts in a common year too";
    }
}

TEST_F(PageTotalsTest, YearTotalsBeyondThe32BitRangeStayRight)
{
    // A 32-bit sum would overflow on the 22nd day (2,199,999,978). Negative spending is
    // subtracted, so the balance doubles instead of cancelling out.
    for (auto& day : year.Ledger[0]) {
        day.Amounts[0] = 99999999;
        day.Amounts[1] = -99999999;
    }
    PageTotals t = ComputePageTotals(year, 0, 0, 1, 0);
    // 366 * 99,999,999 = 36,599,999,634
    EXPECT_EQ(FormatAmount(t.Year[0]), "\\36,599,999,634");
    EXPECT_EQ(FormatAmount(t.YearSpending), "\\-36,599,999,634");
    EXPECT_EQ(FormatAmount(t.YearBalance), "\\73,199,999,268");
}

TEST(PageCaptions, YearAndDayInShiftJis)
{
    EXPECT_EQ(YearCaption(2001), "2001\x94\x4E"); // 2001年
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, \x8E
    // would swallow the 27.
    EXPECT_EQ(DayCaption(20010827),
              "8\x8C\x8E"
              "27\x93\xFA(\x8C\x8E)"); // 8月27日(月)
    EXPECT_EQ(DayCaption(20010105),
              "1\x8C\x8E"
              "5\x93\xFA(\x8B\xE0)"); // 1月5日(金)
}

} // namespace
