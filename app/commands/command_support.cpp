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
#include "platform/qt/qt_text.h"

namespace {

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

std::string AsOurLine(QString text)
{
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return ToUtf8(text);
}

void TellCommandError(const char* command, const std::string& text)
{
    std::fprintf(stderr, "pocketbook %s: %s\n", command, text.c_str());
}

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

std::optional<int> ParseCommandArguments(QCommandLineParser& parser, const QStringList& arguments,
                                         const char* command, std::string& book)
{
    parser.addPositionalArgument(QStringLiteral("BOOK"), QStringLiteral("the book folder"));
    if (!parser.parse(arguments)) {
        TellCommandError(command, AsOurLine(parser.errorText()));
        return kExitUsage;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty() || positional[0].isEmpty()) {
        TellCommandError(command, "the BOOK folder is missing");
        return kExitUsage;
    }
    if (positional.size() > 1) {
        TellCommandError(command, "unexpected argument " + Quoted(ToUtf8(positional[1])));
        return kExitUsage;
    }
    book = ToUtf8(positional[0]);
    return std::nullopt;
}

std::optional<QString> RequiredValue(const QCommandLineParser& parser, const QString& option, const char* command,
                                     const char* shownName)
{
    if (!parser.isSet(option)) {
        TellCommandError(command, std::string(shownName) + " is required");
        return std::nullopt;
    }
    return parser.value(option);
}

std::optional<DateValue> RequiredDateValue(const QCommandLineParser& parser, const QString& option,
                                           const char* command, const char* shownName,
                                           DateValue (*parse)(std::string_view), const char* form)
{
    const auto text = RequiredValue(parser, option, command, shownName);
    if (!text)
        return std::nullopt;
    const DateValue value = parse(ToUtf8(*text));
    if (!ValueIsGood(value, *text, command, shownName, form))
        return std::nullopt;
    return value;
}

std::optional<QString> RequiredWord(const QCommandLineParser& parser, const QString& option, const char* command,
                                    const char* shownName, const QString& first, const QString& second)
{
    const auto text = RequiredValue(parser, option, command, shownName);
    if (!text)
        return std::nullopt;
    if (*text != first && *text != second) {
        TellCommandError(command, std::string(shownName) + " takes " + ToUtf8(first) + " or " + ToUtf8(second) +
                                      ", not " + Quoted(ToUtf8(*text)));
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> RequiredFileName(const QCommandLineParser& parser, const QString& option,
                                            const char* command, const char* shownName, const char* name)
{
    const auto text = RequiredValue(parser, option, command, shownName);
    if (!text)
        return std::nullopt;
    if (text->isEmpty()) {
        TellCommandError(command, std::string(name) + " takes a file name");
        return std::nullopt;
    }
    return ToUtf8(*text);
}

bool ValueIsGood(const DateValue& value, const QString& text, const char* command, const char* option,
                 const char* form)
{
    switch (value.Problem) {
    case ValueProblem::None:
        return true;
    case ValueProblem::Malformed:
        TellCommandError(command, std::string(option) + " takes " + form + ", not " + Quoted(ToUtf8(text)));
        return false;
    case ValueProblem::YearOutside:
        TellCommandError(command, "year " + std::to_string(value.Year) + " is outside 1951-2050");
        return false;
    case ValueProblem::MonthOutside:
        TellCommandError(command, "month " + std::to_string(value.Month) + " is outside 1-12");
        return false;
    case ValueProblem::NoSuchDay:
        TellCommandError(command, "there is no day " + ToUtf8(text));
        return false;
    }
    return false;
}

int ReadBookForCommand(Book& book, DateNumber date, const char* command)
{
    const std::string folder = book.Folder();
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0) {
        // The folder as typed, without the slash the Book added.
        TellCommandError(command, "no book folder " + Quoted(folder.substr(0, folder.size() - 1)) + " ("
                                      + std::strerror(errno) + ")");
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
    if (IsBookOwnFile(bookFolder, output)) {
        TellCommandError(command, Quoted(output) + " is a file of the book " + Quoted(bookFolder) +
                                      "; write the output somewhere else");
        return kExitUsage;
    }
    const OutputWritten written = WriteOutput(output, bytes);
    if (!written.Ok) {
        TellCommandError(command, "cannot write " + (output == kStandardOutputName ? std::string("to standard output")
                                                                                   : Quoted(output)) +
                                      " (" + (written.Error ? std::strerror(written.Error) : "unknown error") + ")");
        return kExitFailure;
    }
    return kExitDone;
}
