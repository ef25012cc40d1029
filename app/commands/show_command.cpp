// pocketbook show: the day's rows and totals as text.
#include <cstdio>

#include "app/commands/exit_status.h"
#include "app/commands/command_support.h"
#include "app/commands/commands.h"
#include "core/book/book.h"
#include "core/cli/day_summary.h"
#include "core/habit/written_days.h"

namespace {
const char kCommand[] = "show";
} // namespace

int RunShowCommand(const CommandArguments& arguments)
{
    const std::string date = "date";
    OptionParser parser;
    parser.AddOption({date}, true);
    std::string folder;
    if (const auto status = ParseCommandArguments(parser, arguments, kCommand, folder))
        return *status;

    const auto day = RequiredDateValue(parser, date, kCommand, "--date", ParseDateValue, "a date such as 2001-08-27");
    if (!day)
        return kExitUsage;

    Book book(folder);
    if (const int status = ReadBookForCommand(book, day->Number(), kCommand))
        return status;
    // The savings as of the shown date, then the days written in its month, as of today.
    const std::string text = DaySummaryText(book) + SavingsSummaryText(book) + "\n" +
        HabitSummaryText(BookHabitMonth(book, TodayNumber())) + "\n";
    // A closed or full standard output is a failed command, not a silent one.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        TellCommandError(kCommand, "cannot write to standard output");
        return kExitFailure;
    }
    return kExitDone;
}
