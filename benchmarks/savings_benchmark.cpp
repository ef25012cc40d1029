// The savings (ちょきん) of a book of 50 full years (the target is under
// 5 ms): every amount cell of every year holds an amount. "Cold" reads every
// year file afresh (a new book: the program's start, a `show`); "after an
// entry" is what each committed amount costs once the other years are held.
#include <benchmark/benchmark.h>

#include "core/book/book.h"
#include "core/cli/book_reading.h"
#include "core/savings/savings.h"
#include "platform/atomic_file.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace {

constexpr int kFirst = 2001;
constexpr int kLast = 2050;

class FiftyYears {
public:
    FiftyYears()
    {
        WorkingYear year;
        for (int day = 0; day < kDaysInTable; ++day)
            for (int row = 0; row < kRows; ++row)
                year.Ledger[AllowancePage][day].Amounts[row] = row == 0 ? 1000 : 10 * row + day % 7;
        for (int y = kFirst; y <= kLast; ++y) {
            year.Paths = YearPathsOf(m_folder.Path(), y);
            SaveYear(year);
        }
    }
    const std::string& Folder() const { return m_folder.Path(); }

private:
    TempFolder m_folder;
};

void SavingsOfFiftyYearsCold(benchmark::State& state)
{
    FakeClock clock{kLast, 12, 31};
    FiftyYears years;
    for (auto _ : state) {
        Book book{years.Folder()};
        ReadBookAt(book, kLast * 10000 + 1231);
        benchmark::DoNotOptimize(SavingsToday(book));
    }
}
BENCHMARK(SavingsOfFiftyYearsCold)->Unit(benchmark::kMillisecond);

// Only the working year's read is timed apart: the cold figure less this
// is the other 49 years.
void ReadOneYearOnly(benchmark::State& state)
{
    FakeClock clock{kLast, 12, 31};
    FiftyYears years;
    for (auto _ : state) {
        Book book{years.Folder()};
        ReadBookAt(book, kLast * 10000 + 1231);
        benchmark::DoNotOptimize(book.year.Ledger[0][0].Amounts[0]);
    }
}
BENCHMARK(ReadOneYearOnly)->Unit(benchmark::kMillisecond);

void SavingsOfFiftyYearsAfterAnEntry(benchmark::State& state)
{
    FakeClock clock{kLast, 12, 31};
    FiftyYears years;
    Book book{years.Folder()};
    ReadBookAt(book, kLast * 10000 + 1231);
    SavingsToday(book);
    for (auto _ : state) {
        ++book.year.Ledger[AllowancePage][364].Amounts[1];
        benchmark::DoNotOptimize(SavingsToday(book));
    }
}
BENCHMARK(SavingsOfFiftyYearsAfterAnEntry)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
