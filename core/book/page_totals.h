#pragma once
// Every total the page view shows, worked out afresh from the Ledger: the
// day, month and year total of each row, the spending sums and the balance.

#include <cstdint>

#include "core/book/year_files.h"

struct PageTotals {
    // 64 bits: a year of extreme amounts goes beyond the 32-bit range.
    int64_t Day[kRows] = {};
    int64_t Month[kRows] = {};
    int64_t Year[kRows] = {};
    // Rows 1 to 9 added up (row 0 is income or the special row).
    int64_t DaySpending = 0;
    int64_t MonthSpending = 0;
    int64_t YearSpending = 0;
    // Page 0: row 0 minus spending. Page 1: row 0 plus the chores.
    int64_t DayBalance = 0;
    int64_t MonthBalance = 0;
    int64_t YearBalance = 0;
};

// Totals of `page` of `year` for the day index `day` of month `month` (1-12)
// in a year with the given leap flag. The year total adds all 366 day indexes.
PageTotals ComputePageTotals(const WorkingYear& year, int page, int day, int month, int leap);
