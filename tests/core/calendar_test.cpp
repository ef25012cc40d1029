/*
 * Checks the date arithmetic on plain numbers: a date is year * 10000 + month * 100 + day, a time
 * hour * 100 + minute. Weekdays are compared with the C library over the whole handled range and
 * then at chosen edges, and the fields of a working date are derived from its number. The clock
 * tests need a living FakeClock, which the free functions consult without being given it. The last
 * test asks the real system clock instead.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "core/book/calendar.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

TEST(DayOfWeek, AgreesWithTheGregorianCalendarFrom1951To2050)
{
    for (int year = kFirstYear; year <= kLastYear; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 31; ++day) {
                std::tm t{};
                t.tm_year = year - 1900;
                t.tm_mon = month - 1;
                t.tm_mday = day;
                t.tm_hour = 12;
                // timegm and gmtime_r both work in UTC, so no time zone or daylight saving can
                // shift the day.
                std::time_t stamp = timegm(&t);
                std::tm back{};
                gmtime_r(&stamp, &back);
                // timegm carries surplus days into the next month: 31 April comes back as 1 May,
                // and 1 differs from 31.
                if (back.tm_mday != day)
                    continue; // no such day in this month
                DateNumber date = year * 10000 + month * 100 + day;
                // Stops at the first wrong date instead of reporting thousands.
                ASSERT_EQ(DayOfWeek(date), back.tm_wday) << date;
            }
}

TEST(DayOfWeek, NamedDays)
{
    struct Case {
        const char* name;
        DateNumber date;
        int weekday;
    };
    // Sunday is 0 and Saturday 6. An entry without a date has the number 0, which must still give
    // an index that fits the weekday marks.
    const Case cases[] = {
        {"first handled day", 19510101, 1}, {"worked example", 20010827, 1}, {"leap day 2000", 20000229, 2},
        {"last handled day", 20501231, 6},  {"unstamped entry", 0, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayOfWeek(c.date), c.weekday) << c.name;
}

TEST(WeekdayMarks, AreFourShiftJisBytes)
{
    EXPECT_STREQ(WeekdayMarks[0], "(\x93\xFA)"); // (日)
    EXPECT_STREQ(WeekdayMarks[6], "(\x93\x79)"); // (土)
    // Two brackets and one two-byte character make four bytes.
    for (const char* mark : WeekdayMarks)
        EXPECT_EQ(std::string(mark).size(), 4u);
}

TEST(SetWorkingDate, DerivesTheCalendarFields)
{
    struct Case {
        const char* name;
        DateNumber date;
        int year, leap, month, day;
    };
    // The day index starts at 0 and counts real days: 31 + 28 = 59 is 29 February in a leap year
    // and 1 March in a common one. A month out of range is clamped for the month and index only,
    // so 20010005 counts as 5 January, index 4, while WorkDate keeps the number as given.
    const Case cases[] = {
        {"worked example", 20010827, 2001, 0, 8, 238},
        {"leap day", 20040229, 2004, 1, 2, 59},
        {"leap year end", 20041231, 2004, 1, 12, 365},
        {"common year end", 20011231, 2001, 0, 12, 364},
        {"1 March of a common year shares the leap day's index", 20010301, 2001, 0, 3, 59},
        {"1 January", 20000101, 2000, 1, 1, 0},
        {"month 0 is clamped to January", 20010005, 2001, 0, 1, 4},
        {"month 13 is clamped to December", 20011301, 2001, 0, 12, 334},
    };
    for (const auto& c : cases) {
        WorkingDate wd;
        SetWorkingDate(wd, c.date);
        EXPECT_EQ(wd.WorkDate, c.date) << c.name;
        EXPECT_EQ(wd.WorkYear, c.year) << c.name;
        EXPECT_EQ(wd.WorkLeap, c.leap) << c.name;
        EXPECT_EQ(wd.WorkMonth, c.month) << c.name;
        EXPECT_EQ(wd.WorkDay, c.day) << c.name;
    }
}

TEST(SetWorkingDate, LeavesPageRowAndTodayAlone)
{
    WorkingDate wd;
    wd.CurrentPage = ChoresPage;
    wd.CurrentRow = 7;
    wd.TodayDay = 100;
    SetWorkingDate(wd, 20010827);
    EXPECT_EQ(wd.CurrentPage, 1);
    EXPECT_EQ(wd.CurrentRow, 7);
    EXPECT_EQ(wd.TodayDay, 100);
}

TEST(Clock, TodayAndTimeNumbers)
{
    FakeClock clock(2001, 8, 27, 14, 7);
    EXPECT_EQ(TodayNumber(), 20010827);
    EXPECT_EQ(NowTimeNumber(), 1407);
    // Times are plain numbers without leading zeros: 9:05 is 905 and 0:05 is just 5.
    clock.Set(2001, 9, 5, 9, 5);
    EXPECT_EQ(NowTimeNumber(), 905);
    clock.Set(2001, 9, 5, 0, 5);
    EXPECT_EQ(NowTimeNumber(), 5);
    clock.Set(2001, 9, 5, 23, 59);
    EXPECT_EQ(NowTimeNumber(), 2359);
}

TEST(Clock, CheckClockAgainstAFileDate)
{
    TempFolder folder;
    FakeClock clock(2001, 8, 27);
    const std::string path = folder / "MQ_REC01.DAT";
    EXPECT_EQ(FileDateNumber(path), -1);
    EXPECT_TRUE(CheckClock(path)) << "a missing file is never written in the future";

    // Under the fake clock, a file with no date set for it counts as written on the fake today.
    folder.Write("MQ_REC01.DAT", "");
    EXPECT_EQ(FileDateNumber(path), 20010827);
    EXPECT_TRUE(CheckClock(path)) << "written today";

    // Only a file date later than today fails the check; the same day or an earlier one passes.
    clock.SetFileDate(path, 2001, 8, 28);
    EXPECT_FALSE(CheckClock(path)) << "written tomorrow: the clock was set back";

    clock.SetFileDate(path, 2001, 8, 26);
    EXPECT_TRUE(CheckClock(path));
}

TEST(Clock, SystemClockReadsTheFileDateFromStat)
{
    TempFolder folder;
    folder.Write("f", "x");
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    auto date = SystemClock().ModifiedDate(folder / "f");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->Year, t.tm_year + 1900);
    EXPECT_FALSE(SystemClock().ModifiedDate(folder / "missing").has_value());
}
