/*
 * Converts between yyyymmdd numbers, weekdays and zero-based day indexes, and takes today from the
 * platform clock. The conversions share CumulativeDays, its row picked by LeapOf. Packed dates
 * compare as plain numbers because the year weighs most and the day least.
 */
#include "core/book/calendar.h"

#include "platform/clock.h"

const int32_t CumulativeDays[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

const char* const WeekdayMarks[7] = {
    "(\x93\xFA)", "(\x8C\x8E)", "(\x89\xCE)", "(\x90\x85)", "(\x96\xD8)", "(\x8B\xE0)", "(\x93\x79)",
};

int DayOfWeek(DateNumber date)
{
    int32_t y = date / 10000;
    int32_t m = (date / 100) % 100;
    int32_t d = date % 100;
    int32_t leap = LeapOf(y);
    // The table is read as one run of 26 entries, so month 0 of a leap year
    // lands on the end of the common-year row (the stamp 0 gives Saturday).
    int32_t index = 13 * leap + m - 1;
    const int32_t* run = &CumulativeDays[0][0];
    int32_t before = (index >= 0 && index < 26) ? run[index] : 0;
    // Four years are 1461 days. For 20240101: 2023 * 1461 / 4 = 738900, plus 0 + 1 + 6 is 738907,
    // and the remainder by 7 is 1, Monday.
    int64_t days = static_cast<int64_t>(y - 1) * 1461 / 4 + before + d + 6;
    int r = static_cast<int>(days % 7);
    return r < 0 ? r + 7 : r;
}

DateNumber TodayNumber()
{
    LocalDateTime now = CurrentClock().Now();
    return now.Year * 10000 + now.Month * 100 + now.Day;
}

TimeNumber NowTimeNumber()
{
    LocalDateTime now = CurrentClock().Now();
    return now.Hour * 100 + now.Minute;
}

DateNumber FileDateNumber(const std::string& path)
{
    auto date = CurrentClock().ModifiedDate(path);
    if (!date)
        return -1;
    return date->Year * 10000 + date->Month * 100 + date->Day;
}

bool CheckClock(const std::string& path)
{
    // A missing file counts as -1 and so passes.
    return FileDateNumber(path) <= TodayNumber();
}

void SetWorkingDate(WorkingDate& wd, DateNumber date)
{
    wd.WorkDate = date;
    wd.WorkYear = date / 10000;
    wd.WorkLeap = LeapOf(wd.WorkYear);
    int32_t month = (date / 100) % 100;
    if (month < 1)
        month = 1;
    if (month > 12)
        month = 12;
    wd.WorkMonth = month;
    // Zero-based: 20240301 gives 1 + 60 - 1 = 60. The day itself is not clamped.
    wd.WorkDay = date % 100 + CumulativeDays[wd.WorkLeap][month - 1] - 1;
}

int MonthOfDayIndex(int leap, int day)
{
    int month = 1;
    // Entry [month] is the first index of the next month: in a leap year 60 passes 31 and 60 but
    // not 91, giving month 3.
    while (month < 12 && CumulativeDays[leap][month] <= day)
        ++month;
    return month;
}

DateNumber DayIndexToDate(int year, int leap, int day)
{
    const int month = MonthOfDayIndex(leap, day);
    return year * 10000 + month * 100 + day - CumulativeDays[leap][month - 1] + 1;
}
