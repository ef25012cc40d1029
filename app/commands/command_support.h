#pragma once
// What the commands share: reading their arguments with one line on stderr
// for anything wrong, and reading the book without writing into it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/option_parser.h"
#include "core/book/calendar.h"
#include "core/cli/command_values.h"

class Book;

// The argc and argv of an application object made for a command: named
// "pocketbook", with no arguments for it to act on.
struct ProgramName {
    int Argc = 1;
    char Name[11] = "pocketbook";
    char* Argv[2] = {Name, nullptr};
};

// One line "pocketbook <command>: <text>" on stderr.
void TellCommandError(const char* command, const std::string& text);

// Parses `arguments` (the program's name first) with `parser`, which holds
// the command's options; the one positional argument is the BOOK folder,
// put into `book`. Nullopt when that went well, else the exit status after
// the line on stderr (kExitUsage).
std::optional<int> ParseCommandArguments(OptionParser& parser, const std::vector<std::string>& arguments,
                                         const char* command, std::string& book);

// The value of a required option (`shownName` as the help writes it, "-o
// FILE"); nullopt after telling that it is missing.
std::optional<std::string> RequiredValue(const OptionParser& parser, const std::string& option, const char* command,
                                         const char* shownName);

// Checks a value read by a ParseXxxValue. False after telling what is wrong:
// `option` and `form` ("a year such as 2001") for a malformed value.
bool ValueIsGood(const DateValue& value, const std::string& text, const char* command, const char* option,
                 const char* form);

// A required option holding a value that `parse` reads (ParseYearValue,
// ParseYearMonthValue, ParseDateValue); nullopt after telling that it is
// missing or wrong (`form` as for ValueIsGood).
std::optional<DateValue> RequiredDateValue(const OptionParser& parser, const std::string& option, const char* command,
                                           const char* shownName, DateValue (*parse)(std::string_view),
                                           const char* form);

// A required option holding `first` or `second`; nullopt after telling that
// it is missing or another word ("--page takes allowance or chores, not 'x'").
std::optional<std::string> RequiredWord(const OptionParser& parser, const std::string& option, const char* command,
                                        const char* shownName, const char* first, const char* second);

// A required option naming a file (`shownName` "-o FILE", `name` "-o");
// nullopt after telling that it is missing or empty.
std::optional<std::string> RequiredFileName(const OptionParser& parser, const std::string& option, const char* command,
                                            const char* shownName, const char* name);

// Reads `book` at `date` (ReadBookAt) after checking that its folder exists;
// kExitDone, or kExitFailure after telling which folder or file was not
// there or could not be read.
int ReadBookForCommand(Book& book, DateNumber date, const char* command);

// Writes a command's output `bytes` to `output` (WriteOutput: "-" is standard
// output, a device or FIFO is written as a stream, a regular file replaced
// whole). kExitDone; kExitUsage after telling that `output` is one of the
// files of the book in `bookFolder` (nothing written); kExitFailure after
// telling that it cannot be written and the system's reason.
int WriteCommandOutput(const char* command, const std::string& bookFolder, const std::string& output,
                       std::string_view bytes);

// 'path' in single quotes, for the messages.
std::string Quoted(const std::string& path);
