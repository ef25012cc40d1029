// The six navigation buttons: where they land, year crossings, the limits,
// the forward buttons' states and the diary question before every move.
#include "core/diary/diary_file.h"
#include "support/main_window_fixture.h"

namespace {

using Kind = RecordingDialogs::Kind;

class NavigationTest : public MainWindowTest {
protected:
    // Opens the book on today (27 August 2001), makes `date` the working
    // date, then shows the window on it.
    void StartOn(DateNumber date)
    {
        ASSERT_TRUE(OpenBook());
        // date / 10000 leaves the year: 20000301 gives 2000, which differs from 2001. Another year
        // has to be opened from its files, and the year in memory is saved first because opening
        // replaces it. Within the same year setting the date is enough.
        if (date / 10000 != book.date.WorkYear) {
            book.SaveYear();
            book.OpenYear(date);
        } else {
            SetWorkingDate(book.date, date);
        }
        ShowWindow();
        dialogs.Clear();
    }
};

TEST_F(NavigationTest, EachButtonLandsWhereItShould)
{
    struct Case {
        const char* name;
        DateNumber from;
        const char* button;
        DateNumber to;
    };
    // A month move lands on day 1, so 31 March goes to 1 February and never asks for a 31
    // February. 1951 is the first year, and going back from its January leads round into the same
    // year: to 31 December by day, to 1 December by month.
    const Case cases[] = {
        {"previous day", 20010301, "previousDayButton", 20010228},
        {"previous day in a leap year", 20000301, "previousDayButton", 20000229},
        {"next day into the leap day", 20000228, "nextDayButton", 20000229},
        {"next month", 20010715, "nextMonthButton", 20010801},
        {"previous month", 20010331, "previousMonthButton", 20010201},
        {"previous month from January", 20010115, "previousMonthButton", 20001201},
        {"next month from December", 20001215, "nextMonthButton", 20010101},
        {"previous data without any data", 20010610, "previousDataButton", 20010101},
        {"next data without any data lands on today", 20010610, "nextDataButton", 20010827},
        {"previous day at the first year", 19510101, "previousDayButton", 19511231},
        {"previous month at the first year", 19510110, "previousMonthButton", 19511201},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFolder(folder.Path());
        StartOn(c.from);
        Click(c.button);
        EXPECT_EQ(book.date.WorkDate, c.to);
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST_F(NavigationTest, ForwardButtonsFollowTheWorkingDate)
{
    struct Case {
        const char* name;
        DateNumber work;
        bool day;
        bool month;
    };
    // A forward button works only when its target is not past today, 27 August. From the 26th the
    // next day fits but 1 September does not; from 31 July, 1 August fits too. The next-data
    // button goes with the day button, since it can land on today.
    const Case cases[] = {
        {"today", 20010827, false, false},
        {"the day before", 20010826, true, false},
        {"a day of last month", 20010731, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFolder(folder.Path());
        StartOn(c.work);
        EXPECT_EQ(Button("nextDayButton")->isEnabled(), c.day);
        EXPECT_EQ(Button("nextDataButton")->isEnabled(), c.day);
        EXPECT_EQ(Button("nextMonthButton")->isEnabled(), c.month);
        EXPECT_TRUE(Button("previousDayButton")->isEnabled());
        EXPECT_TRUE(Button("previousMonthButton")->isEnabled());
        EXPECT_TRUE(Button("previousDataButton")->isEnabled());
    }
}

TEST_F(NavigationTest, ADisabledButtonIgnoresClicks)
{
    StartOn(20010827);
    Click("nextDayButton");
    Click("nextMonthButton");
    EXPECT_EQ(book.date.WorkDate, 20010827);
}

TEST_F(NavigationTest, CrossingTheYearSavesAndOpens)
{
    StartOn(20001231);
    Type(1, "77");
    Enter(1);
    Click("nextDayButton");
    EXPECT_EQ(book.date.WorkDate, 20010101);
    EXPECT_EQ(Label("yearLabel")->text(), Utf("2001年"));
    // The totals now come from the year 2001, which has no entries. The leading backslash is byte
    // 5C, the place of the yen sign in Shift_JIS.
    EXPECT_EQ(Sjis(YearTotal(1)), "\\0");
    EXPECT_TRUE(folder.Exists("MQ_REC00.DAT"));

    Click("previousDayButton");
    EXPECT_EQ(book.date.WorkDate, 20001231);
    EXPECT_EQ(Sjis(DayTotal(1)), "\\77") << "the entries of 2000 came back from its files";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NavigationTest, TheLastYearLeadsBackIntoItself)
{
    StartOn(20501231);
    Type(1, "3");
    Enter(1);
    Key(1, Qt::Key_Right, Qt::ControlModifier);
    // 2050 is the last year, so the day after 31 December is its own 1 January. The 3 must be
    // saved before the same year is opened again, or the year total would lose it.
    EXPECT_EQ(book.date.WorkDate, 20500101);
    EXPECT_EQ(Sjis(YearTotal(1)), "\\3") << "2050 saved and opened again";
}

TEST_F(NavigationTest, DataButtonsFindDaysWithAmountsOrADiary)
{
    StartOn(20010827);
    // Days of the year count from 0, in the ledger and in the diary flags alike. January to March
    // take 90 days in 2001, so index 90 is 1 April and index 100 is 11 April.
    book.year.Ledger[0][100].Amounts[4] = -5; // 11 April, negative counts
    book.year.Ledger[1][150].Amounts[0] = 9;  // 31 May, other page: does not count
    book.year.DiaryFlags[200] = 1;            // 20 July, a diary
    Click("previousDataButton");
    EXPECT_EQ(book.date.WorkDate, 20010720);
    Click("previousDataButton");
    EXPECT_EQ(book.date.WorkDate, 20010411);
    Click("previousDataButton");
    EXPECT_EQ(book.date.WorkDate, 20010101);
    Click("previousDataButton");
    EXPECT_EQ(book.date.WorkDate, 20010101) << "stays on 1 January";
    Click("nextDataButton");
    EXPECT_EQ(book.date.WorkDate, 20010411);
    Click("nextDataButton");
    Click("nextDataButton");
    EXPECT_EQ(book.date.WorkDate, 20010827) << "nothing later: today";
}

TEST_F(NavigationTest, NextDataInAnEarlierYearScansToItsEnd)
{
    StartOn(20000601);
    // 2000 has a leap day, so 1 December is index 335 and 350 is the 16th; in 2001 the same index
    // would be the 17th.
    book.year.Ledger[0][350].Amounts[2] = 1; // 16 December 2000
    Click("nextDataButton");
    EXPECT_EQ(book.date.WorkDate, 20001216);
    Click("nextDataButton");
    EXPECT_EQ(book.date.WorkDate, 20001231);
}

TEST_F(NavigationTest, EveryMoveOffersToSaveAChangedMemoFirst)
{
    MakeDiaryFolder();
    StartOn(20010820);
    TypeInMemo("typed");
    dialogs.Answer({false});
    Click("previousDayButton");
    EXPECT_EQ(book.date.WorkDate, 20010819) << "Cancel: the move goes ahead";
    EXPECT_EQ(QuickView()->toPlainText(), "typed") << "the typed text travels along";

    dialogs.Answer({true});
    Click("nextDayButton");
    // Cancel left the memo unsaved and still changed, so the second move asks again: two questions
    // in all.
    ASSERT_EQ(dialogs.Count(Kind::Question), 2);
    EXPECT_EQ(dialogs.shown.back().title, "日記ファイルの保存確認");
    EXPECT_EQ(folder.Read("DIARY/010819.TXT"), "typed") << "saved to the day being left";
    // 1 August is index 212, so 230 is the 19th, the day the text was saved to.
    EXPECT_EQ(book.year.DiaryFlags[230], 1);
    EXPECT_EQ(book.date.WorkDate, 20010820);
    EXPECT_TRUE(QuickView()->toPlainText().isEmpty()) << "a loaded diary goes when the day has none";
}

TEST_F(NavigationTest, AFailedDiarySaveStopsTheMove)
{
    UseBookWithoutDiaryFolder();
    StartOn(20010820);
    TypeInMemo("typed");
    dialogs.Answer({true});
    Click("previousMonthButton");
    // Without the DIARY folder the save cannot make its file. The move must wait for a successful
    // save, so the date and the changed text both stay.
    EXPECT_EQ(book.date.WorkDate, 20010820);
    ASSERT_EQ(dialogs.Count(Kind::Message), 1);
    EXPECT_EQ(dialogs.shown.back().text, "ファイル " + DiaryFilePath(book.Folder(), 20010820) + " を作成できません");
    EXPECT_TRUE(QuickView()->document()->isModified());
}

TEST_F(NavigationTest, AYearThatCannotBeSavedIsNotLeftWithoutAsking)
{
    StartOn(20000101);
    Type(2, "5");
    Enter(2);
    // A directory under the data file's name cannot be written as a file, so saving 2000 fails.
    // The file has to go first, since create_directory does not replace one.
    std::filesystem::remove(folder / "MQ_HLT00.DAT");
    std::filesystem::create_directory(folder / "MQ_HLT00.DAT");
    dialogs.Answer({true});
    Click("previousMonthButton");
    EXPECT_EQ(book.date.WorkDate, 20000101) << "OK stays in the year";
    EXPECT_EQ(book.year.Ledger[0][0].Amounts[2], 5);
    ASSERT_EQ(dialogs.Count(Kind::Question), 1);
    EXPECT_NE(dialogs.shown.back().text.find(folder / "MQ_HLT00.DAT"), std::string::npos);

    dialogs.Answer({false});
    Click("previousDayButton");
    EXPECT_EQ(book.date.WorkDate, 19991231) << "Cancel moves on";
}

} // namespace
