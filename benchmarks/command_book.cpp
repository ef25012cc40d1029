// A book for timing the commands (benchmarks/commands.sh): the year 2001 with
// an amount in every cell of the allowance page, and one backup of it.
//   command_book FOLDER
#include <cstdio>

#include "core/backup/backup.h"
#include "core/book/year_files.h"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: command_book FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    WorkingYear year;
    for (int day = 0; day < kDaysInTable; ++day)
        for (int row = 0; row < kRows; ++row)
            year.Ledger[AllowancePage][day].Amounts[row] = row == 0 ? 1000 : 10 * row + day % 7;
    year.Paths = YearPathsOf(folder, 2001);
    if (!SaveYear(year).empty()) {
        std::fprintf(stderr, "command_book: cannot write the year into %s\n", folder.c_str());
        return 1;
    }
    return BackUpBook(folder, BookFileNames(folder)).Result == BackupResult::Made ? 0 : 1;
}
