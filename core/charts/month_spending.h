#pragma once
// The spending per item of any month of a book, for the reflection window
// (ふりかえり), which may show last month while the main window is on this one.

#include <vector>

#include "core/charts/chart_figures.h"

class Book;

// The spending per item of the allowance page in `year`/`month` of `book`,
// largest first, as the chart window's bars (ChartFigures::Spending): of the
// year in memory when it is the working year, else read from that year's
// files (none when they cannot be read).
std::vector<ChartBar> MonthSpendingBars(const Book& book, int year, int month);
