/*
 * Gathers the chart's numbers from the book without drawing anything or changing the book.
 * ComputeChartFigures takes the month's totals from ComputePageTotals, turns them into sorted
 * bars, and then runs through the allowance page to build the balance line on top of the savings
 * carried in. LargestAmount and BarLength then serve to scale the bars.
 */
#include "core/charts/chart_figures.h"

#include <algorithm>

#include "core/book/amount_text.h"
#include "core/book/book.h"
#include "core/book/page_totals.h"
#include "core/savings/savings.h"

namespace {

// A row's balance effect on the allowance page: income adds, items take.
int64_t BalanceOf(const DayRecord& record)
{
    int64_t balance = record.Amounts[0];
    for (int row = 1; row < kRows; ++row)
        balance -= record.Amounts[row];
    return balance;
}

std::vector<ChartBar> BarsOf(const Definitions& def, Page page, const PageTotals& totals, int firstRow)
{
    std::vector<ChartBar> bars;
    for (int row = firstRow; row < kRows; ++row) {
        const bool inUse = row < def.RowCount[page];
        // A row in use is kept even at zero. A row past the count appears only with an amount in
        // the month, under its number, so that the bars still add up to the page's total.
        if (!inUse && totals.Month[row] == 0)
            continue;
        std::string name = inUse ? def.ItemNames[page][row] : std::string();
        if (name.empty())
            name = std::to_string(row) + "\x8D\x73\x96\xDA"; // "行目" in Shift_JIS
        bars.push_back({row, std::move(name), totals.Month[row]});
    }
    // Stable, so ties keep row order: rows 2, 5 and 7 with 300, 500 and 300 come out as 5, 2, 7.
    std::stable_sort(bars.begin(), bars.end(),
                     [](const ChartBar& a, const ChartBar& b) { return a.Amount > b.Amount; });
    return bars;
}

} // namespace

ChartFigures ComputeChartFigures(const Book& book, BalanceStep step)
{
    ChartFigures figures;
    const WorkingDate& date = book.date;
    figures.Year = date.WorkYear;
    figures.Month = date.WorkMonth;
    figures.Step = step;
    const int leap = date.WorkLeap;

    const PageTotals allowance = ComputePageTotals(book.year, AllowancePage, date.WorkDay, date.WorkMonth, leap);
    figures.MonthSpending = allowance.MonthSpending;
    figures.YearBalance = allowance.YearBalance;
    figures.CarriedIn = SavingsCarriedInto(book, date.WorkYear);
    figures.Savings = SavingsToday(book);
    figures.Spending = BarsOf(book.definitions, AllowancePage, allowance, 1);
    if (book.definitions.HelperPageEnabled) {
        const PageTotals chores = ComputePageTotals(book.year, ChoresPage, date.WorkDay, date.WorkMonth, leap);
        figures.Rewards = BarsOf(book.definitions, ChoresPage, chores, 0);
    }

    const LedgerPage& days = book.year.Ledger[AllowancePage];
    const int length = CumulativeDays[leap][12];
    // Day by day; the table's spare last day of a common year counts with the
    // year's last day, as the year total counts it.
    std::vector<int64_t> daily(length);
    int64_t running = figures.CarriedIn;
    for (int day = 0; day < kDaysInTable; ++day) {
        running += BalanceOf(days[day]);
        // In a common year the length is 365, so day index 365 overwrites point 364 with a balance
        // that includes both days.
        daily[std::min(day, length - 1)] = running;
    }
    const DateNumber today = TodayNumber();
    // Needs figures.Savings, which is set above.
    figures.Projection = ProjectGoal(book, ComputeGoalProgress(book.definitions, figures.Savings), today);
    // A date number carries the year above its last four digits.
    if (today / 10000 == date.WorkYear) {
        // A separate date, so that the book's own working date stays where the user put it.
        WorkingDate at;
        SetWorkingDate(at, today);
        figures.TodayPoint = step == BalanceStep::ByDay ? std::min(at.WorkDay, length - 1) : at.WorkMonth - 1;
    }
    if (step == BalanceStep::ByDay) {
        figures.Balance = std::move(daily);
    } else {
        for (int month = 1; month <= 12; ++month)
            figures.Balance.push_back(daily[CumulativeDays[leap][month] - 1]);
    }
    return figures;
}

int64_t LargestAmount(const std::vector<ChartBar>& bars)
{
    // Starting from 0 means bars that are all negative give 0, for which BarLength returns 0.
    int64_t largest = 0;
    for (const ChartBar& bar : bars)
        largest = std::max(largest, bar.Amount);
    return largest;
}

int BarLength(int64_t amount, int64_t largest, int axis)
{
    if (amount <= 0 || largest <= 0 || axis <= 0)
        return 0;
    // In floating point: amount * axis could pass 64 bits for extreme years.
    const double length = static_cast<double>(amount) / static_cast<double>(largest) * axis;
    // Adding 0.5 before cutting off rounds to the nearest pixel: 300 of 900 on an axis of 200 is
    // 66.67, so 67. The cap keeps an amount above `largest` within the axis.
    return static_cast<int>(std::min<double>(axis, length + 0.5));
}
