// The settings window on the real main window: what it edits, what it
// refuses, the file it writes (bytes worked out by hand), and the main
// window taking the new settings up at once.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <sys/stat.h>

#include "core/page/book_start.h"
#include "support/main_window_fixture.h"
#include "ui/settings_window/settings_window.h"
#include "ui/widgets/ui_fonts.h"

namespace {

using Kind = RecordingDialogs::Kind;

// Shift_JIS names, byte by byte.
const std::string kOkozukai = "\x82\xA8\x82\xB1\x82\xC3\x82\xA9\x82\xA2";            // おこづかい
// Each character here takes two bytes, so おかし is 6 bytes and おこづかい is 10. The same count decides
// the 20-byte limit on a name, which ten such characters fill.
const std::string kOkashi = "\x82\xA8\x82\xA9\x82\xB5";                              // おかし
const std::string kHon = "\x96\x7B";                                                 // 本
const std::string kBungu = "\x95\xB6\x8B\xEF";                                       // 文具
const std::string kOmocha = "\x82\xA8\x82\xE0\x82\xBF\x82\xE1";                      // おもちゃ
const std::string kFumeikin = "\x82\xD3\x82\xDF\x82\xA2\x8B\xE0";                    // ふめい金
const std::string kBonus = "\x83\x7B\x81\x5B\x83\x69\x83\x58";                       // ボーナス
const std::string kOtsukai = "\x82\xA8\x82\xC2\x82\xA9\x82\xA2";                     // おつかい
const std::string kSouji = "\x82\xBB\x82\xA4\x82\xB6";                               // そうじ
const std::string kOsaraarai = "\x82\xA8\x82\xB3\x82\xE7\x82\xA0\x82\xE7\x82\xA2";   // おさらあらい
const std::string kSentakumono = "\x82\xB9\x82\xF1\x82\xBD\x82\xAD\x82\xE0\x82\xCC"; // せんたくもの
const std::string kKozukaichou = "\x82\xB1\x82\xC3\x82\xA9\x82\xA2\x92\xA0";         // こづかい帳

// Adds to the main window tests a way to work inside a modal window. A test queues its work with
// WhenSettingsOpen, opens the window, then asserts `opened`. The queued checks run before the
// opening call returns, so checks written after that call see the file and the book as the closed
// window left them.
class SettingsWindowTest : public MainWindowTest {
protected:
    // Runs `work` on the settings window once it is open; the caller then
    // opens it (its exec returns when the window closes). A window that
    // `work` leaves open is cancelled, so a failing test never hangs.
    void WhenSettingsOpen(std::function<void(SettingsWindow*)> work)
    {
        // Bound to the main window: a call that never found the window open
        // ends with the test's window.
        QTimer::singleShot(0, window.get(), [this, work] {
            // The zero timer waits for an event loop, and the one that runs it is the modal
            // window's own. If something else runs it first, no settings window is active and the
            // test fails here by name.
            auto* settings = qobject_cast<SettingsWindow*>(QApplication::activeModalWidget());
            if (!settings) {
                ADD_FAILURE() << "the settings window is not open";
                return;
            }
            // Set before the work runs, so it says that the window was found, not that the work
            // went well. A failed ASSERT in `work` returns from that lambda alone, and the close
            // below still happens.
            opened = true;
            work(settings);
            // OK and Cancel have hidden the window by now. This closes one that a refusal kept
            // open, or one whose work pressed no button.
            if (settings->isVisible())
                settings->reject();
        });
    }

    // The default QWidget is enough for isHidden and isEnabled. Anything more needs the control's
    // own class as T.
    template <class T = QWidget>
    static T* In(SettingsWindow* settings, const QString& name)
    {
        // Looks through all levels of children and matches both class and name, so a control of
        // another class is reported as missing too.
        T* control = settings->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    static QLineEdit* Edit(SettingsWindow* s, const QString& name) { return In<QLineEdit>(s, name); }
    // Serves the byte counts beside names and also the readings beside number fields, since both
    // are labels.
    static QLabel* Budget(SettingsWindow* s, const QString& name) { return In<QLabel>(s, name); }
    // Looks the control up as QAbstractButton, so push buttons and tool buttons can be pressed
    // alike.
    static void Press(SettingsWindow* s, const QString& name)
    {
        QTest::mouseClick(In<QAbstractButton>(s, name), Qt::LeftButton);
    }
    // Replaces a field's text, one character at a time, as the input method
    // commits them.
    static void TypeText(QLineEdit* field, const QString& text)
    {
        // The field is emptied first, so an empty `text` simply clears it.
        field->selectAll();
        field->del();
        // Goes by QChar, that is by UTF-16 unit: "ねこ😺" is four inserts, and the field holds half
        // of the last character for a moment. Labels that follow the typing have to bear that.
        for (QChar c : text)
            field->insert(QString(c));
    }
    static void TypeText(QLineEdit* field, const char* utf8) { TypeText(field, QString::fromUtf8(utf8)); }

    // Keys work in the active window, as the user has it. Before
    // WhenSettingsOpen, whose call the wait would run too soon.
    void ActivateWindow()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The key goes to an amount field, so this also shows that the shortcut works while an entry
    // is being typed. The main window must be active first, see ActivateWindow.
    void OpenWithCtrlComma() { QTest::keyClick(Field(1), Qt::Key_Comma, Qt::ControlModifier); }
    void OpenWithButton() { Click("settingsButton"); }

    // Nothing sets it back by itself. A test that opens the window twice clears it in between, or
    // its second check would pass on the first opening.
    bool opened = false;
};

TEST_F(SettingsWindowTest, ChangesShowAtOnceAndTheFileIsAsWorkedOut)
{
    folder.Write("mqvdef.txt", "@item\r\nsweets\r\n");
    MakeDiaryFolder();
    Start();
    Type(1, "120");                  // typed, not yet entered
    TypeInMemo(Utf("きょうのメモ")); // a day without a diary: the memo is not saved yet
    ActivateWindow();

    WhenSettingsOpen([](SettingsWindow* s) {
        EXPECT_EQ(Edit(s, "itemName1")->text(), "sweets");
        // A row that is not in use is a hidden widget, not an absent one. isHidden reads the
        // widget's own state, while isVisible would also be false for a control whose parent is
        // not showing.
        EXPECT_TRUE(In(s, "itemName2")->isHidden());
        TypeText(Edit(s, "incomeName"), "おこづかい");
        TypeText(Edit(s, "itemName1"), "おかし");
        Press(s, "addItemButton");
        TypeText(Edit(s, "itemName2"), "本");
        TypeText(Edit(s, "titleEdit"), "こづかい帳");
        // The reading label tells how loose text will be taken: the percent sign here, and the
        // comma and 円 of the goal below, are dropped from the number.
        TypeText(Edit(s, "taxRateEdit"), "8%");
        EXPECT_EQ(Budget(s, "taxRateReading")->text(), Utf("8 として読みます"));
        EXPECT_EQ(Budget(s, "goalAmountReading")->text(), Utf("目標なし")) << "an empty goal is no goal, not 0 yen";
        TypeText(Edit(s, "goalAmountEdit"), "3,000円");
        EXPECT_EQ(Budget(s, "goalAmountReading")->text(), Utf("3000 として読みます"));
        // Cleared again on purpose: the file expected below has no goal key, which shows that an
        // empty goal is left out and not written as 0.
        TypeText(Edit(s, "goalAmountEdit"), "");
        EXPECT_EQ(Budget(s, "goalAmountReading")->text(), Utf("目標なし"));
        In<QCheckBox>(s, "choresPageCheck")->setChecked(true);
        TypeText(Edit(s, "specialName"), "ボーナス");
        Press(s, "addChoreButton");
        TypeText(Edit(s, "choreName1"), "そうじ");
        Press(s, "okButton");
        EXPECT_FALSE(s->isVisible()) << "OK closed the window";
    });
    OpenWithCtrlComma();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(dialogs.Messages().empty());

    // The keys come in the writer's fixed order, not in the order of typing: the switch, items by
    // row, income, title, special, chores, tax, base. The base allowance was never touched and is
    // still written, as 0. "8%" has become a plain 8.
    EXPECT_EQ(folder.Read("mqvdef.txt"),
              "@with_helper\r\n"
              "@item\r\n" +
                  kOkashi +
                  "\r\n"
                  "@item\r\n" +
                  kHon +
                  "\r\n"
                  "@income\r\n" +
                  kOkozukai +
                  "\r\n"
                  "@title\r\n" +
                  kKozukaichou +
                  "\r\n"
                  "@special\r\n" +
                  kBonus +
                  "\r\n"
                  "@help\r\n" +
                  kSouji +
                  "\r\n"
                  "@tax\r\n8\r\n"
                  "@base\r\n0\r\n");
    // The backup is the file as it was before this save, byte for byte.
    EXPECT_EQ(folder.Read("mqvdef.txt.bak"), "@item\r\nsweets\r\n");

    // The main window shows it all at once.
    EXPECT_EQ(Name(0)->text(), Utf("おこづかい"));
    EXPECT_EQ(Name(1)->text(), Utf("おかし"));
    EXPECT_EQ(Name(2)->text(), Utf("本"));
    EXPECT_FALSE(Name(2)->isHidden());
    EXPECT_TRUE(Name(3)->isHidden());
    // The file holds the title without a space at its end. Loading adds one half-width space, and
    // both the label and the window title show it.
    EXPECT_EQ(Label("title")->text(), Utf("こづかい帳 "));
    EXPECT_EQ(window->windowTitle(), Utf("こづかい帳 "));
    EXPECT_FALSE(Find("pageSelector")->isHidden()) << "the chores page is on";
    // With two pages these controls sit 56 pixels lower than with one: 176 against 120 for the
    // button, 224 against 168 for the memo.
    EXPECT_EQ(Button("openDiaryButton")->y(), 176) << "the two-page layout";
    EXPECT_EQ(QuickView()->y(), 224);
    EXPECT_EQ(QuickView()->height(), 105);
    // Nothing typed was lost.
    EXPECT_EQ(Sjis(Field(1)), "\\120");
    EXPECT_EQ(QuickView()->toPlainText(), Utf("きょうのメモ"));
    // The new tax rate is in use: 120 and 8 %, rounded down.
    Type(1, "$");
    // 120 with 8 % added is 129.6, and the fraction is dropped. The backslash is the Shift_JIS
    // byte that Japanese fonts draw as a yen sign.
    EXPECT_EQ(Sjis(Field(1)), "\\129");

    // The chores page shows its new names.
    Click("choresPageButton");
    EXPECT_EQ(book.date.CurrentPage, ChoresPage);
    // Row 0 is the income name on the allowance page and the special name on the chores page, so
    // the same label changes its text with the page.
    EXPECT_EQ(Name(0)->text(), Utf("ボーナス"));
    EXPECT_EQ(Name(1)->text(), Utf("そうじ"));

    // Off again while the chores page is in view: back to the allowance page
    // and the one-page layout.
    opened = false;
    WhenSettingsOpen([](SettingsWindow* s) {
        EXPECT_TRUE(In<QCheckBox>(s, "choresPageCheck")->isChecked());
        // The page being switched off is the one in view, so the main window has to change the
        // current page as well as hide the selector.
        In<QCheckBox>(s, "choresPageCheck")->setChecked(false);
        Press(s, "okButton");
    });
    OpenWithButton();
    ASSERT_TRUE(opened);
    EXPECT_FALSE(book.definitions.HelperPageEnabled);
    EXPECT_EQ(book.date.CurrentPage, AllowancePage);
    EXPECT_TRUE(Find<QRadioButton>("allowancePageButton")->isChecked());
    EXPECT_TRUE(Find("pageSelector")->isHidden());
    EXPECT_EQ(Button("openDiaryButton")->y(), 120) << "the one-page layout";
    EXPECT_EQ(QuickView()->y(), 168);
    EXPECT_EQ(Name(0)->text(), Utf("おこづかい"));
    // The entry and the memo have now outlived two rounds of new settings and a change of page
    // each way.
    EXPECT_EQ(Sjis(Field(1)), "\\129");
    EXPECT_EQ(QuickView()->toPlainText(), Utf("きょうのメモ"));
}

TEST_F(SettingsWindowTest, BudgetsShowAsTypedAndRefusalsSayWhy)
{
    Start();
    WhenSettingsOpen([this](SettingsWindow* s) {
        // Without a definition file there is no item row yet, so this press brings up row 1.
        Press(s, "addItemButton");
        QLineEdit* item = Edit(s, "itemName1");
        QLabel* budget = Budget(s, "itemBudget1");
        EXPECT_EQ(budget->text(), Utf("0/20 バイト"));
        // Every お adds two bytes, so the tenth brings the count to exactly 20/20.
        for (int i = 1; i <= 10; ++i) {
            item->insert(Utf("お"));
            EXPECT_EQ(ToUtf8(budget->text()), std::to_string(2 * i) + "/20 バイト");
        }
        // The limit itself is allowed: at 20 bytes the label has no warning style. The eleventh
        // character, at 22, is the first one too many.
        EXPECT_EQ(budget->styleSheet(), QString());
        item->insert(Utf("お"));
        EXPECT_EQ(budget->text(), Utf("22/20 バイト：長すぎます"));
        EXPECT_TRUE(budget->styleSheet().contains("7a3d00")) << "in red";

        Press(s, "addChoreButton");
        // The cat has no Shift_JIS code and takes two UTF-16 units. The label must name it as one
        // whole character, not as two halves.
        TypeText(Edit(s, "choreName1"), "ねこ😺");
        EXPECT_EQ(Budget(s, "choreBudget1")->text(), Utf("設定ファイルに書けない文字：😺"));
        TypeText(Edit(s, "taxRateEdit"), "abc");
        EXPECT_EQ(Budget(s, "taxRateReading")->text(), Utf("数字がありません。"));
        // One more than the largest 32-bit signed value, so the smallest number that must be
        // refused as too big.
        TypeText(Edit(s, "baseAllowanceEdit"), "2147483648");
        EXPECT_EQ(Budget(s, "baseAllowanceReading")->text(), Utf("大きすぎます（-2147483648 から 2147483647 まで）。"));

        // Four fields are wrong at once. OK gathers all the refusals into one message, by item
        // rows, chore rows, tax and base, so the user is not sent back once for each.
        Press(s, "okButton");
        EXPECT_TRUE(s->isVisible()) << "the window stays open";
        // The count is asserted because the next check reads the first message. When it fails, the
        // lambda ends and WhenSettingsOpen cancels the window.
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0],
                  "次の設定は保存できません。直してからもう一度「OK」を押してください。\n\n"
                  "1 行目の名前が長すぎます。22 バイトありますが、20 バイト（全角 10 文字）までです。\n"
                  "お手伝いの 1 行目の名前に、設定ファイルに書けない文字があります：😺\n"
                  "消費税率：数字がありません。\n"
                  "基本のおこづかい：大きすぎます（-2147483648 から 2147483647 まで）。\n");
        EXPECT_FALSE(folder.Exists("mqvdef.txt"));
        Press(s, "cancelButton");
    });
    OpenWithButton();
    ASSERT_TRUE(opened);
    EXPECT_FALSE(folder.Exists("mqvdef.txt")) << "nothing was written";
    // The count includes row 0, the income name, so 1 means no items. The row added in the window
    // did not reach the book.
    EXPECT_EQ(book.definitions.RowCount[0], 1);
}

TEST_F(SettingsWindowTest, LinesTheProgramDoesNotKnowAreKept)
{
    const std::string old = "# note to self\r\n@colour\r\nblue\r\n@tax\r\n5\r\n";
    folder.Write("mqvdef.txt", old);
    Start();
    WhenSettingsOpen([](SettingsWindow* s) {
        EXPECT_EQ(Edit(s, "taxRateEdit")->text(), "5");
        TypeText(Edit(s, "taxRateEdit"), "10");
        Press(s, "okButton");
    });
    OpenWithButton();
    ASSERT_TRUE(opened);
    // The comment and the unknown key with its value stay in their order. The old tax lines are
    // gone from their place and come back among the known keys, where @income and @special are
    // written even when empty. There is no @item, as there are no item rows.
    EXPECT_EQ(folder.Read("mqvdef.txt"),
              "# note to self\r\n@colour\r\nblue\r\n"
              "@income\r\n\r\n@special\r\n\r\n@tax\r\n10\r\n@base\r\n0\r\n");
    EXPECT_EQ(folder.Read("mqvdef.txt.bak"), old);
    EXPECT_EQ(book.definitions.TaxRate, 10);
}

TEST_F(SettingsWindowTest, RowsMoveAndGoWhileAmountsStayWithTheirRowNumber)
{
    folder.Write("mqvdef.txt", "@item\r\na\r\n@item\r\nb\r\n@item\r\nc\r\n");
    ASSERT_TRUE(OpenBook());
    // Put straight into the book between OpenBook and ShowWindow, so the window comes up with the
    // amount already recorded. Index 3 is row 3, as index 0 belongs to the income row.
    book.year.Ledger[AllowancePage][book.date.WorkDay].Amounts[3] = 300; // row 3, "c"
    ShowWindow();
    WhenSettingsOpen([](SettingsWindow* s) {
        QLabel* warning = In<QLabel>(s, "itemRowWarning");
        EXPECT_TRUE(warning->text().contains(Utf("3 行目の金額は、名前が変わっても 3 行目のままです")));
        // The warning is there from the start in plain style. Moving a row is what makes it stand
        // out.
        EXPECT_EQ(warning->styleSheet(), QString());
        EXPECT_FALSE(In(s, "itemUp1")->isEnabled()) << "row 1 is the top";
        EXPECT_FALSE(In(s, "itemDown3")->isEnabled()) << "row 3 is the last";
        // The names go from a, b, c to a, c, b with this press, then to c, a, b when row 1 moves
        // down, and to c, b when row 2 is removed.
        Press(s, "itemUp3");
        EXPECT_EQ(Edit(s, "itemName2")->text(), "c");
        EXPECT_EQ(Edit(s, "itemName3")->text(), "b");
        EXPECT_TRUE(warning->styleSheet().contains("7a3d00")) << "the warning stands out";
        Press(s, "itemDown1");
        EXPECT_EQ(Edit(s, "itemName1")->text(), "c");
        EXPECT_EQ(Edit(s, "itemName2")->text(), "a");
        Press(s, "itemRemove2");
        EXPECT_EQ(Edit(s, "itemName1")->text(), "c");
        EXPECT_EQ(Edit(s, "itemName2")->text(), "b");
        EXPECT_TRUE(In(s, "itemName3")->isHidden());
        Press(s, "okButton");
    });
    OpenWithButton();
    ASSERT_TRUE(opened);
    EXPECT_EQ(folder.Read("mqvdef.txt"),
              "@item\r\nc\r\n@item\r\nb\r\n@income\r\n\r\n@special\r\n\r\n@tax\r\n0\r\n@base\r\n0\r\n");
    EXPECT_EQ(Name(1)->text(), "c");
    EXPECT_EQ(Name(2)->text(), "b");
    EXPECT_TRUE(Name(3)->isHidden());
    // The amount is where it was: row 3, shown in row 3's totals.
    EXPECT_EQ(book.year.Ledger[AllowancePage][book.date.WorkDay].Amounts[3], 300);
    // Row 3 has lost its name, and its label is hidden, but its total still shows the 300.
    EXPECT_EQ(Sjis(DayTotal(3)), "\\300");
}

TEST_F(SettingsWindowTest, CancelWritesNothingAndTheNextOpeningShowsTheBook)
{
    const std::string old = "@item\r\nsweets\r\n@tax\r\n8\r\n";
    folder.Write("mqvdef.txt", old);
    Start();
    WhenSettingsOpen([](SettingsWindow* s) {
        TypeText(Edit(s, "itemName1"), "other");
        TypeText(Edit(s, "taxRateEdit"), "3");
        Press(s, "cancelButton");
    });
    OpenWithButton();
    ASSERT_TRUE(opened);
    EXPECT_EQ(folder.Read("mqvdef.txt"), old);
    // A backup would mean that a save had begun. Cancel does not get that far.
    EXPECT_FALSE(folder.Exists("mqvdef.txt.bak"));
    EXPECT_EQ(Name(1)->text(), "sweets");
    EXPECT_EQ(book.definitions.TaxRate, 8);

    opened = false;
    // The fields are filled from the book again, so what was typed before Cancel must not come
    // back. This work presses no button and leaves the closing to WhenSettingsOpen.
    WhenSettingsOpen([](SettingsWindow* s) {
        EXPECT_EQ(Edit(s, "itemName1")->text(), "sweets");
        EXPECT_EQ(Edit(s, "taxRateEdit")->text(), "8");
        // The greeting belongs to the offer made to a new book, not to an ordinary opening.
        EXPECT_TRUE(In(s, "greeting")->isHidden());
    });
    OpenWithButton();
    EXPECT_TRUE(opened);
}

TEST_F(SettingsWindowTest, AFileThatCannotBeWrittenIsNamedAndTheWindowStays)
{
    folder.Write("mqvdef.txt", "@tax\r\n8\r\n");
    // Where the backup goes there is a folder: the save stops before the file.
    ASSERT_EQ(::mkdir((folder / "mqvdef.txt.bak").c_str(), 0700), 0);
    // With a file in it, the folder cannot be removed as an empty one to make room for the backup.
    folder.Write("mqvdef.txt.bak/keep", "x");
    Start();
    WhenSettingsOpen([this](SettingsWindow* s) {
        TypeText(Edit(s, "taxRateEdit"), "10");
        Press(s, "okButton");
        EXPECT_TRUE(s->isVisible());
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        // The message names the backup, since that is the file that failed, and not the definition
        // file the user might expect.
        EXPECT_EQ(dialogs.Messages()[0],
                  "設定ファイルの控え " + (folder / "mqvdef.txt.bak") +
                      " を書き込めないため、設定を保存しませんでした。\n"
                      "フォルダが書き込み禁止になっていないか、ディスクに空きがあるか確認してください。");
        Press(s, "cancelButton");
    });
    OpenWithButton();
    ASSERT_TRUE(opened);
    EXPECT_EQ(folder.Read("mqvdef.txt"), "@tax\r\n8\r\n");
    // The book takes new settings up only once they are saved. Otherwise it would work with 10
    // while the file still said 8.
    EXPECT_EQ(book.definitions.TaxRate, 8);
}

// The rule of a new book: no year file and no definition file.
TEST_F(SettingsWindowTest, ANewBookIsOneWithoutYearsAndDefinitions)
{
    EXPECT_TRUE(IsNewBook(folder.Path()));
    // An empty file is enough: it is the file's presence that counts, not what it holds. Each of
    // the two files is removed again so that the other is tried alone.
    folder.Write("MQ_REC99.DAT", "");
    EXPECT_FALSE(IsNewBook(folder.Path()));
    std::remove((folder / "MQ_REC99.DAT").c_str());
    folder.Write("mqvdef.txt", "");
    EXPECT_FALSE(IsNewBook(folder.Path()));
    std::remove((folder / "mqvdef.txt").c_str());
    Start();
    EXPECT_FALSE(IsNewBook(folder.Path())) << "the start made today's year";
    // The window itself offers nothing: tests and old books start as they did.
    QApplication::processEvents();
    // A window queued by the start would have opened during processEvents. The offer comes from a
    // separate call, OfferSettingsToNewBook.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SettingsWindowTest, FirstStartOfferAcceptedWithOneClick)
{
    // Has to be asked before Start, which makes a year file and so ends the book's being new.
    ASSERT_TRUE(IsNewBook(folder.Path()));
    Start();
    EXPECT_TRUE(Find("pageSelector")->isHidden());
    WhenSettingsOpen([](SettingsWindow* s) {
        EXPECT_FALSE(In(s, "greeting")->isHidden());
        EXPECT_EQ(Edit(s, "incomeName")->text(), Utf("おこづかい"));
        const char* items[] = {"おかし", "本", "文具", "おもちゃ", "ふめい金"};
        for (int row = 1; row <= 5; ++row)
            EXPECT_EQ(Edit(s, QString("itemName%1").arg(row))->text(), Utf(items[row - 1]));
        EXPECT_TRUE(In(s, "itemName6")->isHidden());
        EXPECT_TRUE(In<QCheckBox>(s, "choresPageCheck")->isChecked());
        EXPECT_EQ(Edit(s, "specialName")->text(), Utf("ボーナス"));
        EXPECT_EQ(Edit(s, "choreName4")->text(), Utf("せんたくもの"));
        EXPECT_EQ(Edit(s, "taxRateEdit")->text(), "10");
        EXPECT_EQ(Edit(s, "baseAllowanceEdit")->text(), "500");
        // Nothing was typed, so what gets saved is exactly what the window suggested.
        Press(s, "okButton");
    });
    window->OfferSettingsToNewBook();
    ASSERT_TRUE(opened);
    // The income name stands first on the main window but comes after the five items in the file.
    // The four chores follow in row order.
    EXPECT_EQ(folder.Read("mqvdef.txt"),
              "@with_helper\r\n"
              "@item\r\n" +
                  kOkashi +
                  "\r\n"
                  "@item\r\n" +
                  kHon +
                  "\r\n"
                  "@item\r\n" +
                  kBungu +
                  "\r\n"
                  "@item\r\n" +
                  kOmocha +
                  "\r\n"
                  "@item\r\n" +
                  kFumeikin +
                  "\r\n"
                  "@income\r\n" +
                  kOkozukai +
                  "\r\n"
                  "@special\r\n" +
                  kBonus +
                  "\r\n"
                  "@help\r\n" +
                  kOtsukai +
                  "\r\n"
                  "@help\r\n" +
                  kSouji +
                  "\r\n"
                  "@help\r\n" +
                  kOsaraarai +
                  "\r\n"
                  "@help\r\n" +
                  kSentakumono +
                  "\r\n"
                  "@tax\r\n10\r\n"
                  "@base\r\n500\r\n");
    // There was no earlier file, so there is nothing to back up.
    EXPECT_FALSE(folder.Exists("mqvdef.txt.bak"));
    EXPECT_EQ(Name(0)->text(), Utf("おこづかい"));
    EXPECT_EQ(Name(4)->text(), Utf("おもちゃ"));
    EXPECT_EQ(Name(5)->text(), Utf("ふめい金"));
    EXPECT_TRUE(Name(6)->isHidden());
    EXPECT_FALSE(Find("pageSelector")->isHidden());

    // An amount typed into a named row lands in that row.
    Type(2, "300");
    Enter(2);
    EXPECT_EQ(Sjis(DayTotal(2)), "\\300");
}

TEST_F(SettingsWindowTest, FirstStartOfferCancelledLeavesTheDefaults)
{
    Start();
    WhenSettingsOpen([](SettingsWindow* s) { Press(s, "cancelButton"); });
    window->OfferSettingsToNewBook();
    ASSERT_TRUE(opened);
    EXPECT_FALSE(folder.Exists("mqvdef.txt"));
    EXPECT_EQ(Name(0)->text(), QString());
    EXPECT_TRUE(Name(1)->isHidden());
    EXPECT_TRUE(Find("pageSelector")->isHidden());
    // The designed label ends in a full-width space that the window title does not have. A title
    // from the definition file ends in a half-width space in both places.
    EXPECT_EQ(Label("title")->text(), Utf("ぽけっと帳　"));
    EXPECT_EQ(window->windowTitle(), Utf("ぽけっと帳"));
    EXPECT_EQ(book.definitions.RowCount[0], 1);
    EXPECT_EQ(book.definitions.TaxRate, 0);
}

TEST_F(SettingsWindowTest, ATitleTakenAwayGivesTheDesignedTextsBack)
{
    folder.Write("mqvdef.txt", "@with_helper\r\n@title\r\nT\r\n@sub1_title\r\nA\r\n@sub2_title\r\nB\r\n");
    Start();
    EXPECT_EQ(window->windowTitle(), "T ");
    EXPECT_EQ(Find<QRadioButton>("choresPageButton")->text(), "B");
    WhenSettingsOpen([](SettingsWindow* s) {
        // The field shows the title without the space that loading added, or each save would carry
        // it into the file.
        EXPECT_EQ(Edit(s, "titleEdit")->text(), "T");
        EXPECT_EQ(Edit(s, "allowancePageNameEdit")->text(), "A");
        // Emptying a field that held text gives the setting up, so the main window goes back to
        // its own texts and does not show blanks.
        Edit(s, "titleEdit")->clear();
        Edit(s, "allowancePageNameEdit")->clear();
        Edit(s, "choresPageNameEdit")->clear();
        Press(s, "okButton");
    });
    OpenWithButton();
    ASSERT_TRUE(opened);
    EXPECT_EQ(Label("title")->text(), Utf("ぽけっと帳　"));
    EXPECT_EQ(window->windowTitle(), Utf("ぽけっと帳"));
    EXPECT_EQ(Find<QRadioButton>("allowancePageButton")->text(), Utf("小遣い帳"));
    EXPECT_EQ(Find<QRadioButton>("choresPageButton")->text(), Utf("お手伝いの記録"));
}

// The button sits in room the layout leaves free: it covers no other
// control, and no text of the credit line or today's date.
TEST_F(SettingsWindowTest, TheButtonCoversNothing)
{
    folder.Write("mqvdef.txt", "@with_helper\r\n");
    Start();
    // Needed for isVisible, which stays false for every child until the window itself is shown.
    // The loop below would then skip everything.
    window->show();
    QAbstractButton* button = Button("settingsButton");
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(window->rect().contains(button->geometry()));
    EXPECT_TRUE(button->toolTip().contains("Ctrl+,"));
    // Only direct children have their geometry in the window's coordinates, as the button has. A
    // deeper child's rectangle could not be compared with it.
    for (QWidget* other : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == button || !other->isVisible())
            continue;
        QRect covered = other->geometry();
        // A label may be much wider than its words. Its left edge is kept and the width cut to the
        // text, so empty room at its right end does not count as covered.
        if (auto* label = qobject_cast<QLabel*>(other))
            covered.setWidth(QFontMetrics(label->font()).horizontalAdvance(label->text()));
        EXPECT_FALSE(covered.intersects(button->geometry())) << other->objectName().toStdString();
    }
}

// The window as the README shows it. With PB_SCREENSHOT_DIR set, the
// picture is saved there as settings-window.png, and the main window with
// the starter settings taken up as main-window-settings.png.
TEST_F(SettingsWindowTest, Picture)
{
    // The application font is shared by the whole test program, so the old one is kept to be put
    // back.
    const QFont font = QApplication::font();
    QApplication::setFont(DesignFont(12));
    Start();
    QImage picture;
    WhenSettingsOpen([&picture](SettingsWindow* s) {
        // Lets the event loop run, so that layout and painting settle before the window is
        // grabbed.
        QTest::qWait(50);
        picture = s->grab().toImage();
    });
    // This work only takes the picture, so WhenSettingsOpen cancels the window and nothing is
    // saved. The offer can therefore be made a second time, now with OK.
    window->OfferSettingsToNewBook();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 300);
    opened = false;
    WhenSettingsOpen([](SettingsWindow* s) { Press(s, "okButton"); });
    window->OfferSettingsToNewBook();
    const QImage main = window->grab().toImage();
    QApplication::setFont(font);
    // Without the variable the test still checks that the window can be drawn, but saves no
    // picture.
    const QByteArray dir = qgetenv("PB_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(QString::fromLocal8Bit(dir)).filePath("settings-window.png")));
        EXPECT_TRUE(main.save(QDir(QString::fromLocal8Bit(dir)).filePath("main-window-settings.png")));
    }
}

TEST_F(SettingsWindowTest, PaydayChosenOnTheAllowanceTabWrittenLast)
{
    folder.Write("mqvdef.txt", "@item\r\nsweets\r\n@payday\r\n5\r\n");
    // August's payday answered already, so the start asks nothing.
    folder.Write("payday.csv", "month,state,amount\r\n2001-08,skipped,0\r\n");
    MakeDiaryFolder();
    Start();
    ActivateWindow();
    WhenSettingsOpen([](SettingsWindow* s) {
        auto* payday = In<QComboBox>(s, "paydayChoice");
        EXPECT_EQ(payday->currentText(), Utf("5日"));
        EXPECT_EQ(payday->itemText(0), Utf("なし"));
        EXPECT_EQ(payday->count(), 29) << "なし and the 1st to the 28th";
        // なし has index 0, so from there on the index is the day itself: 25 is the 25th.
        payday->setCurrentIndex(25);
        Press(s, "okButton");
    });
    OpenWithCtrlComma();
    ASSERT_TRUE(opened);
    EXPECT_EQ(folder.Read("mqvdef.txt"),
              "@item\r\nsweets\r\n"
              "@income\r\n\r\n"
              "@special\r\n\r\n"
              "@tax\r\n0\r\n"
              "@base\r\n0\r\n"
              "@payday\r\n25\r\n");
    WhenSettingsOpen([](SettingsWindow* s) {
        In<QComboBox>(s, "paydayChoice")->setCurrentIndex(0);
        Press(s, "okButton");
    });
    // Clearing it after the work is queued is in time, because the timer cannot fire before the
    // next event loop runs.
    opened = false;
    OpenWithButton();
    ASSERT_TRUE(opened);
    // Choosing なし takes the key out of the file and does not write a day of 0.
    EXPECT_EQ(folder.Read("mqvdef.txt").find("@payday"), std::string::npos) << "なし: no key";
}

} // namespace
