// The print command once the printer is chosen: which reports go out, in
// which order, what temp.dat holds and what the caller is told.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

#include "core/book/book.h"
#include "core/reports/month_reports.h"
#include "platform/sjis.h"
#include "support/recording_canvas.h"
#include "support/temp_folder.h"

namespace {

// The second member carries the printer's own words, so it is empty in both of these outcomes;
// PrinterFailed further down is compared with "refused" there.
const PrintOutcome kSent{PrintResult::Sent, {}};
const PrintOutcome kNoSpoolFile{PrintResult::NoSpoolFile, {}};

// 27 August 2001, one chore named とくべつ, nothing entered.
void FillExample(Book& book)
{
    SetWorkingDate(book.date, 20010827);
    book.definitions.ItemNames[1][0] = Utf8ToSjis("とくべつ");
}

// A printer that, once the first document has ended, finds a folder where
// temp.dat was: no later report can be written.
class SpoolLostAfterFirstDocument : public RecordingCanvas {
public:
    SpoolLostAfterFirstDocument(int fontHeight, int pageHeight, std::string spool)
        : RecordingCanvas(fontHeight, pageHeight), spool_(std::move(spool))
    {
    }
    bool EndDoc() override
    {
        // The base call comes first, so the document is already recorded as ended when its file
        // disappears. The size test holds for one recorded document only, so the swap is not
        // repeated by a later EndDoc.
        bool ended = RecordingCanvas::EndDoc();
        if (documents.size() == 1) {
            // The file has to go first, because create_directory cannot take a name that a file
            // holds. A folder at that name defeats writing even for root, which a permission bit
            // would not.
            std::filesystem::remove(spool_);
            std::filesystem::create_directory(spool_);
        }
        return ended;
    }

private:
    std::string spool_;
};

class MonthReports : public ::testing::Test {
protected:
    // Declared before the book, which takes its path on construction; members are built in this
    // order.
    TempFolder folder;
    Book book{folder.Path()};
    RecordingCanvas printer{150, 12000};

    void SetUp() override { FillExample(book); }

    // The first printed line of each document, in Unicode.
    std::vector<std::string> Titles() const { return TitlesOf(printer); }
    // Takes any canvas, so tests that build their own can use it too. Blank lines are recorded as
    // empty runs and passed over; a document with nothing but blank runs adds no title. at(0)
    // throws for a document without pages.
    static std::vector<std::string> TitlesOf(const RecordingCanvas& canvas)
    {
        std::vector<std::string> titles;
        for (const RecordedDocument& doc : canvas.documents) {
            for (const TextRun& run : doc.pages.at(0).texts)
                if (!run.text.empty()) {
                    titles.push_back(SjisToUtf8(run.text));
                    break;
                }
        }
        return titles;
    }
};

TEST_F(MonthReports, StatementOnlyWithoutTheChoresPage)
{
    book.date.CurrentPage = ChoresPage; // the statement is of the allowance page all the same
    // 212 days of 2001 come before 1 August, so index 212 is inside the printed month. If the
    // statement followed CurrentPage, the 700 would show up in the totals, which are all expected
    // to be 0.
    book.year.Ledger[ChoresPage][212].Amounts[0] = 700;
    EXPECT_EQ(SendMonthReports(book), kSent);

    EXPECT_EQ(Titles(), (std::vector<std::string>{"2001年 8月の計算書"}));
    EXPECT_TRUE(printer.documents[0].ended);
    // One run for each line of the text below, its three blank lines included.
    EXPECT_EQ(printer.documents[0].pages[0].texts.size(), 9u) << "the empty allowance month";
    EXPECT_EQ(printer.finishes, 1);
    // The statement, worked out by hand, is what was written and printed.
    EXPECT_EQ(folder.Read("temp.dat"),
              Utf8ToSjis("2001年 8月の計算書\n"
                         "\n"
                         "          ★今月の項目別合計\n"
                         "\n"
                         "          今月の支出合計             0\n"
                         "          今月の収入合計             0\n"
                         "          今月の総合計               0\n"
                         "\n"
                         "          現在の残高                 0\n"));
}

TEST_F(MonthReports, ThreeDocumentsWithTheChoresPage)
{
    // This switch alone turns the single statement into three documents.
    book.definitions.HelperPageEnabled = true;
    EXPECT_EQ(SendMonthReports(book), kSent);

    // With a working date in August, the check sheet is for the month to come, while the statement
    // and the summary are for August itself.
    EXPECT_EQ(Titles(),
              (std::vector<std::string>{"2001年 8月の計算書", "2001年9月分のチェックシート", "2001年8月分の集計表"}));
    for (const RecordedDocument& doc : printer.documents)
        EXPECT_TRUE(doc.ended);
    // The summary was the last report written.
    EXPECT_NE(SjisToUtf8(folder.Read("temp.dat")).find("集計表"), std::string::npos);
}

TEST_F(MonthReports, SpoolFileThatCannotBeMadeStopsEverything)
{
    // The "missing/" folder is never created. The chores page is switched on so that an empty
    // printer also proves that the later reports were not tried.
    Book elsewhere(folder / "missing/");
    FillExample(elsewhere);
    elsewhere.definitions.HelperPageEnabled = true;
    EXPECT_EQ(SendMonthReports(elsewhere), kNoSpoolFile);

    EXPECT_TRUE(printer.documents.empty());
}

// A disk that fills up halfway: the file size limit makes the write fail
// after the first bytes, as ENOSPC would.
TEST_F(MonthReports, SpoolFileThatCannotBeWritten)
{
    struct Case {
        const char* name;
        bool diskFull;
        const char* folder;
    };
    const Case cases[] = {
        {"folder gone", false, "no-such-folder/"},
        {"disk full", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder other;
        Book target(other / c.folder);
        FillExample(target);
        target.year.Ledger[AllowancePage][212] = DayRecord{{1000}, {20010801}, {905}};
        target.definitions.HelperPageEnabled = true;
        target.definitions.RowCount[ChoresPage] = 1;

        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // The default action of SIGXFSZ ends the process; ignored, it lets the write fail with an
        // error that the code under test can handle.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (c.diskFull) {
            rlimit small = saved;
            // Only the soft limit is lowered, so it can be raised again without privileges. Even
            // the empty statement is longer than 64 bytes: its first four lines take 19 + 1 + 29 +
            // 1 = 50 in Shift_JIS, and the fifth crosses the limit.
            small.rlim_cur = 64;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        // The outcome is kept and checked only after the limit and the handler are restored, so
        // the limit cannot touch anything the checks themselves write.
        const PrintOutcome outcome = SendMonthReports(target);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_TRUE(printer.documents.empty()) << "a report not written is not printed";
        EXPECT_EQ(outcome, kNoSpoolFile);
        EXPECT_FALSE(other.Exists("temp.dat")) << "no report cut short is left behind";
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(other.Path())) {
            (void)entry;
            ++files;
        }
        EXPECT_EQ(files, 0u) << "no temporary file is left behind";
    }
}

TEST_F(MonthReports, ChoresReportThatCannotBeWrittenIsSkipped)
{
    book.definitions.HelperPageEnabled = true;
    // SendMonthReports is given no canvas; the reports arrive at the one constructed last, here
    // this one and not the fixture's printer. The path must be the book's own temp.dat.
    SpoolLostAfterFirstDocument losing{150, 12000, folder / "temp.dat"};
    EXPECT_EQ(SendMonthReports(book), kSent) << "as before, without a word";

    EXPECT_EQ(TitlesOf(losing), (std::vector<std::string>{"2001年 8月の計算書"}))
        << "the check sheet and the summary are skipped";
    EXPECT_TRUE(losing.documents[0].ended);
    EXPECT_EQ(losing.finishes, 1);
}

TEST_F(MonthReports, PrinterFailureIsToldInsteadOfSuccess)
{
    struct Case {
        const char* name;
        // Counted from 1, so the number of documents printed is one less.
        int refusedDocument;
        size_t printed;
    };
    const Case cases[] = {
        {"statement refused", 1, 0},
        {"check sheet refused", 2, 1},
        {"summary refused", 3, 2},
    };
    book.definitions.HelperPageEnabled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each case, so documents and finishes start from nothing.
        RecordingCanvas failing{150, 12000};
        failing.refuseBeginDoc = c.refusedDocument;
        const PrintOutcome outcome = SendMonthReports(book);

        EXPECT_EQ(failing.documents.size(), c.printed) << "nothing is tried after the failure";
        EXPECT_EQ(outcome, (PrintOutcome{PrintResult::PrinterFailed, "refused"}));
        EXPECT_EQ(failing.finishes, 1) << "what the printer holds is closed";
    }
}

// The print command's way: from memory the printer gets what the print
// button gives it, and nothing is written, not even into a folder that is gone.
TEST_F(MonthReports, FromMemoryTheSamePrintingAndNothingWritten)
{
    struct Case {
        const char* name;
        bool choresPage;
        const char* folder;
    };
    const Case cases[] = {
        {"statement only", false, ""},
        {"with the chores page", true, ""},
        {"book folder gone", true, "no-such-folder/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        book.definitions.HelperPageEnabled = c.choresPage;
        book.year.Ledger[AllowancePage][212] = DayRecord{{1000, 120}, {20010801, 20010801}, {905, 906}};
        std::string spooled;
        {
            // The inner block ends this canvas before the next one is built; its transcript is
            // copied out first.
            RecordingCanvas spooling{150, 12000};
            ASSERT_EQ(SendMonthReports(book), kSent);
            spooled = spooling.Transcript();
        }
        TempFolder other;
        Book reader(other / c.folder);
        // Definitions, year and date are all copied, so the two books differ only in their folder
        // and any difference in the transcripts comes from the way of spooling.
        reader.definitions = book.definitions;
        reader.year = book.year;
        reader.date = book.date;
        RecordingCanvas fromMemory{150, 12000};
        EXPECT_EQ(SendMonthReports(reader, ReportSpool::Memory), kSent);
        EXPECT_EQ(fromMemory.Transcript(), spooled);
        // In the last case this also shows that the missing folder was not created.
        EXPECT_TRUE(std::filesystem::is_empty(other.Path())) << "nothing is written";
    }
}

} // namespace
