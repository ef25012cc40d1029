// The savings over the years of a book: every year up to today, days after
// today left out, the year in memory counted as it is in memory, the other
// years as their files hold them now.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/book/book.h"
#include "core/charts/chart_figures.h"
#include "core/cli/book_reading.h"
#include "core/cli/day_summary.h"
#include "core/savings/savings.h"
#include "core/wallet/wallet_check.h"
#include "platform/atomic_file.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace {

// A REC file of the allowance page with `cells` (day index, row, amount), in
// the file's layout: 366 days of ten little-endian 32-bit amounts, then the
// 366 diary flags.
std::string RecBytes(std::initializer_list<std::tuple<int, int, int32_t>> cells)
{
    std::string bytes(kRecFileSize, '\0');
    for (const auto& [day, row, amount] : cells) {
        const auto v = static_cast<uint32_t>(amount);
        for (int i = 0; i < 4; ++i)
            bytes[(day * 10 + row) * 4 + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Day indexes.
constexpr int kJan1 = 0;
constexpr int kMar1Common = 59;
constexpr int kDec31Common = 364;
constexpr int kSpareCommon = 365; // the table's last index of a common year
constexpr int kDec16Leap = 350;   // 2024 is a leap year
constexpr int kDec17Leap = 351;

class SavingsTest : public ::testing::Test {
protected:
    TempFolder folder;
    FakeClock clock{2024, 12, 16, 9, 5};
    Book book{folder.Path()};

    // Three years: 2022 and 2023 on disk, 2024 (today's) opened.
    void SetUp() override
    {
        folder.Write("MQ_REC22.DAT", RecBytes({{kJan1, 0, 1000}, {kMar1Common, 1, 300}, {kSpareCommon, 0, 7}}));
        folder.Write("MQ_REC23.DAT", RecBytes({{kJan1, 0, 500}, {kDec31Common, 2, 200}}));
        // 2024: income today, spending today, and entries after today.
        folder.Write("MQ_REC24.DAT",
                     RecBytes({{kJan1, 0, 100}, {kDec16Leap, 1, 40}, {kDec17Leap, 1, 9999}, {365, 0, 5000}}));
        // A year after today is not counted at all.
        folder.Write("MQ_REC25.DAT", RecBytes({{kJan1, 0, 100000}}));
        ASSERT_TRUE(ReadBookAt(book, 20241216).empty());
    }
};

TEST_F(SavingsTest, EveryYearUpToTodayDaysAfterTodayLeftOut)
{
    // 2022: 1000 - 300 + 7 (the spare index counts with the year) = 707;
    // 2023: 500 - 200 = 300; 2024 through 16 December: 100 - 40 = 60.
    EXPECT_EQ(SavingsToday(book), 707 + 300 + 60);
    const struct {
        const char* name;
        DateNumber asOf;
        int64_t savings;
    } cases[] = {
        {"before the first entry", 20211231, 0},
        {"the first day", 20220101, 1000},
        {"the day before spending", 20220228, 1000},
        {"the spending day", 20220301, 700},
        {"the year's end takes the spare index", 20221231, 707},
        {"a year on", 20231230, 1207},
        {"the second year's end", 20231231, 1007},
        {"today", 20241216, 1067},
        {"tomorrow counts the entry after today", 20241217, 1067 - 9999},
        {"the last year", 20501231, 1067 - 9999 + 5000 + 100000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SavingsAsOf(book, c.asOf), c.savings) << c.name;
}

TEST_F(SavingsTest, TheYearInMemoryCountsUnsaved)
{
    book.year.Ledger[AllowancePage][kDec16Leap].Amounts[0] += 1000; // typed, not saved yet
    EXPECT_EQ(SavingsToday(book), 2067);
    book.year.Ledger[AllowancePage][kDec17Leap].Amounts[0] += 1000; // tomorrow
    EXPECT_EQ(SavingsToday(book), 2067);
}

TEST_F(SavingsTest, AnotherYearInViewTodaysYearFromItsFile)
{
    // The view is in 2023; 2024 now counts as its file holds it.
    ASSERT_TRUE(ReadBookAt(book, 20230601).empty());
    book.year.Ledger[AllowancePage][kJan1].Amounts[0] += 50; // 2023 in memory
    EXPECT_EQ(SavingsToday(book), 1117);
}

TEST_F(SavingsTest, AReplacedYearFileIsReadAgain)
{
    EXPECT_EQ(SavingsToday(book), 1067);
    // Replaced as the program replaces a year file (a rename).
    ASSERT_TRUE(WriteFileAtomically(folder / "MQ_REC23.DAT", RecBytes({{kJan1, 0, 600}})));
    EXPECT_EQ(SavingsToday(book), 707 + 600 + 60);
    std::remove((folder / "MQ_REC22.DAT").c_str());
    EXPECT_EQ(SavingsToday(book), 600 + 60);
}

TEST_F(SavingsTest, AShortOrOddFileCountsAsFarAsItGoes)
{
    folder.Write("MQ_REC22.DAT", RecBytes({{kJan1, 0, 1000}, {kMar1Common, 1, 300}}).substr(0, 8));
    folder.Write("MQ_REC23.DAT", std::string(kRecFileSize + 1, '\x01')); // too large: no year file
    EXPECT_EQ(SavingsToday(book), 1000 + 60);
}

TEST_F(SavingsTest, TheChartsLineStartsFromWhatWasCarriedIn)
{
    ASSERT_TRUE(ReadBookAt(book, 20230601).empty());
    const ChartFigures figures = ComputeChartFigures(book, BalanceStep::ByMonth);
    EXPECT_EQ(figures.CarriedIn, 707);
    EXPECT_EQ(figures.Balance.front(), 707 + 500);
    EXPECT_EQ(figures.Balance.back(), 707 + 300);
    EXPECT_EQ(figures.YearBalance, 300) << "the year's own total stays as it is";
    EXPECT_EQ(figures.Savings, 1067);
    // A year after today: carried in are the savings as of today.
    EXPECT_EQ(SavingsCarriedInto(book, 2025), 1067);
    EXPECT_EQ(SavingsCarriedInto(book, kFirstYear), 0);
}

TEST_F(SavingsTest, ShowAddsTheSavingsOfTheShownDayAndItsLatestWalletCheck)
{
    ASSERT_TRUE(ReadBookAt(book, 20230102).empty());
    EXPECT_EQ(SavingsSummaryText(book), "\nちょきん ¥1,207\n");
    folder.Write("wallet.csv",
                 "date,time,10000,5000,2000,1000,500,100,50,10,5,1,counted,savings,difference\r\n"
                 "2023-01-02,08:00,0,0,0,1,0,2,0,0,0,0,1200,1207,-7\r\n"
                 "2023-01-02,19:45,0,0,0,1,0,2,0,0,1,2,1207,1207,0\r\n"
                 "2023-01-03,07:00,0,0,0,1,0,2,0,0,0,0,1200,1207,-7\r\n");
    EXPECT_EQ(SavingsSummaryText(book),
              "\nちょきん ¥1,207\n財布チェック 19:45 かぞえたお金 ¥1,207 ちょきん ¥1,207 ぴったり！\n");
}

} // namespace
