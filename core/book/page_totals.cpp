/*
 * Sums one page of the year in memory in a single pass over its rows, without changing the ledger.
 * Each row's day, month and year totals also feed the spending sums, from which the balances are
 * made at the end.
 */
#include "core/book/page_totals.h"

PageTotals ComputePageTotals(const WorkingYear& year, int page, int day, int month, int leap)
{
    PageTotals t;
    const LedgerPage& days = year.Ledger[page];
    const int monthStart = CumulativeDays[leap][month - 1];
    const int monthEnd = CumulativeDays[leap][month];
    for (int r = 0; r < kRows; ++r) {
        t.Day[r] = days[day].Amounts[r];
        for (int i = monthStart; i < monthEnd; ++i)
            t.Month[r] += days[i].Amounts[r];
        for (int i = 0; i < kDaysInTable; ++i)
            t.Year[r] += days[i].Amounts[r];
        if (r > 0) {
            t.DaySpending += t.Day[r];
            t.MonthSpending += t.Month[r];
            t.YearSpending += t.Year[r];
        }
    }
    // The sign is the sole difference between the pages: with 1000 in row 0 and 300 in the other
    // rows, the allowance page gives 700 and the chores page 1300.
    const int sign = page == AllowancePage ? -1 : 1;
    t.DayBalance = t.Day[0] + sign * t.DaySpending;
    t.MonthBalance = t.Month[0] + sign * t.MonthSpending;
    t.YearBalance = t.Year[0] + sign * t.YearSpending;
    return t;
}
