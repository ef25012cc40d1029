/*
 * Turns the page on view into CSV text and writes it to disk. TakeCsvSnapshot copies names,
 * amounts and leap flag out of the book, and the two layout functions work from that copy alone,
 * both choosing days through Selected. CsvBytes maps the options to a layout, a month and a day
 * filter; ExportCsv adds the file name, the atomic write and the count of days for the result.
 */
#include "core/csv/csv_export.h"

#include <algorithm>

#include "core/book/definitions.h"
#include "platform/atomic_file.h"
#include "platform/sjis.h"

namespace {

// Spelled as bytes because the file is Shift_JIS and the names beside it are already in that
// encoding.
const char kDateHeading[] = "\x93\xFA\x95\x74"; // 日付

int32_t DaysOfYear(const CsvSnapshot& snapshot)
{
    return CumulativeDays[snapshot.Leap][12];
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

// Plain digits, with a '-' when negative and no thousands separators; quoted like the other cells.
void AddAmountCell(std::string& line, int32_t amount, bool last)
{
    AddCell(line, std::to_string(amount), last);
}

// Looks only at rows in use, so an amount left in a row past RowCount neither selects a day nor
// adds to CountDataDays.
bool HasData(const CsvSnapshot& snapshot, int32_t day)
{
    for (int32_t row = 0; row < snapshot.RowCount; ++row) {
        if (snapshot.Amounts[day][row] != 0)
            return true;
    }
    return false;
}

bool Selected(const CsvSnapshot& snapshot, int32_t day, int32_t month, bool dataOnly)
{
    if (dataOnly && !HasData(snapshot, day))
        return false;
    return month == 0 || MonthOfDayIndex(snapshot.Leap, day) == month;
}

} // namespace

std::string DefaultCsvName(const Book& book)
{
    std::string name = book.year.Paths.Rec;
    size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    // A dot before the last '/' belongs to a folder: "/a.b/X" has its dot at 2 and its slash at 4,
    // so nothing is cut and the name becomes "/a.b/X.CSV".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        name.erase(dot);
    return name + ".CSV";
}

CsvSnapshot TakeCsvSnapshot(const Book& book)
{
    CsvSnapshot snapshot;
    const int page = book.date.CurrentPage == ChoresPage ? ChoresPage : AllowancePage;
    for (int slot = 0; slot < kRows; ++slot) {
        const std::string& name = book.definitions.ItemNames[page][slot];
        snapshot.Names[slot] = name.substr(0, std::min(name.find('\0'), kNameLimit));
    }
    // At least 1 because CsvItemsAcross writes row 0 without testing the count; at most kRows so
    // the loops stay inside Names and Amounts.
    snapshot.RowCount = std::clamp<int32_t>(book.definitions.RowCount[page], 1, kRows);
    for (int day = 0; day < kDaysInTable; ++day) {
        for (int row = 0; row < kRows; ++row)
            snapshot.Amounts[day][row] = book.year.Ledger[page][day].Amounts[row];
    }
    snapshot.Leap = book.date.WorkLeap ? 1 : 0;
    return snapshot;
}

std::string CsvDateLabel(int leap, int32_t day)
{
    const int32_t month = MonthOfDayIndex(leap, day);
    // Day indexes start at 0 for 1 January. In a common year index 31 falls in month 2, and 31 -
    // 31 + 1 = 1 gives "02/01".
    const int32_t date = day - CumulativeDays[leap][month - 1] + 1;
    std::string text(5, '/');
    text[0] = static_cast<char>('0' + month / 10);
    text[1] = static_cast<char>('0' + month % 10);
    text[3] = static_cast<char>('0' + date / 10);
    text[4] = static_cast<char>('0' + date % 10);
    return text;
}

int32_t CountDataDays(const CsvSnapshot& snapshot)
{
    int32_t days = 0;
    for (int32_t day = 0; day < DaysOfYear(snapshot); ++day) {
        if (HasData(snapshot, day))
            ++days;
    }
    return days;
}

std::string CsvItemsAcross(const CsvSnapshot& snapshot, int32_t month, bool dataOnly)
{
    std::string text;
    AddCell(text, kDateHeading, false);
    for (int32_t row = 1; row < snapshot.RowCount; ++row)
        AddCell(text, snapshot.Names[row], false);
    // Row 0 closes the line, so its cell carries the CR LF. The amounts below must keep this order
    // or they would stand under the wrong names.
    AddCell(text, snapshot.Names[0], true);

    for (int32_t day = 0; day < DaysOfYear(snapshot); ++day) {
        if (!Selected(snapshot, day, month, dataOnly))
            continue;
        AddCell(text, CsvDateLabel(snapshot.Leap, day), false);
        for (int32_t row = 1; row < snapshot.RowCount; ++row)
            AddAmountCell(text, snapshot.Amounts[day][row], false);
        AddAmountCell(text, snapshot.Amounts[day][0], true);
    }
    return text;
}

std::string CsvDatesAcross(const CsvSnapshot& snapshot, int32_t month, bool dataOnly)
{
    std::string text;
    AddCell(text, kDateHeading, false);
    for (int32_t day = 0; day < DaysOfYear(snapshot); ++day) {
        if (Selected(snapshot, day, month, dataOnly))
            AddCell(text, CsvDateLabel(snapshot.Leap, day), false);
    }
    // The day cells all end in a comma, since the loop does not know which selected day is the
    // last. This cell ends the line, even when no day was selected.
    AddCell(text, " ", true);

    for (int32_t row = 0; row < snapshot.RowCount; ++row) {
        AddCell(text, snapshot.Names[row], false);
        for (int32_t day = 0; day < DaysOfYear(snapshot); ++day) {
            // The same test as in the heading, on the same snapshot, so each amount stays under
            // its day's label.
            if (Selected(snapshot, day, month, dataOnly))
                AddAmountCell(text, snapshot.Amounts[day][row], false);
        }
        AddCell(text, " ", true);
    }
    return text;
}

std::string CsvBytes(const Book& book, const CsvOptions& options)
{
    const bool dataOnly = options.Days == CsvDays::DataOnly;
    const int32_t month = options.Span == CsvSpan::WorkingMonth ? book.date.WorkMonth : 0;
    const CsvSnapshot snapshot = TakeCsvSnapshot(book);
    return options.Layout == CsvLayout::ItemsAcross ? CsvItemsAcross(snapshot, month, dataOnly)
                                                    : CsvDatesAcross(snapshot, month, dataOnly);
}

CsvExportResult ExportCsv(const Book& book, CsvOptions& options)
{
    // Stored in the caller's options, so the chosen name stays there after the export and is also
    // reported when the write fails.
    if (options.FileName.empty())
        options.FileName = DefaultCsvName(book);
    // Used for the count alone; CsvBytes takes its own snapshot of the same book.
    const CsvSnapshot snapshot = TakeCsvSnapshot(book);
    const std::string bytes = CsvBytes(book, options);

    // The old file is replaced only once every byte of the new one is on disk.
    if (!WriteFileAtomically(options.FileName, bytes))
        return {CsvStatus::NotWritten, options.FileName, 0};
    return {CsvStatus::Written, options.FileName, CountDataDays(snapshot)};
}
