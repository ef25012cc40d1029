/*
 * Feeds small mqvdef.txt files to the definitions reader and checks what ends up in a Definitions
 * object. The format goes by lines: a line beginning with a key makes the next line its value,
 * apart from the switch @with_helper, and lines that are no key are passed over. Load writes the
 * text into a temporary folder, starts with a fresh object and reads the file, and the tables pair
 * such texts with the expected fields. The cases cover byte limits, encodings, NUL bytes, number
 * ranges and names that are not ordinary files, where the defaults have to stand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "core/book/definitions.h"
#include "support/temp_folder.h"

namespace {

// Shift_JIS names used below.
const std::string kOkashi = "\x82\xA8\x89\xD9\x8E\x71";          // お菓子
const std::string kHon = "\x96\x7B";                             // 本
const std::string kKozukai = "\x82\xB1\x82\xC3\x82\xA9\x82\xA2"; // こづかい

class DefinitionsTest : public ::testing::Test {
protected:
    // Reads `content` as the book's mqvdef.txt into fresh definitions.
    void Load(const std::string& content)
    {
        folder.Write("mqvdef.txt", content);
        // Needed because a read adds to what is there: a field whose key is missing keeps its
        // value, so a case would otherwise see what the one before it left.
        def = Definitions();
        LoadDefinitions(def, folder / "mqvdef.txt");
    }
    TempFolder folder;
    Definitions def;
};

TEST_F(DefinitionsTest, MissingFileGivesDefaults)
{
    LoadDefinitions(def, folder / "mqvdef.txt");
    // Row 0 of each page is there without a key of its own, so the count starts at 1.
    EXPECT_EQ(def.RowCount[0], 1);
    EXPECT_EQ(def.RowCount[1], 1);
    EXPECT_EQ(def.TaxRate, 0);
    EXPECT_EQ(def.BaseAllowance, 0);
    EXPECT_EQ(def.ListNoteCount, 0);
    EXPECT_EQ(def.SheetNoteCount, 0);
    EXPECT_FALSE(def.HelperPageEnabled);
    EXPECT_FALSE(def.TitleCaption.has_value());
}

TEST_F(DefinitionsTest, ItemsFillRowsInFileOrder)
{
    Load("@item\r\n" + kOkashi + "\r\n@item\r\n" + kHon + "\r\n");
    // Items start at row 1, since row 0 belongs to @income; two items therefore give a count of 3.
    EXPECT_EQ(def.ItemNames[0][1], kOkashi);
    EXPECT_EQ(def.ItemNames[0][2], kHon);
    EXPECT_EQ(def.RowCount[0], 3);
}

TEST_F(DefinitionsTest, KeysAndLimits)
{
    struct Case {
        const char* name;
        std::string file;
        std::function<void()> check;
    };
    const std::string b20(20, 'b');
    // The checks capture the fixture by reference and are run after Load, so they see the
    // definitions of their own case. The file texts are complete before the first load.
    const Case cases[] = {
        {"21-byte item is dropped and the next takes its row",
         "@item\n" + std::string(21, 'a') + "\n@item\n" + b20 + "\n",
         [&] {
             EXPECT_EQ(def.ItemNames[0][1], b20);
             EXPECT_EQ(def.RowCount[0], 2);
         }},
        {"ten items: the tenth is ignored",
         [&] {
             std::string f;
             for (int i = 1; i <= 10; ++i)
                 f += "@item\nitem" + std::to_string(i) + "\n";
             return f;
         }(),
         [&] {
             // Row 0 plus nine items fill the ten rows, so item10 finds no place.
             EXPECT_EQ(def.RowCount[0], 10);
             EXPECT_EQ(def.ItemNames[0][9], "item9");
         }},
        {"help half widths", "@help\nabc\n@help\nabcd\n@help\n" + b20 + "\n@special\nx\n",
         [&] {
             // Three @help names follow row 0, which makes 4. A width is half the name's bytes,
             // rounded up: 3 bytes give 2, 4 give 2, 20 give 10, and the single byte of @special
             // gives 1.
             EXPECT_EQ(def.RowCount[1], 4);
             EXPECT_EQ(ChoreColumnWidth(def, 1), 2);
             EXPECT_EQ(ChoreColumnWidth(def, 2), 2);
             EXPECT_EQ(ChoreColumnWidth(def, 3), 10);
             EXPECT_EQ(def.ItemNames[1][0], "x");
             EXPECT_EQ(ChoreColumnWidth(def, 0), 1);
         }},
        {"title gets one trailing space", "@title\n" + kKozukai + "\n",
         [&] { EXPECT_EQ(def.TitleCaption.value(), kKozukai + " "); }},
        {"key line with a comment behind the key", "@item  the first item\nkey\n",
         [&] { EXPECT_EQ(def.ItemNames[0][1], "key"); }},
        {"the line after a key is its value even when it starts with @", "@item\n@base\n1000\n",
         [&] {
             // The value line is taken without asking whether it is a key. @base is used up as a
             // name, and 1000 is then a line of its own that means nothing, which leaves the
             // allowance at 0.
             EXPECT_EQ(def.ItemNames[0][1], "@base");
             EXPECT_EQ(def.BaseAllowance, 0);
         }},
        {"CR LF dropped, a CR in the middle cuts", "@income\r\nab\r\n@item\r\nc\rd\r\n",
         [&] {
             EXPECT_EQ(def.ItemNames[0][0], "ab");
             EXPECT_EQ(def.ItemNames[0][1], "c");
         }},
        {"tax 8", "@tax\n8\n", [&] { EXPECT_EQ(def.TaxRate, 8); }},
        {"tax 5%", "@tax\n5%\n", [&] { EXPECT_EQ(def.TaxRate, 5); }},
        {"tax without digits", "@tax\nnone\n", [&] { EXPECT_EQ(def.TaxRate, 0); }},
        {"base with comma and yen", "@base\n1,000\x89\x7E\n", [&] { EXPECT_EQ(def.BaseAllowance, 1000); }},
        {"chores page switch", "# comment\n@with_helper\n", [&] { EXPECT_TRUE(def.HelperPageEnabled); }},
        {"keys are case-sensitive", "@ITEM\nx\n@With_helper\n",
         [&] {
             EXPECT_EQ(def.RowCount[0], 1);
             EXPECT_FALSE(def.HelperPageEnabled);
         }},
        {"page selector texts", "@sub1_title\nA\n@sub2_title\nB\n",
         [&] {
             EXPECT_EQ(def.Sub1Title.value(), "A");
             EXPECT_EQ(def.Sub2Title.value(), "B");
         }},
        {"notes up to 300 bytes, 30 at most",
         [&] {
             // The first list note is one byte too long and takes no place, so the 300-byte note
             // at the end gets index 0. Of the 31 sheet notes, note0 to note29 fill the 30 places
             // and note30 is dropped.
             std::string f = "@listdoc\n" + std::string(301, 'x') + "\n";
             for (int i = 0; i < 31; ++i)
                 f += "@sheetdoc\nnote" + std::to_string(i) + "\n";
             f += "@listdoc\n" + std::string(300, 'y') + "\n";
             return f;
         }(),
         [&] {
             EXPECT_EQ(def.ListNoteCount, 1);
             EXPECT_EQ(def.ListNotes[0], std::string(300, 'y'));
             EXPECT_EQ(def.SheetNoteCount, 30);
             EXPECT_EQ(def.SheetNotes[29], "note29");
         }},
        {"a key on the last line has no value", "@item\nx\n@item", [&] { EXPECT_EQ(def.RowCount[0], 2); }},
        {"an income of 21 bytes is dropped", "@income\n" + std::string(21, 'a') + "\n",
         [&] { EXPECT_EQ(def.ItemNames[0][0], ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.file);
        c.check();
    }
}

TEST_F(DefinitionsTest, LongLinesAreReadInPieces)
{
    // A 600-byte value line: its first 511 bytes are the value (too long, dropped),
    // the rest is read as a further line, which is no key.
    Load("@item\n" + std::string(600, 'a') + "\n@item\nok\n");
    EXPECT_EQ(def.RowCount[0], 2);
    EXPECT_EQ(def.ItemNames[0][1], "ok");

    // The rest of a long title comes back as a line of its own: here a key.
    Load("@title\n" + std::string(509, 't') + "@with_helper\n");
    // A title is read in pieces of 509 bytes, two fewer than the 511 of an item, so the cut falls
    // exactly before @with_helper. The added space brings the caption to 510 bytes.
    EXPECT_EQ(def.TitleCaption.value(), std::string(509, 't') + " ");
    EXPECT_TRUE(def.HelperPageEnabled);
}

TEST_F(DefinitionsTest, Utf8FileIsConvertedBeforeTheLimits)
{
    // 10 full-width characters: 30 bytes in UTF-8, 20 in Shift_JIS, so it fits.
    const std::string ten = "おおおおおおおおおお";
    Load("@item\nお菓子\n@item\n" + ten + "\n@title\nこづかい\n");
    EXPECT_EQ(def.ItemNames[0][1], kOkashi);
    std::string tenSjis;
    for (int i = 0; i < 10; ++i)
        tenSjis += "\x82\xA8";
    EXPECT_EQ(def.ItemNames[0][2], tenSjis);
    EXPECT_EQ(def.TitleCaption.value(), kKozukai + " ");
}

TEST_F(DefinitionsTest, Utf8ByteOrderMarkIsDropped)
{
    Load("\xEF\xBB\xBF@item\nabc\n");
    // With the mark left on, the first line would not begin with @item and abc would be lost.
    EXPECT_EQ(def.ItemNames[0][1], "abc");
}

// Which encoding a file is read in, seen in the Shift_JIS bytes of the names.
// A file is UTF-8 only when it is valid UTF-8 with a character of three bytes
// or more, or valid UTF-8 behind a byte-order mark; a mark is dropped always.
TEST_F(DefinitionsTest, EncodingOfTheFile)
{
    struct Case {
        const char* name;
        std::string file;
        std::string item1; // Shift_JIS
        std::string item2;
    };
    // The two encodings overlap: C8 BA is ﾈｺ in Shift_JIS and at the same time a well-formed
    // two-byte sequence of UTF-8. Two-byte sequences therefore decide nothing without a mark,
    // while a three-byte one in valid UTF-8, even in a comment line, settles it for the whole
    // file. A character with no Shift_JIS form becomes a question mark.
    const Case cases[] = {
        {"Shift_JIS of half-width pairs only (ﾈｺ, ﾐｽﾊｲ) is kept as Shift_JIS",
         "@item\r\n\xC8\xBA\r\n@item\r\n\xD0\xBD\xCA\xB2\r\n", "\xC8\xBA", "\xD0\xBD\xCA\xB2"},
        {"UTF-8 with kana is converted", "@item\n\xE3\x81\xAD\xE3\x81\x93\n@item\nabc\n", "\x82\xCB\x82\xB1", "abc"},
        {"UTF-8 behind a byte-order mark", "\xEF\xBB\xBF@item\n\xE3\x81\xAD\xE3\x81\x93\n@item\nabc\n",
         "\x82\xCB\x82\xB1", "abc"},
        {"Shift_JIS behind a byte-order mark: the mark goes, the key is found",
         "\xEF\xBB\xBF@item\r\n\x82\xCB\x82\xB1\r\n@item\r\n\xC8\xBA\r\n", "\x82\xCB\x82\xB1", "\xC8\xBA"},
        {"plain ASCII", "@item\r\nabc\r\n@item\r\nx~\\y\r\n", "abc", "x~\\y"},
        {"two-byte UTF-8 only (\"Ã©\") is read as Shift_JIS ﾃδｩ", "@item\n\xC3\x83\xC2\xA9\n", "\xC3\x83\xC2\xA9", ""},
        {"one three-byte character anywhere makes the whole file UTF-8: é has no Shift_JIS form",
         "# \xE3\x81\xAD\n@item\n\xC3\xA9\n@item\n\xE3\x81\xAD\n", "?", "\x82\xCB"},
        {"valid UTF-8 behind a byte-order mark is UTF-8, three-byte characters or not", "\xEF\xBB\xBF@item\n\xC8\xBA\n",
         "?", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.file);
        EXPECT_EQ(def.ItemNames[0][1], c.item1);
        EXPECT_EQ(def.ItemNames[0][2], c.item2);
    }
}

// A value is a terminated text: it ends at its first NUL byte, and the byte
// limits count up to there.
TEST_F(DefinitionsTest, AValueEndsAtItsFirstNul)
{
    // Built by length: a NUL inside a plain literal would end the string when it is turned into a
    // std::string.
    const std::string nul(1, '\0');
    const std::string a20(20, 'a');
    const std::string n300(300, 'n');
    struct Case {
        const char* name;
        std::string file;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"item", "@item\r\nab" + nul + "cd\r\n",
         [&] {
             EXPECT_EQ(def.ItemNames[0][1], "ab");
             EXPECT_EQ(def.RowCount[0], 2);
         }},
        {"20 bytes before the NUL fit", "@item\r\n" + a20 + nul + "bcd\r\n",
         [&] {
             // The line holds 24 bytes, but the limit looks at the 20 before the NUL.
             EXPECT_EQ(def.ItemNames[0][1], a20);
             EXPECT_EQ(def.RowCount[0], 2);
         }},
        {"21 bytes before the NUL do not", "@item\r\n" + a20 + "a" + nul + "\r\n@item\r\nok\r\n",
         [&] {
             EXPECT_EQ(def.ItemNames[0][1], "ok");
             EXPECT_EQ(def.RowCount[0], 2);
         }},
        {"a NUL first leaves an empty name", "@item\r\n" + nul + "abc\r\n",
         [&] {
             // An empty name is still a name and takes a row, unlike one that is too long.
             EXPECT_EQ(def.ItemNames[0][1], "");
             EXPECT_EQ(def.RowCount[0], 2);
         }},
        {"Shift_JIS income", "@income\r\n\x96\x7B" + nul + "\x96\x7B\r\n",
         [&] { EXPECT_EQ(def.ItemNames[0][0], "\x96\x7B"); }},
        {"chores names and their half widths", "@special\r\nsp" + nul + "ecial\r\n@help\r\nhelp" + nul + "er\r\n",
         [&] {
             // Widths come from the shortened names: sp has 2 bytes and gives 1, help has 4 and
             // gives 2.
             EXPECT_EQ(def.ItemNames[1][0], "sp");
             EXPECT_EQ(ChoreColumnWidth(def, 0), 1);
             EXPECT_EQ(def.ItemNames[1][1], "help");
             EXPECT_EQ(ChoreColumnWidth(def, 1), 2);
             EXPECT_EQ(def.RowCount[1], 2);
         }},
        {"title and page selector texts",
         "@title\r\nT" + nul + "x\r\n@sub1_title\r\nA" + nul + "a\r\n@sub2_title\r\nB" + nul + "b\r\n",
         [&] {
             EXPECT_EQ(def.TitleCaption.value(), "T ");
             EXPECT_EQ(def.Sub1Title.value(), "A");
             EXPECT_EQ(def.Sub2Title.value(), "B");
         }},
        {"notes: 300 bytes before the NUL fit",
         "@listdoc\r\n" + n300 + nul + "more\r\n@sheetdoc\r\nsheet" + nul + "note\r\n",
         [&] {
             EXPECT_EQ(def.ListNoteCount, 1);
             EXPECT_EQ(def.ListNotes[0], n300);
             EXPECT_EQ(def.SheetNoteCount, 1);
             EXPECT_EQ(def.SheetNotes[0], "sheet");
         }},
        {"numbers end at the NUL too", "@tax\r\n8" + nul + "5\r\n@base\r\n1,0" + nul + "00\r\n",
         [&] {
             // The digits behind the NUL do not join in: 8 and not 85. In 1,0 the comma is
             // skipped, which leaves 10.
             EXPECT_EQ(def.TaxRate, 8);
             EXPECT_EQ(def.BaseAllowance, 10);
         }},
        {"a NUL after the CR changes nothing", "@item\r\nab\r" + nul + "\n",
         [&] { EXPECT_EQ(def.ItemNames[0][1], "ab"); }},
        {"in a UTF-8 file", "@item\n\xE3\x81\xAD" + nul + "\xE3\x81\x93\n",
         [&] { EXPECT_EQ(def.ItemNames[0][1], "\x82\xCB"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.file);
        c.check();
    }
}

// A @tax or @base number its int32_t field cannot hold leaves the field as a
// missing key does: as it was.
TEST_F(DefinitionsTest, NumbersTheFieldCannotHoldFallBack)
{
    struct Case {
        const char* name;
        std::string file;
        int32_t taxRate;
        int32_t baseAllowance;
    };
    // For @tax both ends of the int32_t range are still accepted, and the next number beyond
    // either is refused. Starting from 0, a refused number looks like one reset to 0, so the cases
    // with an earlier 8 or 1000 show that the field is left alone. The digits past 64 bits would
    // not fit a wider integer used for the reading either.
    const Case cases[] = {
        {"tax 2147483647 is kept", "@tax\n2147483647\n", 2147483647, 0},
        {"tax 2147483648 falls back", "@tax\n2147483648\n", 0, 0},
        {"tax -2147483648 is kept", "@tax\n-2147483648\n", INT32_MIN, 0},
        {"tax -2147483649 falls back", "@tax\n-2147483649\n", 0, 0},
        {"tax 2,147,483,648 with commas falls back", "@tax\n2,147,483,648\n", 0, 0},
        {"an earlier tax stays", "@tax\n8\n@tax\n2147483648\n", 8, 0},
        {"base 2147483647 is kept", "@base\n2147483647\n", 0, 2147483647},
        {"base 2147483648 falls back", "@base\n2147483648\n", 0, 0},
        {"base -2147483649 falls back", "@base\n-2147483649\n", 0, 0},
        {"an earlier base stays", "@base\n1000\n@base\n-2147483649\n", 0, 1000},
        {"digits past 64 bits fall back", "@base\n99999999999999999999999\n@tax\n-99999999999999999999999\n", 0, 0},
        {"the refused value line is still taken as the value", "@tax\n2147483648\n@base\n500\n", 0, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.file);
        EXPECT_EQ(def.TaxRate, c.taxRate);
        EXPECT_EQ(def.BaseAllowance, c.baseAllowance);
    }
}

TEST(CutLineEnd, EndsAtTheFirstLineBreak)
{
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // The CR and LF bytes cannot turn up inside a Shift_JIS character, whose second byte is 40 hex
    // or more, so cutting by bytes does not split a name.
    const Case cases[] = {
        {"CR LF", "abc\r\n", "abc"},
        {"LF", "abc\n", "abc"},
        {"CR in the middle", "a\rbc", "a"},
        {"none", "abc", "abc"},
        {"Shift_JIS kept whole", "\x96\x7B\r\n", "\x96\x7B"},
    };
    // By copy, because CutLineEnd changes the string it is given and the table is const.
    for (auto c : cases) {
        CutLineEnd(c.in);
        EXPECT_EQ(c.in, c.out) << c.name;
    }
}

// Only a regular file of at most 4 MiB is read; the result says what was
// found, and anything else leaves the defaults.
TEST_F(DefinitionsTest, WhatWasFoundAtTheName)
{
    struct Case {
        const char* name;
        std::function<void()> plant;
        FileRead result;
        int rows;
    };
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so both
    // must be turned away before their content is read. The last file has 7 + 2 + 2 bytes of text
    // and 4 MiB less 10 of spaces, one byte over the limit.
    const Case cases[] = {
        {"a file", [&] { folder.Write("mqvdef.txt", "@item\r\n" + kHon + "\r\n"); }, FileRead::Read, 2},
        {"no file", [] {}, FileRead::Missing, 1},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo((folder / "mqvdef.txt").c_str(), 0600), 0); }, FileRead::NotRegular, 1},
        {"a link to /dev/zero", [&] { ASSERT_EQ(symlink("/dev/zero", (folder / "mqvdef.txt").c_str()), 0); },
         FileRead::NotRegular, 1},
        {"4 MiB and one byte",
         [&] { folder.Write("mqvdef.txt", "@item\r\n" + kHon + "\r\n" + std::string(4 * 1024 * 1024 - 10, ' ')); },
         FileRead::TooLarge, 1},
    };
    for (const auto& c : cases) {
        // Clears what the case before planted, since mkfifo and symlink fail on a name that is
        // taken. For a link this removes the link and not its target.
        std::remove((folder / "mqvdef.txt").c_str());
        c.plant();
        def = Definitions();
        EXPECT_EQ(static_cast<int>(LoadDefinitions(def, folder / "mqvdef.txt").Result), static_cast<int>(c.result))
            << c.name;
        EXPECT_EQ(def.RowCount[0], c.rows) << c.name;
    }
}

} // namespace
