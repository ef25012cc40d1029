#include "core/charts/month_spending.h"

#include <memory>

#include "core/book/book.h"

std::vector<ChartBar> MonthSpendingBars(const Book& book, int year, int month)
{
    // A copy at that month, on the heap: a year in memory is large for the stack.
    auto at = std::make_unique<Book>(book);
    SetWorkingDate(at->date, year * 10000 + month * 100 + 1);
    if (year != book.date.WorkYear) {
        at->year = WorkingYear();
        at->year.Paths = YearPathsOf(book.Folder(), year);
        LoadYear(at->year);
    }
    return ComputeChartFigures(*at).Spending;
}
