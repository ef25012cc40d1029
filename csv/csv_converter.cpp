/*
 * Builds the whole CSV text in memory from a snapshot of one page and hands it over in a single
 * write. ExportCsv keeps the order: default name, CopyCsvNames, CopyCsvAmounts, CsvDataDays back
 * to 0, then one of the two writers. Snapshot, day count and date text are globals, so exports
 * must not overlap, and a writer called directly uses whatever they hold. Row 0 comes last when
 * items run across and first when dates do.
 */
#include "csv/csv_converter.h"

#include <algorithm>

#include "ledger/definitions.h"
#include "platform/atomic_file.h"
#include "platform/sjis.h"

std::string CsvNames[kRows];
int32_t CsvRowCount = 0;
int32_t CsvAmounts[kDaysInTable][kRows];
int32_t CsvDataDays = 0;
char CsvDateText[6];

namespace {

// Days before each month, [leap][m]; the CSV unit keeps its own copy.
const int32_t kCsvCumulativeDays[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

const char kDateHeading[] = "\x93\xFA\x95\x74"; // 日付

int32_t Leap()
{
    return WorkingDate.WorkLeap ? 1 : 0;
}

int32_t DaysOfYear()
{
    return kCsvCumulativeDays[Leap()][12];
}

// A spreadsheet reads a lone quote inside a quoted cell as its end, so a
// quote in a name is doubled. Shift_JIS never uses 0x22 as a trail byte.
void AddCell(std::string& line, const std::string& text, bool last)
{
    line += '"';
    for (char c : text) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
    line += last ? "\r\n" : ",";
}

void AddAmountCell(std::string& line, int32_t amount, bool last)
{
    AddCell(line, std::to_string(amount), last);
}

bool HasData(int32_t day)
{
    // Tests each amount, not their sum, so 100 and -100 on one day still count as data. Rows
    // beyond CsvRowCount are not looked at.
    for (int32_t row = 0; row < CsvRowCount; ++row) {
        if (CsvAmounts[day][row] != 0)
            return true;
    }
    return false;
}

bool Selected(int32_t day, int32_t month, int32_t dataOnly)
{
    if (dataOnly != 0 && !HasData(day))
        return false;
    return month == 0 || CsvDateLabel(day) == month;
}

int32_t WriteWhole(const std::string& fileName, const std::string& bytes)
{
    // The old file is replaced only once every byte of the new one is on disk.
    return WriteFileAtomically(fileName, bytes) ? 0 : -1;
}

} // namespace

std::string DefaultCsvName()
{
    std::string name = RecPath;
    size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "/a.b/rec" becomes "/a.b/rec.CSV", not
    // "/a.CSV".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        name.erase(dot);
    return name + ".CSV";
}

void CopyCsvNames()
{
    int32_t page = WorkingDate.CurrentPage == 1 ? 1 : 0;
    for (int slot = 0; slot < kRows; ++slot) {
        const std::string& name = Definitions.ItemNames[page][slot];
        // Without a NUL, find gives npos and min picks kNameLimit; substr stops by itself at the
        // end of a shorter name.
        CsvNames[slot] = name.substr(0, std::min(name.find('\0'), kNameLimit));
    }
    // At least 1, so row 0 is exported even from a page with no rows; at most kRows, so the row
    // loops stay inside the arrays.
    CsvRowCount = std::clamp<int32_t>(Definitions.RowCount[page], 1, kRows);
}

void CopyCsvAmounts()
{
    // The same page test as in CopyCsvNames; if the two differed, amounts would stand under the
    // wrong names.
    int32_t page = WorkingDate.CurrentPage == 1 ? 1 : 0;
    for (int day = 0; day < kDaysInTable; ++day) {
        for (int row = 0; row < kRows; ++row)
            CsvAmounts[day][row] = Ledger[page][day].Amounts[row];
    }
}

int32_t CsvMonthOfDay(int32_t day)
{
    for (int32_t i = 0; i < 12; ++i) {
        // The first entry above `day` is the start of the next month, and its index is this
        // month's number: in a common year day 31 is not below 31 but is below 59, at index 2, so
        // February.
        if (kCsvCumulativeDays[Leap()][i] > day)
            return i;
    }
    return 12;
}

int32_t CsvDateLabel(int32_t day)
{
    int32_t month = CsvMonthOfDay(day);
    // Day indexes start at 0, dates at 1: index 31 in a common year gives 31 - 31 + 1 = 1, so
    // "02/01".
    int32_t date = day - kCsvCumulativeDays[Leap()][month - 1] + 1;
    CsvDateText[0] = static_cast<char>('0' + month / 10);
    CsvDateText[1] = static_cast<char>('0' + month % 10);
    CsvDateText[2] = '/';
    CsvDateText[3] = static_cast<char>('0' + date / 10);
    CsvDateText[4] = static_cast<char>('0' + date % 10);
    CsvDateText[5] = '\0';
    return month;
}

int32_t WriteCsvItemsAcross(const std::string& fileName, int32_t month, int32_t dataOnly)
{
    std::string text;
    AddCell(text, kDateHeading, false);
    for (int32_t row = 1; row < CsvRowCount; ++row)
        AddCell(text, CsvNames[row], false);
    AddCell(text, CsvNames[0], true);

    for (int32_t day = 0; day < DaysOfYear(); ++day) {
        // Counted before the filters and added to what CsvDataDays already holds; the reset is in
        // ExportCsv.
        if (HasData(day))
            ++CsvDataDays;
        if (!Selected(day, month, dataOnly))
            continue;
        // Selected sets the date text only when it filters by month, so the whole-year export
        // needs this call.
        CsvDateLabel(day);
        AddCell(text, CsvDateText, false);
        for (int32_t row = 1; row < CsvRowCount; ++row)
            AddAmountCell(text, CsvAmounts[day][row], false);
        AddAmountCell(text, CsvAmounts[day][0], true);
    }
    return WriteWhole(fileName, text);
}

int32_t WriteCsvDatesAcross(const std::string& fileName, int32_t month, int32_t dataOnly)
{
    std::string text;
    AddCell(text, kDateHeading, false);
    for (int32_t day = 0; day < DaysOfYear(); ++day) {
        if (HasData(day))
            ++CsvDataDays;
        if (!Selected(day, month, dataOnly))
            continue;
        CsvDateLabel(day);
        AddCell(text, CsvDateText, false);
    }
    // The loop cannot tell which selected day is the last, so no day cell ends the line; this
    // blank cell brings the CR LF.
    AddCell(text, " ", true);

    for (int32_t row = 0; row < CsvRowCount; ++row) {
        AddCell(text, CsvNames[row], false);
        // Repeats the selection of the heading loop so that the columns line up, without counting
        // the days again.
        for (int32_t day = 0; day < DaysOfYear(); ++day) {
            if (Selected(day, month, dataOnly))
                AddAmountCell(text, CsvAmounts[day][row], false);
        }
        AddCell(text, " ", true);
    }
    return WriteWhole(fileName, text);
}

CsvExportResult ExportCsv(CsvOptions& options)
{
    bool itemsAcross = options.Tateyoko == 1;
    int32_t dataOnly = options.EFlag == 0 ? 1 : 0;
    int32_t month = options.Span == 1 ? WorkingDate.WorkMonth : 0;

    // Stored in the caller's options, from which the export window fills its empty name field.
    if (options.FileName.empty())
        options.FileName = DefaultCsvName();
    CopyCsvNames();
    CopyCsvAmounts();
    CsvDataDays = 0;

    const std::string& fileName = options.FileName;
    int32_t status = itemsAcross ? WriteCsvItemsAcross(fileName, month, dataOnly)
                                 : WriteCsvDatesAcross(fileName, month, dataOnly);
    if (status != 0)
        return {-1, CsvFailureMessage(fileName)};
    return {0, CsvClosingMessage(CsvDataDays)};
}

std::string CsvClosingMessage(int32_t dataDays)
{
    std::string count = std::to_string(dataDays);
    return Utf8ToSjis("この年は、ＭＱは") + count + Utf8ToSjis("回（") + count
        + Utf8ToSjis("日）入力されています。\n") + Utf8ToSjis("変換を終了しました。");
}

std::string CsvFailureMessage(const std::string& fileName)
{
    // The name is a UTF-8 path; the message is shown as Shift_JIS like the others.
    return Utf8ToSjis("ＣＳＶファイル") + Utf8ToSjis(fileName) + Utf8ToSjis("が書けません");
}
