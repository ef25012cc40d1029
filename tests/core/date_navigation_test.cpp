/*
 * Checks how the working date moves, from plain arithmetic up to a move that changes years. The
 * move functions turn a WorkingDate into a target date and a flag saying whether the year is left,
 * and the scans look through one year in memory for the nearest day with data. ApplyDateMove then
 * carries a move out on a book: the year being left is saved before the other is opened, and a
 * failed save is put to the LeaveAnswers object, whose goOn decides between moving on and staying.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

#include "core/book/book.h"
#include "core/page/navigation.h"
#include "support/book_fixture.h"
#include "support/leave_answers.h"

namespace {

WorkingDate On(DateNumber date)
{
    WorkingDate wd;
    SetWorkingDate(wd, date);
    return wd;
}

TEST(DateMoves, WhereEachMoveLands)
{
    struct Case {
        const char* name;
        DateMove (*move)(const WorkingDate&);
        DateNumber from;
        DateNumber to;
        bool leaves;
    };
    // At the ends of the range the year stands still while month and day wrap: 20501231 plus a day
    // gives 20500101, and 19510101 less a day gives 19511231. LeavesYear is still true there
    // although the year number is the same, so it cannot be worked out by comparing years.
    const Case cases[] = {
        {"next day within the month", DayAfter, 20010827, 20010828, false},
        {"next day into the leap day", DayAfter, 20000228, 20000229, false},
        {"next day into the next month", DayAfter, 20010831, 20010901, false},
        {"next day out of the year", DayAfter, 20001231, 20010101, true},
        {"next day at 2050 stays in 2050", DayAfter, 20501231, 20500101, true},
        {"previous day within the month", DayBefore, 20010827, 20010826, false},
        {"previous day, common February", DayBefore, 20010301, 20010228, false},
        {"previous day, leap February", DayBefore, 20000301, 20000229, false},
        {"previous day out of the year", DayBefore, 20010101, 20001231, true},
        {"previous day at 1951 stays in 1951", DayBefore, 19510101, 19511231, true},
        {"next month lands on the 1st", FirstOfNextMonth, 20010715, 20010801, false},
        {"next month out of December", FirstOfNextMonth, 20001231, 20010101, true},
        {"next month at 2050", FirstOfNextMonth, 20501215, 20500101, true},
        {"previous month lands on the 1st", FirstOfPreviousMonth, 20010331, 20010201, false},
        {"previous month out of January", FirstOfPreviousMonth, 20010115, 20001201, true},
        {"previous month at 1951", FirstOfPreviousMonth, 19510105, 19511201, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DateMove m = c.move(On(c.from));
        EXPECT_EQ(m.Target, c.to);
        EXPECT_EQ(m.LeavesYear, c.leaves);
    }
}

TEST(DateMoves, DayIndexToDate)
{
    EXPECT_EQ(DayIndexToDate(2001, 0, 0), 20010101);
    // Indexes count from 0 at 1 January: the seven months to July of a common year have 212 days,
    // and 212 + 26 gives 238 for 27 August. The second argument is 1 for a leap year, which makes
    // index 59 the 29th of February and not the 1st of March.
    EXPECT_EQ(DayIndexToDate(2001, 0, 238), 20010827);
    EXPECT_EQ(DayIndexToDate(2000, 1, 59), 20000229);
    EXPECT_EQ(DayIndexToDate(2001, 0, 59), 20010301);
    EXPECT_EQ(DayIndexToDate(2000, 1, 365), 20001231);
}

TEST(DateMoves, ForwardButtonsHeldBackAtToday)
{
    struct Case {
        const char* name;
        DateNumber work;
        bool day;
        bool month;
    };
    // A button is held back when its target would lie after today. From 20010826 the next day is
    // today itself and allowed, but the next month starts on 20010901; from 20010731 it starts on
    // 20010801, which is still in reach.
    const Case cases[] = {
        {"today", 20010827, false, false},
        {"the day before", 20010826, true, false},
        {"the month before", 20010731, true, true},
        {"past today", 20010828, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayForwardAllowed(c.work, 20010827), c.day);
        EXPECT_EQ(MonthForwardAllowed(c.work, 20010827), c.month);
    }
}

// A year of its own, all zero: only what a test sets holds data.
class DataScanTest : public ::testing::Test {
protected:
    WorkingYear year;
};

TEST_F(DataScanTest, AmountsOfThePageInViewAndDiariesCount)
{
    year.Ledger[0][10].Amounts[9] = -1; // negative counts too
    year.Ledger[1][20].Amounts[0] = 5;  // the other page does not
    year.DiaryFlags[30] = 1;            // the diary counts on both pages
    // Both scans leave out the day they start from: from 30, which has a diary, the backward scan
    // goes on to 10.
    EXPECT_EQ(PreviousDataDay(year, 0, 100), 30);
    EXPECT_EQ(PreviousDataDay(year, 0, 30), 10);
    EXPECT_EQ(PreviousDataDay(year, 0, 10), 0) << "nothing earlier: 1 January";
    EXPECT_EQ(PreviousDataDay(year, 0, 0), 0) << "on 1 January it stays";
    EXPECT_EQ(PreviousDataDay(year, 1, 30), 20);
    EXPECT_EQ(NextDataDay(year, 0, 0, 238), 10);
    EXPECT_EQ(NextDataDay(year, 0, 10, 238), 30);
    EXPECT_EQ(NextDataDay(year, 0, 30, 238), 238) << "nothing later: today";
    EXPECT_EQ(NextDataDay(year, 0, 238, 238), 238);
    EXPECT_EQ(NextDataDay(year, 0, 240, 238), 240) << "past today: no move";
}

TEST_F(DataScanTest, TheNextDataScanOfAnEarlierYearRunsToItsEnd)
{
    WorkingDate wd = On(20000301);
    wd.TodayDay = 238;
    EXPECT_EQ(NextDataScanEnd(wd, 20010827), 365);
    wd = On(20010301);
    wd.TodayDay = 238;
    EXPECT_EQ(NextDataScanEnd(wd, 20010827), 238);
}

class YearCrossingTest : public BookTest {
protected:
    LeaveAnswers leave;
};

TEST_F(YearCrossingTest, LeavingTheYearSavesItThenOpensTheOther)
{
    ASSERT_EQ(book.OpenYear(20001231), YearOpen::Opened);
    // Index 365 is 31 December of the leap year 2000. The 77 exists in memory alone until the move
    // saves it, so finding it again after the way back shows that it went through the file.
    book.year.Ledger[0][365].Amounts[1] = 77;
    ASSERT_EQ(ApplyDateMove(book, DayAfter(book.date), leave.Decide()), DateMoveResult::Moved);
    EXPECT_EQ(book.date.WorkDate, 20010101);
    EXPECT_TRUE(folder.Exists("MQ_REC01.DAT")) << "the new year is created";
    EXPECT_EQ(book.year.Ledger[0][365].Amounts[1], 0);

    ASSERT_EQ(ApplyDateMove(book, DayBefore(book.date), leave.Decide()), DateMoveResult::Moved);
    EXPECT_EQ(book.date.WorkDate, 20001231);
    EXPECT_EQ(book.year.Ledger[0][365].Amounts[1], 77) << "the year left was saved";
    EXPECT_TRUE(leave.asked.empty());
}

class UnwritableYearTest : public YearCrossingTest {
protected:
    void SetUp() override
    {
        YearCrossingTest::SetUp();
        ASSERT_EQ(book.OpenYear(20001231), YearOpen::Opened);
        book.year.Ledger[0][365].Amounts[1] = 77;
        // A folder in the place of a year file: no write can replace it.
        std::remove((folder / "MQ_TIM00.DAT").c_str());
        // This works because the file was removed first: mkdir fails on a name already taken.
        ASSERT_EQ(mkdir((folder / "MQ_TIM00.DAT").c_str(), 0700), 0);
    }
};

TEST_F(UnwritableYearTest, OkStaysInTheYearWithTheEntries)
{
    leave.goOn = false;
    EXPECT_EQ(ApplyDateMove(book, DayAfter(book.date), leave.Decide()), DateMoveResult::Stayed);
    EXPECT_EQ(book.date.WorkDate, 20001231);
    EXPECT_EQ(book.year.Ledger[0][365].Amounts[1], 77);
    ASSERT_EQ(leave.asked.size(), 1u);
    EXPECT_EQ(leave.asked[0], std::vector<std::string>{folder / "MQ_TIM00.DAT"}) << "names only the failed file";
    // The move stopped before the next year was opened, so its record file was not created.
    EXPECT_FALSE(folder.Exists("MQ_REC01.DAT"));
}

TEST_F(UnwritableYearTest, CancelMovesOnWithoutTheUnwrittenFile)
{
    leave.goOn = true;
    EXPECT_EQ(ApplyDateMove(book, DayAfter(book.date), leave.Decide()), DateMoveResult::Moved);
    EXPECT_EQ(book.date.WorkDate, 20010101);
}

} // namespace
