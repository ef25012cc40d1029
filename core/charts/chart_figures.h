#pragma once
// What the chart window draws, worked out from a book in memory: the working
// month's spending per item, the year's running balance, the month's rewards
// per chore and the savings goal's progress. Only figures and texts here; the
// window turns them into a picture.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/book/year_files.h"
#include "core/savings/goal_progress.h"
#include "core/savings/goal_projection.h"

class Book;
struct Definitions;

// One bar: a row of a page with its name and the month's total.
struct ChartBar {
    int Row = 0;
    std::string Name; // Shift_JIS; a row without a name is called "N行目"
    int64_t Amount = 0;
};

// How the balance line is sampled.
enum class BalanceStep { ByDay, ByMonth };

struct ChartFigures {
    int Year = 0;
    int Month = 0; // 1-12

    // Rows 1 to 9 of the allowance page that are in use or hold an amount in
    // the month, largest amount first (equal amounts in row order). Their
    // amounts add up to the page's MonthSpending.
    std::vector<ChartBar> Spending;
    // Rows 0 to 9 of the chores page likewise (row 0 is the special row);
    // empty when the chores page is off. They add up to its MonthBalance.
    std::vector<ChartBar> Rewards;

    // The allowance page's balance (income minus spending) running from the
    // first day of the year, starting from CarriedIn: one point per day
    // index of the year (365 or 366, February 29 left out in a common year)
    // for ByDay, the balance at each month's end for ByMonth. The last point
    // is CarriedIn plus the page's YearBalance.
    std::vector<int64_t> Balance;
    BalanceStep Step = BalanceStep::ByDay;
    // Sums as the page view shows them (ComputePageTotals at the working date).
    int64_t MonthSpending = 0;
    int64_t YearBalance = 0;
    // The savings the year starts from (SavingsCarriedInto), and the savings
    // as of today (SavingsToday), which the goal measures.
    int64_t CarriedIn = 0;
    int64_t Savings = 0;
    // Today's point of Balance when today lies in the chart's year, else -1;
    // and when the goal can be reached at the pace of the savings (いつ買える),
    // which the line continues to, dashed.
    int TodayPoint = -1;
    GoalProjection Projection;
};

// The figures of `book` at its working date, from the ledger in memory (and
// the other years' files for the savings).
ChartFigures ComputeChartFigures(const Book& book, BalanceStep step = BalanceStep::ByDay);

// The largest amount among `bars` (0 when there is none above 0).
int64_t LargestAmount(const std::vector<ChartBar>& bars);

// The length of a bar of `amount` on an axis of `axis` pixels whose end
// stands for `largest`: amount / largest * axis, rounded to the nearest
// pixel. 0 for an amount at or below 0 or a largest at or below 0.
int BarLength(int64_t amount, int64_t largest, int axis);
