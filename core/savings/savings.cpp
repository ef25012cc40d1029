/*
 * Adds up a book's allowance balance year by year up to a date. SavingsToday and
 * SavingsCarriedInto only choose that date; SavingsAsOf takes the whole table of each earlier year
 * and cuts the last one at the index from LastDayIndexThrough.
 */
#include "core/savings/savings.h"

#include <algorithm>

#include "core/book/book.h"

int LastDayIndexThrough(DateNumber date)
{
    const int year = date / 10000;
    const int month = std::clamp((date / 100) % 100, 1, 12);
    const int leap = LeapOf(year);
    const int day = CumulativeDays[leap][month - 1] + date % 100 - 1;
    // 31 December maps to the table's last index, so an amount in a common year's spare entry is
    // not dropped.
    return day >= CumulativeDays[leap][12] - 1 ? kDaysInTable - 1 : day;
}

int64_t SavingsAsOf(const Book& book, DateNumber asOf)
{
    const int lastYear = std::min(asOf / 10000, kLastYear);
    const int inMemory = book.date.WorkYear;
    book.savings.Look(book.Folder(), inMemory);
    int64_t savings = 0;
    for (int year = kFirstYear; year <= lastYear; ++year) {
        const int lastDay = year < lastYear ? kDaysInTable - 1 : LastDayIndexThrough(asOf);
        savings += year == inMemory ? AllowanceBalanceThrough(book.year.Ledger[AllowancePage], lastDay)
                                    : book.savings.BalanceOnDisk(book.Folder(), year, lastDay);
    }
    return savings;
}

int64_t SavingsToday(const Book& book)
{
    return SavingsAsOf(book, TodayNumber());
}

int64_t SavingsCarriedInto(const Book& book, int year)
{
    if (year <= kFirstYear)
        return 0;
    // With today 20261015, year 2027 starts from the savings as of 20261015 and year 2026 from
    // those as of 20251231.
    return SavingsAsOf(book, std::min(TodayNumber(), (year - 1) * 10000 + 1231));
}
