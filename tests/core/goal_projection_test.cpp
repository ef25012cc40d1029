// いつ買える: the pace of the savings over the last whole months and the month
// the goal is reached in, as a table of books; and the words.
#include <gtest/gtest.h>

#include "core/book/book.h"
#include "core/charts/chart_figures.h"
#include "core/cli/book_reading.h"
#include "core/savings/goal_projection.h"
#include "core/savings/savings.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace {

// A dated allowance entry: income (row 0) or spending (row 1).
struct Entry {
    // Written as yyyymmdd, so 20270105 is 5 January 2027.
    DateNumber date;
    int row;
    // Positive in both rows; the row decides whether it adds to the savings or takes from them.
    int32_t amount;
};

struct ProjectionCase {
    const char* name;
    DateNumber today;
    std::vector<Entry> entries;
    int32_t goal;
    GoalProjection::Kind kind;
    // This and the reached month are 0 for every kind but ByPace.
    int64_t monthsLeft;
    // Written as yyyymm, counted from the month of today: May 2027 and 5 months give 202710.
    int32_t reachedMonth;
    const char* text;
};

// The pace is the change over at most three whole months before the current one. The month of the
// first entry is left out when the record starts partway through it, and the months left are
// rounded up.
TEST(GoalProjectionTest, PaceOverTheLastWholeMonths)
{
    // In the first case 1500 is saved and 1500 is left; February to April bring 300 each, so 5
    // months. In the second, January's 5000 counts as savings but not as pace: 700 left at 100 a
    // month is 7. With one whole month, 2300 left at 400 is 5.75, so 6. Without a whole month,
    // 2700 left over the base of 500 is 5.4, and the text says 6.
    const ProjectionCase cases[] = {
        {"three whole months of 300 a month",
         20270510,
         {{20270105, 0, 300}, {20270205, 0, 300}, {20270305, 0, 300}, {20270405, 0, 300}, {20270505, 0, 300}},
         3000,
         GoalProjection::Kind::ByPace,
         5,
         202710,
         "このペースなら あと5か月（2027年10月ごろ）"},
        {"only the last three months count",
         20270510,
         {{20270105, 0, 5000}, {20270205, 0, 100}, {20270305, 0, 100}, {20270405, 0, 100}},
         6000,
         GoalProjection::Kind::ByPace,
         7,
         202712,
         "このペースなら あと7か月（2027年12月ごろ）"},
        {"exactly reached at a whole month",
         20270415,
         {{20270110, 0, 600}, {20270210, 0, 600}, {20270310, 0, 600}},
         3000,
         GoalProjection::Kind::ByPace,
         2,
         202706,
         "このペースなら あと2か月（2027年6月ごろ）"},
        {"spending as much as the income",
         20270510,
         {{20270105, 0, 500},
          {20270205, 0, 500},
          {20270206, 1, 500},
          {20270305, 0, 500},
          {20270306, 1, 500},
          {20270405, 0, 500},
          {20270406, 1, 500}},
         3000,
         GoalProjection::Kind::Never,
         0,
         0,
         "このペースでは とどきません"},
        {"spending more than the income",
         20270510,
         {{20270105, 0, 2000}, {20270305, 1, 300}},
         3000,
         GoalProjection::Kind::Never,
         0,
         0,
         "このペースでは とどきません"},
        {"less than one whole month: the months of the base",
         20270220,
         {{20270115, 0, 300}},
         3000,
         GoalProjection::Kind::ByBase,
         0,
         0,
         "おこづかい あと6か月分"},
        {"one whole month",
         20270310,
         {{20270115, 0, 300}, {20270215, 0, 400}},
         3000,
         GoalProjection::Kind::ByPace,
         6,
         202709,
         "このペースなら あと6か月（2027年9月ごろ）"},
        {"entries after today do not count",
         20270310,
         {{20270115, 0, 300}, {20270215, 0, 400}, {20270320, 0, 9000}},
         3000,
         GoalProjection::Kind::ByPace,
         6,
         202709,
         "このペースなら あと6か月（2027年9月ごろ）"},
        {"reached already", 20270310, {{20270115, 0, 3000}}, 3000, GoalProjection::Kind::NoGoal, 0, 0, ""},
    };
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Splits the date into its parts: 20270510 gives 2027, 5 and 10. The clock thus shows the
        // same day that is passed to the calls below.
        FakeClock clock{c.today / 10000, c.today / 100 % 100, c.today % 100};
        Book book{folder.Path()};
        // An empty result means the book was read; the entries go in afterwards, straight into the
        // year in memory.
        ASSERT_TRUE(ReadBookAt(book, c.today).empty());
        book.definitions.BaseAllowance = 500;
        book.definitions.GoalAmount = c.goal;
        for (const Entry& e : c.entries) {
            // Turns the date into the day's index in the year, which is how the ledger is
            // addressed.
            WorkingDate at;
            SetWorkingDate(at, e.date);
            // Added rather than set, so two entries of the same day and row would sum up.
            book.year.Ledger[AllowancePage][at.WorkDay].Amounts[e.row] += e.amount;
        }
        const GoalProgress goal = ComputeGoalProgress(book.definitions, SavingsToday(book));
        const GoalProjection projection = ProjectGoal(book, goal, c.today);
        EXPECT_EQ(projection.What, c.kind);
        EXPECT_EQ(projection.MonthsLeft, c.monthsLeft);
        EXPECT_EQ(projection.ReachedMonth, c.reachedMonth);
        EXPECT_EQ(ProjectionText(projection, goal), c.text);
    }
}

// The pace needs months from two years here: 2026 comes from disk, while 2027 is the year held by
// the book.
TEST(GoalProjectionTest, TheRecordReachesBackOverTheYearsEnd)
{
    TempFolder folder;
    FakeClock clock{2027, 2, 10};
    // 2026 on disk: the first entry on 20 November, 400 in December.
    WorkingYear last;
    // The paths tell SaveYear where to write, so they are set before it is called.
    last.Paths = YearPathsOf(folder.Path(), 2026);
    // Days are indexed from 0: 20 November is day 324 of 2026, hence 323.
    last.Ledger[AllowancePage][323].Amounts[0] = 1000; // 20 November 2026
    last.Ledger[AllowancePage][334].Amounts[0] = 400;  // 1 December 2026
    // Saved before the book is read, so that last year's files are there when the projection looks
    // back.
    ASSERT_TRUE(SaveYear(last).empty());
    Book book{folder.Path()};
    ASSERT_TRUE(ReadBookAt(book, 20270210).empty());
    book.year.Ledger[AllowancePage][4].Amounts[0] = 200; // 5 January 2027
    book.definitions.GoalAmount = 3000;
    // November is left out because the record starts on its 20th, and February because it is still
    // running.
    EXPECT_EQ(WholeMonthsOfRecord(book, 20270210), 2) << "December and January";
    const GoalProgress goal = ComputeGoalProgress(book.definitions, SavingsToday(book));
    // 1000 and 400 from 2026 and 200 from 2027: the savings also run over the year's end.
    ASSERT_EQ(goal.Saved, 1600);
    const GoalProjection projection = ProjectGoal(book, goal, 20270210);
    // (1600 - 1000) over two months: 300 a month; 1400 left: 5 months.
    EXPECT_EQ(projection.PaceChange, 600);
    // Two months, not three: the record is shorter than the longest span the pace looks at.
    EXPECT_EQ(projection.PaceMonths, 2);
    EXPECT_EQ(ProjectionText(projection, goal), "このペースなら あと5か月（2027年7月ごろ）");
}

} // namespace
