/*
 * Keeps running allowance balances for the years on disk, so that a balance through a given day is
 * one array lookup. Look comes first: it lists the years that have a REC file and drops held
 * entries whose file stamp has changed. The two query methods answer from that list and let Entry
 * read a year's file at its first use. Until the next Look, they go on answering from the held
 * entry even if the file changes.
 */
#include "core/book/savings_cache.h"

#include <algorithm>
#include <memory>

#include "platform/file_bytes.h"
#include "platform/folder_names.h"

namespace {

// Long enough past a folder's last change for its stamp to tell any later one.
constexpr int64_t kSettledMs = 50;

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

void SavingsCache::Look(const std::string& folder, int inMemory)
{
    const std::optional<FileStamp> stamp = StampOfFile(folder);
    // A folder without a stamp is never settled, so it is listed again at every call.
    if (!m_looked || !m_folderSettled || stamp != m_folderStamp) {
        m_looked = true;
        m_folderStamp = stamp;
        m_folderSettled = stamp && StampIsSettled(*stamp, kSettledMs);
        m_yearsInFolder.clear();
        for (const std::string& name : NamesInFolder(folder)) {
            const int digits = YearDigitsOfFileName(name);
            // The two digits are split at the first year's own: a pair at or above them belongs to
            // the 1900s, a smaller one to the 2000s.
            if (digits >= 0 && name.compare(0, 6, "MQ_REC") == 0)
                m_yearsInFolder.insert(digits >= kFirstYear % 100 ? 1900 + digits : 2000 + digits);
        }
        // A file that has vanished has no stamp, which differs from the stamp held, so its entry
        // goes too.
        for (auto it = m_years.begin(); it != m_years.end();)
            it = StampOfFile(YearPathsOf(folder, it->first).Rec) != it->second.Stamp ? m_years.erase(it)
                                                                                     : std::next(it);
    }
    // Done at every call, even when the folder is unchanged, because the year in memory can differ
    // from its file.
    m_years.erase(inMemory);
}

int FirstEntryDay(const LedgerPage& page)
{
    // Looks at the single amounts, not the day's balance: income of 500 with spending of 500 still
    // counts as an entry.
    for (int day = 0; day < kDaysInTable; ++day)
        for (int row = 0; row < kRows; ++row)
            if (page[day].Amounts[row] != 0)
                return day;
    return -1;
}

int64_t SavingsCache::BalanceOnDisk(const std::string& folder, int year, int lastDay)
{
    if (lastDay < 0 || !m_yearsInFolder.count(year))
        return 0;
    const std::vector<int64_t>& running = Entry(folder, year).Running;
    if (running.empty())
        return 0;
    return running[std::min(lastDay, kDaysInTable - 1)];
}

int SavingsCache::FirstEntryOnDisk(const std::string& folder, int year)
{
    if (!m_yearsInFolder.count(year))
        return -1;
    return Entry(folder, year).FirstEntry;
}

const SavingsCache::YearEntry& SavingsCache::Entry(const std::string& folder, int year)
{
    auto found = m_years.find(year);
    if (found == m_years.end()) {
        const std::string path = YearPathsOf(folder, year).Rec;
        // Taken before the read: a file replaced during it is read again.
        const std::optional<FileStamp> stamp = StampOfFile(path);
        YearEntry entry;
        entry.Stamp = stamp;
        std::string bytes;
        // A failed read is held as well, with an empty Running and FirstEntry -1, so the file
        // isn't tried again until Look drops the entry.
        if (stamp && ReadRegularFile(path, kRecFileSize, bytes).Result == FileRead::Read) {
            // On the heap: a page is large for the stack.
            struct PageBox {
                LedgerPage Page;
            };
            const auto box = std::make_unique<PageBox>();
            // Past the end of a short file the amounts are zero, so the running balance stays
            // level from there.
            ReadPageAmounts(bytes, box->Page);
            entry.Running.resize(kDaysInTable);
            int64_t running = 0;
            for (int day = 0; day < kDaysInTable; ++day) {
                running += DayBalance(box->Page[day]);
                entry.Running[day] = running;
            }
            entry.FirstEntry = FirstEntryDay(box->Page);
        }
        found = m_years.insert_or_assign(year, std::move(entry)).first;
    }
    return found->second;
}
