// ふりかえり: the reflection file's bytes both ways (worked out by hand), its
// name in the diary folder, saving it, printing it after the month's reports
// and carrying it in backups and restores.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/reflection/month_reflection.h"
#include "core/reports/month_reports.h"
#include "core/reports/reflection_report.h"
#include "support/book_fixture.h"

namespace {

// The prompts' lines in Shift_JIS: "■" 81 A1, then the prompt.
const std::string kGoodBuy =
    "\x81\xA1\x82\xE6\x82\xA9\x82\xC1\x82\xBD\x94\x83\x82\xA2\x82\xE0\x82\xCC"; // ■よかった買いもの
// The literal is cut inside も (82 E0). Adjacent literals join before use, so the string still
// holds whole characters: 12 of them, 24 bytes.
const std::string kNotNeeded = "\x81\xA1\x82\xA9\x82\xED\x82\xC8\x82\xAD\x82\xC4\x82\xE6\x82\xA9\x82\xC1\x82\xBD\x82"
                               "\xE0\x82\xCC"; // ■かわなくてよかったもの
const std::string kNextMonth =
    "\x81\xA1\x82\xE7\x82\xA2\x82\xB0\x82\xC2\x20\x82\xAA\x82\xF1\x82\xCE\x82\xE9\x82\xB1\x82\xC6"; // ■らいげつ
                                                                                                    // がんばること
const std::string kFromHome = "\x81\xA1\x82\xA8\x82\xA4\x82\xBF\x82\xCC\x90\x6C\x82\xA9\x82\xE7"; // ■おうちの人から
const std::string kCrLf = "\r\n";

// The four texts go in the order of the prompts above: good buys, things not needed, next month,
// words from home. Swapping two arguments moves text under another prompt.
MonthReflection Reflection(std::string a, std::string b, std::string c, std::string d)
{
    MonthReflection r;
    r.Texts = {std::move(a), std::move(b), std::move(c), std::move(d)};
    return r;
}

struct BytesCase {
    // Becomes the last part of the test's name through the lambda at the end of the list, so it
    // must be unique and hold only letters, digits and underscores.
    const char* name;
    MonthReflection reflection;
    // nullopt means there is no file yet. Only its encoding, byte order mark and line ends show up
    // in the expected bytes; its old text is replaced, not merged.
    std::optional<std::string> existing; // the file as it is before the save
    std::string bytes;                   // what the save writes
};

class ReflectionBytesTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(ReflectionBytesTest, WrittenAndReadBack)
{
    const BytesCase& c = GetParam();
    std::string bytes, unencodable;
    ASSERT_TRUE(ReflectionFileBytes(c.reflection, c.existing, bytes, unencodable));
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(unencodable, "");
    // Reading back must give the same texts, which holds only if the ■ put before a text line that
    // starts with ■ is taken off again and trailing blank lines are kept.
    EXPECT_EQ(ReflectionOfBytes(bytes).Texts, c.reflection.Texts);
}

// The cases fix how the old file decides the form of the new one. No file, or pure ASCII such as
// "pen\n", gives Shift_JIS with CR LF, even where the old file had LF. UTF-8 Japanese text stays
// UTF-8 and keeps its own line ends and byte order mark. An empty text adds no line, while "\n"
// stands for two blank lines.
INSTANTIATE_TEST_SUITE_P(
    Reflection, ReflectionBytesTest,
    ::testing::Values(
        // ノート 83 6D 81 5B 83 67; まいにち かく 82 DC 82 A2 82 C9 82 BF 20 82 A9 82 AD;
        // ■がんばったね 81 A1 82 AA 82 F1 82 CE 82 C1 82 BD 82 CB, written behind one more ■.
        BytesCase{"NewFileShiftJisCrLf", Reflection("ノート", "", "まいにち かく\n", "■がんばったね"), std::nullopt,
                  kGoodBuy + kCrLf + "\x83\x6D\x81\x5B\x83\x67" + kCrLf + kNotNeeded + kCrLf + kNextMonth + kCrLf +
                      "\x82\xDC\x82\xA2\x82\xC9\x82\xBF\x20\x82\xA9\x82\xAD" + kCrLf + kCrLf + kFromHome + kCrLf +
                      "\x81\xA1\x81\xA1\x82\xAA\x82\xF1\x82\xCE\x82\xC1\x82\xBD\x82\xCB" + kCrLf},
        BytesCase{"AllEmptyIsTheFourPromptsAlone", Reflection("", "", "", ""), std::nullopt,
                  kGoodBuy + kCrLf + kNotNeeded + kCrLf + kNextMonth + kCrLf + kFromHome + kCrLf},
        BytesCase{"AnAsciiFileBecomesShiftJis", Reflection("pen", "", "", "OK"), std::string("pen\n"),
                  kGoodBuy + kCrLf + "pen" + kCrLf + kNotNeeded + kCrLf + kNextMonth + kCrLf + kFromHome + kCrLf +
                      "OK" + kCrLf},
        BytesCase{"AUtf8FileStaysUtf8WithItsLf", Reflection("えんぴつ", "", "", ""),
                  std::string("■よかった買いもの\nえ\n"),
                  "■よかった買いもの\nえんぴつ\n■かわなくてよかったもの\n■らいげつ がんばること\n■おうちの人から\n"},
        BytesCase{"AUtf8FileKeepsItsByteOrderMark", Reflection("", "", "", "えらい"),
                  std::string("\xEF\xBB\xBF■おうちの人から\r\nえ\r\n"),
                  "\xEF\xBB\xBF■よかった買いもの\r\n■かわなくてよかったもの\r\n■らいげつ がんばること\r\n"
                  "■おうちの人から\r\nえらい\r\n"},
        BytesCase{"BlankLinesInsideATextStay", Reflection("a\n\nb", "\n", "", ""), std::nullopt,
                  kGoodBuy + kCrLf + "a" + kCrLf + kCrLf + "b" + kCrLf + kNotNeeded + kCrLf + kCrLf + kCrLf +
                      kNextMonth + kCrLf + kFromHome + kCrLf}),
    [](const ::testing::TestParamInfo<BytesCase>& info) { return std::string(info.param.name); });

TEST(ReflectionBytes, AnUnencodableCharacterIsRefusedAndNamed)
{
    std::string bytes, unencodable;
    // With no existing file the target is Shift_JIS, which has codes for おにぎり but none for the
    // emoji, so just that character is reported and no partial bytes are handed back.
    EXPECT_FALSE(ReflectionFileBytes(Reflection("おにぎり🍙", "", "", ""), std::nullopt, bytes, unencodable));
    EXPECT_EQ(unencodable, "🍙");
    EXPECT_EQ(bytes, "");
}

TEST(ReflectionBytes, AFileEditedByHandReadsAsWellAsItCan)
{
    // Lines before the first prompt go to the first text; prompts out of
    // order; a lone CR breaks a line; a line "■other" stays text; a NUL ends
    // the file.
    const std::string bytes = "top\r" + kFromHome + "\r\nmom\n" + kGoodBuy + "\r\n\x81\xA1x\r\n" + kCrLf +
        std::string("\0junk", 5);
    const MonthReflection read = ReflectionOfBytes(bytes);
    // Text 0 gathers lines from two places: "top" from before any prompt, then "■x" and a blank
    // line after the good-buy prompt. Joined with "\n" they give "top\n■x\n", the final "\n"
    // standing for the blank line. The single ■ stays because "■x" is neither a prompt nor a
    // doubled ■.
    EXPECT_EQ(read.Texts[0], "top\n■x\n");
    EXPECT_EQ(read.Texts[1], "");
    EXPECT_EQ(read.Texts[2], "");
    EXPECT_EQ(read.Texts[3], "mom");
}

TEST(ReflectionBytes, HasTextOnlyWithMoreThanSpaces)
{
    // E3 80 80 is the full-width space in UTF-8. It counts as blank just like the ASCII space, tab
    // and newline.
    EXPECT_FALSE(Reflection("", " \n", "\xE3\x80\x80", "\t").HasText());
    EXPECT_TRUE(Reflection("", "", "", "x").HasText());
}

TEST(ReflectionFileName, OnlyDayZeroOfAMonth)
{
    // The name is read as two digits each of year, month and day: 01, 07, 00. No diary day is
    // numbered 00, so the name cannot clash with a day's diary.
    EXPECT_TRUE(IsReflectionFileName("010700.TXT"));
    EXPECT_TRUE(IsReflectionFileName("991200.TXT"));
    EXPECT_FALSE(IsReflectionFileName("011300.TXT")); // no month 13
    EXPECT_FALSE(IsReflectionFileName("010000.TXT"));
    EXPECT_FALSE(IsReflectionFileName("010701.TXT")); // a day's diary
    // The extension is compared with its case, so a lower-case one is not a match.
    EXPECT_FALSE(IsReflectionFileName("010700.txt"));
    EXPECT_FALSE(IsReflectionFileName("0107000.TXT"));
}

class ReflectionFileTest : public BookTest {
protected:
    void SetUp() override
    {
        ::mkdir((folder / "DIARY").c_str(), 0777);
        // The report tests take their month from the working date, so it has to lie in July 2001,
        // the month they save a reflection for.
        SetWorkingDate(book.date, 20010715);
    }
};

TEST_F(ReflectionFileTest, SavedInTheDiaryFolderUnderDayZero)
{
    EXPECT_EQ(ReflectionFilePath(folder.Path(), 2001, 7), folder / "DIARY/010700.TXT");
    EXPECT_FALSE(HasMonthReflection(folder.Path(), 2001, 7));
    const ReflectionSave saved = SaveMonthReflection(folder.Path(), 2001, 7, Reflection("pen", "", "", ""));
    EXPECT_EQ(saved.Result, ReflectionSaved::Saved);
    EXPECT_EQ(saved.Path, folder / "DIARY/010700.TXT");
    EXPECT_EQ(folder.Read("DIARY/010700.TXT"),
              kGoodBuy + kCrLf + "pen" + kCrLf + kNotNeeded + kCrLf + kNextMonth + kCrLf + kFromHome + kCrLf);
    EXPECT_TRUE(HasMonthReflection(folder.Path(), 2001, 7));
    // A neighbouring month must stay without one, which shows that the month is part of the
    // lookup.
    EXPECT_FALSE(HasMonthReflection(folder.Path(), 2001, 6));
}

TEST_F(ReflectionFileTest, NoDiaryFolderIsNotWrittenAndNoneIsMade)
{
    TempFolder bare;
    const ReflectionSave saved = SaveMonthReflection(bare.Path(), 2001, 7, Reflection("pen", "", "", ""));
    EXPECT_EQ(saved.Result, ReflectionSaved::NotWritten);
    EXPECT_FALSE(bare.Exists("DIARY"));
}

TEST_F(ReflectionFileTest, UnencodableTextLeavesTheFileAsItWas)
{
    // "old" is plain ASCII, so the save would turn to Shift_JIS and fail on the emoji. The file
    // must not be emptied or rewritten before that is known.
    folder.Write("DIARY/010700.TXT", "old");
    const ReflectionSave saved = SaveMonthReflection(folder.Path(), 2001, 7, Reflection("🍙", "", "", ""));
    EXPECT_EQ(saved.Result, ReflectionSaved::Unencodable);
    EXPECT_EQ(saved.Unencodable, "🍙");
    EXPECT_EQ(folder.Read("DIARY/010700.TXT"), "old");
}

TEST_F(ReflectionFileTest, AMonthWithoutOnePrintsAsBefore)
{
    // Counted before the save, so that the later count shows whether a file with only a space in
    // it adds a page.
    const size_t before = MonthReportsToPrint(book).size();
    EXPECT_FALSE(BuildReflectionPage(book));
    SaveMonthReflection(folder.Path(), 2001, 7, Reflection("", " ", "", ""));
    EXPECT_FALSE(BuildReflectionPage(book)) << "only spaces";
    EXPECT_EQ(MonthReportsToPrint(book).size(), before);
}

TEST_F(ReflectionFileTest, APageAfterTheReportsOnRuledLines)
{
    const size_t before = MonthReportsToPrint(book).size();
    // 40 full-width characters: 80 bytes wrap after 35 characters (70 bytes).
    std::string long40;
    // Each あ is three bytes in this UTF-8 source but two in the Shift_JIS page. The wrap counts
    // the latter: 35 characters fill 70 bytes and 5 are left for a second line.
    for (int i = 0; i < 40; ++i)
        long40 += "あ";
    std::string twelve;
    for (int i = 0; i < 12; ++i)
        twelve += std::to_string(i) + "\n";
    SaveMonthReflection(folder.Path(), 2001, 7, Reflection(long40, "", twelve, "pen"));

    const std::vector<Report> reports = MonthReportsToPrint(book);
    ASSERT_EQ(reports.size(), before + 1);
    const Report& page = reports.back();

    std::string a35, a5;
    for (int i = 0; i < 35; ++i)
        a35 += "\x82\xA0";
    for (int i = 0; i < 5; ++i)
        a5 += "\x82\xA0";
    // The literal is split before the 7 because a hex escape takes every hex digit that follows:
    // "\x4E7" would be read as one escape.
    const std::string title = "2001\x94\x4E"
                              "7\x8C\x8E\x82\xCC\x82\xD3\x82\xE8\x82\xA9\x82\xA6\x82\xE8"; // 2001年7月のふりかえり
    // Pads a prompt to 72 bytes, the two-space indent plus the 70 bytes of a full text line.
    // kGoodBuy has 18 bytes and gets 54 spaces. A line longer than 72 would make the unsigned
    // subtraction wrap around.
    auto filled = [](const std::string& line) { return line + std::string(72 - line.size(), ' ') + "\n"; };
    std::string expected = title + "\n\n";
    expected += filled(kGoodBuy) + "  " + a35 + "\n  " + a5 + "\n  \n"; // at least 3 lines
    expected += filled(kNotNeeded) + "  \n  \n  \n";                    // blank lines to write on
    expected += filled(kNextMonth);
    for (int i = 0; i < 10; ++i) // cut after 10 lines
        expected += "  " + std::to_string(i) + "\n";
    expected += filled(kFromHome) + "  pen\n  \n  \n";
    EXPECT_EQ(page.Text, expected);
    // Title and blank line, the four prompts, then the text lines under each prompt: 3, 3, 10 and
    // 3, together 25.
    EXPECT_EQ(page.Grid.Lines, 2 + 4 + 3 + 3 + 10 + 3);
    EXPECT_EQ(page.Grid.HeaderLines, 2);
    EXPECT_EQ(page.Grid.FooterLines, 0);
    EXPECT_EQ(page.Grid.Columns, 1);
}

TEST_F(ReflectionFileTest, BackupsAndRestoresCarryReflections)
{
    folder.Write("mqvdef.txt", "@title\r\nx\r\n");
    SaveMonthReflection(folder.Path(), 2001, 7, Reflection("pen", "", "", ""));
    const std::string saved = folder.Read("DIARY/010700.TXT");
    folder.Write("DIARY/010701.TXT", "a day's diary is no part of a backup");

    // The whole list is compared, so it also proves that 010701.TXT, a day's diary, is left out.
    EXPECT_EQ(BookFileNames(folder.Path()), (std::vector<std::string>{"DIARY/010700.TXT", "mqvdef.txt"}));
    const BackupOutcome made = BackUpBook(folder.Path(), BookFileNames(folder.Path()));
    ASSERT_EQ(made.Result, BackupResult::Made);
    EXPECT_EQ(folder.Read("backup/" + made.Name + "/DIARY/010700.TXT"), saved);
    EXPECT_FALSE(folder.Exists("backup/" + made.Name + "/DIARY/010701.TXT"));

    // After the backup one reflection is changed and another is added, so the restore has both a
    // file to put back and a file to remove.
    SaveMonthReflection(folder.Path(), 2001, 7, Reflection("changed", "", "", ""));
    SaveMonthReflection(folder.Path(), 2001, 8, Reflection("later", "", "", ""));
    clock.Set(2001, 8, 27, 14, 8);
    const RestoreOutcome restored = RestoreBackup(folder.Path(), made.Name);
    EXPECT_EQ(restored.Result, RestoreResult::Restored);
    EXPECT_EQ(folder.Read("DIARY/010700.TXT"), saved);
    EXPECT_FALSE(folder.Exists("DIARY/010800.TXT")) << "the book is exactly the backup";
    // The day's diary was never in the backup, yet it survives: the restore removes only files
    // that belong to the book's own list.
    EXPECT_TRUE(folder.Exists("DIARY/010701.TXT"));
    // The copy made before the restore holds what was there.
    ASSERT_EQ(restored.SafetyCopy.Result, BackupResult::Made);
    // August's reflection was removed by the restore, so this copy is where it can still be found.
    EXPECT_TRUE(folder.Exists("backup/" + restored.SafetyCopy.Name + "/DIARY/010800.TXT"));
}

} // namespace
