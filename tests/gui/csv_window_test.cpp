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
#include <functional>
#include <vector>

#include "core/book/book.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "support/temp_folder.h"
#include "ui/csv_window/csv_window.h"
#include "ui/widgets/radio_group.h"

namespace {

// Works the CSV export window by its real controls and reads the files it writes into a temporary
// folder. The fixture sets the book's date and record path, which the window takes up when shown;
// the radio groups and the name field then shape what the make button writes. Messages and
// questions go to the recorder below, which answers at once so that no test waits for a person.
// SetUp installs it and TearDown takes it out again, before the fixture's members are destroyed.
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

const std::string kQuestion =
    "ＣＳＶファイルの上書き確認|以前に保存したＣＳＶファイルがあります。\n上書きしてよろしいですか？";
// The closing message for a year without amounts, which is what the fixture's book holds unless a
// test puts one in.
const std::string kClosingNone = "この年は、ＭＱは0回（0日）入力されています。\n変換を終了しました。";

class CsvWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.definitions.ItemNames[0][0] = "A";
        book.definitions.RowCount[0] = 1;
        UseYear(20010827);
        SetDialogs(&dialogs);
    }
    void TearDown() override { SetDialogs(nullptr); }

    void UseYear(DateNumber date)
    {
        SetWorkingDate(book.date, date);
        // Builds the two-digit year of the file name: 20010827 / 10000 = 2001, % 100 = 1, + 100 =
        // 101, and dropping the first digit leaves "01". Without the 100 the leading zero would be
        // lost. The year's data is not loaded here.
        book.year.Paths.Rec = folder / ("MQ_REC" + std::to_string(date / 10000 % 100 + 100).substr(1) + ".DAT");
    }

    void Reshow()
    {
        // Showing a window that is already visible changes nothing, so it is hidden first to make
        // this a new showing.
        window.hide();
        window.show();
    }

    // A control of the window by its object name; fails the test when missing.
    template <typename T>
    T* Find(const char* name)
    {
        T* control = window.findChild<T*>(QString::fromLatin1(name));
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. A
        // missing control is reported by name and null is returned.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLabel* YearLabel() { return Find<QLabel>("yearLabel"); }
    RadioGroup* SpanGroup() { return Find<RadioGroup>("spanGroup"); }
    RadioGroup* DaysGroup() { return Find<RadioGroup>("daysGroup"); }
    RadioGroup* LayoutGroup() { return Find<RadioGroup>("layoutGroup"); }
    QLineEdit* FileNameEdit() { return Find<QLineEdit>("fileNameEdit"); }
    QPushButton* BrowseButton() { return Find<QPushButton>("browseButton"); }
    QPushButton* MakeButton() { return Find<QPushButton>("makeButton"); }

    // Answers the save-file dialog, made by the browse button, once it is open.
    void WhenTheSaveDialogOpens(std::function<void(QFileDialog*)> answer)
    {
        // The timer must be started before the browse button is clicked: the click stays inside
        // the open dialog, whose event loop then runs this answer. With the window as its context,
        // the timer is dropped if the window goes first.
        QTimer::singleShot(0, &window, [this, answer] {
            QFileDialog* dialog = window.findChild<QFileDialog*>(QStringLiteral("saveDialog"));
            if (!dialog || !dialog->isVisible()) {
                ADD_FAILURE() << "the save dialog is not open";
                // A dialog left open would keep the click from returning, so it is closed even
                // when the test has already failed.
                if (dialog)
                    dialog->reject();
                return;
            }
            answer(dialog);
        });
    }

    TempFolder folder;
    Book book{folder.Path()};
    RecordingDialogs dialogs;
    // Declared last so that it is destroyed first, while the book it was given still exists.
    CsvExportWindow window{book};
};

TEST_F(CsvWindowTest, FirstShowingSetsTheDefaults)
{
    window.show();

    // The default name is the path of the year's record file with CSV as its ending.
    EXPECT_EQ(ToUtf8(FileNameEdit()->text()), folder / "MQ_REC01.CSV");
    EXPECT_EQ(ToUtf8(YearLabel()->text()), "変換対象：2001年8月");
    EXPECT_EQ(SpanGroup()->ItemIndex(), 0);
    EXPECT_EQ(DaysGroup()->ItemIndex(), 0);
    EXPECT_EQ(LayoutGroup()->ItemIndex(), 0);
    EXPECT_EQ(ToUtf8(window.windowTitle()), "ＭＱデータのＣＳＶ形式変換");
}

TEST_F(CsvWindowTest, ControlsCarryTheirTexts)
{
    EXPECT_EQ(ToUtf8(SpanGroup()->title()), "ＣＳＶに変換する期間");
    EXPECT_EQ(ToUtf8(SpanGroup()->Item(0)->text()), "年間まるごと変換");
    EXPECT_EQ(ToUtf8(SpanGroup()->Item(1)->text()), "現在の月だけ変換");
    EXPECT_EQ(ToUtf8(DaysGroup()->title()), "データの出し方");
    EXPECT_EQ(ToUtf8(DaysGroup()->Item(0)->text()), "金額データがある日だけ出力");
    EXPECT_EQ(ToUtf8(DaysGroup()->Item(1)->text()), "全ての日を出力");
    EXPECT_EQ(ToUtf8(LayoutGroup()->title()), "データを並べる方向");
    EXPECT_EQ(ToUtf8(LayoutGroup()->Item(0)->text()), "日付を横軸にして変換");
    EXPECT_EQ(ToUtf8(LayoutGroup()->Item(1)->text()), "項目を横軸にして変換");
    EXPECT_EQ(ToUtf8(Find<QLabel>("fileNameLabel")->text()), "作成するＣＳＶファイル名");
    EXPECT_EQ(ToUtf8(BrowseButton()->text()), "参照");
    EXPECT_EQ(ToUtf8(MakeButton()->text()), "上の条件でCSVファイルを作成");
    EXPECT_EQ(window.findChild<QFileDialog*>(QStringLiteral("saveDialog")), nullptr) << "made on first use";
}

TEST_F(CsvWindowTest, OptionsAndNameAreKeptBetweenShowings)
{
    window.show();
    QTest::mouseClick(SpanGroup()->Item(1), Qt::LeftButton);
    QTest::mouseClick(DaysGroup()->Item(1), Qt::LeftButton);
    QTest::mouseClick(LayoutGroup()->Item(1), Qt::LeftButton);

    UseYear(20020305);
    Reshow();

    EXPECT_EQ(ToUtf8(YearLabel()->text()), "変換対象：2002年3月");
    // The label follows the new year, but a name already in the field is left alone, even though
    // it still says 01.
    EXPECT_EQ(ToUtf8(FileNameEdit()->text()), folder / "MQ_REC01.CSV");
    EXPECT_EQ(SpanGroup()->ItemIndex(), 1);
    EXPECT_EQ(DaysGroup()->ItemIndex(), 1);
    EXPECT_EQ(LayoutGroup()->ItemIndex(), 1);

    // An empty field is what brings the default back at the next showing, now for 2002.
    FileNameEdit()->clear();
    Reshow();
    EXPECT_EQ(ToUtf8(FileNameEdit()->text()), folder / "MQ_REC02.CSV");
}

TEST_F(CsvWindowTest, MakeWritesANewFileWithoutAsking)
{
    window.show();
    QTest::mouseClick(MakeButton(), Qt::LeftButton);

    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kClosingNone});
    // The escapes are bytes that are not valid UTF-8, so the comparison covers the file's encoding
    // as well. With no amounts in the year, a blank takes the place of the day columns.
    EXPECT_EQ(folder.Read("MQ_REC01.CSV"), "\"\x93\xFA\x95\x74\",\" \"\r\n\"A\",\" \"\r\n");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(CsvWindowTest, OverwriteQuestionAnsweredOkReplacesTheFile)
{
    folder.Write("MQ_REC01.CSV", "old");
    window.show();
    dialogs.answerOk = true;
    QTest::mouseClick(MakeButton(), Qt::LeftButton);

    EXPECT_EQ(dialogs.questions, std::vector<std::string>{kQuestion});
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kClosingNone});
    // The whole content is compared, so an export added after "old" would fail.
    EXPECT_EQ(folder.Read("MQ_REC01.CSV"), "\"\x93\xFA\x95\x74\",\" \"\r\n\"A\",\" \"\r\n");
}

TEST_F(CsvWindowTest, OverwriteQuestionAnsweredCancelKeepsTheFile)
{
    folder.Write("MQ_REC01.CSV", "old");
    window.show();
    dialogs.answerOk = false;
    QTest::mouseClick(MakeButton(), Qt::LeftButton);

    EXPECT_EQ(dialogs.questions, std::vector<std::string>{kQuestion});
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(folder.Read("MQ_REC01.CSV"), "old");
}

// An emptied name is written under the default name, and an existing file of
// that name is confirmed first like any other.
TEST_F(CsvWindowTest, EmptiedNameIsConfirmedAndFilledIn)
{
    folder.Write("MQ_REC01.CSV", "old");
    window.show();
    FileNameEdit()->clear();
    dialogs.answerOk = false;
    MakeButton()->click();
    // The field is empty at the click, so the question shows that the default name was worked out
    // before the check for an existing file.
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(folder.Read("MQ_REC01.CSV"), "old");

    // The cancelled attempt left the file in place, so the second click goes through the question
    // again and this answer lets it write.
    dialogs.answerOk = true;
    MakeButton()->click();
    EXPECT_EQ(ToUtf8(FileNameEdit()->text()), folder / "MQ_REC01.CSV");
    EXPECT_NE(folder.Read("MQ_REC01.CSV"), "old");
}

TEST_F(CsvWindowTest, UnwritableNameShowsTheFailureMessage)
{
    window.show();
    // The folder in this name was never created, so the file cannot be opened for writing.
    const std::string name = folder / "ない/出力.csv";
    FileNameEdit()->setText(FromUtf8(name));
    QTest::mouseClick(MakeButton(), Qt::LeftButton);

    // The list holds the failure alone: the closing message must not follow it.
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"ＣＳＶファイル" + name + "が書けません"});
    EXPECT_EQ(ToUtf8(FileNameEdit()->text()), name);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(CsvWindowTest, OptionsReachTheExport)
{
    // Index 40 is 10 February: January takes 0 to 30, and 40 - 31 = 9 is the tenth day counted
    // from 0.
    book.year.Ledger[0][40].Amounts[0] = 5; // 02/10
    // A date in February makes that the working month, so the file should run from 02/01 to 02/28.
    UseYear(20010215);
    window.show();
    SpanGroup()->SetItemIndex(1);   // working month only
    DaysGroup()->SetItemIndex(1);   // every day
    LayoutGroup()->SetItemIndex(1); // items across
    MakeButton()->click();

    std::string text = folder.Read("MQ_REC01.CSV");
    const std::string start = "\"\x93\xFA\x95\x74\",\"A\"\r\n\"02/01\",\"0\"\r\n\"02/02\"";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_NE(text.find("\"02/10\",\"5\"\r\n"), std::string::npos);
    // The last line is 13 characters long: 7 for the quoted date, 1 comma, 3 for the quoted 0 and
    // 2 for the line break. Nothing may come after it.
    EXPECT_EQ(text.substr(text.size() - 13), "\"02/28\",\"0\"\r\n");
    EXPECT_EQ(dialogs.messages.at(0), "この年は、ＭＱは1回（1日）入力されています。\n変換を終了しました。");
}

TEST_F(CsvWindowTest, BrowseSetsTheChosenNameAndCancelKeepsIt)
{
    window.show();
    const QString chosen = FromUtf8(folder / "mine.csv");
    WhenTheSaveDialogOpens([&](QFileDialog* dialog) {
        dialog->selectFile(chosen);
        // QFileDialog makes accept() protected while QDialog has it public, so the call goes
        // through the base class. It is virtual, and the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    BrowseButton()->click();
    EXPECT_EQ(FileNameEdit()->text(), chosen);

    // Cancelling after a name was chosen shows that the field keeps that name and does not fall
    // back to the default.
    WhenTheSaveDialogOpens([](QFileDialog* dialog) { dialog->reject(); });
    BrowseButton()->click();
    EXPECT_EQ(FileNameEdit()->text(), chosen);
}

// The window says which page it exports, and each page keeps its own file
// name between showings.
TEST_F(CsvWindowTest, ItNamesThePageAndKeepsAFileNamePerPage)
{
    struct Step {
        const char* name;
        int page;
        const char* pageLabel;
        std::string shownName;
        std::string typedName; // typed after the check; empty: none
    };
    book.definitions.Sub2Title = "chores";
    // The order matters: the last two steps expect the names typed in the first two, after the
    // other page was shown in between.
    const Step steps[] = {
        {"the allowance page first", 0, "ページ：小遣い帳", folder / "MQ_REC01.CSV", folder / "pocket.csv"},
        {"the chores page starts from its own default", 1, "ページ：chores", folder / "MQ_HLP01.CSV",
         folder / "work.csv"},
        {"back on the allowance page: its name", 0, "ページ：小遣い帳", folder / "pocket.csv", ""},
        {"the chores page again: its name", 1, "ページ：chores", folder / "work.csv", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The page is changed in the book while the window is still open, so it is the showing
        // that follows which has to pick it up.
        book.date.CurrentPage = s.page;
        Reshow();
        EXPECT_EQ(ToUtf8(Find<QLabel>("pageLabel")->text()), s.pageLabel);
        EXPECT_EQ(ToUtf8(FileNameEdit()->text()), s.shownName);
        if (!s.typedName.empty())
            FileNameEdit()->setText(FromUtf8(s.typedName));
    }
}

} // namespace
