// The command line's rules as the program has always read them: each row a
// command line and what it must give (options found with their values, the
// arguments, or the one error line).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/option_parser.h"

namespace {

// The options and arguments of a row are compared even when it expects an error, so a failing row
// also fixes what the parser keeps from a bad command line. For `--month 8`, the unknown option is
// reported and `8` still ends up among the arguments.
struct ParseCase {
    const char* name;
    OptionParser::SingleDashWords mode;
    std::vector<std::string> arguments; // after the program's name
    bool good;
    // Compared only when `good` is false; the empty text in the good rows is never checked.
    std::string error;
    std::vector<std::string> positional;
    std::string year;   // --year's value ("" when not given)
    std::string output; // -o / --output's value
    // Expected true even in the rows where `--data-only=1` or `-d=1` is refused, because the flag
    // counts as set although its value is an error.
    bool dataOnly;
};

// The csv command's options and, in Long mode, the window's (-platform, -h).
OptionParser Parser(OptionParser::SingleDashWords mode)
{
    OptionParser parser;
    parser.SetSingleDashWords(mode);
    // The `true` marks an option that takes a value, so `--year 2001` uses up the next argument.
    // An option added without it is a flag, and `--data-only=1` is then an error.
    parser.AddOption({"year"}, true);
    parser.AddOption({"o", "output"}, true);
    parser.AddOption({"d", "data-only"});
    parser.AddOption({"h", "help"});
    parser.AddOption({"platform"}, true);
    return parser;
}

// The mode decides how a word after a single dash is read. With ShortOptions `-year` is four
// letters, each looked up alone and reported as `y, e, a, r`; with Long `-xy` is the one name
// `xy`.
constexpr auto kShort = OptionParser::SingleDashWords::ShortOptions;
constexpr auto kLong = OptionParser::SingleDashWords::Long;

// Letters are read from left to right until one takes a value, which then gets the rest of the
// word: in `-dofile`, `d` is a flag, `o` takes a value, and the value is `file`. A value in the
// next argument is taken whatever it looks like, so `--year --` gives `--` and does not end the
// options. When one line has both an unknown option and a missing value, only the missing value is
// reported.
const ParseCase kCases[] = {
    {"value_in_the_next_argument", kShort, {"book", "--year", "2001"}, true, "", {"book"}, "2001", "", false},
    {"value_after_equals", kShort, {"--year=2001", "book"}, true, "", {"book"}, "2001", "", false},
    {"empty_value_after_equals", kShort, {"--year="}, true, "", {}, "", "", false},
    {"last_value_wins", kShort, {"--year", "2000", "--year", "2001"}, true, "", {}, "2001", "", false},
    {"short_value_joined", kShort, {"-ofile"}, true, "", {}, "", "file", false},
    {"short_value_after_equals", kShort, {"-o=file"}, true, "", {}, "", "file", false},
    {"short_value_in_the_next_argument", kShort, {"-o", "-"}, true, "", {}, "", "-", false},
    {"short_flags_together_then_a_value", kShort, {"-dofile"}, true, "", {}, "", "file", true},
    {"long_name_of_a_short_option", kShort, {"--o", "file"}, true, "", {}, "", "file", false},
    {"alias_sets_the_same_option", kShort, {"--output", "x", "--data-only"}, true, "", {}, "", "x", true},
    {"a_lone_dash_is_an_argument", kShort, {"-"}, true, "", {"-"}, "", "", false},
    {"an_empty_argument_is_an_argument", kShort, {""}, true, "", {""}, "", "", false},
    {"double_dash_ends_the_options", kShort, {"--", "--year", "-o"}, true, "", {"--year", "-o"}, "", "", false},
    {"a_value_may_start_with_a_dash", kShort, {"--year", "--"}, true, "", {}, "--", "", false},
    {"unknown_long_option", kShort, {"--month", "8"}, false, "unknown option 'month'", {"8"}, "", "", false},
    {"unknown_letters_of_a_word", kShort, {"-year"}, false, "unknown options: y, e, a, r", {}, "", "", false},
    {"missing_value_at_the_end",
     kShort,
     {"book", "--year"},
     false,
     "missing value after '--year'",
     {"book"},
     "",
     "",
     false},
    {"missing_short_value_at_the_end", kShort, {"-o"}, false, "missing value after '-o'", {}, "", "", false},
    {"value_given_to_a_flag",
     kShort,
     {"--data-only=1"},
     false,
     "unexpected value after '--data-only'",
     {},
     "",
     "",
     true},
    {"value_given_to_a_short_flag", kShort, {"-d=1"}, false, "unexpected value after '-d'", {}, "", "", true},
    {"missing_value_outranks_unknown",
     kShort,
     {"-x", "--year"},
     false,
     "missing value after '--year'",
     {},
     "",
     "",
     false},
    {"single_dash_word_is_long", kLong, {"-platform", "xcb", "book"}, true, "", {"book"}, "", "", false},
    {"single_dash_word_with_equals", kLong, {"-platform=xcb"}, true, "", {}, "", "", false},
    {"single_dash_letter_in_long_mode", kLong, {"-h"}, true, "", {}, "", "", false},
    {"unknown_word_in_long_mode", kLong, {"-xy"}, false, "unknown option 'xy'", {}, "", "", false},
    {"missing_value_in_long_mode", kLong, {"-platform"}, false, "missing value after '-platform'", {}, "", "", false},
};

} // namespace

TEST(OptionParserTest, ReadsTheCommandLineAsAlways)
{
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        OptionParser parser = Parser(c.mode);
        // The program's name has to come first, as in argv. It is not expected among the
        // positional arguments, so without it the first real argument would be lost.
        std::vector<std::string> arguments{"pocketbook"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(parser.Parse(arguments), c.good);
        if (!c.good) {
            EXPECT_EQ(parser.ErrorText(), c.error);
        }
        EXPECT_EQ(parser.Positional(), c.positional);
        EXPECT_EQ(parser.Value("year"), c.year);
        // Both names of the option are asked, since an alias must give the same value whichever
        // name the command line used.
        EXPECT_EQ(parser.Value("output"), c.output);
        EXPECT_EQ(parser.Value("o"), c.output);
        EXPECT_EQ(parser.IsSet("data-only"), c.dataOnly);
        EXPECT_EQ(parser.IsSet("d"), c.dataOnly);
    }
}

TEST(OptionParserTest, WhatWasGivenIsSetUnderEveryName)
{
    OptionParser parser = Parser(kLong);
    // Long mode still accepts two dashes, so `--help` and `-platform` can stand in one command
    // line.
    ASSERT_TRUE(parser.Parse({"pocketbook", "--help", "-platform", "offscreen"}));
    EXPECT_TRUE(parser.IsSet("h"));
    EXPECT_TRUE(parser.IsSet("help"));
    EXPECT_TRUE(parser.IsSet("platform"));
    EXPECT_EQ(parser.Value("platform"), "offscreen");
    EXPECT_FALSE(parser.IsSet("year"));
    // Asking for a name that was never added answers false, just like an option that was not
    // given.
    EXPECT_FALSE(parser.IsSet("no-such-option"));
}
