#pragma once
// A book's year in memory (both ledger pages and the diary flags) and its four
// fixed-size year files MQ_RECyy, MQ_TIMyy, MQ_HLPyy and MQ_HLTyy.

#include <cstdint>
#include <string>
#include <vector>

#include "core/book/calendar.h"
#include "platform/file_bytes.h"

constexpr int kRows = 10;
constexpr int kPages = 2;

struct DayRecord {
    int32_t Amounts[kRows];
    int32_t EntryDates[kRows];
    int32_t EntryTimes[kRows];
};

using LedgerPage = DayRecord[kDaysInTable];

// File sizes on disk.
constexpr size_t kRecFileSize = 15372;
constexpr size_t kTimFileSize = 29280;
constexpr size_t kHlpFileSize = 14640;
constexpr size_t kHltFileSize = 29280;

struct YearPaths {
    std::string Rec; // allowance amounts and the diary flags
    std::string Tim; // allowance entry stamps
    std::string Hlp; // chores amounts
    std::string Hlt; // chores entry stamps
};

// A year file that exists but could not be read, and why.
struct UnreadFile {
    std::string Path;
    FileReadOutcome Why;
};

// One year of a book: Ledger[page][day index], page 0 the allowance page and
// page 1 the chores page; the diary flags (non-zero when the day has a
// diary, shared by both pages); the paths of the year's files.
struct WorkingYear {
    LedgerPage Ledger[kPages] = {};
    int16_t DiaryFlags[kDaysInTable] = {};
    YearPaths Paths;
    // The year's files that exist but could not be read when the year was
    // loaded (no read permission, a loop of links, not a regular file, larger
    // than its size). Their part of the year reads as empty, and SaveYear
    // never writes them, so what they hold is never wiped.
    std::vector<UnreadFile> Unread;
};

// What LoadYear found at each of the year's paths.
struct YearFilesRead {
    FileReadOutcome Rec, Tim, Hlp, Hlt;
};

// Which group of a page ClearPageGroups keeps.
enum class KeepGroup { None, Amounts, EntryDates, EntryTimes };

// Path of one year file: `folder` + prefix + the year from its third digit + ".DAT".
std::string YearFilePath(const std::string& folder, const char* prefix, int year);
YearPaths YearPathsOf(const std::string& folder, int year);
// The two digits yy of a year file's name (MQ_RECyy.DAT, MQ_TIMyy.DAT,
// MQ_HLPyy.DAT, MQ_HLTyy.DAT); -1 for any other name.
int YearDigitsOfFileName(const std::string& name);
// The size of the year file named `name` (kRecFileSize for MQ_RECyy.DAT and
// so on); 0 for any other name.
size_t YearFileSizeOfName(const std::string& name);

// Reads the four files at year.Paths, only regular files of at most their
// size. A missing or unread REC file leaves the amounts and flags as they
// are; a missing or unread TIM, HLP or HLT file clears what it holds. A short
// file is used as far as it goes, the rest read as zero. year.Unread is set
// anew: the files that exist but could not be read.
YearFilesRead LoadYear(WorkingYear& year);
// The amounts of one page as the first part of a REC file (or an HLP file)
// holds them: day by day, row by row, 32-bit little-endian. Short bytes read
// as zero past their end.
void ReadPageAmounts(const std::string& bytes, LedgerPage& page);
// Writes the year's files as one set (see WriteFilesAtomically): a kill
// leaves all of them old or, once the next start has settled the leftovers,
// all of them new. The files in year.Unread are left as they are and not
// listed. Returns the paths that could not be written; empty when all were.
std::vector<std::string> SaveYear(const WorkingYear& year);
// Creates, as one set, the year's files that `found` says are missing, from
// the year in memory; files that exist are never touched. Returns the paths
// that could not be created; empty when all were (or none was missing).
std::vector<std::string> CreateMissingYearFiles(const WorkingYear& year, const YearFilesRead& found);
// Clears every group of `page` except `keep`.
void ClearPageGroups(LedgerPage& page, KeepGroup keep);
