// pocketbook csv: the CSV export window's choices as options.
#include "app/commands/exit_status.h"
#include "app/commands/command_support.h"
#include "app/commands/commands.h"
#include "core/book/book.h"
#include "core/csv/csv_export.h"

namespace {
const char kCommand[] = "csv";
} // namespace

int RunCsvCommand(const CommandArguments& arguments)
{
    const std::string year = "year", page = "page", across = "across", month = "month", dataOnly = "data-only",
                      output = "o";
    OptionParser parser;
    parser.AddOption({year}, true);
    parser.AddOption({page}, true);
    parser.AddOption({across}, true);
    parser.AddOption({month}, true);
    parser.AddOption({dataOnly});
    parser.AddOption({output, "output"}, true);
    std::string folder;
    if (const auto status = ParseCommandArguments(parser, arguments, kCommand, folder))
        return *status;

    // Each value is checked in the order of the synopsis; the first wrong one is told.
    const auto yearValue = RequiredDateValue(parser, year, kCommand, "--year", ParseYearValue, "a year such as 2001");
    if (!yearValue)
        return kExitUsage;
    const auto pageText = RequiredWord(parser, page, kCommand, "--page", "allowance", "chores");
    if (!pageText)
        return kExitUsage;
    const Page chosenPage = *pageText == "chores" ? ChoresPage : AllowancePage;
    const auto acrossText = RequiredWord(parser, across, kCommand, "--across", "days", "items");
    if (!acrossText)
        return kExitUsage;

    CsvOptions options;
    // "Days across" is the window's 日付を横軸にして変換: one line per row, the dates across.
    options.Layout = *acrossText == "days" ? CsvLayout::DatesAcross : CsvLayout::ItemsAcross;
    options.Days = parser.IsSet(dataOnly) ? CsvDays::DataOnly : CsvDays::AllDays;
    options.Span = CsvSpan::WholeYear;
    int monthNumber = 1;
    if (parser.IsSet(month)) {
        const DateValue monthValue = ParseMonthValue(parser.Value(month));
        if (!ValueIsGood(monthValue, parser.Value(month), kCommand, "--month", "a month 1-12"))
            return kExitUsage;
        // The window's 現在の月だけ変換 exports the month on view.
        options.Span = CsvSpan::WorkingMonth;
        monthNumber = monthValue.Month;
    }

    const auto outputName = RequiredFileName(parser, output, kCommand, "-o FILE", "-o");
    if (!outputName)
        return kExitUsage;
    options.FileName = *outputName;

    Book book(folder);
    if (const int status = ReadBookForCommand(book, yearValue->Year * 10000 + monthNumber * 100 + 1, kCommand))
        return status;
    // The window offers the chores page only while it is switched on.
    if (chosenPage == ChoresPage && !book.definitions.HelperPageEnabled) {
        TellCommandError(kCommand, "the chores page of " + Quoted(folder) + " is switched off");
        return kExitUsage;
    }
    book.date.CurrentPage = chosenPage;

    return WriteCommandOutput(kCommand, book.Folder(), options.FileName, CsvBytes(book, options));
}
