// The six navigation buttons: where they land, year crossings, the limits,
// the forward buttons' states and the diary question before every move.
#include "support/main_window_fixture.h"

namespace {

using Kind = RecordingDialogs::Kind;

// Moves the working date through the real buttons and checks the date, the ledger and the files.
// Today is fixed at 27 August 2001, which decides where forward moves end and which buttons are
// enabled.
class NavigationTest : public MainWindowTest {
protected:
    // Starts on today (27 August 2001), then makes `date` the working date.
    void StartOn(DateNumber date)
    {
        Start();
        // Within the same year a new date is enough. For another year the current one is saved
        // first, because opening replaces the ledger in memory.
        if (date / 10000 != WorkingDate.WorkYear) {
            SaveYear();
            OpenYear(date);
        } else {
            SetWorkingDate(date);
        }
        // The date was set behind the window's back, so buttons and page are brought up to date by
        // hand; otherwise a click could meet a button still disabled for the old date.
        form->UpdateNavButtons();
        form->RefreshPage();
        dialogs.Clear();
    }
    // Declaring Click here hides any function of that name in the base fixture.
    void Click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(NavigationTest, EachButtonLandsWhereItShould)
{
    // The button is kept as a pointer to member because the table exists before any window does;
    // each round applies it to its own form.
    struct Case { const char* name; DateNumber from; QToolButton* TForm_main::*button; DateNumber to; };
    // Month moves land on the 1st: 31 March goes to 1 February. Without any data, the data buttons
    // end at 1 January or, in the current year, at today. The first year has nothing before it, so
    // going back from 1951 lands in December of 1951 itself.
    const Case cases[] = {
        {"previous day", 20010301, &TForm_main::SpeedButton_pre, 20010228},
        {"previous day in a leap year", 20000301, &TForm_main::SpeedButton_pre, 20000229},
        {"next day into the leap day", 20000228, &TForm_main::SpeedButton_next, 20000229},
        {"next month", 20010715, &TForm_main::SpeedButton_nextm, 20010801},
        {"previous month", 20010331, &TForm_main::SpeedButton_prem, 20010201},
        {"previous month from January", 20010115, &TForm_main::SpeedButton_prem, 20001201},
        {"next month from December", 20001215, &TForm_main::SpeedButton_nextm, 20010101},
        {"previous data without any data", 20010610, &TForm_main::SpeedButton_pred, 20010101},
        {"next data without any data lands on today", 20010610, &TForm_main::SpeedButton_nextd, 20010827},
        {"previous day at the first year", 19510101, &TForm_main::SpeedButton_pre, 19511231},
        {"previous month at the first year", 19510110, &TForm_main::SpeedButton_prem, 19511201},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(c.from);
        Click(form.get()->*c.button);
        EXPECT_EQ(WorkingDate.WorkDate, c.to);
        EXPECT_TRUE(dialogs.shown.empty());
        // The window goes first, then the globals it works on are reset for the next round.
        form.reset();
        ResetProcessState();
    }
}

TEST_F(NavigationTest, ForwardButtonsFollowTheWorkingDate)
{
    struct Case { const char* name; DateNumber work; bool day; bool month; };
    // A forward button is enabled only if its target is not after today. From 26 August the next
    // day is today and allowed, but next month would be 1 September; from 31 July it is 1 August,
    // which has passed.
    const Case cases[] = {
        {"today", 20010827, false, false},
        {"the day before", 20010826, true, false},
        {"a day of last month", 20010731, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(c.work);
        EXPECT_EQ(form->SpeedButton_next->isEnabled(), c.day);
        EXPECT_EQ(form->SpeedButton_nextd->isEnabled(), c.day);
        EXPECT_EQ(form->SpeedButton_nextm->isEnabled(), c.month);
        EXPECT_TRUE(form->SpeedButton_pre->isEnabled());
        EXPECT_TRUE(form->SpeedButton_prem->isEnabled());
        EXPECT_TRUE(form->SpeedButton_pred->isEnabled());
        form.reset();
        ResetProcessState();
    }
}

TEST_F(NavigationTest, ADisabledButtonIgnoresClicks)
{
    StartOn(20010827);
    Click(form->SpeedButton_next);
    Click(form->SpeedButton_nextm);
    EXPECT_EQ(WorkingDate.WorkDate, 20010827);
}

TEST_F(NavigationTest, CrossingTheYearSavesAndOpens)
{
    StartOn(20001231);
    Type(1, "77");
    Enter(1);
    Click(form->SpeedButton_next);
    EXPECT_EQ(WorkingDate.WorkDate, 20010101);
    EXPECT_EQ(form->Label_opyear->text(), Utf("2001年"));
    // The 77 entered in 2000 must not carry over into the totals of the newly opened year.
    EXPECT_EQ(Sjis(form->Label_y1), "\\0");
    EXPECT_TRUE(folder.Exists("MQ_REC00.DAT"));

    Click(form->SpeedButton_pre);
    EXPECT_EQ(WorkingDate.WorkDate, 20001231);
    EXPECT_EQ(Sjis(form->Label_d1), "\\77") << "the entries of 2000 came back from its files";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NavigationTest, TheLastYearLeadsBackIntoItself)
{
    StartOn(20501231);
    Type(1, "3");
    Enter(1);
    // The move goes past the last year, so it returns to 1 January of the same year. It still
    // counts as a year change, which the 3 survives only if it was saved before the year was
    // opened again.
    Key(1, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(WorkingDate.WorkDate, 20500101);
    EXPECT_EQ(Sjis(form->Label_y1), "\\3") << "2050 saved and opened again";
}

TEST_F(NavigationTest, DataButtonsFindDaysWithAmountsOrADiary)
{
    StartOn(20010827);
    // Days are zero-based: 11 April is 90 + 10 = 100, and 20 July is 181 + 19 = 200. From 27
    // August (238) the backward search meets 200, then 100, and skips 150 because that amount is
    // on the other page.
    Ledger[0][100].Amounts[4] = -5; // 11 April, negative counts
    Ledger[1][150].Amounts[0] = 9;  // 31 May, other page: does not count
    DiaryFlags[200] = 1;            // 20 July, a diary
    Click(form->SpeedButton_pred);
    EXPECT_EQ(WorkingDate.WorkDate, 20010720);
    Click(form->SpeedButton_pred);
    EXPECT_EQ(WorkingDate.WorkDate, 20010411);
    Click(form->SpeedButton_pred);
    EXPECT_EQ(WorkingDate.WorkDate, 20010101);
    Click(form->SpeedButton_pred);
    EXPECT_EQ(WorkingDate.WorkDate, 20010101) << "stays on 1 January";
    Click(form->SpeedButton_nextd);
    EXPECT_EQ(WorkingDate.WorkDate, 20010411);
    Click(form->SpeedButton_nextd);
    Click(form->SpeedButton_nextd);
    EXPECT_EQ(WorkingDate.WorkDate, 20010827) << "nothing later: today";
}

TEST_F(NavigationTest, NextDataInAnEarlierYearScansToItsEnd)
{
    StartOn(20000601);
    // 2000 is a leap year, so 335 days come before December and index 350 is the 16th; in 2001 it
    // would be the 17th.
    Ledger[0][350].Amounts[2] = 1; // 16 December 2000
    Click(form->SpeedButton_nextd);
    EXPECT_EQ(WorkingDate.WorkDate, 20001216);
    Click(form->SpeedButton_nextd);
    // Today is not in this year, so a search that finds nothing ends on 31 December instead.
    EXPECT_EQ(WorkingDate.WorkDate, 20001231);
}

TEST_F(NavigationTest, EveryMoveOffersToSaveAChangedMemoFirst)
{
    MakeDiaryFolder();
    StartOn(20010820);
    TypeInMemo("typed");
    // Cancel declines the save, not the move. The memo stays changed, so the next move asks again.
    dialogs.Answer({false});
    Click(form->SpeedButton_pre);
    EXPECT_EQ(WorkingDate.WorkDate, 20010819) << "Cancel: the move goes ahead";
    EXPECT_EQ(form->Memo1->toPlainText(), "typed") << "the typed text travels along";

    dialogs.Answer({true});
    Click(form->SpeedButton_next);
    ASSERT_EQ(dialogs.Count(Kind::Question), 2);
    EXPECT_EQ(dialogs.shown.back().title, "日記ファイルの保存確認");
    EXPECT_EQ(folder.Read("DIARY/010819.TXT"), "typed") << "saved to the day being left";
    // 19 August is 212 + 18 = 230. The save also marks the day being left, though the text was
    // first typed on the 20th.
    EXPECT_EQ(DiaryFlags[230], 1);
    EXPECT_EQ(WorkingDate.WorkDate, 20010820);
    EXPECT_TRUE(form->Memo1->toPlainText().isEmpty()) << "a loaded diary goes when the day has none";
}

TEST_F(NavigationTest, AFailedDiarySaveStopsTheMove)
{
    // The save is accepted but has no folder to write to. Moving on would risk the only copy of
    // the text, so the date stays and the memo still counts as changed.
    StartOn(20010820); // no DIARY folder
    TypeInMemo("typed");
    dialogs.Answer({true});
    Click(form->SpeedButton_prem);
    EXPECT_EQ(WorkingDate.WorkDate, 20010820);
    ASSERT_EQ(dialogs.Count(Kind::Message), 1);
    EXPECT_EQ(dialogs.shown.back().text, "ファイル " + DiaryFilePath(20010820) + " を作成できません");
    EXPECT_TRUE(form->Memo1->document()->isModified());
}

TEST_F(NavigationTest, AYearThatCannotBeSavedIsNotLeftWithoutAsking)
{
    StartOn(20000101);
    Type(2, "5");
    Enter(2);
    std::filesystem::remove(folder / "MQ_HLT00.DAT");
    // A directory under the file's name makes writing fail regardless of the user's permissions.
    std::filesystem::create_directory(folder / "MQ_HLT00.DAT");
    // OK here means staying in the year, Cancel means leaving although the save failed.
    dialogs.Answer({true});
    Click(form->SpeedButton_prem);
    EXPECT_EQ(WorkingDate.WorkDate, 20000101) << "OK stays in the year";
    // The entry is still in memory, so nothing is lost by the failed attempt and saving can be
    // tried again.
    EXPECT_EQ(Ledger[0][0].Amounts[2], 5);
    ASSERT_EQ(dialogs.Count(Kind::Question), 1);
    EXPECT_NE(dialogs.shown.back().text.find(folder / "MQ_HLT00.DAT"), std::string::npos);

    dialogs.Answer({false});
    Click(form->SpeedButton_pre);
    EXPECT_EQ(WorkingDate.WorkDate, 19991231) << "Cancel moves on";
}

} // namespace
