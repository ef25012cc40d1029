// The CSV export window on the offscreen platform: defaults, the year label,
// options kept between showings, the overwrite question and the messages.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "csv/form_csv.h"
#include "csv/radio_group.h"
#include "ledger/definitions.h"
#include "platform/app_folder.h"
#include "platform/dialogs.h"
#include "platform/qt_text.h"
#include "support/ledger_reset.h"
#include "support/temp_folder.h"

namespace {

// Stands in for the message boxes and returns at once, so no test blocks on a modal window.
// `answerOk` is a standing answer for every question until a test changes it. Messages and
// warnings go into one list in the order they come, and a warning's title is dropped.
class RecordingDialogs : public Dialogs {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskOkCancel(const std::string& text, const std::string& title) override
    {
        questions.push_back(title + "|" + text);
        return answerOk;
    }
    void Warn(const std::string& text, const std::string&) override { messages.push_back(text); }
    void Beep() override {}

    bool answerOk = true;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
};

// Title and text joined by "|", the form in which AskOkCancel records them.
const std::string kQuestion =
    "ＣＳＶファイルの上書き確認|以前に保存したＣＳＶファイルがあります。\n上書きしてよろしいですか？";
const std::string kClosingNone = "この年は、ＭＱは0回（0日）入力されています。\n変換を終了しました。";

// Gives each test an empty ledger with a single item "A" and a fresh folder. Ledger, definitions,
// working date and RecPath are process-wide, so SetUp resets them before it fills in its own
// values.
class FormCsvTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetLedgerState();
        ResetDefinitions();
        SetApplicationFolder(folder.Path());
        Definitions.ItemNames[0][0] = "A";
        Definitions.RowCount[0] = 1;
        UseYear(20010827);
        SetDialogs(&dialogs);
    }
    // Runs before the members are destroyed, so the global pointer never outlives `dialogs`.
    void TearDown() override { SetDialogs(nullptr); }

    // Sets the working date and the matching record path together; the window's default file name
    // follows from that path.
    void UseYear(DateNumber date)
    {
        SetWorkingDate(date);
        // Adding 100 and cutting the first digit keeps the leading zero: 20010827 gives 2001, then
        // 1, then "101", then "01", so MQ_REC01.DAT.
        RecPath = folder / ("MQ_REC" + std::to_string(date / 10000 % 100 + 100).substr(1) + ".DAT");
    }

    // Goes through a hide first, because calling show() on a visible window would not count as a
    // new showing.
    void Reshow()
    {
        form.hide();
        form.show();
    }

    TempFolder folder;
    RecordingDialogs dialogs;
    // Constructed before SetUp runs, so it cannot have seen the year or the folder yet: what the
    // tests find in it is filled in on showing.
    TForm_csv form;
};

TEST_F(FormCsvTest, FirstShowingSetsTheDefaults)
{
    form.show();

    EXPECT_EQ(ToUtf8(form.Edit1->text()), folder / "MQ_REC01.CSV");
    EXPECT_EQ(ToUtf8(form.Label_year->text()), "変換対象：2001年8月");
    EXPECT_EQ(form.RadioGroup_span->ItemIndex(), 0);
    EXPECT_EQ(form.RadioGroup_e_flag->ItemIndex(), 0);
    EXPECT_EQ(form.RadioGroup_tateyoko->ItemIndex(), 0);
    EXPECT_EQ(ToUtf8(form.windowTitle()), "ＭＱデータのＣＳＶ形式変換");
}

TEST_F(FormCsvTest, OptionsAndNameAreKeptBetweenShowings)
{
    form.show();
    QTest::mouseClick(form.RadioGroup_span->Item(1), Qt::LeftButton);
    QTest::mouseClick(form.RadioGroup_e_flag->Item(1), Qt::LeftButton);
    QTest::mouseClick(form.RadioGroup_tateyoko->Item(1), Qt::LeftButton);

    // The year changes while the window already has its name and options. On the next showing the
    // label follows the new year, but a name that is filled in stays, even though it belongs to
    // 2001.
    UseYear(20020305);
    Reshow();

    EXPECT_EQ(ToUtf8(form.Label_year->text()), "変換対象：2002年3月");
    EXPECT_EQ(ToUtf8(form.Edit1->text()), folder / "MQ_REC01.CSV");
    EXPECT_EQ(form.RadioGroup_span->ItemIndex(), 1);
    EXPECT_EQ(form.RadioGroup_e_flag->ItemIndex(), 1);
    EXPECT_EQ(form.RadioGroup_tateyoko->ItemIndex(), 1);

    // Only an empty name is filled in again, now from the 2002 record path.
    form.Edit1->clear();
    Reshow();
    EXPECT_EQ(ToUtf8(form.Edit1->text()), folder / "MQ_REC02.CSV");
}

TEST_F(FormCsvTest, MakeWritesANewFileWithoutAsking)
{
    form.show();
    QTest::mouseClick(form.Button_make, Qt::LeftButton);

    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kClosingNone});
    // With nothing entered the file still gets its heading line and a line for item "A", each with
    // one blank cell and CR LF at the end.
    EXPECT_EQ(folder.Read("MQ_REC01.CSV"), "\"\x93\xFA\x95\x74\",\" \"\r\n\"A\",\" \"\r\n");
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormCsvTest, OverwriteQuestionAnsweredOkReplacesTheFile)
{
    folder.Write("MQ_REC01.CSV", "old");
    form.show();
    dialogs.answerOk = true;
    QTest::mouseClick(form.Button_make, Qt::LeftButton);

    // Exactly one question, then the closing message. The old three bytes are replaced, not added
    // to.
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{kQuestion});
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kClosingNone});
    EXPECT_EQ(folder.Read("MQ_REC01.CSV"), "\"\x93\xFA\x95\x74\",\" \"\r\n\"A\",\" \"\r\n");
}

TEST_F(FormCsvTest, OverwriteQuestionAnsweredCancelKeepsTheFile)
{
    folder.Write("MQ_REC01.CSV", "old");
    form.show();
    dialogs.answerOk = false;
    QTest::mouseClick(form.Button_make, Qt::LeftButton);

    EXPECT_EQ(dialogs.questions, std::vector<std::string>{kQuestion});
    // Cancel ends the command before any conversion, so not even the closing message appears.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(folder.Read("MQ_REC01.CSV"), "old");
}

// An emptied name is written under the default name, and an existing file of
// that name is confirmed first like any other.
TEST_F(FormCsvTest, EmptiedNameIsConfirmedAndFilledIn)
{
    folder.Write("MQ_REC01.CSV", "old");
    form.show();
    form.Edit1->clear();
    dialogs.answerOk = false;
    // The default name has to be filled in before the check for an existing file. Checking the
    // empty name would find nothing, and the old file would be overwritten without a question.
    form.Button_makeClick();
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(folder.Read("MQ_REC01.CSV"), "old");

    dialogs.answerOk = true;
    form.Button_makeClick();
    EXPECT_EQ(ToUtf8(form.Edit1->text()), folder / "MQ_REC01.CSV");
    EXPECT_NE(folder.Read("MQ_REC01.CSV"), "old");
}

TEST_F(FormCsvTest, UnwritableNameShowsTheFailureMessage)
{
    form.show();
    // The folder in this name does not exist and the export does not create it, so opening the
    // file fails. The typed name must stay in the box for correction.
    const std::string name = folder / "ない/出力.csv";
    form.Edit1->setText(FromUtf8(name));
    QTest::mouseClick(form.Button_make, Qt::LeftButton);

    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"ＣＳＶファイル" + name + "が書けません"});
    EXPECT_EQ(ToUtf8(form.Edit1->text()), name);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormCsvTest, OptionsReachTheExport)
{
    // Zero-based day of the year: 31 days of January plus 9 gives 40 for 10 February.
    Ledger[0][40].Amounts[0] = 5; // 02/10
    UseYear(20010215);
    form.show();
    // Options are chosen after show(), since the first showing sets them to their defaults.
    form.RadioGroup_span->SetItemIndex(1);     // working month only
    form.RadioGroup_e_flag->SetItemIndex(1);   // every day
    form.RadioGroup_tateyoko->SetItemIndex(1); // items across
    form.Button_makeClick();

    std::string text = folder.Read("MQ_REC01.CSV");
    // One line per day with the items across. Days without an entry are written too, with "0",
    // because every day was asked for.
    const std::string start = "\"\x93\xFA\x95\x74\",\"A\"\r\n\"02/01\",\"0\"\r\n\"02/02\"";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_NE(text.find("\"02/10\",\"5\"\r\n"), std::string::npos);
    // The last line is 13 bytes long: 7 for the date, a comma, 3 for the value and CR LF. Ending
    // on 02/28 shows that the export stops with the working month.
    EXPECT_EQ(text.substr(text.size() - 13), "\"02/28\",\"0\"\r\n");
    EXPECT_EQ(dialogs.messages.at(0), "この年は、ＭＱは1回（1日）入力されています。\n変換を終了しました。");
}

TEST_F(FormCsvTest, BrowseSetsTheChosenNameAndCancelKeepsIt)
{
    form.show();
    const QString chosen = FromUtf8(folder / "mine.csv");
    // Queued before the click because Button_refClick does not return until the dialog closes; the
    // timer fires inside the dialog's own event loop and closes it from there.
    QTimer::singleShot(0, form.SaveDialog(), [&] {
        form.SaveDialog1->selectFile(chosen);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(form.SaveDialog1)->accept();
    });
    form.Button_refClick();
    EXPECT_EQ(form.Edit1->text(), chosen);

    QTimer::singleShot(0, form.SaveDialog(), [&] { form.SaveDialog1->reject(); });
    form.Button_refClick();
    EXPECT_EQ(form.Edit1->text(), chosen);
}

} // namespace
