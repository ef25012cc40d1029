#pragma once
// The allowance page's balance of the years a book keeps on disk, held so
// that the savings (ちょきん) over every year are worked out without reading
// or even looking at every year file each time an amount changes. Every
// writer of year files replaces them by a rename, which changes the book
// folder's own stamp: only then are the years held checked against their
// files (a file replaced is read again). The files are never written,
// created or locked. (A folder changed in the last moments is checked at
// every look, since file times advance in coarse steps.)

#include <cstdint>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "core/book/year_files.h"
#include "platform/file_stamp.h"

// The allowance page's balance (income in row 0 minus rows 1 to 9) of the
// day indexes 0 to `lastDay` of `page`; `lastDay` beyond the table counts
// every day index, below 0 none.
int64_t AllowanceBalanceThrough(const LedgerPage& page, int lastDay);
// The first day index of `page` on which a row holds an amount; -1 for none.
int FirstEntryDay(const LedgerPage& page);

class SavingsCache {
public:
    // Brings the cache up to `folder` as it is now (see above), and drops
    // the year `inMemory`: the working year counts from memory, and once
    // another year is in memory its file is read anew.
    void Look(const std::string& folder, int inMemory);
    // The allowance page's balance of `year` as the REC file in `folder`
    // holds it (as of the last Look), through day index `lastDay` (as
    // AllowanceBalanceThrough). A missing, unreadable or odd file counts as
    // an empty year; a short one as far as it goes.
    int64_t BalanceOnDisk(const std::string& folder, int year, int lastDay);
    // The first day index of `year` on whose allowance page a row holds an
    // amount; -1 for none (as of the last Look).
    int FirstEntryOnDisk(const std::string& folder, int year);

private:
    struct YearEntry;
    const YearEntry& Entry(const std::string& folder, int year);
    struct YearEntry {
        std::optional<FileStamp> Stamp;
        // Running balance at the end of each day index; empty for a year
        // without a readable REC file.
        std::vector<int64_t> Running;
        int FirstEntry = -1;
    };
    std::map<int, YearEntry> m_years;
    bool m_looked = false;
    std::optional<FileStamp> m_folderStamp;
    bool m_folderSettled = false;  // its stamp tells every later change
    std::set<int> m_yearsInFolder; // the years whose REC file the folder lists
};
