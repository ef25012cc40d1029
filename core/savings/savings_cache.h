#pragma once
// The allowance page's balance of the years a book keeps on disk, held so
// that the savings (ちょきん) over every year are worked out without reading
// every year file each time an amount changes. A year's file is read again
// only when it was replaced or changed since (its FileStamp); it is never
// written, created or locked.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/book/year_files.h"
#include "platform/file_stamp.h"

// The allowance page's balance (income in row 0 minus rows 1 to 9) of the
// day indexes 0 to `lastDay` of `page`; `lastDay` beyond the table counts
// every day index, below 0 none.
int64_t AllowanceBalanceThrough(const LedgerPage& page, int lastDay);

class SavingsCache {
public:
    // The allowance page's balance of `year` as the REC file in `folder`
    // holds it now, through day index `lastDay` (as AllowanceBalanceThrough).
    // A missing, unreadable or odd file counts as an empty year; a short one
    // as far as it goes.
    int64_t BalanceOnDisk(const std::string& folder, int year, int lastDay);

private:
    struct YearEntry {
        std::optional<FileStamp> Stamp;
        // Running balance at the end of each day index; empty for a year
        // without a readable REC file.
        std::vector<int64_t> Running;
    };
    std::map<int, YearEntry> m_years;
};
