// The real program's command line, run as its own process without a
// display: each command's output against what the windows write for the same
// book, against bytes worked out by hand, every error's line and status, and
// the book folder left exactly as it was.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/book/book.h"
#include "platform/file_bytes.h"
#include "platform/sjis.h"
#include "support/program_run.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"
#include "ui/csv_window/csv_window.h"
#include "ui/printing/print_command.h"
#include "ui/widgets/radio_group.h"

namespace fs = std::filesystem;

namespace {

// Day indexes of 2001, a common year.
constexpr int kJul10 = 190;
// Indexes count from 0 at 1 January: 31 + 28 + 31 + 30 + 31 + 30 + 31 = 212 days come before 1
// August, and 27 August is 212 + 26 = 238.
constexpr int kAug1 = 212;
constexpr int kAug3 = 214;
constexpr int kAug20 = 231;
constexpr int kAug27 = 238;

// Every file and folder under `folder` with its size and modification time.
std::map<std::string, std::string> Listing(const std::string& folder)
{
    // The keys are paths relative to `folder` in a sorted map, so two listings compare equal
    // whatever order the file system was walked in. A new, removed or renamed entry changes the
    // keys; a rewrite shows in the time even when the size stays the same.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // A folder has no portable size, so a fixed word takes its place; its time still moves
        // when an entry is added to it or removed from it.
        const std::string size = entry.is_regular_file() ? std::to_string(entry.file_size()) : "dir";
        files[entry.path().lexically_relative(folder).string()] = size + "@" +
            std::to_string(entry.last_write_time().time_since_epoch().count());
    }
    return files;
}

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    // The result of ReadFileBytes is not looked at, so a test that compares two files read this
    // way needs its own check that there was content.
    ReadFileBytes(path, bytes);
    return bytes;
}

QString Tool(const QString& program, const QStringList& arguments)
{
    // Waits without a time limit and returns standard output alone. A tool that cannot be started
    // gives an empty string, which PageCount turns into -1, a count no test expects.
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const std::string& pdf)
{
    // The label "Pages:" is 6 characters long, so mid(6) leaves the padding and the number:
    // "Pages:   3" gives 3.
    for (const QString& line : Tool("pdfinfo", {QString::fromStdString(pdf)}).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString PageText(const std::string& pdf, int page)
{
    // First and last page are the same number, so one page comes out. -layout keeps the columns as
    // they stand on the paper, and the closing "-" sends the text to standard output instead of a
    // file.
    return Tool(
        "pdftotext",
        {"-layout", "-f", QString::number(page), "-l", QString::number(page), QString::fromStdString(pdf), "-"});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so a program started next sees
    // the whole file. An existing file is replaced, and binary mode leaves CR LF as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A book of 2001 on disk: mqvdef.txt (Shift_JIS, CR LF) and the year files.
void WriteBook(const std::string& folder, bool chores)
{
    // These entries decide what the amount rows below mean: on the allowance page row 0 is おこづかい,
    // 1 おかし and 2 本; on the chores page row 0 is ボーナス and 1 おつかい. The expected texts in the tests
    // rest on that order.
    std::string definitions = "@income\r\nおこづかい\r\n@item\r\nおかし\r\n@item\r\n本\r\n"
                              "@special\r\nボーナス\r\n@help\r\nおつかい\r\n@base\r\n500\r\n";
    // The switch for the chores page. A book without it prints the statement alone, and asking its
    // CSV for the chores page ends with status 2.
    if (chores)
        definitions = "@with_helper\r\n" + definitions;
    // `folder` has to end in a slash, since the file name is appended to it as it is.
    WriteFile(folder + "mqvdef.txt", Utf8ToSjis(definitions));
    Book writer(folder);
    // Points the book at the files of 2001 by hand, since no year is opened here.
    writer.year.Paths = YearPathsOf(writer.Folder(), 2001);
    // The amounts are chosen so that a sum tells which entries went into it: August is 1000 - 450
    // - 120 = 430, and July's 500 makes the year 930.
    auto& allowance = writer.year.Ledger[AllowancePage];
    allowance[kJul10].Amounts[0] = 500;
    allowance[kAug1].Amounts[0] = 1000;
    allowance[kAug3].Amounts[2] = 450;
    allowance[kAug27].Amounts[1] = 120;
    auto& chorePage = writer.year.Ledger[ChoresPage];
    chorePage[kAug27].Amounts[0] = 300;
    chorePage[kAug20].Amounts[1] = 50;
    // Gives a date and time to each row that holds an amount and leaves the rows at 0 alone. An
    // amount added above on another day needs that day in this list too.
    for (int day : {kJul10, kAug1, kAug3, kAug20, kAug27})
        for (int page : {0, 1})
            for (int row = 0; row < kRows; ++row)
                if (writer.year.Ledger[page][day].Amounts[row] != 0) {
                    writer.year.Ledger[page][day].EntryDates[row] = DayIndexToDate(2001, 0, day);
                    writer.year.Ledger[page][day].EntryTimes[row] = 905;
                }
    // A failure here returns from WriteBook alone and SetUp carries on, but GoogleTest then skips
    // the test body. ASSERT_ also needs a function that returns void, so this one cannot hand back
    // a value.
    ASSERT_TRUE(writer.SaveYear().empty());
}

// Gives each test two fresh books in a temporary folder: `book` with the chores page and `plain`
// without it. SetUp lists both once they are written, and the tests that run the program on them
// end with ExpectBooksUntouched. The window's side of a comparison works in copies from
// WindowBook, so its writes do not count as the program's.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(root / "book");
        WriteBook(book, true);
        fs::create_directory(root / "plain");
        WriteBook(plain, false);
        fs::create_directory(root / "out");
        // Has to come after WriteBook and before the first run of the program: this is the state
        // the books are measured against at the end.
        before = Listing(book);
        beforePlain = Listing(plain);
    }

    // The book as the window holds it once it has opened `date`: read in a
    // copy, since opening and printing write into their book.
    Book WindowBook(const std::string& from, DateNumber date, Page page)
    {
        // The counter keeps the copies apart ("window-0", "window-1"), and they lie beside the two
        // books, outside both listings.
        const std::string copy = root / ("window-" + std::to_string(copies++));
        fs::copy(from, copy, fs::copy_options::recursive);
        Book windowBook(copy);
        windowBook.LoadDefinitions();
        // `date` settles the year to read and the month the window stands on: 20010827 is August
        // 2001.
        windowBook.OpenYear(date);
        windowBook.date.CurrentPage = page;
        return windowBook;
    }

    void ExpectBooksUntouched()
    {
        EXPECT_EQ(Listing(book), before) << "no lock, no year file, no backup, no temp.dat";
        EXPECT_EQ(Listing(plain), beforePlain);
    }

    // Has to stay above `book` and `plain`: members are initialised in the order of their
    // declaration, and those two are built from it. Their trailing slash is what WriteBook needs.
    TempFolder root;
    const std::string book = root / "book/";
    const std::string plain = root / "plain/";
    // Filled by SetUp. A test that adds files to a book itself has to take the listing again
    // afterwards, as the reflection test does.
    std::map<std::string, std::string> before, beforePlain;
    int copies = 0;
};

TEST_F(CommandLineTest, CsvWritesWhatTheWindowWritesForEveryChoice)
{
    // Two pages, two layouts, three spans, each with and without --data-only, make 24 runs. The
    // empty month stands for the whole year, 8 is a month with entries and 2 one without.
    for (const char* page : {"allowance", "chores"})
        for (const char* across : {"days", "items"})
            for (const char* month : {"", "8", "2"})
                for (bool dataOnly : {false, true}) {
                    // For example "chores-items-m8-data"; for the whole year nothing follows the
                    // "m". A name of its own for each run keeps the output files apart and says in
                    // a failure which choice it was.
                    const std::string name = std::string(page) + "-" + across + "-m" + month +
                        (dataOnly ? "-data" : "");
                    SCOPED_TRACE(name);
                    const std::string out = root / ("out/" + name + ".csv");
                    std::vector<std::string> arguments{"csv", book,       "--year", "2001", "--page",
                                                       page,  "--across", across,   "-o",   out};
                    // The whole year is asked for by leaving --month out, not by passing an empty
                    // value.
                    if (*month)
                        arguments.insert(arguments.end(), {"--month", month});
                    if (dataOnly)
                        arguments.push_back("--data-only");
                    const ProgramRun run = RunPocketbook(arguments);
                    // Ends the test at once: after a failed run there may be no file to compare.
                    ASSERT_EQ(run.Status, 0) << run.Err;
                    EXPECT_EQ(run.Err, "");
                    EXPECT_EQ(run.Out, "");

                    // The window on the month of --month (any month for the whole year).
                    const int shownMonth = *month ? std::stoi(month) : 11;
                    // The date is put together as year, month, day: month 8 gives 20010000 + 800 +
                    // 15 = 20010815, and the whole year 20011115.
                    Book windowBook = WindowBook(book, 20010000 + shownMonth * 100 + 15,
                                                 std::string(page) == "chores" ? ChoresPage : AllowancePage);
                    // Has to exist before the click below: it receives the window's message, which
                    // the test then reads from `shown`.
                    RecordingDialogs dialogs;
                    CsvExportWindow window(windowBook);
                    window.show();
                    // The choices are set by position: in spanGroup 1 is one month and 0 the whole
                    // year, in daysGroup 0 is data only, in layoutGroup 0 is days across.
                    // Reordering the buttons of a group means changing the index here.
                    window.findChild<RadioGroup*>("spanGroup")->SetItemIndex(*month ? 1 : 0);
                    window.findChild<RadioGroup*>("daysGroup")->SetItemIndex(dataOnly ? 0 : 1);
                    window.findChild<RadioGroup*>("layoutGroup")->SetItemIndex(std::string(across) == "days" ? 0 : 1);
                    const std::string windowOut = root / ("out/" + name + ".window.csv");
                    // Must differ from `out`, or the window would overwrite the program's file and
                    // the comparison below would read one file twice.
                    window.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(windowOut));
                    window.findChild<QPushButton*>("makeButton")->click();
                    // Stops here when there is no message, since the next line reads shown[0].
                    ASSERT_EQ(dialogs.shown.size(), 1u);
                    // rfind from position 0 can match at the very start alone, so this tests how
                    // the message begins and leaves the rest of its wording open.
                    EXPECT_EQ(dialogs.shown[0].text.rfind("この年は", 0), 0u) << dialogs.shown[0].text;

                    EXPECT_EQ(ReadAll(out), ReadAll(windowOut));
                    // Two empty results would also compare equal; this makes sure that there was
                    // something to compare.
                    EXPECT_FALSE(ReadAll(out).empty());
                }
    ExpectBooksUntouched();
}

TEST_F(CommandLineTest, CsvBytesWorkedOutByHand)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* utf8; // the expected file, before its Shift_JIS encoding
    };
    // The first case keeps the three August days and leaves out 10 July; its columns are the items
    // first and the income last. The second also checks that "08" is read as month 8. In the third
    // no day has an entry, so the heading line is the whole file.
    const Case cases[] = {
        {"items across, August, data only",
         {"--page", "allowance", "--across", "items", "--month", "8", "--data-only"},
         "\"日付\",\"おかし\",\"本\",\"おこづかい\"\r\n"
         "\"08/01\",\"0\",\"0\",\"1000\"\r\n"
         "\"08/03\",\"0\",\"450\",\"0\"\r\n"
         "\"08/27\",\"120\",\"0\",\"0\"\r\n"},
        {"days across, chores, August, data only",
         {"--page", "chores", "--across", "days", "--month", "08", "--data-only"},
         "\"日付\",\"08/20\",\"08/27\",\" \"\r\n"
         "\"ボーナス\",\"0\",\"300\",\" \"\r\n"
         "\"おつかい\",\"50\",\"0\",\" \"\r\n"},
        {"a year without files reads as empty",
         {"--page", "allowance", "--across", "items", "--month", "2", "--data-only"},
         "\"日付\",\"おかし\",\"本\",\"おこづかい\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One file serves all cases, so a run also has to replace what the case before it left
        // there.
        const std::string out = root / "out/hand.csv";
        // The case's name picks the year: "without files" in it means 2002. Keep those words when
        // renaming it: February 2001 has no entries either, so the case would pass without testing
        // a missing year.
        std::vector<std::string> arguments{
            "csv", book, "--year", std::string(c.name).find("without files") != std::string::npos ? "2002" : "2001",
            "-o",  out};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProgramRun run = RunPocketbook(arguments);
        ASSERT_EQ(run.Status, 0) << run.Err;
        // The expected text is encoded here, so the cases stay readable in the source while the
        // comparison is one of Shift_JIS bytes.
        EXPECT_EQ(ReadAll(out), Utf8ToSjis(c.utf8));
    }
    ExpectBooksUntouched();
}

TEST_F(CommandLineTest, PrintWritesTheReportsThePrintCommandWrites)
{
    struct Case {
        const char* name;
        std::string folder;
        // The count expected of both PDF files; each report takes one page with this little data.
        int pages;
    };
    const Case cases[] = {
        {"chores page on: statement, check sheet, summary", book, 3},
        {"chores page off: the statement", plain, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = root / "out/august.pdf";
        const ProgramRun run = RunPocketbook({"print", c.folder, "--month", "2001-08", "--pdf", pdf});
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err, "");

        // 27 August puts the window on the month that --month names for the program.
        Book windowBook = WindowBook(c.folder, 20010827, AllowancePage);
        RecordingDialogs dialogs;
        const std::string windowPdf = root / "out/window.pdf";
        QPrinter printer(QPrinter::HighResolution);
        // The format and the file name together make the printer write a PDF file, so neither a
        // print dialog nor a real printer is needed.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(windowPdf));
        PrintMonthReportsOn(windowBook, printer);

        // Ends the test on a wrong count, since the loop below asks for pages 1 to `c.pages`.
        ASSERT_EQ(PageCount(pdf), c.pages);
        EXPECT_EQ(PageCount(windowPdf), c.pages);
        // Compares the words and their columns as pdftotext sees them. A difference shows up here
        // as readable text, where the byte comparison in PrintMakesThePdfThePrintButtonMakes gives
        // an offset.
        for (int page = 1; page <= c.pages; ++page)
            EXPECT_EQ(PageText(pdf, page), PageText(windowPdf, page)) << "page " << page;
        // The two files could agree and both show the wrong month; the title ties the first page
        // to August 2001.
        EXPECT_TRUE(PageText(pdf, 1).contains(QString::fromUtf8("2001年 8月の計算書")));
    }
    ExpectBooksUntouched();
}

// The PDF file's bytes but its creation time (the second it was made), which
// keeps its length, so everything after it stays where it was.
std::string WithoutCreationTime(std::string pdf)
{
    // Reaches up to the "D:" that opens a PDF date, so the blanking starts at the first digit of
    // the year.
    const std::string key = "/CreationDate (D:";
    const size_t at = pdf.find(key);
    // "(D:20010827093000Z)" becomes "(D:XXXXXXXXXXXXXXX)". The characters are overwritten, not
    // erased, because a PDF file's cross-reference table holds byte offsets. Without the key the
    // text comes back unchanged, and the test on size() ends the loop if no ')' follows.
    if (at != std::string::npos)
        for (size_t i = at + key.size(); i < pdf.size() && pdf[i] != ')'; ++i)
            pdf[i] = 'X';
    return pdf;
}

// The same file as the print button makes into a PDF file, byte for byte:
// page size, margins, resolution, fonts, every text's place and the title.
TEST_F(CommandLineTest, PrintMakesThePdfThePrintButtonMakes)
{
    struct Case {
        const char* name;
        std::string folder;
    };
    const Case cases[] = {
        {"chores_page_on", book},
        {"chores_page_off", plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = root / "out/august.pdf";
        const ProgramRun run = RunPocketbook({"print", c.folder, "--month", "2001-08", "--pdf", pdf});
        ASSERT_EQ(run.Status, 0) << run.Err;

        // Made anew for each case, as printing writes into the book it is given.
        Book windowBook = WindowBook(c.folder, 20010827, AllowancePage);
        RecordingDialogs dialogs;
        const std::string windowPdf = root / "out/window.pdf";
        QPrinter printer(QPrinter::HighResolution);
        // Qt writes this name into the PDF as its title, so leaving it out would make the two
        // files differ there.
        printer.setDocName(MonthReportsName(windowBook)); // as the print button names its job
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(windowPdf));
        PrintMonthReportsOn(windowBook, printer);

        // Both files get the same treatment, since the two runs can fall into different seconds.
        const std::string made = WithoutCreationTime(ReadAll(pdf));
        const std::string printed = WithoutCreationTime(ReadAll(windowPdf));
        // Two empty strings would be equal as well; the signature shows that a PDF file was really
        // made.
        EXPECT_EQ(made.substr(0, 5), "%PDF-");
        // This form of mismatch takes both ends and so stops at the end of the shorter file: if
        // one file is the beginning of the other, the offset reported is the shorter one's size.
        const auto differ = std::mismatch(made.begin(), made.end(), printed.begin(), printed.end());
        // Compared inside EXPECT_TRUE so that a failure prints the sizes and the first differing
        // byte; EXPECT_EQ would print both files whole.
        EXPECT_TRUE(made == printed) << "sizes " << made.size() << " and " << printed.size()
                                     << ", first difference at byte " << (differ.first - made.begin());
    }
    ExpectBooksUntouched();
}

TEST_F(CommandLineTest, PrintAddsAPageForTheMonthsReflection)
{
    // August's reflection in the plain book's diary folder, as the window writes it.
    fs::create_directory(root / "plain/DIARY");
    // Two of the four headings have a line under them and two are left empty, so the page is
    // tested with both kinds.
    WriteFile(plain + "DIARY/010800.TXT",
              Utf8ToSjis("■よかった買いもの\r\nあたらしいノート\r\n■かわなくてよかったもの\r\n"
                         "■らいげつ がんばること\r\n■おうちの人から\r\nよくかけました\r\n"));
    // The test itself has just added the diary folder and a file; without a new listing
    // ExpectBooksUntouched would blame the program for them.
    beforePlain = Listing(plain);

    const std::string pdf = root / "out/august.pdf";
    const ProgramRun run = RunPocketbook({"print", plain, "--month", "2001-08", "--pdf", pdf});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    ASSERT_EQ(PageCount(pdf), 2) << "the statement, then the reflection";
    EXPECT_TRUE(PageText(pdf, 1).contains(QString::fromUtf8("2001年 8月の計算書")));
    const QString page = PageText(pdf, 2);
    // The headings without an answer are looked for too: they have to be on the page even with
    // nothing written under them. A failure prints the whole page beside the text that was not
    // found.
    for (const char* text : {"2001年8月のふりかえり", "■よかった買いもの", "あたらしいノート",
                             "■かわなくてよかったもの", "■らいげつ がんばること", "■おうちの人から", "よくかけました"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();

    // July has none: printed exactly as before.
    const std::string july = root / "out/july.pdf";
    ASSERT_EQ(RunPocketbook({"print", plain, "--month", "2001-07", "--pdf", july}).Status, 0);
    EXPECT_EQ(PageCount(july), 1);
    ExpectBooksUntouched();
}

TEST_F(CommandLineTest, ShowPrintsTheDayOfBothPages)
{
    const ProgramRun run = RunPocketbook({"show", book, "--date", "2001-08-27"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    // Worked from WriteBook: the month has 1000 in and 120 + 450 = 570 out, leaving 430; July's
    // 500 makes the year 1500 - 570 = 930, which is also the ちょきん line. On the chores page both
    // kinds add up: 300 + 50 = 350, though おつかい is listed under 支出合計 as well.
    EXPECT_EQ(run.Out,
              "2001年8月27日(月)\n"
              "\n[小遣い帳]\n"
              "分類項目                  本日分      今月分      年間計\n"
              "おこづかい                    ¥0      ¥1,000      ¥1,500\n"
              "おかし                      ¥120        ¥120        ¥120\n"
              "本                            ¥0        ¥450        ¥450\n"
              "支出合計                    ¥120        ¥570        ¥570\n"
              "総合計                     ¥-120        ¥430        ¥930\n"
              "\n[お手伝いの記録]\n"
              "分類項目                  本日分      今月分      年間計\n"
              "ボーナス                    ¥300        ¥300        ¥300\n"
              "おつかい                      ¥0         ¥50         ¥50\n"
              "支出合計                      ¥0         ¥50         ¥50\n"
              "総合計                      ¥300        ¥350        ¥350\n"
              "\nちょきん ¥930\n"
              // Written on the 1st, 3rd, 20th and 27th; a month gone by
              // has its run as of its last day: the 28th rested, the 29th not.
              "\nかいた日 4日（れんぞく 0日）\n");

    // A year with no files and a book without the chores page: the amounts are all 0, the second
    // table is left out, and the run still ends with status 0.
    const ProgramRun empty = RunPocketbook({"show", plain, "--date", "1999-12-31"});
    ASSERT_EQ(empty.Status, 0) << empty.Err;
    EXPECT_EQ(empty.Out,
              "1999年12月31日(金)\n"
              "\n[小遣い帳]\n"
              "分類項目                  本日分      今月分      年間計\n"
              "おこづかい                    ¥0          ¥0          ¥0\n"
              "おかし                        ¥0          ¥0          ¥0\n"
              "本                            ¥0          ¥0          ¥0\n"
              "支出合計                      ¥0          ¥0          ¥0\n"
              "総合計                        ¥0          ¥0          ¥0\n"
              "\nちょきん ¥0\n"
              "\nかいた日 0日（れんぞく 0日）\n");
    ExpectBooksUntouched();
}

TEST_F(CommandLineTest, HelpAndVersion)
{
    const ProgramRun version = RunPocketbook({"--version"});
    EXPECT_EQ(version.Status, 0);
    // PB_VERSION has to be a macro for a string literal: the compiler joins it with the literals
    // on either side.
    EXPECT_EQ(version.Out, "pocketbook " PB_VERSION "\n");

    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const ProgramRun run = RunPocketbook({help});
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        // Finds the usage line at the very start of the output, so nothing may be printed before
        // it.
        EXPECT_EQ(run.Out.rfind("Usage: pocketbook [options] [BOOK_FOLDER]\n", 0), 0u) << run.Out;
        // These pieces may stand anywhere in the help. The last one stops after "1 ", which leaves
        // the wording for the other statuses free to change.
        for (const char* line :
             {"  csv BOOK --year Y --page allowance|chores --across days|items [--month M]\n"
              "      [--data-only] -o FILE\n",
              "  print BOOK --month Y-M --pdf FILE\n", "  show BOOK --date Y-M-D\n", "Exit status: 0 done; 1 "})
            EXPECT_NE(run.Out.find(line), std::string::npos) << line;
    }
    // --help wins over the missing BOOK and options of csv and gives the general text, not one for
    // the command.
    EXPECT_EQ(RunPocketbook({"csv", "--help"}).Out, RunPocketbook({"--help"}).Out);
}

// The window without any display: one line naming what is missing and what
// works without it, status 1, and no Qt abort (134) or core dump.
TEST_F(CommandLineTest, TheWindowWithoutADisplayEndsWithOneLine)
{
    // The complete error output, newline included; it is compared whole below, so a further
    // warning on standard error fails the test.
    const std::string line = "pocketbook: no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                             "the commands csv, print and show need none (see --help)\n";
    // A path that does not exist, used to see that the program does not create a book folder when
    // it cannot show the window.
    const std::string missing = root / "nosuchfolder";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    // The display is reported first whatever the arguments say: a missing folder gets the same
    // line as an existing book.
    const Case cases[] = {
        {"no book folder given", {}},
        {"a missing book folder", {missing}},
        {"a book that exists", {book}},
        {"a menu entry's start", {"--desktop-entry", "io.github.pocketbook.pocketbook", book}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = RunPocketbook(c.arguments);
        // EXPECT rather than ASSERT, so one wrong status still lets the texts and the remaining
        // cases be checked.
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, line);
        EXPECT_EQ(run.Out, "");
    }
    EXPECT_FALSE(fs::exists(missing));
    ExpectBooksUntouched();
}

TEST_F(CommandLineTest, EveryErrorGetsOneLineAndItsStatus)
{
    // Folders stand where the program expects files: reading them fails for whichever user runs
    // the test, while taking away read permission would not stop root.
    fs::create_directory(root / "broken");
    fs::create_directory(root / "broken/mqvdef.txt");
    fs::create_directory(root / "unreadable-year");
    // The year file of 2001, which the last case asks for by its date.
    fs::create_directory(root / "unreadable-year/MQ_REC01.DAT");
    // A plain file given as BOOK, for the "Not a directory" answer.
    WriteFile(root / "a-file", "");
    // `broken` lies outside the two books, so it needs a listing of its own.
    const auto beforeBroken = Listing(root / "broken");

    const std::string out = root / "out/x.csv";
    // A complete, valid csv command as a flat list of option and value pairs. csvWith walks it in
    // steps of two, so an option without a value, such as --data-only, cannot be put in here.
    const std::vector<std::string> csvOptions{"--year", "2001", "--page", "allowance", "--across", "days", "-o", out};
    // Puts the command's name in front and adds nothing else, for the cases that spell out their
    // whole command line.
    auto csv = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "csv");
        return arguments;
    };
    // `replaced` is a flat list of pairs as well. {"--page", "chores"} gives csv, the folder,
    // --year 2001, --page chores, --across days and -o with `out`: one thing differs from a good
    // command, so the error can come from nothing else.
    auto csvWith = [&](const std::string& folder, std::vector<std::string> replaced) {
        // The good options with some replaced ("--year", "1950") or removed ("--year", "").
        std::vector<std::string> arguments{"csv", folder};
        for (size_t i = 0; i < csvOptions.size(); i += 2) {
            std::string value = csvOptions[i + 1];
            bool drop = false;
            // Looks for a replacement of this option; if one is given twice, the later value wins.
            // The bound j + 1 passes over a last name that has no value.
            for (size_t j = 0; j + 1 < replaced.size(); j += 2)
                if (replaced[j] == csvOptions[i]) {
                    value = replaced[j + 1];
                    // An empty value means leaving out the option together with its value.
                    drop = value.empty();
                }
            if (!drop)
                arguments.insert(arguments.end(), {csvOptions[i], value});
        }
        // The good options hold no --month, so the loop above cannot replace it and it is added
        // here. Another option that is not in `csvOptions` would be dropped without a word and
        // needs the same treatment.
        for (size_t j = 0; j + 1 < replaced.size(); j += 2)
            if (replaced[j] == "--month")
                arguments.insert(arguments.end(), {"--month", replaced[j + 1]});
        return arguments;
    };
    const std::string pdf = root / "out/x.pdf";

    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        // Without the newline, which is added where it is compared.
        std::string line;
        int status;
    };
    // Status 2 is for a command line that has to be changed, 1 for files and folders that cannot
    // be read or written. Several cases lack more than one thing and so fix which is named first:
    // csv with just --year 2001 reports the missing BOOK, not the missing --page. The years 1950
    // and 2051 lie one step outside the range, and 2001-02-29 fails because 2001 is no leap year.
    const Case cases[] = {
        {"window: unknown option", {"--frobnicate"}, "pocketbook: unknown option 'frobnicate'", 2},
        {"window: two book folders", {"a", "b"}, "pocketbook: unexpected argument 'b' (one BOOK_FOLDER at most)", 2},
        {"window: desktop entry with a slash",
         {"--desktop-entry", "../x", book},
         "pocketbook: --desktop-entry takes letters, digits, '.', '_' and '-', not '../x'",
         2},
        {"window: desktop entry without its value",
         {"--desktop-entry"},
         "pocketbook: missing value after '--desktop-entry'",
         2},
        {"csv: unknown option", csv({book, "--colour"}), "pocketbook csv: unknown option 'colour'", 2},
        {"csv: no BOOK", csv({"--year", "2001"}), "pocketbook csv: the BOOK folder is missing", 2},
        {"csv: two BOOKs", csv({book, "other", "--year", "2001"}), "pocketbook csv: unexpected argument 'other'", 2},
        {"csv: --year without its value", csv({book, "--year"}), "pocketbook csv: missing value after '--year'", 2},
        {"csv: no --year", csvWith(book, {"--year", ""}), "pocketbook csv: --year is required", 2},
        {"csv: year not a number", csvWith(book, {"--year", "20o1"}),
         "pocketbook csv: --year takes a year such as 2001, not '20o1'", 2},
        {"csv: year before 1951", csvWith(book, {"--year", "1950"}), "pocketbook csv: year 1950 is outside 1951-2050",
         2},
        {"csv: year after 2050", csvWith(book, {"--year", "2051"}), "pocketbook csv: year 2051 is outside 1951-2050",
         2},
        {"csv: no --page", csvWith(book, {"--page", ""}), "pocketbook csv: --page is required", 2},
        {"csv: unknown page", csvWith(book, {"--page", "savings"}),
         "pocketbook csv: --page takes allowance or chores, not 'savings'", 2},
        {"csv: unknown across", csvWith(book, {"--across", "weeks"}),
         "pocketbook csv: --across takes days or items, not 'weeks'", 2},
        {"csv: month 13", csvWith(book, {"--month", "13"}), "pocketbook csv: month 13 is outside 1-12", 2},
        {"csv: month 0", csvWith(book, {"--month", "0"}), "pocketbook csv: month 0 is outside 1-12", 2},
        {"csv: month not a number", csvWith(book, {"--month", "Aug"}),
         "pocketbook csv: --month takes a month 1-12, not 'Aug'", 2},
        {"csv: no -o", csvWith(book, {"-o", ""}), "pocketbook csv: -o FILE is required", 2},
        {"csv: chores page switched off", csvWith(plain, {"--page", "chores"}),
         "pocketbook csv: the chores page of '" + plain + "' is switched off", 2},
        {"csv: missing book folder", csvWith(root / "none", {}),
         "pocketbook csv: no book folder '" + root / "none" + "' (No such file or directory)", 1},
        {"csv: book is a file", csvWith(root / "a-file", {}),
         "pocketbook csv: no book folder '" + root / "a-file" + "' (Not a directory)", 1},
        {"csv: output folder missing", csvWith(book, {"-o", root / "none/x.csv"}),
         "pocketbook csv: cannot write '" + root / "none/x.csv" + "' (No such file or directory)", 1},
        {"csv: definitions unreadable", csvWith(root / "broken", {}),
         "pocketbook csv: cannot read '" + root / "broken/mqvdef.txt" + "' (not a regular file)", 1},
        {"print: month not Y-M",
         {"print", book, "--month", "2001/08", "--pdf", pdf},
         "pocketbook print: --month takes a year and month such as 2001-08, not '2001/08'",
         2},
        {"print: year before 1951",
         {"print", book, "--month", "1950-12", "--pdf", pdf},
         "pocketbook print: year 1950 is outside 1951-2050",
         2},
        {"print: month 13",
         {"print", book, "--month", "2001-13", "--pdf", pdf},
         "pocketbook print: month 13 is outside 1-12",
         2},
        {"print: no --month", {"print", book, "--pdf", pdf}, "pocketbook print: --month is required", 2},
        {"print: no --pdf", {"print", book, "--month", "2001-08"}, "pocketbook print: --pdf FILE is required", 2},
        {"print: missing book folder",
         {"print", root / "none", "--month", "2001-08", "--pdf", pdf},
         "pocketbook print: no book folder '" + root / "none" + "' (No such file or directory)",
         1},
        {"print: output folder missing",
         {"print", book, "--month", "2001-08", "--pdf", root / "none/x.pdf"},
         "pocketbook print: cannot write '" + root / "none/x.pdf" + "' (No such file or directory)",
         1},
        {"show: no such day", {"show", book, "--date", "2001-02-29"}, "pocketbook show: there is no day 2001-02-29", 2},
        {"show: 31 April", {"show", book, "--date", "2001-04-31"}, "pocketbook show: there is no day 2001-04-31", 2},
        {"show: not Y-M-D",
         {"show", book, "--date", "27.08.2001"},
         "pocketbook show: --date takes a date such as 2001-08-27, not '27.08.2001'",
         2},
        {"show: year after 2050",
         {"show", book, "--date", "2051-01-01"},
         "pocketbook show: year 2051 is outside 1951-2050",
         2},
        {"show: month 13", {"show", book, "--date", "2001-13-01"}, "pocketbook show: month 13 is outside 1-12", 2},
        {"show: no --date", {"show", book}, "pocketbook show: --date is required", 2},
        {"show: missing book folder",
         {"show", root / "none", "--date", "2001-08-27"},
         "pocketbook show: no book folder '" + root / "none" + "' (No such file or directory)",
         1},
        {"show: year file unreadable",
         {"show", root / "unreadable-year", "--date", "2001-08-27"},
         "pocketbook show: cannot read '" + root / "unreadable-year/MQ_REC01.DAT" + "' (not a regular file)",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = RunPocketbook(c.arguments);
        EXPECT_EQ(run.Status, c.status);
        // Standard error is compared whole, so a second line or a library's warning fails the case
        // too.
        EXPECT_EQ(run.Err, c.line + "\n");
        EXPECT_EQ(run.Out, "");
    }
    // No failing run may leave an output file behind, nor create the missing folder that some
    // cases name as the book or the place for the output.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(root / "none"));
    // The folder in place of mqvdef.txt has to be there still, with no new file beside it.
    EXPECT_EQ(Listing(root / "broken"), beforeBroken);
    ExpectBooksUntouched();
}

} // namespace
