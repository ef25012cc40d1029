#pragma once
// Dates as DateNumbers (yyyymmdd), day indexes within a year, and the
// working date: which day, page and row of a book the user is on.

#include <cstdint>
#include <string>

using DateNumber = int32_t; // year*10000 + month*100 + day
using TimeNumber = int32_t; // hour*100 + minute

constexpr int kFirstYear = 1951;
constexpr int kLastYear = 2050;
constexpr int kDaysInTable = 366;

// [leap][m]: days in the year before month m+1; [leap][12] is the year's length.
extern const int32_t CumulativeDays[2][13];
// "(日)" to "(土)" in Shift_JIS, indexed by DayOfWeek.
extern const char* const WeekdayMarks[7];

// The two pages of a book.
enum Page : int32_t {
    AllowancePage = 0,
    ChoresPage = 1,
};

struct WorkingDate {
    int32_t WorkYear = 0;
    int32_t WorkLeap = 0;
    int32_t WorkMonth = 0;
    int32_t WorkDate = 0;
    int32_t WorkDay = 0;  // day index of the viewed day
    int32_t TodayDay = 0; // day index of today, taken when today's year opened
    int32_t CurrentPage = AllowancePage;
    int32_t CurrentRow = 0;
};

// 0 = Sunday ... 6 = Saturday.
int DayOfWeek(DateNumber date);
// Today and now by the clock of the platform layer.
DateNumber TodayNumber();
TimeNumber NowTimeNumber();
// Local date of the file's last modification, or -1 when there is no such file.
DateNumber FileDateNumber(const std::string& path);
// False when the file was last written on a later day than today.
bool CheckClock(const std::string& path);
// Sets WorkDate, WorkYear, WorkLeap, WorkMonth and WorkDay from `date`; the
// page, the row and TodayDay stay. A month outside 1-12 is clamped.
void SetWorkingDate(WorkingDate& wd, DateNumber date);

inline int LeapOf(int year)
{
    return year % 4 == 0 ? 1 : 0;
}
// Month 1-12 of a day index; day indexes past the year's end give 12.
int MonthOfDayIndex(int leap, int day);
// The DateNumber of day index `day` of `year`.
DateNumber DayIndexToDate(int year, int leap, int day);
