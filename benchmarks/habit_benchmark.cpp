// かいた日 of a full year: every month of a year whose every day holds stamps
// on both pages and a diary, worked out from the book as the calendar window
// does (the year before read from its files, the diary folder listed). The
// target is under 5 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/stat.h>

#include "core/book/book.h"
#include "core/diary/diary_file.h"
#include "core/habit/written_days.h"
#include "platform/atomic_file.h"
#include "support/temp_folder.h"

namespace {

void WorkOutFullYear(benchmark::State& state)
{
    TempFolder folder;
    ::mkdir((folder / "DIARY").c_str(), 0777);
    Book book{folder.Path()};
    SetWorkingDate(book.date, 20001227);
    // Every row of both pages stamped on every day of a leap year (a few
    // stamped a day later), the year before likewise on disk, and a diary
    // for every day.
    for (int year : {1999, 2000}) {
        WorkingYear& ledger = book.year;
        ledger = WorkingYear();
        ledger.Paths = YearPathsOf(book.Folder(), year);
        const int leap = LeapOf(year);
        for (int day = 0; day < CumulativeDays[leap][12]; ++day)
            for (int page = 0; page < kPages; ++page)
                for (int row = 0; row < kRows; ++row) {
                    ledger.Ledger[page][day].EntryDates[row] = DayIndexToDate(year, leap, day + (row == 9 ? 1 : 0));
                    ledger.Ledger[page][day].EntryTimes[row] = 1407;
                }
        if (year == 1999)
            SaveYear(ledger);
        for (int day = 0; day < CumulativeDays[leap][12]; ++day)
            WriteFileAtomically(DiaryFilePath(book.Folder(), DayIndexToDate(year, leap, day)), "x");
    }
    int written = 0;
    for (auto _ : state) {
        const WrittenSpan span = BookWrittenSpan(book);
        for (int month = 1; month <= 12; ++month)
            written += WorkOutHabitMonth(span, month, 20001231).WrittenDays;
    }
    benchmark::DoNotOptimize(written);
}
BENCHMARK(WorkOutFullYear)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
