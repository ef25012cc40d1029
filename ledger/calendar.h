#pragma once
// Dates as DateNumbers (yyyymmdd), day indexes within a year, and the
// process-wide working date.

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

struct WorkingDateRecord {
    int32_t WorkYear = 0;
    int32_t WorkLeap = 0;
    int32_t WorkMonth = 0;
    int32_t WorkDate = 0;
    int32_t WorkDay = 0;
    int32_t TodayDay = 0;
    int32_t CurrentPage = 0; // 0 = allowance page, 1 = chores page
    int32_t CurrentRow = 0;
};
extern WorkingDateRecord WorkingDate;

// 0 = Sunday ... 6 = Saturday.
int DayOfWeek(DateNumber date);
DateNumber TodayNumber();
TimeNumber NowTimeNumber();
// Local date of the file's last modification, or -1 when there is no such file.
DateNumber FileDateNumber(const std::string& path);
// False when the file was last written on a later day than today.
bool CheckClock(const std::string& path);
void SetWorkingDate(DateNumber date);

inline int LeapOf(int year) { return year % 4 == 0 ? 1 : 0; }
