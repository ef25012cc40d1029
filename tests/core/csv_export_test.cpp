// The CSV export: the exact bytes of both orientations, the day filters,
// the closing count, and that a failed write leaves the old file alone.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <vector>

#include "core/book/book.h"
#include "core/csv/csv_export.h"
#include "platform/sjis.h"
#include "support/temp_folder.h"
#include "ui/texts/csv_texts.h"

namespace {

// 日付 in Shift_JIS, quoted.
const std::string kDateCell = "\"\x93\xFA\x95\x74\"";

// The options by their radio items, short enough for the tables.
constexpr CsvLayout kItems = CsvLayout::ItemsAcross;
constexpr CsvLayout kDates = CsvLayout::DatesAcross;
constexpr CsvSpan kYear = CsvSpan::WholeYear;
constexpr CsvSpan kMonth = CsvSpan::WorkingMonth;
// A day has data when some row in use holds an amount other than 0. Negative amounts count, so day
// 6 of the worked example, with only -30, is kept.
constexpr CsvDays kDataOnly = CsvDays::DataOnly;
constexpr CsvDays kAllDays = CsvDays::AllDays;

// One ledger cell to fill. Both indexes start at 0: day 4 is 5 January, and row 0 is the first
// name of the page.
struct Amount {
    int day;
    int row;
    int32_t value;
};

class CsvExportTest : public ::testing::Test {
protected:
    // Tests that set no date of their own run in August of a common year.
    void SetUp() override { UseYear(2001, 8); }

    // A book with nothing in it, as a fresh start of the program has.
    void FreshBook() { book = Book(folder.Path()); }

    // The day is fixed at 1, so 2001 and 8 become 20010801.
    void UseYear(int year, int month) { SetWorkingDate(book.date, year * 10000 + month * 100 + 1); }

    // Fills the page's names from row 0 and makes the row count match the list. Names of an
    // earlier, longer list stay in the book beyond that count, and the list must fit the page's
    // name slots.
    void SetNames(int page, const std::vector<std::string>& names)
    {
        for (size_t i = 0; i < names.size(); ++i)
            book.definitions.ItemNames[page][i] = names[i];
        book.definitions.RowCount[page] = static_cast<int32_t>(names.size());
    }

    // Overwrites only the cells listed and leaves the row count alone, so a test can put amounts
    // into rows beyond those in use.
    void Put(int page, const std::vector<Amount>& amounts)
    {
        for (const Amount& a : amounts)
            book.year.Ledger[page][a.day].Amounts[a.row] = a.value;
    }

    // The worked example: rows A, B, C; day 4 holds 500/120/0, day 6 0/0/-30.
    void WorkedExample()
    {
        SetNames(0, {"A", "B", "C"});
        Put(0, {{4, 0, 500}, {4, 1, 120}, {6, 2, -30}});
    }

    // Each call writes to the same out.csv, so a test that exports twice must read the first
    // result before the second call. It also sets the file name, so tests about names call
    // ExportCsv directly.
    CsvExportResult Export(CsvLayout layout, CsvSpan span, CsvDays days)
    {
        options.Layout = layout;
        options.Span = span;
        options.Days = days;
        options.FileName = folder / "out.csv";
        return ExportCsv(book, options);
    }

    // Days with data of the page on view, as the closing message counts them.
    int32_t DataDays() const { return CountDataDays(TakeCsvSnapshot(book)); }

    // Declared before the book because members are built in this order and the book's initializer
    // needs the folder's path.
    TempFolder folder;
    Book book{folder.Path()};
    CsvOptions options;
};

// Splits at CR LF. The one that ends the text adds no empty line, so "a\r\nb\r\n" gives two lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start)); // a line without CR LF shows up as such
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Splits a line into cells that keep their quotes. It looks for the three characters quote, comma,
// quote, which suits the plain names and numbers it is used on here.
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        // This is the position of the closing quote, one before the comma. In "A","5" it is 2: the
        // cell takes 3 characters from 0, and the next one starts at 4, on its opening quote.
        size_t comma = line.find("\",\"", start);
        if (comma == std::string::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, comma + 1 - start));
        start = comma + 2;
    }
}

TEST_F(CsvExportTest, WorkedExampleItemsAcross)
{
    // With items across, row 0 moves to the last column, so names A, B, C give the header date, B,
    // C, A.
    WorkedExample();
    CsvExportResult result = Export(kItems, kYear, kDataOnly);

    ASSERT_EQ(result.Status, CsvStatus::Written);
    // Spelled out byte by byte, so that this test does not depend on kDateCell for the header.
    const unsigned char header[] = {0x22, 0x93, 0xFA, 0x95, 0x74, 0x22, 0x2C, 0x22, 0x42, 0x22,
                                    0x2C, 0x22, 0x43, 0x22, 0x2C, 0x22, 0x41, 0x22, 0x0D, 0x0A};
    // The length is passed because the array has no NUL at its end.
    std::string expected(reinterpret_cast<const char*>(header), sizeof header);
    // The amounts follow the header's order: day 4 holds A 500, B 120 and C 0, and is written as
    // 120, 0, 500.
    expected += "\"01/05\",\"120\",\"0\",\"500\"\r\n"
                "\"01/07\",\"0\",\"-30\",\"0\"\r\n";
    EXPECT_EQ(folder.Read("out.csv"), expected);
    EXPECT_EQ(CsvResultText(result), "この年は、ＭＱは2回（2日）入力されています。\n変換を終了しました。");
}

TEST_F(CsvExportTest, WorkedExampleDatesAcross)
{
    WorkedExample();
    CsvExportResult result = Export(kDates, kYear, kDataOnly);

    ASSERT_EQ(result.Status, CsvStatus::Written);
    // With dates across, the rows keep their own order, A first, and each line ends in an extra
    // cell holding one space.
    EXPECT_EQ(folder.Read("out.csv"),
              kDateCell +
                  ",\"01/05\",\"01/07\",\" \"\r\n"
                  "\"A\",\"500\",\"0\",\" \"\r\n"
                  "\"B\",\"120\",\"0\",\" \"\r\n"
                  "\"C\",\"0\",\"-30\",\" \"\r\n");
    EXPECT_EQ(DataDays(), 2);
}

TEST_F(CsvExportTest, SmallPagesGiveExactBytes)
{
    struct Case {
        const char* name;
        int year, month;
        std::vector<std::string> names;
        std::vector<Amount> amounts;
        CsvLayout layout;
        CsvSpan span;
        CsvDays days;
        std::string expected;
        // Counted over the whole year whatever the span, so it can be larger than the number of
        // days in the file.
        int32_t dataDays;
    };
    // Day indexes turn into dates by the lengths of the months. Day 40 is 31 + 9, so 10 February;
    // day 59 is 31 + 28, so 1 March in a common year but 29 February in a leap year. In the month
    // filter case, days 10, 40 and 300 all count, yet only day 40 is written.
    const std::vector<Case> cases = {
        {"one row in use, items across",
         2001,
         8,
         {"A"},
         {{4, 0, 500}, {4, 1, 120}},
         kItems,
         kYear,
         kDataOnly,
         kDateCell + ",\"A\"\r\n\"01/05\",\"500\"\r\n",
         1},
        {"one row in use, dates across",
         2001,
         8,
         {"A"},
         {{4, 0, 500}},
         kDates,
         kYear,
         kDataOnly,
         kDateCell + ",\"01/05\",\" \"\r\n\"A\",\"500\",\" \"\r\n",
         1},
        {"no data, items across",
         2001,
         8,
         {"A", "B", "C"},
         {},
         kItems,
         kYear,
         kDataOnly,
         kDateCell + ",\"B\",\"C\",\"A\"\r\n",
         0},
        {"no data, dates across",
         2001,
         8,
         {"A", "B", "C"},
         {},
         kDates,
         kYear,
         kDataOnly,
         kDateCell + ",\" \"\r\n\"A\",\" \"\r\n\"B\",\" \"\r\n\"C\",\" \"\r\n",
         0},
        {"only row 0 has data",
         2001,
         8,
         {"A", "B", "C"},
         {{0, 0, 7}},
         kItems,
         kYear,
         kDataOnly,
         kDateCell + ",\"B\",\"C\",\"A\"\r\n\"01/01\",\"0\",\"0\",\"7\"\r\n",
         1},
        {"amounts beyond the rows in use",
         2001,
         8,
         {"A", "B"},
         {{3, 2, 99}, {3, 9, 5}},
         kItems,
         kYear,
         kDataOnly,
         kDateCell + ",\"B\",\"A\"\r\n",
         0},
        {"8-digit limits",
         2001,
         8,
         {"A", "B"},
         {{364, 0, 99999999}, {364, 1, -99999999}},
         kItems,
         kYear,
         kDataOnly,
         kDateCell + ",\"B\",\"A\"\r\n\"12/31\",\"-99999999\",\"99999999\"\r\n",
         1},
        {"empty name",
         2001,
         8,
         {"A", ""},
         {{1, 1, 3}},
         kItems,
         kYear,
         kDataOnly,
         kDateCell + ",\"\",\"A\"\r\n\"01/02\",\"3\",\"0\"\r\n",
         1},
        {"quote in a name is doubled",
         2001,
         8,
         {"A", "x\"y"},
         {},
         kDates,
         kYear,
         kDataOnly,
         kDateCell + ",\" \"\r\n\"A\",\" \"\r\n\"x\"\"y\",\" \"\r\n",
         0},
        {"leap day",
         2004,
         8,
         {"A"},
         {{59, 0, 1}},
         kItems,
         kYear,
         kDataOnly,
         kDateCell + ",\"A\"\r\n\"02/29\",\"1\"\r\n",
         1},
        {"day 59 of a common year",
         2001,
         8,
         {"A"},
         {{59, 0, 1}},
         kItems,
         kYear,
         kDataOnly,
         kDateCell + ",\"A\"\r\n\"03/01\",\"1\"\r\n",
         1},
        {"last day of a leap year",
         2004,
         8,
         {"A"},
         {{365, 0, 1}},
         kDates,
         kYear,
         kDataOnly,
         kDateCell + ",\"12/31\",\" \"\r\n\"A\",\"1\",\" \"\r\n",
         1},
        {"month filter still counts the whole year",
         2001,
         2,
         {"A"},
         {{10, 0, 1}, {40, 0, 2}, {300, 0, 3}},
         kItems,
         kMonth,
         kDataOnly,
         kDateCell + ",\"A\"\r\n\"02/10\",\"2\"\r\n",
         3},
        {"month filter, dates across",
         2001,
         2,
         {"A"},
         {{10, 0, 1}, {40, 0, 2}},
         kDates,
         kMonth,
         kDataOnly,
         kDateCell + ",\"02/10\",\" \"\r\n\"A\",\"2\",\" \"\r\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come first: it replaces the whole book, working date included. Without it, the
        // amounts of the case before would still be in the ledger.
        FreshBook();
        UseYear(c.year, c.month);
        SetNames(0, c.names);
        Put(0, c.amounts);

        CsvExportResult result = Export(c.layout, c.span, c.days);

        ASSERT_EQ(result.Status, CsvStatus::Written);
        EXPECT_EQ(folder.Read("out.csv"), c.expected);
        // Counted from a new snapshot of the book, while the next check takes the count the export
        // itself returned; the two must agree.
        EXPECT_EQ(DataDays(), c.dataDays);
        EXPECT_EQ(result.DataDays, c.dataDays) << "the export reports the same count";
    }
}

TEST_F(CsvExportTest, AllDaysGiveOneLineOrColumnPerDay)
{
    struct Case {
        const char* name;
        int year, month;
        CsvSpan span;
        // Days in the span, from which the expected line and column counts below are worked out.
        size_t days;
        const char* first;
        const char* last;
    };
    const std::vector<Case> cases = {
        {"common year", 2001, 8, kYear, 365, "\"01/01\"", "\"12/31\""},
        {"leap year", 2004, 8, kYear, 366, "\"01/01\"", "\"12/31\""},
        {"February of a leap year", 2004, 2, kMonth, 29, "\"02/01\"", "\"02/29\""},
        {"February of a common year", 2001, 2, kMonth, 28, "\"02/01\"", "\"02/28\""},
        {"month end", 2001, 12, kMonth, 31, "\"12/01\"", "\"12/31\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshBook();
        UseYear(c.year, c.month);
        SetNames(0, {"A", "B"});

        ASSERT_EQ(Export(kItems, c.span, kAllDays).Status, CsvStatus::Written);
        std::vector<std::string> lines = Lines(folder.Read("out.csv"));
        // One header line and one line per day: 366 lines for a common year.
        ASSERT_EQ(lines.size(), c.days + 1);
        // The ledger is empty, so each day appears only because all days were asked for, with a 0
        // for each of the two rows.
        EXPECT_EQ(lines[1], std::string(c.first) + ",\"0\",\"0\"");
        EXPECT_EQ(lines.back(), std::string(c.last) + ",\"0\",\"0\"");

        ASSERT_EQ(Export(kDates, c.span, kAllDays).Status, CsvStatus::Written);
        lines = Lines(folder.Read("out.csv"));
        // The header and one line for each of the two names, however many days there are.
        ASSERT_EQ(lines.size(), 3u);
        std::vector<std::string> header = Cells(lines[0]);
        // The date title comes first and the blank cell last, so 365 days make 367 cells.
        ASSERT_EQ(header.size(), c.days + 2);
        EXPECT_EQ(header[1], c.first);
        // The title takes index 0, so the n-th day of the span stands at index n and the last one
        // at the number of days.
        EXPECT_EQ(header[c.days], c.last);
        EXPECT_EQ(header.back(), "\" \"");
        EXPECT_EQ(Cells(lines[1]).size(), c.days + 2);
    }
}

TEST_F(CsvExportTest, DateLabels)
{
    struct Case {
        const char* name;
        int year;
        int day;
        const char* label;
        int month;
    };
    // The days sit on the edges of months, where an error of one would show. The months before
    // December of a common year add up to 334 days, so index 334 is 1 December.
    const std::vector<Case> cases = {
        {"new year", 2001, 0, "01/01", 1},
        {"first of February", 2001, 31, "02/01", 2},
        {"day 59, common year", 2001, 59, "03/01", 3},
        {"day 59, leap year", 2004, 59, "02/29", 2},
        {"first of December", 2001, 334, "12/01", 12},
        {"year end, common", 2001, 364, "12/31", 12},
        {"year end, leap", 2004, 365, "12/31", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The leap value is 1 for 2004. It is passed on to both functions, which are given no year
        // themselves.
        const int leap = LeapOf(c.year);
        EXPECT_EQ(MonthOfDayIndex(leap, c.day), c.month);
        EXPECT_EQ(CsvDateLabel(leap, c.day), c.label);
    }
}

// The builders give the file's bytes without writing anything.
TEST_F(CsvExportTest, BuildersReturnTheBytes)
{
    WorkedExample();
    // The builders work from this snapshot and not from the book, so one snapshot serves all the
    // calls below.
    const CsvSnapshot snapshot = TakeCsvSnapshot(book);

    // The second argument is the month to keep, and 0 keeps the whole year. The third leaves out
    // days without data.
    EXPECT_EQ(CsvItemsAcross(snapshot, 0, true),
              kDateCell +
                  ",\"B\",\"C\",\"A\"\r\n"
                  "\"01/05\",\"120\",\"0\",\"500\"\r\n"
                  "\"01/07\",\"0\",\"-30\",\"0\"\r\n");
    EXPECT_EQ(CsvDatesAcross(snapshot, 1, true),
              kDateCell +
                  ",\"01/05\",\"01/07\",\" \"\r\n"
                  "\"A\",\"500\",\"0\",\" \"\r\n"
                  "\"B\",\"120\",\"0\",\" \"\r\n"
                  "\"C\",\"0\",\"-30\",\" \"\r\n");
    // Both days with data are in January, so February leaves only the title and the blank column,
    // but still one line per name.
    EXPECT_EQ(CsvDatesAcross(snapshot, 2, true),
              kDateCell +
                  ",\" \"\r\n"
                  "\"A\",\" \"\r\n"
                  "\"B\",\" \"\r\n"
                  "\"C\",\" \"\r\n");
    // The count takes no month and stays 2, although the February result above has no days.
    EXPECT_EQ(CountDataDays(snapshot), 2);
    EXPECT_FALSE(folder.Exists("out.csv"));
}

// Names end at a NUL byte and at 20 bytes; the row count is kept to 1-10.
TEST_F(CsvExportTest, SnapshotCutsNamesAndClampsTheRowCount)
{
    // The length is given because a plain literal would already end at the NUL, and nothing would
    // be left to cut.
    book.definitions.ItemNames[0][0] = std::string("ab\0cd", 5);
    book.definitions.ItemNames[0][1] = "123456789012345678901234";
    book.definitions.RowCount[0] = 0;
    // A leap year, so that the snapshot's leap value differs from the 0 of a common year.
    UseYear(2004, 3);

    CsvSnapshot snapshot = TakeCsvSnapshot(book);
    EXPECT_EQ(snapshot.Names[0], "ab");
    EXPECT_EQ(snapshot.Names[1], "12345678901234567890");
    EXPECT_EQ(snapshot.RowCount, 1);
    EXPECT_EQ(snapshot.Leap, 1);

    book.definitions.RowCount[0] = 11;
    EXPECT_EQ(TakeCsvSnapshot(book).RowCount, 10);
}

// Names read from mqvdef.txt end at a NUL byte before the 20-byte limit
// applies, so the CSV shows the same names as the statement.
TEST_F(CsvExportTest, NamesFromTheDefinitionFileEndAtANul)
{
    // Joined in as a string of its own, since a NUL inside a literal would end the text there.
    const std::string nul(1, '\0');
    struct Case {
        const char* name;
        CsvLayout layout;
        std::string expected;
    };
    // The third name is exactly 20 bytes long, so it must come through whole once the text after
    // its NUL is gone.
    const Case cases[] = {
        {"items across", kItems,
         kDateCell +
             ",\"ab\",\"abcdefghijklmnopqrst\",\"\x96\x7B\",\"in\"\r\n"
             "\"01/05\",\"120\",\"0\",\"7\",\"500\"\r\n"},
        {"dates across", kDates,
         kDateCell +
             ",\"01/05\",\" \"\r\n"
             "\"in\",\"500\",\" \"\r\n"
             "\"ab\",\"120\",\" \"\r\n"
             "\"abcdefghijklmnopqrst\",\"0\",\" \"\r\n"
             "\"\x96\x7B\",\"7\",\" \"\r\n"},
    };
    // The @income name becomes row 0 and the @item names follow as rows 1 to 3, in file order.
    // Each name has text after its NUL that must not reach the CSV.
    folder.Write("mqvdef.txt",
                 "@income\r\nin" + nul +
                     "come\r\n"
                     "@item\r\nab" +
                     nul +
                     "cd\r\n"
                     "@item\r\nabcdefghijklmnopqrst" +
                     nul +
                     "uvw\r\n"
                     "@item\r\n\x96\x7B" +
                     nul + "\x96\x7B\r\n");
    // Sets both the names and the row count from the file, so SetNames is not needed here.
    ASSERT_EQ(book.LoadDefinitions().Result, FileRead::Read);
    // Row 2 is left at 0, so a shift between names and amounts would show.
    Put(0, {{4, 0, 500}, {4, 1, 120}, {4, 3, 7}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Export(c.layout, kYear, kDataOnly).Status, CsvStatus::Written);
        EXPECT_EQ(folder.Read("out.csv"), c.expected);
    }
}

TEST_F(CsvExportTest, ExportsThePageOnView)
{
    // The two pages differ in names, row count and day with data, so anything taken from the wrong
    // page changes the result.
    SetNames(0, {"A"});
    SetNames(1, {"S", "T"});
    Put(0, {{0, 0, 1}});
    Put(1, {{2, 1, 50}});
    // Selects page 1. Its day 2 is 3 January, and its row 0, S, goes last.
    book.date.CurrentPage = ChoresPage;

    ASSERT_EQ(Export(kItems, kYear, kDataOnly).Status, CsvStatus::Written);
    EXPECT_EQ(folder.Read("out.csv"), kDateCell + ",\"T\",\"S\"\r\n\"01/03\",\"50\",\"0\"\r\n");
    EXPECT_EQ(TakeCsvSnapshot(book).RowCount, 2);
}

TEST_F(CsvExportTest, EmptyNameBecomesTheDefaultName)
{
    SetNames(0, {"A"});
    // The default name comes from this path, with .DAT replaced by .CSV.
    book.year.Paths.Rec = folder / "MQ_REC01.DAT";
    options.FileName.clear();

    ASSERT_EQ(ExportCsv(book, options).Status, CsvStatus::Written);
    // The name chosen is written back into the options, so the caller can see where the file went.
    EXPECT_EQ(options.FileName, folder / "MQ_REC01.CSV");
    // Layout, span and days were left as the options start out, so this also fixes two defaults:
    // dates across, and only days with data.
    EXPECT_EQ(folder.Read("MQ_REC01.CSV"), kDateCell + ",\" \"\r\n\"A\",\" \"\r\n");
}

TEST_F(CsvExportTest, ExistingFileIsReplacedWhole)
{
    WorkedExample();
    // Much longer than the new text, so a file overwritten in place without being cut would keep a
    // tail of x.
    folder.Write("out.csv", std::string(5000, 'x'));

    ASSERT_EQ(Export(kItems, kYear, kDataOnly).Status, CsvStatus::Written);
    EXPECT_EQ(Lines(folder.Read("out.csv")).size(), 3u);
}

TEST_F(CsvExportTest, UnwritableNameGivesTheFailureMessage)
{
    WorkedExample();
    // The parent folder does not exist, so the file cannot be created, and the export must not
    // create the folder either.
    options.FileName = folder / "no such folder/out.csv";

    CsvExportResult result = ExportCsv(book, options);

    EXPECT_EQ(result.Status, CsvStatus::NotWritten);
    // The folder's path already ends in a slash, so the name follows it directly.
    EXPECT_EQ(CsvResultText(result), "ＣＳＶファイル" + folder.Path() + "no such folder/out.csvが書けません");
    EXPECT_FALSE(std::filesystem::exists(folder / "no such folder"));
}

// A disk that fills up halfway: the file size limit makes the write fail
// after the first bytes, as ENOSPC would.
TEST_F(CsvExportTest, FailedWriteKeepsTheOldFile)
{
    WorkedExample();
    folder.Write("out.csv", "old content");

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 64;
    // Must come before the limit is set: by default this signal ends the process, and only when it
    // is ignored does the write return an error.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 365 lines of at least 21 bytes make over 7,600 bytes. The limit holds for the whole process,
    // so it is lifted right after this call, before any check that could leave the test early.
    CsvExportResult result = Export(kItems, kYear, kAllDays); // every day: far more than 64 bytes
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result.Status, CsvStatus::NotWritten);
    EXPECT_EQ(CsvResultText(result), "ＣＳＶファイル" + folder.Path() + "out.csvが書けません");
    EXPECT_EQ(folder.Read("out.csv"), "old content");
    // out.csv must be the only entry. A temporary left by the failed write would make the count 2.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

} // namespace
