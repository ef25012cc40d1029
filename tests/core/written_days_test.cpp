// かいた日: which days count as written (entry stamps of both pages, the
// stamp's date whatever day the amount belongs to; diary files) and the runs
// with their rest days, worked out for a month as the calendar shows it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/book/year_files.h"
#include "core/habit/written_days.h"

namespace {

// An amount of `day` stamped on `stamp` (its entry date) on `page`.
struct Entry {
    DateNumber day;
    // The date that counts as written, which may be another day than the one the amount belongs
    // to.
    DateNumber stamp;
    int page = AllowancePage;
};

// Every day from `first` to `last` of one month, each stamped on its own day.
std::vector<Entry> Days(DateNumber first, DateNumber last)
{
    // Dates are plain numbers, year, month and day in a row, so adding 1 to 20010831 gives
    // 20010832 and not 1 September. Ranges over several months are built with Join. ADD_FAILURE is
    // used because the ASSERT macros need a function that returns void.
    if (first / 100 != last / 100)
        ADD_FAILURE() << first << " to " << last << " is not within one month";
    std::vector<Entry> entries;
    for (DateNumber d = first; d <= last; ++d)
        entries.push_back({d, d});
    return entries;
}

// Puts the parts one after another, which makes gaps between written days and ranges that cross a
// month or year.
std::vector<Entry> Join(std::vector<std::vector<Entry>> parts)
{
    std::vector<Entry> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One row of the table: the fields down to the diaries are the input, the rest is what the month
// must show.
struct HabitCase {
    const char* name;
    int year; // the year on view (the span: this year and the one before)
    int month;
    // May lie outside the month on view; days after it are not counted even if stamped.
    DateNumber today;
    std::vector<Entry> entries;
    // File names of year, month and day in two digits each. A day 00 or 32, a month 00, a missing
    // digit or a lower-case ending does not count. 000803.TXT is a day of 2000, so it adds nothing
    // to August 2001.
    std::vector<std::string> diaries;
    // The month's days from the 1st: 'o' written, 'r' rest day (おやすみ),
    // '.' neither; the days after the last mark given are '.'.
    std::string marks;
    // Written days of this month alone, without its rest days.
    int writtenDays;
    // The run as of today, or as of the month's last day once the month is over. A rest day keeps
    // a run going but adds nothing: 10 days, a rest and 9 days make 19. Two missed days in a row
    // end it, and so does a second rest too soon: rests on the 6th and 10th do not both hold, on
    // the 6th and 13th they do. Today, while unwritten, is not yet a missed day.
    int currentRun;
    // Taken over the whole year on view, so July can show 34, its last 7 days and 27 in August. A
    // run that reaches in from December counts in full, 13 + 3 = 16, but one that ended before
    // January is left out.
    int longestRun;
    // The day of the month that is today, or 0 when today is in another month.
    int todayMark; // HabitMonth::Today
};

std::string MarksOf(const HabitMonth& month)
{
    std::string marks;
    // Reads only the days the month has, so the string's length also checks the month's length.
    for (int d = 0; d < month.Days; ++d)
        marks += month.Marks[d] == DayMark::Written ? 'o' : month.Marks[d] == DayMark::Rest ? 'r' : '.';
    return marks;
}

// Position of a date in its year's ledger, counted from 0. For 20010827 it takes the table's entry
// 8 - 1 = 7 and adds 27 - 1 = 26. The year picks the leap or common table, so 29 February and the
// days after it land in the right record.
int DayIndex(DateNumber date)
{
    const int leap = LeapOf(date / 10000);
    return CumulativeDays[leap][(date / 100) % 100 - 1] + date % 100 - 1;
}

class WrittenDaysTest : public ::testing::TestWithParam<HabitCase> {};

TEST_P(WrittenDaysTest, MarksAndRunsOfTheMonth)
{
    const HabitCase& c = GetParam();
    // The ledgers of the year before and of the year on view; each entry
    // stands in the record of its own day, stamped with its entry date.
    auto before = std::make_unique<WorkingYear>();
    auto onView = std::make_unique<WorkingYear>();
    for (const Entry& e : c.entries) {
        // Chosen by the day of the amount, not by the stamp. Any year other than the one on view
        // goes to the ledger before, so a row may use only those two years.
        WorkingYear& year = e.day / 10000 == c.year ? *onView : *before;
        // No amount is set, so the stamp alone has to make the day count. Slot 3 shows that stamps
        // are found beyond the first row.
        year.Ledger[e.page][DayIndex(e.day)].EntryDates[3] = e.stamp;
        year.Ledger[e.page][DayIndex(e.day)].EntryTimes[3] = 1407;
    }
    WrittenSpan span(c.year);
    // All three calls add to the same span, and they must come before the month is worked out from
    // it. Both ledgers are needed even for one month: the amount of 31 December 2001 stamped 2
    // January 2002 stands in the old year's ledger but marks a day of the new one.
    MarkStampedDays(*onView, span);
    MarkStampedDays(*before, span);
    MarkDiaryDays(c.diaries, span);
    const HabitMonth month = WorkOutHabitMonth(span, c.month, c.today);

    std::string marks = c.marks;
    // Fills up only what a row left off at the end. Marks that are too long are not cut, so they
    // fail the comparison.
    if (static_cast<int>(marks.size()) < month.Days)
        marks.append(static_cast<size_t>(month.Days) - marks.size(), '.');
    EXPECT_EQ(MarksOf(month), marks);
    EXPECT_EQ(month.WrittenDays, c.writtenDays);
    EXPECT_EQ(month.CurrentRun, c.currentRun);
    EXPECT_EQ(month.LongestRun, c.longestRun);
    EXPECT_EQ(month.Today, c.todayMark);
}

// August 2001 has 31 days; 27 August is "today" unless a row says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Habit, WrittenDaysTest,
    ::testing::Values(
        HabitCase{"EveryDayUpToToday",
                  2001,
                  8,
                  20010827,
                  Days(20010801, 20010827),
                  {},
                  "ooooooooooooooooooooooooooo",
                  27,
                  27,
                  27,
                  27},
        HabitCase{"OneMissedDayIsARestAndKeepsTheRun",
                  2001,
                  8,
                  20010820,
                  Join({Days(20010801, 20010810), Days(20010812, 20010820)}),
                  {},
                  "oooooooooor"
                  "ooooooooo",
                  19,
                  19,
                  19,
                  20},
        HabitCase{"TwoMissedDaysInARowEndTheRun",
                  2001,
                  8,
                  20010810,
                  Join({Days(20010801, 20010805), Days(20010808, 20010810)}),
                  {},
                  "ooooor.ooo",
                  8,
                  3,
                  5,
                  10},
        HabitCase{"ASecondRestWithinSevenDaysEndsTheRun",
                  2001,
                  8,
                  20010812,
                  Join({Days(20010801, 20010805), Days(20010807, 20010809), Days(20010811, 20010812)}),
                  {},
                  "ooooorooo.oo",
                  10,
                  2,
                  8,
                  12},
        HabitCase{"RestDaysSevenApartBothKeepTheRun",
                  2001,
                  8,
                  20010815,
                  Join({Days(20010801, 20010805), Days(20010807, 20010812), Days(20010814, 20010815)}),
                  {},
                  "ooooorooooooroo",
                  13,
                  13,
                  13,
                  15},
        HabitCase{
            "NoRestBeforeTheFirstWrittenDay", 2001, 8, 20010805, Days(20010803, 20010805), {}, "..ooo", 3, 3, 3, 5},
        HabitCase{"TodayNotYetWrittenKeepsYesterdaysRun",
                  2001,
                  8,
                  20010827,
                  Days(20010801, 20010826),
                  {},
                  "oooooooooooooooooooooooooo",
                  26,
                  26,
                  26,
                  27},
        HabitCase{"TodayNotYetWrittenAfterARestDay",
                  2001,
                  8,
                  20010827,
                  Days(20010801, 20010825),
                  {},
                  "ooooooooooooooooooooooooor",
                  25,
                  25,
                  25,
                  27},
        HabitCase{"AStampDatedLaterCountsOnTheStampsDay",
                  2001,
                  8,
                  20010827,
                  {{20010803, 20010805}, {20010804, 20010804}},
                  {},
                  "...oor",
                  2,
                  0,
                  2,
                  27},
        HabitCase{"TheChoresPageCountsToo",
                  2001,
                  8,
                  20010827,
                  {{20010826, 20010826, ChoresPage}, {20010827, 20010827, ChoresPage}},
                  {},
                  ".........................oo",
                  2,
                  2,
                  2,
                  27},
        HabitCase{"TwoEntriesOfADayAreOneWrittenDay",
                  2001,
                  8,
                  20010827,
                  {{20010827, 20010827}, {20010826, 20010827}},
                  {},
                  "..........................o",
                  1,
                  1,
                  1,
                  27},
        HabitCase{"DiaryFilesOfTheSpanCount",
                  2001,
                  8,
                  20010827,
                  {},
                  {"010803.TXT", "010000.TXT", "010800.TXT", "010832.TXT", "000803.TXT", "010804.txt", "01080.TXT"},
                  "..or",
                  1,
                  0,
                  1,
                  27},
        HabitCase{"AMonthGoneByHasItsRunAsOfItsLastDay",
                  2001,
                  7,
                  20010827,
                  Join({Days(20010725, 20010731), Days(20010801, 20010827)}),
                  {},
                  "........................ooooooo",
                  7,
                  7,
                  34,
                  0},
        HabitCase{"AMonthToComeShowsNothing",
                  2001,
                  9,
                  20010827,
                  Join({Days(20010801, 20010827), {{20010903, 20010903}}}),
                  {},
                  "..............................",
                  0,
                  0,
                  27,
                  0},
        HabitCase{"ARunFromDecemberGoesOnInJanuary",
                  2002,
                  1,
                  20020103,
                  Join({Days(20011220, 20011231), Days(20020101, 20020103)}),
                  {"011219.TXT"},
                  "ooo",
                  3,
                  16,
                  16,
                  3},
        HabitCase{"DecembersLastDayTypedInJanuaryCountsInJanuary",
                  2002,
                  1,
                  20020103,
                  {{20011230, 20011230}, {20011231, 20020102}, {20020103, 20020103}},
                  {},
                  ".oo",
                  2,
                  2,
                  2,
                  3},
        HabitCase{"TheLongestRunIsThisYearsOnly",
                  2002,
                  1,
                  20020110,
                  Join({Days(20011101, 20011130), Days(20011201, 20011230), Days(20020105, 20020106)}),
                  {},
                  "....oor",
                  2,
                  0,
                  2,
                  10},
        HabitCase{
            "LeapDay", 2004, 2, 20040301, Days(20040227, 20040229), {}, "..........................ooo", 3, 3, 3, 0},
        HabitCase{"AYearGoneBy",
                  2001,
                  12,
                  20260101,
                  Days(20011230, 20011231),
                  {},
                  ".............................oo",
                  2,
                  2,
                  2,
                  0}),
    [](const ::testing::TestParamInfo<HabitCase>& info) { return std::string(info.param.name); });

TEST(HabitWords, SummaryLine)
{
    // Only the two figures the line shows are set: the month's written days, then the current run
    // in brackets.
    HabitMonth month;
    month.WrittenDays = 20;
    month.CurrentRun = 5;
    EXPECT_EQ(HabitSummaryText(month), "かいた日 20日（れんぞく 5日）");
}

} // namespace
