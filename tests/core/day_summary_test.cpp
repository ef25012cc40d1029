// The day as text for a terminal, against lines written out by hand.
#include <gtest/gtest.h>

#include "core/book/book.h"
#include "core/cli/day_summary.h"
#include "platform/sjis.h"

namespace {

// Day indexes of 2001, a common year.
constexpr int kJul10 = 190;
// 1 August follows 31+28+31+30+31+30+31 = 212 days, and indexes start at 0.
constexpr int kAug1 = 212;
constexpr int kAug3 = 214;
constexpr int kAug20 = 231;
constexpr int kAug27 = 238;

// Row 0 is income and the rows below it are spending. For the month that is 120 + 450 + 30 = 600
// spent and 1000 - 600 = 400 left; the year adds the 500 of July to the income, giving 1500 - 600
// = 900.
const char kAllowanceLines[] = "分類項目                  本日分      今月分      年間計\n"
                               "おこづかい                    ¥0      ¥1,000      ¥1,500\n"
                               "おかし                      ¥120        ¥120        ¥120\n"
                               "本                            ¥0        ¥450        ¥450\n"
                               "(行5)                        ¥30         ¥30         ¥30\n"
                               "支出合計                    ¥150        ¥600        ¥600\n"
                               "総合計                     ¥-150        ¥400        ¥900\n";

class DaySummaryTest : public ::testing::Test {
protected:
    // No year is opened from this path: the tests fill the definitions and the ledger in memory.
    Book book{"/nonexistent/"};

    void SetUp() override
    {
        SetWorkingDate(book.date, 20010827);
        Definitions& def = book.definitions;
        // The count includes the income row, so 3 means income and two items. Names are held in
        // Shift_JIS, while the expected text is UTF-8.
        def.RowCount[AllowancePage] = 3;
        def.ItemNames[AllowancePage][0] = Utf8ToSjis("おこづかい");
        def.ItemNames[AllowancePage][1] = Utf8ToSjis("おかし");
        def.ItemNames[AllowancePage][2] = Utf8ToSjis("本");
        def.RowCount[ChoresPage] = 2;
        def.ItemNames[ChoresPage][0] = Utf8ToSjis("ボーナス");
        def.ItemNames[ChoresPage][1] = Utf8ToSjis("おつかい");
        auto& allowance = book.year.Ledger[AllowancePage];
        allowance[kJul10].Amounts[0] = 500;
        allowance[kAug1].Amounts[0] = 1000;
        allowance[kAug3].Amounts[2] = 450;
        allowance[kAug27].Amounts[1] = 120;
        allowance[kAug27].Amounts[5] = 30; // a row without a name still counts, as in the window
        auto& chores = book.year.Ledger[ChoresPage];
        // On this page the other rows are added to row 0 and not taken from it: 300 + 50 gives the
        // 350 in the month's total.
        chores[kAug27].Amounts[0] = 300;
        chores[kAug20].Amounts[1] = 50;
    }
};

TEST_F(DaySummaryTest, AllowancePageAloneWhileTheChoresPageIsOff)
{
    // SetUp has put amounts on the chores page too, so the exact comparison also shows that they
    // stay out while the page is off.
    EXPECT_EQ(DaySummaryText(book), std::string("2001年8月27日(月)\n\n[小遣い帳]\n") + kAllowanceLines);
}

TEST_F(DaySummaryTest, ChoresPageFollowsUnderItsOwnName)
{
    book.definitions.HelperPageEnabled = true;
    book.definitions.Sub2Title = Utf8ToSjis("おてつだい");
    EXPECT_EQ(DaySummaryText(book),
              std::string("2001年8月27日(月)\n\n[小遣い帳]\n") + kAllowanceLines +
                  "\n[おてつだい]\n"
                  "分類項目                  本日分      今月分      年間計\n"
                  "ボーナス                    ¥300        ¥300        ¥300\n"
                  "おつかい                      ¥0         ¥50         ¥50\n"
                  "支出合計                      ¥0         ¥50         ¥50\n"
                  "総合計                      ¥300        ¥350        ¥350\n");
}

TEST_F(DaySummaryTest, LeapDayAndAnEmptyDay)
{
    SetWorkingDate(book.date, 20000229);
    // Drops the amounts SetUp entered, which are held by index and would otherwise count for 2000
    // as well. The names in rows 1 and 2 remain, but with RowCount at 1 and no amounts those rows
    // are not printed.
    book.year = WorkingYear{};
    book.definitions.RowCount[AllowancePage] = 1;
    EXPECT_EQ(DaySummaryText(book),
              "2000年2月29日(火)\n\n[小遣い帳]\n"
              "分類項目                  本日分      今月分      年間計\n"
              "おこづかい                    ¥0          ¥0          ¥0\n"
              "支出合計                      ¥0          ¥0          ¥0\n"
              "総合計                        ¥0          ¥0          ¥0\n");
}

} // namespace
