#pragma once
// Writes the page on view of the working year as a CSV file for a
// spreadsheet: Shift_JIS, every cell quoted, CR LF after every line.
// Works from a snapshot of the Ledger in memory, so unsaved amounts go too.

#include <cstdint>
#include <string>

#include "ledger/calendar.h"
#include "ledger/ledger.h"

// The snapshot of the last export; refilled by every ExportCsv.
extern std::string CsvNames[kRows];               // Shift_JIS, at most 20 bytes each
extern int32_t CsvRowCount;                       // rows in use, 1 to 10
extern int32_t CsvAmounts[kDaysInTable][kRows];
extern int32_t CsvDataDays;                       // days of the year holding an amount
extern char CsvDateText[6];                       // "mm/dd" of the last CsvDateLabel

// The options as the export window holds them: the selected item index of
// each radio group and the name field's text (a UTF-8 path).
struct CsvOptions {
    int32_t Tateyoko = 0; // 0 = dates across, 1 = item names across
    int32_t Span = 0;     // 0 = whole year, 1 = working month only
    int32_t EFlag = 0;    // 0 = only days with data, 1 = all days
    std::string FileName;
};

struct CsvExportResult {
    int32_t Status = 0;  // 0 = written, -1 = the file could not be written
    std::string Message; // Shift_JIS: the closing message or the failure message
};

// RecPath with its extension replaced by ".CSV".
std::string DefaultCsvName();

void CopyCsvNames();
void CopyCsvAmounts();
// Day index -> month 1..12 of the working year.
int32_t CsvMonthOfDay(int32_t day);
// Day index -> month 1..12; leaves "mm/dd" in CsvDateText.
int32_t CsvDateLabel(int32_t day);

// Both writers add every day of the year that holds data to CsvDataDays,
// whatever the filters. `month` 0 = every month; `dataOnly` non-zero leaves
// out days without data. 0 when the whole file was written, -1 otherwise;
// on -1 an existing file of that name is left as it was.
int32_t WriteCsvItemsAcross(const std::string& fileName, int32_t month, int32_t dataOnly);
int32_t WriteCsvDatesAcross(const std::string& fileName, int32_t month, int32_t dataOnly);

// The whole export: an empty options.FileName is first set to DefaultCsvName.
// The caller shows result.Message.
CsvExportResult ExportCsv(CsvOptions& options);

// "この年は、ＭＱはN回（N日）入力されています。\n変換を終了しました。"
std::string CsvClosingMessage(int32_t dataDays);
// "ＣＳＶファイル" + name + "が書けません"
std::string CsvFailureMessage(const std::string& fileName);
