#pragma once
// The month reports of a book as Shift_JIS text: the statement of a ledger
// page, the check sheet of next month's chores and the chores summary with
// next month's allowance. Each builder only works the report out from the
// book in memory; writing it to the SpoolFile and printing it is
// SendMonthReports' job (month_reports.h).

#include <string>

#include "core/book/book.h"
#include "core/reports/report_output.h"

// One report: the exact bytes of the SpoolFile and the grid PrintSpool is to
// rule over them.
struct Report {
    std::string Text; // Shift_JIS, every line ended by "\n"
    GridSpec Grid;
};

// The file the last report written is kept in, in the book folder.
constexpr char kSpoolFileName[] = "temp.dat";

// book.FilePath(kSpoolFileName): the SpoolFile, which holds the last report written.
std::string SpoolFilePath(const Book& book);

// The statement of `page` for the working month. Grid: Lines (all lines of
// the report), HeaderLines 1 (the title), FooterLines (the totals section,
// 8 lines or more), Columns 4 with ColumnWidths 4, 10, 3. The balance runs
// over every day of the working year in memory.
Report BuildStatement(const Book& book, Page page);

// The check sheet of the month after the working month (December rolls over
// into January of the next year).
// Grid: HeaderLines 7, Columns = chores rows + 1, ColumnWidths 4 and then
// the ChoreColumnWidth of the chores names.
Report BuildCheckSheet(const Book& book);

// The chores summary of the working month and the allowance it earns for the
// next. Grid as for the check sheet.
Report BuildSummary(const Book& book);

// The allowance the chores summary of `month` (1-12) of `year` works out
// for the month after: the base allowance (@base) and what the chores rows
// in use earned on the days of that month of `chores` (that year's chores
// page).
struct SummaryAllowance {
    int64_t Base = 0;
    int64_t Earned = 0;
    int64_t Total() const { return Base + Earned; }
};
SummaryAllowance AllowanceOfSummary(const Definitions& def, const LedgerPage& chores, int year, int month);
