#pragma once
// Writes the page on view of a book's working year as a CSV file for a
// spreadsheet: Shift_JIS, every cell quoted, CR LF after every line.
// Works from a snapshot of the year in memory, so unsaved amounts go too.

#include <cstdint>
#include <string>

#include "core/book/book.h"
#include "core/book/calendar.h"
#include "core/book/year_files.h"

// What an export reads of a book: the page on view, taken at one moment.
struct CsvSnapshot {
    std::string Names[kRows]; // Shift_JIS, at most 20 bytes each
    int32_t RowCount = 0;     // rows in use, 1 to 10
    int32_t Amounts[kDaysInTable][kRows] = {};
    int32_t Leap = 0; // 1 in a leap year
};

// The options of the export window; each value is the index of its radio item.
enum class CsvLayout : int32_t { DatesAcross = 0, ItemsAcross = 1 };
enum class CsvSpan : int32_t { WholeYear = 0, WorkingMonth = 1 };
enum class CsvDays : int32_t { DataOnly = 0, AllDays = 1 };

struct CsvOptions {
    CsvLayout Layout = CsvLayout::DatesAcross;
    CsvSpan Span = CsvSpan::WholeYear;
    CsvDays Days = CsvDays::DataOnly;
    std::string FileName; // a UTF-8 path; empty for the default name
};

enum class CsvStatus { Written, NotWritten };

struct CsvExportResult {
    CsvStatus Status = CsvStatus::Written;
    std::string FileName; // the file written, or that could not be (UTF-8)
    int32_t DataDays = 0; // Written: the year's days with data (CountDataDays)
};

// The book's REC path with its extension replaced by ".CSV".
std::string DefaultCsvName(const Book& book);

// The page on view (the chores page when CurrentPage is 1, else the
// allowance page): its names cut at the first NUL and at 20 bytes, its row
// count clamped to 1-10, every amount, and the working year's leap flag.
CsvSnapshot TakeCsvSnapshot(const Book& book);

// "mm/dd" of a day index in a year with the given leap flag (0 or 1).
std::string CsvDateLabel(int leap, int32_t day);

// Days of the year holding a non-zero amount in a row in use, whatever the
// span and day options; the count the closing message shows.
int32_t CountDataDays(const CsvSnapshot& snapshot);

// The whole file, one line per day: the heading line 日付 and the names
// (rows 1.. first, row 0 last), then each day's label and amounts in the same
// order. `month` 0 takes every month, 1-12 only that one; `dataOnly` leaves
// out days without data.
std::string CsvItemsAcross(const CsvSnapshot& snapshot, int32_t month, bool dataOnly);
// The whole file, one line per row: the heading line 日付, the day labels and
// a closing " " cell, then each row's name, amounts and " " (rows in order).
// `month` and `dataOnly` as for CsvItemsAcross.
std::string CsvDatesAcross(const CsvSnapshot& snapshot, int32_t month, bool dataOnly);

// The whole export of the page on view. An empty options.FileName is first
// set to DefaultCsvName. The file is replaced whole or, when it cannot be
// written, left as it was (Status NotWritten). The window words the result
// (CsvResultText, ui/texts/csv_texts.h).
CsvExportResult ExportCsv(const Book& book, CsvOptions& options);

// The bytes ExportCsv writes for `options` (its FileName aside).
std::string CsvBytes(const Book& book, const CsvOptions& options);
