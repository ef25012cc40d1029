// The session's backup of books of 1, 10 and 50 full years, on the disk the
// folder given lies on (a real disk: a tmpfs flushes nothing):
//   backup_benchmark FOLDER [ROUNDS]
// For each book, ROUNDS times over (median shown, in ms):
//   first   - into an empty backup/: every file written and flushed
//   same    - with the backups kept all there (the oldest goes), nothing
//             changed since the latest
//   session - the same after one year's files were saved anew (the usual
//             start: the last session changed the working year)
// The book's files carry times of an hour ago, as at a start.
// It uses only BackUpBook(folder, names) and the year writer, so the same
// source is also built against an earlier ledgercore for a comparison.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/backup/backup.h"
#include "core/book/year_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFirstBookYear = 2001;

// Every amount cell of the allowance page holds an amount.
std::unique_ptr<WorkingYear> FullYear()
{
    auto year = std::make_unique<WorkingYear>();
    for (int day = 0; day < kDaysInTable; ++day)
        for (int row = 0; row < kRows; ++row)
            year->Ledger[AllowancePage][day].Amounts[row] = row == 0 ? 1000 : 10 * row + day % 7;
    return year;
}

// The book's files as a start finds them: saved in an earlier session, an
// hour ago (a file saved moments before a backup is read again at the next).
void SavedAnHourAgo(const std::vector<std::string>& paths)
{
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& path : paths)
        fs::last_write_time(path, hourAgo);
}

std::vector<std::string> PathsOfYear(const YearPaths& paths)
{
    return {paths.Rec, paths.Tim, paths.Hlp, paths.Hlt};
}

void MakeBook(const std::string& folder, int years)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder + "mqvdef.txt", std::ios::binary) << "@tax\r\n8\r\n";
    auto year = FullYear();
    for (int y = kFirstBookYear; y < kFirstBookYear + years; ++y) {
        year->Paths = YearPathsOf(folder, y);
        SaveYear(*year);
        SavedAnHourAgo(PathsOfYear(year->Paths));
    }
    SavedAnHourAgo({folder + "mqvdef.txt"});
}

double Milliseconds(const std::string& folder)
{
    const std::vector<std::string> names = BookFileNames(folder);
    const auto start = std::chrono::steady_clock::now();
    const BackupOutcome outcome = BackUpBook(folder, names);
    const auto took = std::chrono::steady_clock::now() - start;
    if (outcome.Result != BackupResult::Made) {
        std::fprintf(stderr, "backup_benchmark: no backup made in %s\n", folder.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(took).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: backup_benchmark FOLDER [ROUNDS]\n");
        return 2;
    }
    const std::string root = std::string(argv[1]) + "/";
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    for (int years : {1, 10, 50}) {
        const std::string folder = root + "book" + std::to_string(years) + "/";
        MakeBook(folder, years);
        std::vector<double> first, same, session;
        auto year = FullYear();
        for (int round = 0; round < rounds; ++round) {
            fs::remove_all(folder + kBackupFolderName);
            first.push_back(Milliseconds(folder));
            // The usual state: the backups kept are all there, so each new one
            // also removes the oldest.
            for (int kept = 1; kept < kBackupsKept; ++kept)
                Milliseconds(folder);
            same.push_back(Milliseconds(folder));
            // The last session saved its year: four files anew, one amount changed.
            year->Paths = YearPathsOf(folder, kFirstBookYear + years - 1);
            year->Ledger[AllowancePage][0].Amounts[3] = 100 + round;
            SaveYear(*year);
            SavedAnHourAgo(PathsOfYear(year->Paths));
            session.push_back(Milliseconds(folder));
        }
        std::printf("backup of %2d years (median of %d): first %.1f ms, same %.1f ms, session %.1f ms\n", years, rounds,
                    Median(first), Median(same), Median(session));
        std::fflush(stdout);
    }
    fs::remove_all(root + "book1");
    fs::remove_all(root + "book10");
    fs::remove_all(root + "book50");
    return 0;
}
