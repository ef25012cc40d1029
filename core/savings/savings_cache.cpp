/*
 * Works out allowance balances, either straight from a page in memory or from a year's file.
 * BalanceOnDisk turns a file into running totals by day, and answers later calls with one lookup
 * while the file's stamp stays equal.
 */
#include "core/savings/savings_cache.h"

#include <algorithm>
#include <memory>

#include "platform/file_bytes.h"

namespace {

// Income of 500 with rows of 120 and 80 gives 300.
int64_t DayBalance(const DayRecord& record)
{
    int64_t balance = record.Amounts[0];
    for (int row = 1; row < kRows; ++row)
        balance -= record.Amounts[row];
    return balance;
}

} // namespace

int64_t AllowanceBalanceThrough(const LedgerPage& page, int lastDay)
{
    const int last = std::min(lastDay, kDaysInTable - 1);
    int64_t balance = 0;
    for (int day = 0; day <= last; ++day)
        balance += DayBalance(page[day]);
    return balance;
}

int64_t SavingsCache::BalanceOnDisk(const std::string& folder, int year, int lastDay)
{
    // Has to come before the lookup at the end, where a negative index would read outside the
    // vector.
    if (lastDay < 0)
        return 0;
    const std::string path = YearPathsOf(folder, year).Rec;
    // Taken before the read: a file replaced during it is read again next time.
    const std::optional<FileStamp> stamp = StampOfFile(path);
    auto found = m_years.find(year);
    // A missing file has no stamp, and two empty stamps compare equal, so its empty entry is
    // reused until a file appears.
    if (found == m_years.end() || found->second.Stamp != stamp) {
        YearEntry entry;
        entry.Stamp = stamp;
        std::string bytes;
        if (stamp && ReadRegularFile(path, kRecFileSize, bytes).result == FileRead::Read) {
            // On the heap: a page is large for the stack.
            struct PageBox {
                LedgerPage Page;
            };
            const auto box = std::make_unique<PageBox>();
            ReadPageAmounts(bytes, box->Page);
            entry.Running.resize(kDaysInTable);
            int64_t running = 0;
            for (int day = 0; day < kDaysInTable; ++day) {
                running += DayBalance(box->Page[day]);
                // Day balances of 500, -120 and 0 are held as 500, 380 and 380.
                entry.Running[day] = running;
            }
        }
        found = m_years.insert_or_assign(year, std::move(entry)).first;
    }
    const std::vector<int64_t>& running = found->second.Running;
    if (running.empty())
        return 0;
    return running[std::min(lastDay, kDaysInTable - 1)];
}
