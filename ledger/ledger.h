#pragma once
// The working year in memory (both pages and the diary flags) and its four
// fixed-size year files MQ_RECyy, MQ_TIMyy, MQ_HLPyy and MQ_HLTyy.

#include <cstdint>
#include <string>
#include <vector>

#include "ledger/calendar.h"

constexpr int kRows = 10;
constexpr int kPages = 2;

struct DayRecord {
    int32_t Amounts[kRows];
    int32_t EntryDates[kRows];
    int32_t EntryTimes[kRows];
};

using LedgerPage = DayRecord[kDaysInTable];

// Ledger[page][day index]. Page 0 is the allowance page, page 1 the chores page.
extern LedgerPage Ledger[kPages];
// Non-zero when the day has a diary; shared by both pages.
extern int16_t DiaryFlags[kDaysInTable];

// Paths of the working year's files, built by OpenYear.
extern std::string RecPath;
extern std::string TimPath;
extern std::string HlpPath;
extern std::string HltPath;

// File sizes on disk.
constexpr size_t kRecFileSize = 15372;
constexpr size_t kTimFileSize = 29280;
constexpr size_t kHlpFileSize = 14640;
constexpr size_t kHltFileSize = 29280;

// Makes the year of `date` (today for a negative value) the working year.
// False for a year outside 1951-2050, a RecFile that can be neither read nor
// created, or a RecFile last written after today (the clock was set back).
bool OpenYear(DateNumber date);
void LoadYear();
// Writes the four files, each replaced whole or left as it was. Returns the
// paths that could not be written; empty when all four were.
std::vector<std::string> SaveYear();
// Clears every group of `page` except `keep` (0 Amounts, 1 EntryDates,
// 2 EntryTimes, -1 none).
void ClearPageGroups(int page, int keep);

// Path of one year file: ApplicationFolder + prefix + two digits + ".DAT".
std::string YearFilePath(const char* prefix, int year);
