// Writes a book of full years for the benchmarks: every day of the
// allowance page of every year FIRST..LAST holds an income and nine
// spendings (the year files have one size whatever they hold; the amounts
// make every total and the savings real work).
//   make_book FOLDER FIRST LAST
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/book/year_files.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_book FOLDER FIRST LAST\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const int first = std::atoi(argv[2]);
    const int last = std::atoi(argv[3]);
    WorkingYear year;
    for (int day = 0; day < kDaysInTable; ++day)
        for (int row = 0; row < kRows; ++row) {
            DayRecord& record = year.Ledger[AllowancePage][day];
            record.Amounts[row] = row == 0 ? 1000 : 10 * row + day % 7;
        }
    for (int y = first; y <= last; ++y) {
        year.Paths = YearPathsOf(folder, y);
        const std::vector<std::string> failed = SaveYear(year);
        if (!failed.empty()) {
            std::fprintf(stderr, "make_book: cannot write %s\n", failed.front().c_str());
            return 1;
        }
    }
    return 0;
}
