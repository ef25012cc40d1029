/*
 * Carries a command from its arguments to its output, telling each failure in one line on stderr.
 * The parsing helper fills in the book folder, the Required helpers then take single options out
 * of the same parser, and the last two functions read the book and write the result. Helpers that
 * return an optional value or a bool have already told the error when they fail, so a caller only
 * has to return its exit status and must not print again.
 */
#include "app/commands/command_support.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "app/commands/exit_status.h"
#include "core/book/book.h"
#include "core/cli/book_reading.h"
#include "core/cli/output_guard.h"
#include "platform/output_file.h"

namespace {

// Only the causes without a system error get fixed words; the others leave the switch and are told
// by errno text.
std::string WhyNotRead(const FileReadOutcome& outcome)
{
    switch (outcome.Result) {
    case FileRead::NotRegular:
        return "not a regular file";
    case FileRead::TooLarge:
        return "too large";
    case FileRead::Read:
    case FileRead::Missing:
    case FileRead::Unreadable:
        break;
    }
    return std::strerror(outcome.Error);
}

} // namespace

void TellCommandError(const char* command, const std::string& text)
{
    std::fprintf(stderr, "pocketbook %s: %s\n", command, text.c_str());
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

// An empty result means success here, so callers return the status when there is one. `book` is
// set only on success.
std::optional<int> ParseCommandArguments(OptionParser& parser, const std::vector<std::string>& arguments,
                                         const char* command, std::string& book)
{
    if (!parser.Parse(arguments)) {
        TellCommandError(command, parser.ErrorText());
        return kExitUsage;
    }
    const std::vector<std::string>& positional = parser.Positional();
    if (positional.empty() || positional[0].empty()) {
        TellCommandError(command, "the BOOK folder is missing");
        return kExitUsage;
    }
    if (positional.size() > 1) {
        TellCommandError(command, "unexpected argument " + Quoted(positional[1]));
        return kExitUsage;
    }
    book = positional[0];
    return std::nullopt;
}

std::optional<std::string> RequiredValue(const OptionParser& parser, const std::string& option, const char* command,
                                         const char* shownName)
{
    // Only an absent option is refused; one given with an empty value passes, and callers that
    // mind must check it, as RequiredFileName does.
    if (!parser.IsSet(option)) {
        TellCommandError(command, std::string(shownName) + " is required");
        return std::nullopt;
    }
    return parser.Value(option);
}

std::optional<DateValue> RequiredDateValue(const OptionParser& parser, const std::string& option, const char* command,
                                           const char* shownName, DateValue (*parse)(std::string_view),
                                           const char* form)
{
    const auto text = RequiredValue(parser, option, command, shownName);
    if (!text)
        return std::nullopt;
    const DateValue value = parse(*text);
    // ValueIsGood tells what is wrong, so nothing is printed here.
    if (!ValueIsGood(value, *text, command, shownName, form))
        return std::nullopt;
    return value;
}

std::optional<std::string> RequiredWord(const OptionParser& parser, const std::string& option, const char* command,
                                        const char* shownName, const char* first, const char* second)
{
    const auto text = RequiredValue(parser, option, command, shownName);
    if (!text)
        return std::nullopt;
    // The comparison is exact, so "Days" is refused where "days" is expected.
    if (*text != first && *text != second) {
        TellCommandError(command,
                         std::string(shownName) + " takes " + first + " or " + second + ", not " + Quoted(*text));
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> RequiredFileName(const OptionParser& parser, const std::string& option, const char* command,
                                            const char* shownName, const char* name)
{
    const auto text = RequiredValue(parser, option, command, shownName);
    if (!text)
        return std::nullopt;
    if (text->empty()) {
        TellCommandError(command, std::string(name) + " takes a file name");
        return std::nullopt;
    }
    return *text;
}

// A malformed value is quoted as typed, since it has no usable numbers; a year or month out of
// range is told by its parsed number, so month 13 gives "month 13 is outside 1-12".
bool ValueIsGood(const DateValue& value, const std::string& text, const char* command, const char* option,
                 const char* form)
{
    switch (value.Problem) {
    case ValueProblem::None:
        return true;
    case ValueProblem::Malformed:
        TellCommandError(command, std::string(option) + " takes " + form + ", not " + Quoted(text));
        return false;
    case ValueProblem::YearOutside:
        TellCommandError(command, "year " + std::to_string(value.Year) + " is outside 1951-2050");
        return false;
    case ValueProblem::MonthOutside:
        TellCommandError(command, "month " + std::to_string(value.Month) + " is outside 1-12");
        return false;
    case ValueProblem::NoSuchDay:
        TellCommandError(command, "there is no day " + text);
        return false;
    }
    // Reached only by a value outside the listed problems, which counts as bad.
    return false;
}

// Callers test the result as a condition, which relies on kExitDone being 0.
int ReadBookForCommand(Book& book, DateNumber date, const char* command)
{
    const std::string folder = book.Folder();
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0) {
        // The folder as typed, without the slash the Book added.
        TellCommandError(command,
                         "no book folder " + Quoted(folder.substr(0, folder.size() - 1)) + " (" + std::strerror(errno) +
                             ")");
        return kExitFailure;
    }
    // The first file is enough to say why: a book the window would not
    // open either (or would open with the designed names) is not read.
    const std::vector<UnreadFile> unread = ReadBookAt(book, date);
    if (!unread.empty()) {
        TellCommandError(command, "cannot read " + Quoted(unread[0].Path) + " (" + WhyNotRead(unread[0].Why) + ")");
        return kExitFailure;
    }
    return kExitDone;
}

int WriteCommandOutput(const char* command, const std::string& bookFolder, const std::string& output,
                       std::string_view bytes)
{
    // Asked before anything is written, so an output name that points into the book cannot replace
    // its data. It counts as a wrong command line, not as a failed write.
    if (IsBookOwnFile(bookFolder, output)) {
        TellCommandError(command,
                         Quoted(output) + " is a file of the book " + Quoted(bookFolder) +
                             "; write the output somewhere else");
        return kExitUsage;
    }
    const OutputWritten written = WriteOutput(output, bytes);
    // An Error of 0 means no system reason is known. Standard output is named in words because its
    // option value is just "-".
    if (!written.Ok) {
        TellCommandError(command,
                         "cannot write " +
                             (output == kStandardOutputName ? std::string("to standard output") : Quoted(output)) +
                             " (" + (written.Error ? std::strerror(written.Error) : "unknown error") + ")");
        return kExitFailure;
    }
    return kExitDone;
}
