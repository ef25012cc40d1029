// The three month reports, byte for byte as they land in temp.dat, and the
// grid values they hand to the printer. Writing temp.dat and the failures
// to write it are month_reports_test's.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/book/book.h"
#include "core/reports/report_output.h"
#include "core/reports/report_text.h"
#include "platform/sjis.h"
#include "support/recording_canvas.h"
#include "support/temp_folder.h"

namespace {

// Expected texts are written here in UTF-8 and held as Shift_JIS.
std::string S(const char* utf8)
{
    // Positions in the expected texts count Shift_JIS bytes: a kana or kanji takes two and an
    // ASCII character one, so おかし fills 6 bytes of a 20-byte name field, not the 9 it takes in
    // UTF-8.
    return Utf8ToSjis(utf8);
}

// Day indexes of 2001 (a common year): 1 August is 212.
constexpr int kAug1 = 212;

// 2001-08-01 is a Wednesday; the marks of the days from there on.
const char* const kMarksFromWednesday[7] = {"(水)", "(木)", "(金)", "(土)", "(日)", "(月)", "(火)"};

// Replaces whatever stood in the row, so a second call for the same row does not add up. `day`
// counts from 0 within the year, and the stamps are plain decimal numbers: 20010803 prints as 8/
// 3, 1630 as 16:30 and 905 as 9: 5.
void Put(Book& book, int page, int day, int row, int32_t amount, DateNumber stamp = 0, TimeNumber time = 0)
{
    DayRecord& record = book.year.Ledger[page][day];
    record.Amounts[row] = amount;
    record.EntryDates[row] = stamp;
    record.EntryTimes[row] = time;
}

// A fresh book (no definitions file read, an empty year) on 27 August 2001.
class ReportText : public ::testing::Test {
protected:
    // The folder is declared ahead of the book because members are built in this order and the
    // book's constructor takes the folder's path.
    TempFolder folder;
    Book book{folder.Path()};
    // PrintSpool is not handed this canvas, yet what it prints turns up in `documents`, so the
    // canvas must exist before Printed is called.
    RecordingCanvas printer{40, 990};

    // Sets the date without opening a year: the ledger stays as the constructor left it, and the
    // reports take their month from the working date.
    void SetUp() override { SetWorkingDate(book.date, 20010827); }

    // Replaces the chores page's names. RowCount is set to 0 and then serves as the next free
    // index; after two names it is 2, and the reports have three columns, the date and one for
    // each chore.
    void Chores(std::initializer_list<const char*> names)
    {
        Definitions& def = book.definitions;
        def.RowCount[ChoresPage] = 0;
        for (const char* name : names)
            def.ItemNames[ChoresPage][def.RowCount[ChoresPage]++] = S(name);
    }

    // Prints `report` as SendMonthReports does, from temp.dat; the grid as
    // the printing left it.
    GridSpec Printed(const Report& report) const
    {
        folder.Write("temp.dat", report.Text);
        // PrintSpool works on the grid it is given, so it gets a copy and the report's own values
        // stay for comparison.
        GridSpec grid = report.Grid;
        PrintSpool(SpoolFilePath(book), grid);
        return grid;
    }
};

TEST_F(ReportText, SpoolFileIsTempDatInTheBookFolder)
{
    EXPECT_EQ(SpoolFilePath(book), folder / "temp.dat");
    EXPECT_EQ(SpoolFilePath(Book(folder / "other")), folder / "other/temp.dat");
}

TEST_F(ReportText, AugustStatementExample)
{
    // Row 0 is the income row and the rows after it are expenses. Its 1000 goes into the income
    // total and gets no line among the items, where おかし has 120 + 80 = 200 and 本 has 450. Expenses
    // are 650, and the month's result is 1000 - 650 = 350.
    book.definitions.ItemNames[0][0] = S("おこづかい");
    book.definitions.ItemNames[0][1] = S("おかし");
    book.definitions.ItemNames[0][2] = S("本");
    Put(book, 0, kAug1, 0, 1000, 20010801, 905);
    Put(book, 0, kAug1 + 2, 1, 120, 20010803, 1630);
    // Entered a day after the day it belongs to: the left column shows the ledger day, 8/ 3, and
    // the stamp column the entry date, 8/ 4.
    Put(book, 0, kAug1 + 2, 2, 450, 20010804, 800);
    Put(book, 0, kAug1 + 9, 1, 80, 20010810, 1215);

    const Report statement = BuildStatement(book, AllowancePage);
    const GridSpec& grid = statement.Grid;
    // Counts the whole text: 1 title, 4 entries and 10 footer lines. The footer starts at the
    // blank line after the entries and has 8 fixed lines and one for each listed item, here 2.
    EXPECT_EQ(grid.Lines, 15);
    EXPECT_EQ(grid.FooterLines, 10);
    // The title above the grid; date, name, amount and stamp columns.
    EXPECT_EQ(grid.HeaderLines, 1);
    EXPECT_EQ(grid.Columns, 4);
    EXPECT_EQ(grid.ColumnWidths[0], 4);
    // Widths are in cells of two bytes, so 10 is the 20-byte name field.
    EXPECT_EQ(grid.ColumnWidths[1], 10);
    EXPECT_EQ(grid.ColumnWidths[2], 3);
    EXPECT_EQ(statement.Text,
              S("2001年 8月の計算書\n"
                " 8/ 1(水) おこづかい              1000   8/ 1(水)  9: 5記入\n"
                " 8/ 3(金) おかし                   120   8/ 3(金) 16:30記入\n"
                " 8/ 3(金) 本                       450   8/ 4(土)  8: 0記入\n"
                " 8/10(金) おかし                    80   8/10(金) 12:15記入\n"
                "\n"
                "          ★今月の項目別合計\n"
                "          おかし                   200\n"
                "          本                       450\n"
                "\n"
                "          今月の支出合計           650\n"
                "          今月の収入合計          1000\n"
                "          今月の総合計             350\n"
                "\n"
                "          現在の残高               350\n"));
    // The title in raw Shift_JIS, so that the encoding itself is pinned down.
    EXPECT_EQ(statement.Text.substr(0, 19), "2001\x94\x4E 8\x8C\x8E\x82\xCC\x8C\x76\x8E\x5A\x8F\x91\n");
    EXPECT_TRUE(printer.documents.empty()) << "the statement is only built";
    EXPECT_FALSE(folder.Exists("temp.dat")) << "nor written";
}

TEST_F(ReportText, StatementEdgeCases)
{
    struct Case {
        const char* name;
        void (*fill)(Book&);
        int32_t footerLines;
        int32_t lines;
        const char* expected;
    };
    const Case cases[] = {
        {"empty month still counts the rest of the year",
         [](Book& b) {
             // Expense 200 in July and income 500 in December give the balance 500 - 200 = 300,
             // although August's own totals are all 0. The balance adds up the whole year in
             // memory, days after the working date included.
             Put(b, 0, kAug1 - 1, 1, 200, 20010731, 1000); // 31 July
             Put(b, 0, 364, 0, 500, 20011231, 1000);       // 31 December, already in memory
         },
         8, 9,
         "2001年 8月の計算書\n"
         "\n"
         "          ★今月の項目別合計\n"
         "\n"
         "          今月の支出合計             0\n"
         "          今月の収入合計             0\n"
         "          今月の総合計               0\n"
         "\n"
         "          現在の残高               300\n"},
        {"entry without stamps, in an unnamed row", [](Book& b) { Put(b, 0, kAug1 + 30, 9, 5); }, 9, 11,
         "2001年 8月の計算書\n"
         " 8/31(金)                            5   0/ 0(土)  0: 0記入\n"
         "\n"
         "          ★今月の項目別合計\n"
         "                                     5\n"
         "\n"
         "          今月の支出合計             5\n"
         "          今月の収入合計             0\n"
         "          今月の総合計              -5\n"
         "\n"
         "          現在の残高                -5\n"},
        {"negative and zero month totals stay out of the list",
         [](Book& b) {
             b.definitions.ItemNames[0][1] = S("おかし");
             b.definitions.ItemNames[0][2] = S("本");
             Put(b, 0, kAug1, 1, 100, 20010801, 1000);
             // This brings おかし to 100 - 300 = -200 for the month. An item total of zero or less is
             // left out of the expense total as well as the list, so that total is 0 and not -200.
             Put(b, 0, kAug1 + 1, 1, -300, 20010802, 1000);
             Put(b, 0, kAug1, 2, 50, 20010801, 1000);
             Put(b, 0, kAug1 + 1, 2, -50, 20010802, 1000);
             // The month's result is -500 - 0 = -500, but the balance takes each amount as
             // entered: -500 - (100 - 300 + 50 - 50) = -300. This entry is put last and still
             // comes first on 8/ 2, since entries are listed by day and then by row.
             Put(b, 0, kAug1 + 1, 0, -500, 20010802, 2359);
         },
         8, 14,
         "2001年 8月の計算書\n"
         " 8/ 1(水) おかし                   100   8/ 1(水) 10: 0記入\n"
         " 8/ 1(水) 本                        50   8/ 1(水) 10: 0記入\n"
         " 8/ 2(木)                         -500   8/ 2(木) 23:59記入\n"
         " 8/ 2(木) おかし                  -300   8/ 2(木) 10: 0記入\n"
         " 8/ 2(木) 本                       -50   8/ 2(木) 10: 0記入\n"
         "\n"
         "          ★今月の項目別合計\n"
         "\n"
         "          今月の支出合計             0\n"
         "          今月の収入合計          -500\n"
         "          今月の総合計            -500\n"
         "\n"
         "          現在の残高              -300\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new book for each case keeps one case's amounts out of the next one's balance. It
        // needs its own working date, because SetUp dates the fixture's book.
        Book fresh(folder.Path());
        SetWorkingDate(fresh.date, 20010827);
        c.fill(fresh);
        const Report statement = BuildStatement(fresh, AllowancePage);
        EXPECT_EQ(statement.Grid.FooterLines, c.footerLines);
        EXPECT_EQ(statement.Grid.Lines, c.lines);
        EXPECT_EQ(statement.Text, S(c.expected));
    }
}

TEST_F(ReportText, MonthTotalsBeyondEightPlacesWidenTheirField)
{
    // 22 days of the largest amount: 2,199,999,978, more than 32 bits hold.
    for (int day = 0; day < 22; ++day)
        Put(book, 0, kAug1 + day, 0, 99999999, 20010801, 1200);
    const Report statement = BuildStatement(book, AllowancePage);
    ASSERT_EQ(statement.Grid.FooterLines, 8);
    const std::string& text = statement.Text;
    EXPECT_NE(text.find(S(" 8/22(水)                     99999999   8/ 1(水) 12: 0記入\n")), std::string::npos);
    // The field has eight places, which 99999999 fills exactly. The ten digits of this total push
    // the end of the line two places to the right instead of being cut.
    EXPECT_NE(text.find(S("          今月の収入合計      2199999978\n")), std::string::npos);
    EXPECT_NE(text.find(S("          今月の総合計        2199999978\n")), std::string::npos);
    EXPECT_NE(text.find(S("          現在の残高          2199999978\n")), std::string::npos);
}

TEST_F(ReportText, StatementIsAlwaysOfTheGivenPage)
{
    book.definitions.ItemNames[1][0] = S("とくべつ");
    Put(book, 1, kAug1, 0, 700, 20010801, 900);
    Put(book, 0, kAug1, 0, 100, 20010801, 900);
    const std::string text = BuildStatement(book, ChoresPage).Text;
    EXPECT_NE(text.find(S(" 8/ 1(水) とくべつ                 700")), std::string::npos);
    // An amount of 100 in its eight-place field has five spaces before it, so this pattern would
    // catch it in an entry as well as in a total.
    EXPECT_EQ(text.find(S("     100")), std::string::npos);
}

// The result is still UTF-8, so callers pass it through S before comparing. `firstMark` counts
// from Sunday, unlike the order of kMarksFromWednesday.
std::string DayLines(const char* month, int days, int firstMark, const char* tail)
{
    static const char* const marks[7] = {"(日)", "(月)", "(火)", "(水)", "(木)", "(金)", "(土)"};
    std::string text;
    for (int day = 1; day <= days; ++day) {
        char label[16];
        std::snprintf(label, sizeof label, "%2d", day);
        // With firstMark 4 the 1st gets index 4, (木), and the 4th gets (4 + 4 - 1) % 7 = 0, (日).
        text += std::string(month) + "/" + label + marks[(firstMark + day - 1) % 7] + tail + "\n";
    }
    return text;
}

TEST_F(ReportText, CheckSheetIsForNextMonth)
{
    struct Case {
        const char* name;
        DateNumber working;
        const char* title;
        const char* month;
        int days;
        int firstMark; // weekday of the 1st, 0 = Sunday
    };
    // Year and month length belong to the month after the working date: 15 December 2003 gives
    // January 2004, and 31 January 2004 gives the 29 days of February, although February has no
    // 31st.
    const Case cases[] = {
        {"December rolls over into the next year", 20031215, "2004年1月分のチェックシート\n", " 1", 31, 4},
        {"February of a leap year", 20040131, "2004年2月分のチェックシート\n", " 2", 29, 0},
        {"February of a common year", 20010110, "2001年2月分のチェックシート\n", " 2", 28, 4},
    };
    Chores({"おつかい", "そうじ"});
    book.definitions.SheetNotes[0] = S("できたら○をつけよう");
    // An empty note still takes a line, because SheetNoteCount says how many there are: the footer
    // counts 3 lines, a blank one and two notes.
    book.definitions.SheetNotes[1] = S("");
    book.definitions.SheetNoteCount = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer.documents.clear();
        printer.pageHeight = 10000; // one page for it all
        SetWorkingDate(book.date, c.working);
        const Report sheet = BuildCheckSheet(book);

        EXPECT_EQ(sheet.Text,
                  "\n\n\n\n\n\n" + S(c.title) + S("          おつかい  そうじ\n") +
                      S(DayLines(c.month, c.days, c.firstMark, "").c_str()) + "\n" + S("できたら○をつけよう\n\n"));
        // Six blank lines and the title. The line of chore names is the eighth line of the text
        // and is not part of the header.
        EXPECT_EQ(sheet.Grid.HeaderLines, 7);
        EXPECT_EQ(sheet.Grid.Columns, 3);
        EXPECT_EQ(sheet.Grid.ColumnWidths[0], 4);
        EXPECT_EQ(sheet.Grid.ColumnWidths[1], 4);
        EXPECT_EQ(sheet.Grid.ColumnWidths[2], 3);
        EXPECT_EQ(sheet.Grid.Lines, 8 + c.days + 1 + 2);
        EXPECT_EQ(sheet.Grid.FooterLines, 3);
        const GridSpec grid = Printed(sheet);
        ASSERT_EQ(printer.documents.size(), 1u) << "the check sheet prints as one document";
        // One page holds it all: the grid values of that page, and the
        // report's own line count, since every line is on it.
        EXPECT_EQ(grid.Lines, 8 + c.days + 1 + 2);
        EXPECT_EQ(grid.FooterLines, 3);
    }
}

TEST_F(ReportText, CheckSheetWithOneChore)
{
    Chores({"そうじ"});
    const Report sheet = BuildCheckSheet(book);
    std::string start = "\n\n\n\n\n\n" + S("2001年9月分のチェックシート\n") + S("          そうじ\n");
    EXPECT_EQ(sheet.Text.substr(0, start.size()), start);
    EXPECT_EQ(sheet.Grid.Columns, 2);
}

TEST_F(ReportText, AugustSummaryExample)
{
    Chores({"おつかい", "そうじ", "皿洗い"});
    // The closing sentence adds this base to the month's chores: 100 + 50 + 30 + 1000 = 1180, and
    // 1000 + 1180 = 2180. Amounts in the sentence have no comma, while those in the day lines do,
    // as in \1,000.
    book.definitions.BaseAllowance = 1000;
    book.definitions.ListNotes[0] = S("よくがんばりました");
    book.definitions.ListNoteCount = 1;
    Put(book, 1, kAug1, 0, 100);
    Put(book, 1, kAug1 + 1, 1, 50);
    Put(book, 1, kAug1 + 1, 2, 30);
    Put(book, 1, kAug1 + 3, 0, 1000);
    Put(book, 0, kAug1 + 3, 0, 5555); // the allowance page does not count

    const Report summary = BuildSummary(book);

    std::string expected = "\n\n\n\n\n\n" +
        S("2001年8月分の集計表\n"
          "          おつかい  そうじ  皿洗い\n"
          " 8/ 1(水)  \\100                    \n"
          " 8/ 2(木)            \\50     \\30   \n"
          " 8/ 3(金)                          \n"
          " 8/ 4(土)  \\1,000                  \n");
    // No chore has an amount from the 5th on, and the lines keep their full width. The 26 spaces
    // are two before each column and the columns themselves: (2 + 8) + (2 + 6) + (2 + 6).
    for (int day = 5; day <= 31; ++day) {
        char label[16];
        std::snprintf(label, sizeof label, "%2d", day);
        expected += S((std::string(" 8/") + label + kMarksFromWednesday[(day - 1) % 7]).c_str()) +
            std::string(26, ' ') + "\n";
    }
    expected += "\n" + S("来月の小遣いは基本の1000円＋がんばった分1180円で2180円です\n") + "\n" +
        S("よくがんばりました\n");
    EXPECT_EQ(summary.Text, expected);
    EXPECT_EQ(summary.Grid.Lines, 8 + 31 + 3 + 1);
    EXPECT_EQ(summary.Grid.HeaderLines, 7);
    EXPECT_EQ(summary.Grid.FooterLines, 1 + 3);

    const GridSpec grid = Printed(summary);
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_EQ(grid.Columns, 4);
    EXPECT_EQ(grid.ColumnWidths[0], 4);
    EXPECT_EQ(grid.ColumnWidths[3], 3);
}

TEST_F(ReportText, SummaryEdgeCases)
{
    struct Case {
        const char* name;
        int32_t amount;
        const char* dayLine;
        const char* sentence;
    };
    // One chore named 本 (a one-cell column of 2 bytes) then そうじ (6 bytes).
    const Case cases[] = {
        {"amount fits", 5, " 8/ 1(水)  \\5        \n", "来月の小遣いは基本の1000円＋がんばった分5円で1005円です\n"},
        {"amount wider than its column is written whole", 10000, " 8/ 1(水)  \\10,000        \n",
         "来月の小遣いは基本の1000円＋がんばった分10000円で11000円です\n"},
        {"negative amount lowers the allowance", -300, " 8/ 1(水)  \\-300        \n",
         "来月の小遣いは基本の1000円＋がんばった分-300円で700円です\n"},
    };
    Chores({"本", "そうじ"});
    book.definitions.BaseAllowance = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put overwrites the row, so one book serves all the cases: the second case's sum is
        // 10000, not 10005.
        Put(book, 1, kAug1, 0, c.amount);
        const Report summary = BuildSummary(book);
        const std::string& text = summary.Text;
        // A wide amount lengthens its line: \10,000 has 7 bytes in a 2-byte column, and the 8
        // bytes of the next column still follow, which makes 17 bytes after the date instead of
        // 12.
        EXPECT_NE(text.find(S(c.dayLine)), std::string::npos);
        EXPECT_NE(text.find(S(" 8/ 2(木)            \n")), std::string::npos) << "an empty day keeps its spaces";
        EXPECT_NE(text.find(S(c.sentence)), std::string::npos);
        EXPECT_EQ(summary.Grid.Columns, 3);
    }
}

TEST_F(ReportText, ChoresReportsUseTheYearsOwnLeapFlag)
{
    // February 2004, a leap year: the summary has 29 day lines.
    Chores({"そうじ"});
    // No year is opened here; the working date by itself must make February 29 days long.
    SetWorkingDate(book.date, 20040210);
    const std::string text = BuildSummary(book).Text;
    EXPECT_NE(text.find(S(" 2/29(日)  ")), std::string::npos);
    EXPECT_EQ(text.find(S(" 3/ 1")), std::string::npos);
}

// Names and notes read from mqvdef.txt end at a NUL byte, so none reaches a
// report: what follows the NUL is not printed, and the name fields are
// filled from where the name ends.
TEST_F(ReportText, StatementNamesEndAtANulInTheDefinitionFile)
{
    // Built by length, since a literal "\0" taken as a C string would give an empty string.
    const std::string nul(1, '\0');
    struct Case {
        const char* name;
        std::string valueLine; // the @item value line in mqvdef.txt
        const char* nameField; // the name as the statement shows it, 20 bytes
    };
    // The 20-byte limit applies to what stands before the NUL: 20 bytes with a NUL and more behind
    // them are a full name, while 21 are refused and leave the row unnamed, with 20 blanks in the
    // field.
    const Case cases[] = {
        {"a NUL in the middle", "ab" + nul + "cd", "ab                  "},
        {"a NUL first", nul + "ab", "                    "},
        {"20 bytes before the NUL", "abcdefghijklmnopqrst" + nul + "uvw", "abcdefghijklmnopqrst"},
        {"21 bytes before the NUL are too many", "abcdefghijklmnopqrstu" + nul, "                    "},
        {"Shift_JIS before the NUL", S("本") + nul + S("本"), "本                  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("mqvdef.txt", "@item\r\n" + c.valueLine + "\r\n");
        Book fresh(folder.Path());
        ASSERT_EQ(fresh.LoadDefinitions().Result, FileRead::Read);
        SetWorkingDate(fresh.date, 20010827);
        Put(fresh, 0, kAug1, 1, 120, 20010801, 1000);
        const std::string field = S(c.nameField);
        EXPECT_EQ(BuildStatement(fresh, AllowancePage).Text,
                  S("2001年 8月の計算書\n") + S(" 8/ 1(水) ") + field +
                      S("     120   8/ 1(水) 10: 0記入\n"
                        "\n"
                        "          ★今月の項目別合計\n"
                        "          ") +
                      field +
                      S("     120\n"
                        "\n"
                        "          今月の支出合計           120\n"
                        "          今月の収入合計             0\n"
                        "          今月の総合計            -120\n"
                        "\n"
                        "          現在の残高              -120\n"));
    }
}

TEST_F(ReportText, ChoresNamesAndNotesEndAtANulInTheDefinitionFile)
{
    const std::string nul(1, '\0');
    // The names and notes each hold a NUL. The second @sheetdoc note begins with one and so
    // becomes an empty note, which still counts and prints as an empty line.
    folder.Write("mqvdef.txt",
                 "@with_helper\r\n"
                 "@special\r\nsp" +
                     nul +
                     "ecial\r\n"
                     "@help\r\nhelp" +
                     nul +
                     "er\r\n"
                     "@sheetdoc\r\nsheet" +
                     nul +
                     "note\r\n"
                     "@sheetdoc\r\n" +
                     nul +
                     "empty\r\n"
                     "@listdoc\r\nlist" +
                     nul +
                     "note\r\n"
                     "@base\r\n1000\r\n");
    ASSERT_EQ(book.LoadDefinitions().Result, FileRead::Read);
    Put(book, 1, kAug1, 0, 100);

    // September 2001 starts on a Saturday.
    const Report sheet = BuildCheckSheet(book);
    EXPECT_EQ(sheet.Text,
              "\n\n\n\n\n\n" + S("2001年9月分のチェックシート\n") + "          sp  help\n" +
                  S(DayLines(" 9", 30, 6, "").c_str()) + "\n" + "sheet\n" + "\n");
    EXPECT_EQ(sheet.Grid.Columns, 3);
    EXPECT_EQ(sheet.Grid.ColumnWidths[1], 1);
    EXPECT_EQ(sheet.Grid.ColumnWidths[2], 2);
    EXPECT_EQ(sheet.Grid.FooterLines, 3);

    const std::string summary = BuildSummary(book).Text;
    const std::string head = "\n\n\n\n\n\n" + S("2001年8月分の集計表\n") + "          sp  help\n" +
        S(" 8/ 1(水)  \\100      \n");
    EXPECT_EQ(summary.substr(0, head.size()), head);
    const std::string end = S("来月の小遣いは基本の1000円＋がんばった分100円で1100円です\n") + "\n" + "list\n";
    // The subtraction in the next line is unsigned: a text shorter than `end` would make it wrap,
    // and substr would throw.
    ASSERT_GE(summary.size(), end.size());
    EXPECT_EQ(summary.substr(summary.size() - end.size()), end);
    // The comparisons above cover the beginning and the end of the text; this one covers the day
    // lines between them too.
    EXPECT_EQ(summary.find('\0'), std::string::npos);
}

} // namespace
