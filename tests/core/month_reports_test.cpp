// The print command once the printer is chosen: which reports go out, in
// which order, and what the user is told.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ledger/calendar.h"
#include "ledger/definitions.h"
#include "ledger/ledger.h"
#include "platform/app_folder.h"
#include "platform/sjis.h"
#include "reports/month_reports.h"
#include "support/recording_canvas.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace {

const char* const kSent = "プリンタへデータを送りました";

class MonthReports : public ::testing::Test {
protected:
    TempFolder folder;
    RecordingCanvas printer{150, 12000};
    RecordingDialogs dialogs;

    void SetUp() override
    {
        SetApplicationFolder(folder.Path());
        ResetDefinitions();
        std::memset(Ledger, 0, sizeof Ledger);
        SetWorkingDate(20010827);
        Definitions.ItemNames[1][0] = Utf8ToSjis("とくべつ");
        Definitions.HalfWidths[0] = 4;
    }

    // The first printed line of each document, in Unicode.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const RecordedDocument& doc : printer.documents) {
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
    WorkingDate.CurrentPage = 1; // the statement is of the allowance page all the same
    Ledger[1][212].Amounts[0] = 700;
    SendMonthReports();

    EXPECT_EQ(Titles(), (std::vector<std::string>{"2001年 8月の計算書"}));
    EXPECT_TRUE(printer.documents[0].ended);
    EXPECT_EQ(printer.documents[0].pages[0].texts.size(), 9u) << "the empty allowance month";
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{kSent}));
    EXPECT_EQ(printer.finishes, 1);
}

TEST_F(MonthReports, ThreeDocumentsWithTheChoresPage)
{
    Definitions.HelperPageEnabled = true;
    SendMonthReports();

    EXPECT_EQ(Titles(), (std::vector<std::string>{"2001年 8月の計算書", "2001年9月分のチェックシート",
                                                  "2001年8月分の集計表"}));
    for (const RecordedDocument& doc : printer.documents)
        EXPECT_TRUE(doc.ended);
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{kSent}));
    // The summary was the last report written.
    EXPECT_NE(SjisToUtf8(folder.Read("temp.dat")).find("集計表"), std::string::npos);
}

TEST_F(MonthReports, SpoolFileThatCannotBeMadeStopsEverything)
{
    Definitions.HelperPageEnabled = true;
    SetApplicationFolder(folder / "missing/");
    SendMonthReports();

    EXPECT_TRUE(printer.documents.empty());
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"印刷ファイルが作れません"}));
}

TEST_F(MonthReports, PrinterFailureIsToldInsteadOfSuccess)
{
    struct Case {
        const char* name;
        int refusedDocument;
        size_t printed;
    };
    const Case cases[] = {
        {"statement refused", 1, 0},
        {"check sheet refused", 2, 1},
        {"summary refused", 3, 2},
    };
    Definitions.HelperPageEnabled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas failing{150, 12000};
        failing.refuseBeginDoc = c.refusedDocument;
        dialogs.Clear();
        SendMonthReports();

        EXPECT_EQ(failing.documents.size(), c.printed) << "nothing is tried after the failure";
        EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"refused"}));
        EXPECT_EQ(failing.finishes, 1) << "what the printer holds is closed";
    }
}

} // namespace
