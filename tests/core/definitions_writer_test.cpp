/*
 * Checks that definitions can be written to mqvdef.txt and read back unchanged. ComposeDefinitions
 * turns a Definitions object into bytes or a refusal, and SourceOfDefinitions takes from the old
 * text its encoding and the lines the reader did not use, so that notes survive a rewrite.
 * SaveDefinitions does this on disk: the old file is copied to a .bak file before it is replaced,
 * and a refusal, an unreadable old file or a failed copy stops the save. The closing tests hold
 * the writer to two properties: a fresh read gives the same definitions, and a second rewrite
 * changes no byte.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include <sys/stat.h>

#include "core/book/definitions.h"
#include "core/settings/definitions_writer.h"
#include "core/settings/starter_definitions.h"
#include "support/temp_folder.h"
#include "ui/texts/settings_texts.h"

namespace {

// Shift_JIS names, byte by byte.
const std::string kOkozukai = "\x82\xA8\x82\xB1\x82\xC3\x82\xA9\x82\xA2";            // おこづかい
const std::string kOkashi = "\x82\xA8\x82\xA9\x82\xB5";                              // おかし
const std::string kHon = "\x96\x7B";                                                 // 本
const std::string kBungu = "\x95\xB6\x8B\xEF";                                       // 文具
const std::string kOmocha = "\x82\xA8\x82\xE0\x82\xBF\x82\xE1";                      // おもちゃ
const std::string kFumeikin = "\x82\xD3\x82\xDF\x82\xA2\x8B\xE0";                    // ふめい金
const std::string kBonus = "\x83\x7B\x81\x5B\x83\x69\x83\x58";                       // ボーナス
const std::string kOtsukai = "\x82\xA8\x82\xC2\x82\xA9\x82\xA2";                     // おつかい
const std::string kSouji = "\x82\xBB\x82\xA4\x82\xB6";                               // そうじ
const std::string kOsaraarai = "\x82\xA8\x82\xB3\x82\xE7\x82\xA0\x82\xE7\x82\xA2";   // おさらあらい
const std::string kSentakumono = "\x82\xB9\x82\xF1\x82\xBD\x82\xAD\x82\xE0\x82\xCC"; // せんたくもの

// A fresh read of `bytes`, as LoadDefinitions reads a file holding them.
Definitions Read(const std::string& bytes)
{
    // A new object, because the reader leaves a field alone when its key is missing; leftovers
    // would pass for values read from the bytes.
    Definitions def;
    ReadDefinitionBytes(def, bytes);
    return def;
}

Definitions FromFile(const std::string& path)
{
    Definitions def;
    LoadDefinitions(def, path);
    return def;
}

class DefinitionsWriterTest : public ::testing::Test {
protected:
    std::string Path() const { return folder / "mqvdef.txt"; }
    TempFolder folder;
};

TEST_F(DefinitionsWriterTest, NewFileInShiftJisWithCrLfAndTheKeysInTheReadersOrder)
{
    const DefinitionsSave save = SaveDefinitions(Path(), StarterDefinitions());
    ASSERT_EQ(save.Result, DefinitionsSaved::Saved) << DefinitionsSaveText(save);
    // The order is fixed by the writer: items come before the income, although the income is row 0
    // of the page, and the chores follow with @special before @help. @title and the notes are not
    // set here and get no line.
    EXPECT_EQ(folder.Read("mqvdef.txt"),
              "@with_helper\r\n"
              "@item\r\n" +
                  kOkashi +
                  "\r\n"
                  "@item\r\n" +
                  kHon +
                  "\r\n"
                  "@item\r\n" +
                  kBungu +
                  "\r\n"
                  "@item\r\n" +
                  kOmocha +
                  "\r\n"
                  "@item\r\n" +
                  kFumeikin +
                  "\r\n"
                  "@income\r\n" +
                  kOkozukai +
                  "\r\n"
                  "@special\r\n" +
                  kBonus +
                  "\r\n"
                  "@help\r\n" +
                  kOtsukai +
                  "\r\n"
                  "@help\r\n" +
                  kSouji +
                  "\r\n"
                  "@help\r\n" +
                  kOsaraarai +
                  "\r\n"
                  "@help\r\n" +
                  kSentakumono +
                  "\r\n"
                  "@tax\r\n10\r\n"
                  "@base\r\n500\r\n");
    EXPECT_FALSE(folder.Exists("mqvdef.txt.bak")) << "no old file, no copy";
    EXPECT_TRUE(SameDefinitions(FromFile(Path()), StarterDefinitions()));
}

TEST_F(DefinitionsWriterTest, OptionalTextsNotesAndNegativeNumbers)
{
    Definitions def;
    // Set by hand because the writer refuses a row count outside 1 to 10. A count of 1 leaves row
    // 0 alone, which is written as @income or @special even when its name is empty.
    def.RowCount[0] = 1;
    def.RowCount[1] = 1;
    // Ends in a space as the reader would leave it; without it the comparison after reading back
    // would fail.
    def.TitleCaption = "My book ";
    def.Sub1Title = "A";
    def.Sub2Title = "";
    def.ListNotes[0] = "list 1";
    def.ListNotes[1] = "";
    def.ListNoteCount = 2;
    def.SheetNotes[0] = "sheet";
    def.SheetNoteCount = 1;
    def.TaxRate = -3;
    def.BaseAllowance = 2147483647;
    const ComposedDefinitions composed = ComposeDefinitions(def);
    ASSERT_EQ(RefusalText(composed), "");
    // The title without the space the reader adds; an empty page name is
    // still a page name; @income and @special with empty values.
    EXPECT_EQ(composed.Bytes,
              "@income\r\n\r\n"
              "@title\r\nMy book\r\n"
              "@sub1_title\r\nA\r\n"
              "@sub2_title\r\n\r\n"
              "@special\r\n\r\n"
              "@listdoc\r\nlist 1\r\n"
              "@listdoc\r\n\r\n"
              "@sheetdoc\r\nsheet\r\n"
              "@tax\r\n-3\r\n"
              "@base\r\n2147483647\r\n");
    EXPECT_TRUE(SameDefinitions(Read(composed.Bytes), def));
}

TEST_F(DefinitionsWriterTest, LinesThatAreNoKeysAreKeptAndTheOldFileBecomesTheBackup)
{
    const std::string old = "# our book\r\n"
                            "\r\n"
                            "@tax\r\n8\r\n"
                            "# the title\r\n"
                            "@title\r\nOld\r\n"
                            "@colour  an unknown key\r\n"
                            "blue\r\n"
                            "@item\r\nsweets\r\n"
                            "@item\r\n" +
        std::string(21, 'x') +
        "\r\n"
        "# chores\r\n"
        "@help\r\nshop\r\n"
        "last words";
    folder.Write("mqvdef.txt", old);
    Definitions def = FromFile(Path());
    // The read gave row 0 and sweets, a count of 2, so the new name goes in row 2 and the count
    // has to rise with it.
    def.ItemNames[0][2] = "books";
    def.RowCount[0] = 3;
    def.TaxRate = 10;
    def.TitleCaption.reset();

    // The old file has no @income, @special or @base. The save writes them all the same, with
    // empty names and 0, and gives the last line the CR LF it lacked.
    const DefinitionsSave save = SaveDefinitions(Path(), def);
    ASSERT_EQ(save.Result, DefinitionsSaved::Saved) << DefinitionsSaveText(save);
    EXPECT_EQ(folder.Read("mqvdef.txt.bak"), old);
    // Lines before the first key stay on top; the others come before the key
    // that followed them (the title is gone: its line waits for the next key
    // written, @special); the last line stays last. The dropped 21-byte item
    // goes with its key.
    EXPECT_EQ(folder.Read("mqvdef.txt"),
              "# our book\r\n"
              "\r\n"
              "@colour  an unknown key\r\n"
              "blue\r\n"
              "@item\r\nsweets\r\n"
              "@item\r\nbooks\r\n"
              "@income\r\n\r\n"
              "# the title\r\n"
              "@special\r\n\r\n"
              "# chores\r\n"
              "@help\r\nshop\r\n"
              "@tax\r\n10\r\n"
              "@base\r\n0\r\n"
              "last words\r\n");
    EXPECT_TRUE(SameDefinitions(FromFile(Path()), def));

    // The next save keeps the file of the first as its backup.
    const std::string first = folder.Read("mqvdef.txt");
    def.TaxRate = 5;
    ASSERT_EQ(SaveDefinitions(Path(), def).Result, DefinitionsSaved::Saved);
    // One copy is kept: the text from before the first save is gone from the .bak file now.
    EXPECT_EQ(folder.Read("mqvdef.txt.bak"), first);
}

TEST_F(DefinitionsWriterTest, WhichLinesTheReaderUsed)
{
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> kept;
    };
    const std::string long600(600, 'c');
    // The reader takes lines in pieces of 511 bytes, and the writer has to agree with it on what
    // was a key. In the case with 511 p's the second piece begins with @item, so the whole line
    // counts as a key line and the next line as its value. Of the 600-byte value the reader takes
    // 511 bytes, and the other 89 must not come back as a note.
    const Case cases[] = {
        {"a key line with a comment behind the key is a key", "@item old\nx\n", {}},
        {"a line after a key is its value even when it looks like a key", "@item\n@base\n# c\n", {"# c"}},
        {"keys are case-sensitive: @ITEM is no key, and neither is its next line", "@ITEM\nx\n", {"@ITEM", "x"}},
        {"a long comment is kept whole", "#" + long600 + "\n@tax\n1\n", {"#" + long600}},
        {"a long line whose second piece is a key was read as a key",
         std::string(511, 'p') + "@item\nname\nz\n",
         {"z"}},
        {"the rest of an over-long value goes with it", "@item\n" + long600 + "\n", {}},
        {"a key on the last line", "# a\n@item", {"# a"}},
        {"CR LF and LF lines, blank lines", "a\r\n\nb\r\n\r\n", {"a", "", "b", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DefinitionsSource source = SourceOfDefinitions(c.file);
        std::vector<std::string> kept;
        for (const auto& line : source.Kept)
            kept.push_back(line.Bytes);
        // Kept lines are compared without their line ends, so CR LF and LF give the same; a blank
        // line is an empty string and is kept too.
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(source.Encoding, TextEncoding::ShiftJis);
    }
}

// The file keeps the encoding it was read in.
TEST_F(DefinitionsWriterTest, EncodingStays)
{
    Definitions def;
    def.RowCount[0] = 2;
    def.RowCount[1] = 1;
    // Held as 96 7B in memory whatever the file uses; for a UTF-8 file the save has to turn it
    // into E6 9C AC.
    def.ItemNames[0][1] = kHon;
    struct Case {
        const char* name;
        std::string old;
        std::string written;
    };
    // The mark alone does not decide the encoding: 82 A8 is not valid UTF-8, so the last file is
    // taken as Shift_JIS and its mark is not written again. The line ends become CR LF even where
    // the old file had LF alone.
    const Case cases[] = {
        {"Shift_JIS stays Shift_JIS", "# \x96\x7B\r\n@item\r\n\x82\xA8\r\n",
         "# \x96\x7B\r\n@item\r\n\x96\x7B\r\n@income\r\n\r\n@special\r\n\r\n@tax\r\n0\r\n@base\r\n0\r\n"},
        {"UTF-8 stays UTF-8", "# \xE3\x81\xAD\n@item\n\xE3\x81\x8A\n",
         "# \xE3\x81\xAD\r\n@item\r\n\xE6\x9C\xAC\r\n@income\r\n\r\n@special\r\n\r\n@tax\r\n0\r\n@base\r\n0\r\n"},
        {"UTF-8 behind a byte-order mark keeps the mark", "\xEF\xBB\xBF@item\nx\n",
         "\xEF\xBB\xBF@item\r\n\xE6\x9C\xAC\r\n@income\r\n\r\n@special\r\n\r\n@tax\r\n0\r\n@base\r\n0\r\n"},
        {"Shift_JIS behind a byte-order mark loses the mark", "\xEF\xBB\xBF@item\r\n\x82\xA8\r\n",
         "@item\r\n\x96\x7B\r\n@income\r\n\r\n@special\r\n\r\n@tax\r\n0\r\n@base\r\n0\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("mqvdef.txt", c.old);
        ASSERT_EQ(SaveDefinitions(Path(), def).Result, DefinitionsSaved::Saved);
        EXPECT_EQ(folder.Read("mqvdef.txt"), c.written);
        EXPECT_TRUE(SameDefinitions(FromFile(Path()), def));
    }
}

TEST_F(DefinitionsWriterTest, AKeptLineBeginningWithTheMarksBytesKeepsThemWhenItComesFirst)
{
    // The note was after @income, so it goes before @item, which is written
    // first: the file would begin with its EF BB BF, which a reader drops.
    folder.Write("mqvdef.txt", "@income\r\nX\r\n\xEF\xBB\xBF#b\r\n@item\r\nA\r\n");
    const Definitions def = FromFile(Path());
    // The mark stands twice: the reader drops the first, and the second stays as the beginning of
    // the note. With the bytes there once, the next read would leave #b.
    const std::string written = "\xEF\xBB\xBF\xEF\xBB\xBF#b\r\n@item\r\nA\r\n@income\r\nX\r\n"
                                "@special\r\n\r\n@tax\r\n0\r\n@base\r\n0\r\n";
    ASSERT_EQ(SaveDefinitions(Path(), def).Result, DefinitionsSaved::Saved);
    EXPECT_EQ(folder.Read("mqvdef.txt"), written);
    ASSERT_EQ(SaveDefinitions(Path(), FromFile(Path())).Result, DefinitionsSaved::Saved);
    EXPECT_EQ(folder.Read("mqvdef.txt"), written) << "a second save changes no byte";
}

TEST_F(DefinitionsWriterTest, UtfEightWithoutAThreeByteCharacterGetsTheMark)
{
    // Ω (Shift_JIS 83 B6) is two bytes in UTF-8 (CE A9): alone, the file
    // would be taken for Shift_JIS.
    folder.Write("mqvdef.txt", "@item\n\xE3\x81\xAD\n");
    Definitions def;
    def.RowCount[0] = 2;
    def.RowCount[1] = 1;
    // This name replaces the one that made the old file UTF-8, so no three-byte character is left.
    // Without a mark CE A9 would be read as the two half-width characters ﾎｩ.
    def.ItemNames[0][1] = "\x83\xB6";
    ASSERT_EQ(SaveDefinitions(Path(), def).Result, DefinitionsSaved::Saved);
    EXPECT_EQ(folder.Read("mqvdef.txt"),
              "\xEF\xBB\xBF@item\r\n\xCE\xA9\r\n@income\r\n\r\n@special\r\n\r\n@tax\r\n0\r\n@base\r\n0\r\n");
    EXPECT_EQ(FromFile(Path()).ItemNames[0][1], "\x83\xB6");
}

TEST_F(DefinitionsWriterTest, WhatCannotComeBackIsRefused)
{
    struct Case {
        const char* name;
        std::function<void(Definitions&)> change;
        std::string problem;
    };
    // Values the reader would drop, cut or have no row for, so writing them would lose them. The
    // title is measured without its last space, hence 510 against 509 although the caption has 511
    // bytes. The name with a NUL is built with its length 3, since the literal alone would end at
    // the a.
    const Case cases[] = {
        {"a name of 21 bytes", [](Definitions& d) { d.ItemNames[0][1] = std::string(21, 'a'); },
         "1 行目の名前が長すぎます（21 バイト、20 バイトまで）。"},
        {"a chore with a line break", [](Definitions& d) { d.ItemNames[1][0] = "a\nb"; },
         "特別の行の名前に改行などの制御文字が入っています。"},
        {"an income with a NUL", [](Definitions& d) { d.ItemNames[0][0] = std::string("a\0b", 3); },
         "収入の行の名前に改行などの制御文字が入っています。"},
        {"a title of 510 bytes", [](Definitions& d) { d.TitleCaption = std::string(510, 't') + " "; },
         "タイトルが長すぎます（510 バイト、509 バイトまで）。"},
        {"a page name of 512 bytes", [](Definitions& d) { d.Sub2Title = std::string(512, 's'); },
         "お手伝いのページの名前が長すぎます（512 バイト、511 バイトまで）。"},
        {"a note of 301 bytes",
         [](Definitions& d) {
             d.SheetNotes[0] = std::string(301, 'n');
             d.SheetNoteCount = 1;
         },
         "チェックシートのメモ 1 行目が長すぎます（301 バイト、300 バイトまで）。"},
        {"eleven rows", [](Definitions& d) { d.RowCount[1] = 11; }, "行の数は 1 から 10 までです。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Definitions def;
        // A valid start, so that the change made by the case is the one reason for a refusal.
        def.RowCount[0] = 2;
        def.RowCount[1] = 1;
        c.change(def);
        const ComposedDefinitions composed = ComposeDefinitions(def);
        EXPECT_EQ(RefusalText(composed), c.problem);
        EXPECT_EQ(composed.Bytes, "");
        const DefinitionsSave save = SaveDefinitions(Path(), def);
        EXPECT_EQ(save.Result, DefinitionsSaved::Refused);
        EXPECT_EQ(DefinitionsSaveText(save), c.problem);
        EXPECT_FALSE(folder.Exists("mqvdef.txt"));
    }
}

TEST_F(DefinitionsWriterTest, LongestValuesComeBackWhole)
{
    Definitions def;
    def.RowCount[0] = 2;
    def.RowCount[1] = 2;
    // These lengths are the last ones accepted: one byte more is what the refusal test uses for
    // names, notes, the title and a page name.
    def.ItemNames[0][1] = std::string(20, 'a');
    def.ItemNames[1][1] = std::string(20, 'h');
    def.TitleCaption = std::string(509, 't') + " ";
    def.Sub1Title = std::string(511, 's');
    def.ListNotes[0] = std::string(300, 'n');
    def.ListNoteCount = 1;
    ASSERT_EQ(SaveDefinitions(Path(), def).Result, DefinitionsSaved::Saved);
    EXPECT_TRUE(SameDefinitions(FromFile(Path()), def));
    // The title's line: 509 bytes, then its CR LF as the empty line the reader skips.
    EXPECT_NE(folder.Read("mqvdef.txt").find("@title\r\n" + std::string(509, 't') + "\r\n@sub1_title"),
              std::string::npos);
}

TEST_F(DefinitionsWriterTest, AnUnreadableFileIsNeverReplaced)
{
    // The lines to keep come from the old file, so with one that cannot be read the save has to
    // stop. The FIFO also shows that the check does not wait for a writer, as a plain open for
    // reading would.
    ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
    Definitions def;
    def.RowCount[0] = 1;
    def.RowCount[1] = 1;
    const DefinitionsSave save = SaveDefinitions(Path(), def);
    EXPECT_EQ(save.Result, DefinitionsSaved::OldFileUnreadable);
    EXPECT_EQ(DefinitionsSaveText(save),
              "設定ファイル " + Path() + " を読み込めないため、書き換えません（通常のファイルではありません）。");
    struct stat st {};
    ASSERT_EQ(::lstat(Path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(folder.Exists("mqvdef.txt.bak"));
}

TEST_F(DefinitionsWriterTest, ABackupThatCannotBeWrittenStopsTheSave)
{
    folder.Write("mqvdef.txt", "@tax\r\n8\r\n");
    // A folder where the backup goes: it cannot be replaced by a file.
    ASSERT_EQ(::mkdir((folder / "mqvdef.txt.bak").c_str(), 0700), 0);
    // With something in it, the folder cannot be removed as an empty one to make room.
    folder.Write("mqvdef.txt.bak/keep", "x");
    Definitions def = FromFile(Path());
    def.TaxRate = 10;
    const DefinitionsSave save = SaveDefinitions(Path(), def);
    EXPECT_EQ(save.Result, DefinitionsSaved::BackupNotWritten);
    EXPECT_EQ(DefinitionsSaveText(save),
              "設定ファイルの控え " + Path() +
                  ".bak を書き込めないため、設定を保存しませんでした。\n"
                  "フォルダが書き込み禁止になっていないか、ディスクに空きがあるか確認してください。");
    // The copy is made before the file is replaced, so the failure leaves the old text in place.
    EXPECT_EQ(folder.Read("mqvdef.txt"), "@tax\r\n8\r\n");
}

// Whatever a file holds, the definitions read from it are written so that
// they read back the same, and a second rewrite changes no byte.
TEST_F(DefinitionsWriterTest, RoundTrips)
{
    // Several of these change on the first save: an over-long name is dropped, 5% becomes 5, 1,000
    // with a yen sign becomes 1000, a tax beyond int32_t is written as 0 and the tenth item is
    // left out. What must stay the same are the definitions read, not the bytes.
    const std::string files[] = {
        "",
        "@with_helper\r\n@item\r\n" + kOkashi + "\r\n@income\r\n" + kOkozukai + "\r\n",
        "@item\n" + std::string(21, 'x') + "\n@item\nok\n@tax\n5%\n@base\n1,000\x89\x7E\n",
        "# \xE3\x81\xAD\n@title\n\xE3\x81\x93\xE3\x81\xA5\n@help\nabc\n@special\nx\n@sheetdoc\n\n",
        "@title\n" + std::string(509, 't') + "@with_helper\n",
        "\xEF\xBB\xBF@sub2_title\nB\n@listdoc\nL\n@tax\n2147483648\n",
        "@item\n1\n@item\n2\n@item\n3\n@item\n4\n@item\n5\n@item\n6\n@item\n7\n@item\n8\n@item\n9\n@item\n10\n",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        folder.Write("mqvdef.txt", file);
        const Definitions before = FromFile(Path());
        ASSERT_EQ(SaveDefinitions(Path(), before).Result, DefinitionsSaved::Saved);
        EXPECT_TRUE(SameDefinitions(FromFile(Path()), before));
        const std::string once = folder.Read("mqvdef.txt");
        ASSERT_EQ(SaveDefinitions(Path(), FromFile(Path())).Result, DefinitionsSaved::Saved);
        EXPECT_EQ(folder.Read("mqvdef.txt"), once);
    }
}

// Files made at random from keys, values, notes, unknown keys, long lines
// and both line ends, in Shift_JIS or UTF-8 (a fixed seed: the same files
// every run): each is rewritten without a refusal, reads back the same, and
// a second rewrite changes no byte.
TEST_F(DefinitionsWriterTest, RandomFilesRoundTrip)
{
    std::mt19937 random(20010827);
    // Gives 0 to n - 1, so n must be at least 1. The C++ standard fixes the numbers std::mt19937
    // yields for a seed, but not those of the library's distributions. Adding or moving a call to
    // pick changes the files that follow.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 1500; ++round) {
        const bool utf8 = pick(3) == 0;
        // The last two letters take two bytes in Shift_JIS and three in UTF-8. Lengths below count
        // letters, so a text of 14 can pass the 20-byte limit of a name.
        const char* const letters[] = {"a",
                                       "Z",
                                       "1",
                                       "@",
                                       "#",
                                       " ",
                                       "%",
                                       "-",
                                       utf8 ? "\xE3\x81\x8A" : "\x82\xA8",
                                       utf8 ? "\xE6\x9C\xAC" : "\x96\x7B"};
        auto text = [&](int longest) {
            std::string t;
            const int length = pick(longest + 1);
            for (int i = 0; i < length; ++i)
                t += letters[pick(10)];
            return t;
        };
        std::string file = utf8 && pick(2) ? "\xEF\xBB\xBF" : "";
        const int lines = pick(40);
        for (int i = 0; i < lines; ++i) {
            switch (pick(6)) {
            case 0:
            case 1:
                // No value is added here: whatever line is drawn next becomes the value, be it a
                // note, a blank line or another key.
                file += DefinitionKeyText(static_cast<DefinitionKey>(pick(kDefinitionKeyCount)));
                if (pick(4) == 0)
                    file += " behind the key";
                break;
            case 2:
                file += "# " + text(12);
                break;
            case 3:
                file += "@unknown";
                break;
            case 4:
                // Now and then up to 400 letters, enough to pass the 511 bytes of a piece.
                file += text(pick(8) == 0 ? 400 : 14);
                break;
            default:
                break; // a blank line
            }
            // Lines in the middle are ended without fail, but the last one goes without a line end
            // about one time in three.
            if (i + 1 < lines || pick(3))
                file += pick(2) ? "\r\n" : "\n";
        }
        SCOPED_TRACE(file);
        const Definitions read = Read(file);
        const ComposedDefinitions once = ComposeDefinitions(read, SourceOfDefinitions(file));
        ASSERT_EQ(RefusalText(once), "");
        EXPECT_TRUE(SameDefinitions(Read(once.Bytes), read));
        // The source is now the composed text, as it would be in a second save.
        const ComposedDefinitions twice = ComposeDefinitions(Read(once.Bytes), SourceOfDefinitions(once.Bytes));
        ASSERT_EQ(RefusalText(twice), "");
        EXPECT_EQ(twice.Bytes, once.Bytes);
    }
}

} // namespace
