/*
 * Computes the targets of date moves and carries them out on the book. The move functions read a
 * WorkingDate and return a DateMove without changing anything; ApplyDateMove then either sets the
 * date or changes the year. The data scans work on zero-based day indexes within one loaded year,
 * while moves use dates as yyyymmdd numbers.
 */
#include "core/page/navigation.h"

#include "core/book/book.h"

namespace {
DateNumber MakeDate(int year, int month, int day)
{
    return year * 10000 + month * 100 + day;
}

// The table holds the days up to each month's end, so February of a leap year is 60 - 31 = 29.
int LastDayOfMonth(int year, int month)
{
    const int leap = LeapOf(year);
    return CumulativeDays[leap][month] - CumulativeDays[leap][month - 1];
}
} // namespace

// WorkDay counts from 0: 30 January is index 29, and 30 < 31 stays in the month; 31 January is
// index 30 and goes on to 1 February.
DateMove DayAfter(const WorkingDate& wd)
{
    if (wd.WorkDay + 1 < CumulativeDays[wd.WorkLeap][wd.WorkMonth])
        return {wd.WorkDate + 1, false};
    if (wd.WorkMonth + 1 <= 12)
        return {MakeDate(wd.WorkYear, wd.WorkMonth + 1, 1), false};
    // At the last year the target is 1 January of that same year, yet LeavesYear stays true, so
    // the year is saved and opened again.
    const int year = wd.WorkYear < kLastYear ? wd.WorkYear + 1 : kLastYear;
    return {MakeDate(year, 1, 1), true};
}

// 1 February is index 31; 30 lies below January's total of 31, so the move goes to the last day of
// January.
DateMove DayBefore(const WorkingDate& wd)
{
    if (wd.WorkDay - 1 >= CumulativeDays[wd.WorkLeap][wd.WorkMonth - 1])
        return {wd.WorkDate - 1, false};
    if (wd.WorkMonth - 1 >= 1)
        return {MakeDate(wd.WorkYear, wd.WorkMonth - 1, LastDayOfMonth(wd.WorkYear, wd.WorkMonth - 1)), false};
    const int year = wd.WorkYear > kFirstYear ? wd.WorkYear - 1 : kFirstYear;
    return {MakeDate(year, 12, 31), true};
}

DateMove FirstOfNextMonth(const WorkingDate& wd)
{
    if (wd.WorkMonth + 1 <= 12)
        return {MakeDate(wd.WorkYear, wd.WorkMonth + 1, 1), false};
    const int year = wd.WorkYear < kLastYear ? wd.WorkYear + 1 : kLastYear;
    return {MakeDate(year, 1, 1), true};
}

DateMove FirstOfPreviousMonth(const WorkingDate& wd)
{
    if (wd.WorkMonth - 1 >= 1)
        return {MakeDate(wd.WorkYear, wd.WorkMonth - 1, 1), false};
    const int year = wd.WorkYear > kFirstYear ? wd.WorkYear - 1 : kFirstYear;
    return {MakeDate(year, 12, 1), true};
}

// The diary flag belongs to the day whatever the page, so a diary entry makes the day count on
// every page.
bool DayHoldsData(const WorkingYear& year, int page, int day)
{
    if (year.DiaryFlags[day] != 0)
        return true;
    for (int32_t amount : year.Ledger[page][day].Amounts)
        if (amount != 0)
            return true;
    return false;
}

// Steps before testing, so the starting day itself is never the reason to stop. Index 0 may come
// back without holding data.
int PreviousDataDay(const WorkingYear& year, int page, int day)
{
    while (day > 0) {
        --day;
        if (DayHoldsData(year, page, day))
            break;
    }
    return day;
}

int NextDataDay(const WorkingYear& year, int page, int day, int lastDay)
{
    while (day < lastDay) {
        ++day;
        if (DayHoldsData(year, page, day))
            break;
    }
    return day;
}

// The last index is one less than the year's day count: 364, or 365 in a leap year.
int NextDataScanEnd(const WorkingDate& wd, DateNumber today)
{
    // TodayDay belongs to today's year; in an earlier year the scan runs to
    // the year's last day instead of stopping at an unrelated day index.
    if (wd.WorkYear < today / 10000)
        return CumulativeDays[wd.WorkLeap][12] - 1;
    return wd.TodayDay;
}

bool DayForwardAllowed(DateNumber work, DateNumber today)
{
    return work < today;
}

// Dividing by 100 drops the day: 20270131 and 20270201 compare as 202701 < 202702.
// FirstOfNextMonth lands on day 1, so an allowed move never passes today.
bool MonthForwardAllowed(DateNumber work, DateNumber today)
{
    return work / 100 < today / 100;
}

DateMoveResult ApplyDateMove(Book& book, const DateMove& move, const LeaveDespiteFailedSave& leave)
{
    if (!move.LeavesYear) {
        SetWorkingDate(book.date, move.Target);
        return DateMoveResult::Moved;
    }
    // The save must come before OpenYear, which puts another year in place of the one in memory.
    if (!SaveYearBeforeLeaving(book, leave))
        return DateMoveResult::Stayed;
    return book.OpenYear(move.Target) == YearOpen::Unreadable ? DateMoveResult::MovedUnreadable : DateMoveResult::Moved;
}
