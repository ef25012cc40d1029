// Taking back and making again the session's changes in the main window:
// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, the buttons above the table and the
// context menu. Each step shows its day and page and restores the cell with
// its stamp exactly; the year files saved afterwards are the bytes they were
// before the change.
//
// Offsets in the year files, day index d, row r (values little-endian):
//   MQ_REC / MQ_HLP amount (d * 10 + r) * 4
//   MQ_TIM / MQ_HLT date   (d * 20 + r) * 4, time (d * 20 + 10 + r) * 4
//   MQ_REC diary flag      14640 + d * 2
// Day indexes: 27 August 2001 = 238, 31 July 2001 = 211, 31 December 2000 = 365.
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <map>

#include "platform/sjis.h"
#include "support/bytes.h"
#include "support/main_window_fixture.h"

namespace {

using Kind = RecordingDialogs::Kind;

struct Cell {
    int32_t amount, date, time;
    bool operator==(const Cell& o) const { return amount == o.amount && date == o.date && time == o.time; }
};

std::ostream& operator<<(std::ostream& out, const Cell& c)
{
    return out << "{" << c.amount << ", " << c.date << ", " << c.time << "}";
}

class UndoRedoTest : public MainWindowTest {
protected:
    // The book opened on today with the chores page on and names for rows 1
    // and 3, then the window shown and active (the keys are the window's).
    void StartActive()
    {
        ASSERT_TRUE(OpenBook());
        book.definitions.HelperPageEnabled = true;
        book.definitions.RowCount[AllowancePage] = 3;
        book.definitions.ItemNames[AllowancePage][1] = Utf8ToSjis("おかし");
        book.definitions.ItemNames[AllowancePage][3] = Utf8ToSjis("文具");
        book.definitions.ItemNames[ChoresPage][0] = Utf8ToSjis("特別");
        book.definitions.TaxRate = 8;
        ShowWindow();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        dialogs.Clear();
    }
    // Moves the view to `date` by the navigation buttons (a month at a time,
    // then a day at a time), the other year saved and opened as they do.
    void ViewDay(DateNumber date)
    {
        const auto month = [](DateNumber d) { return d / 100; };
        while (book.date.WorkDate != date) {
            const DateNumber from = book.date.WorkDate;
            if (month(from) != month(date))
                Click(month(from) > month(date) ? "previousMonthButton" : "nextMonthButton");
            else
                Click(from > date ? "previousDayButton" : "nextDayButton");
            ASSERT_NE(book.date.WorkDate, from) << "the view did not move towards " << date;
        }
    }
    void ViewPage(int page)
    {
        Button(page == AllowancePage ? "allowancePageButton" : "choresPageButton")->click();
        ASSERT_EQ(book.date.CurrentPage, page);
    }
    Cell CellAt(int page, int day, int row) const
    {
        const DayRecord& r = book.year.Ledger[page][day];
        return {r.Amounts[row], r.EntryDates[row], r.EntryTimes[row]};
    }
    void PlantAndSave(int page, int day, int row, const Cell& c)
    {
        DayRecord& r = book.year.Ledger[page][day];
        r.Amounts[row] = c.amount;
        r.EntryDates[row] = c.date;
        r.EntryTimes[row] = c.time;
        ASSERT_TRUE(book.SaveYear().empty());
    }
    // Every year file in `at` with its bytes.
    static std::map<std::string, std::string> YearFiles(const TempFolder& at)
    {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(at.Path())) {
            const std::string name = e.path().filename().string();
            if (name.rfind("MQ_", 0) == 0)
                files[name] = at.Read(name);
        }
        return files;
    }
    // The keys, typed in the entry field that has the focus, where the child works.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) const
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), key, modifiers);
    }
    // A button's hint as it shows when the pointer rests on the button.
    QString Hint(const QString& button) const
    {
        QWidget* b = Button(button);
        QHelpEvent rest(QEvent::ToolTip, QPoint(4, 4), b->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(b, &rest);
        QToolTip::hideText();
        return b->toolTip();
    }
    void Undo() const { Press(Qt::Key_Z, Qt::ControlModifier); }
    void RedoShiftZ() const { Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    void RedoY() const { Press(Qt::Key_Y, Qt::ControlModifier); }
};

TEST_F(UndoRedoTest, EachChangeIsTakenBackAndMadeAgainWhereItWasMade)
{
    struct Case {
        const char* name;
        DateNumber entryDay; // where the change is made
        int day;
        int page;
        int row;
        Cell before;        // planted and saved before the change
        const char* keys;   // typed before Enter
        Cell after;         // worked out by hand
        DateNumber viewDay; // where the child is when taking it back
        int viewPage;
        const char* dayShown; // the day label after the undo
        const char* yearShown;
    };
    const Case cases[] = {
        {"an amount",
         20010827,
         238,
         AllowancePage,
         3,
         {0, 0, 0},
         "120",
         {120, 20010827, 1407},
         20010827,
         AllowancePage,
         "8月27日(月)",
         "2001年"},
        {"an amount with a tax key (8%, rounded down)",
         20010827,
         238,
         AllowancePage,
         2,
         {0, 0, 0},
         "100$",
         {108, 20010827, 1407},
         20010827,
         AllowancePage,
         "8月27日(月)",
         "2001年"},
        {"the older stamp comes back",
         20010827,
         238,
         AllowancePage,
         5,
         {500, 20010801, 930},
         "120",
         {620, 20010827, 1407},
         20010827,
         AllowancePage,
         "8月27日(月)",
         "2001年"},
        {"on the chores page, viewed from the other page",
         20010827,
         238,
         ChoresPage,
         0,
         {0, 0, 0},
         "300",
         {300, 20010827, 1407},
         20010827,
         AllowancePage,
         "8月27日(月)",
         "2001年"},
        {"across a month",
         20010731,
         211,
         AllowancePage,
         3,
         {40, 20010731, 800},
         "120",
         {160, 20010827, 1407},
         20010827,
         AllowancePage,
         "7月31日(火)",
         "2001年"},
        {"across a year",
         20001231,
         365,
         AllowancePage,
         4,
         {0, 0, 0},
         "120",
         {120, 20010827, 1407},
         20010827,
         AllowancePage,
         "12月31日(日)",
         "2000年"},
        {"into the later year",
         20010827,
         238,
         AllowancePage,
         6,
         {0, 0, 0},
         "75",
         {75, 20010827, 1407},
         20001231,
         AllowancePage,
         "8月27日(月)",
         "2001年"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        UseFolder(caseFolder.Path());
        StartActive();
        // Both years exist before the change, as after earlier visits.
        ViewDay(20001231);
        ViewDay(c.entryDay);
        if (c.page != AllowancePage)
            ViewPage(c.page);
        PlantAndSave(c.page, c.day, c.row, c.before);
        // The fixture: every year file as saved before the change.
        const std::map<std::string, std::string> fixture = YearFiles(caseFolder);

        Type(c.row, c.keys);
        Enter(c.row);
        ASSERT_EQ(CellAt(c.page, c.day, c.row), c.after);
        ViewDay(c.viewDay);
        if (c.viewPage != c.page)
            ViewPage(c.viewPage);
        dialogs.Clear();
        Undo();
        EXPECT_EQ(book.date.WorkDate, c.entryDay);
        EXPECT_EQ(book.date.CurrentPage, c.page);
        EXPECT_TRUE(
            Find<QRadioButton>(c.page == AllowancePage ? "allowancePageButton" : "choresPageButton")->isChecked());
        EXPECT_EQ(Label("dayLabel")->text(), Utf(c.dayShown));
        EXPECT_EQ(Label("yearLabel")->text(), Utf(c.yearShown));
        EXPECT_TRUE(Field(c.row)->hasFocus()) << "the row taken back";
        EXPECT_EQ(CellAt(c.page, c.day, c.row), c.before);
        EXPECT_EQ(Sjis(DayTotal(c.row)), "\\" + std::to_string(c.before.amount));
        EXPECT_TRUE(SaveTimer()->isActive()) << "saved in the background as after an entry";

        // After the save the year files are as they were before the change.
        ASSERT_TRUE(WaitForScheduledSave());
        EXPECT_EQ(YearFiles(caseFolder), fixture);
        const std::string yy = c.entryDay / 10000 == 2001 ? "01" : "00";
        const std::string amounts = caseFolder.Read((c.page == AllowancePage ? "MQ_REC" : "MQ_HLP") + yy + ".DAT");
        const std::string stamps = caseFolder.Read((c.page == AllowancePage ? "MQ_TIM" : "MQ_HLT") + yy + ".DAT");
        const std::size_t d = c.day, r = c.row;
        EXPECT_EQ(amounts.substr((d * 10 + r) * 4, 4), Le32(c.before.amount));
        EXPECT_EQ(stamps.substr((d * 20 + r) * 4, 4), Le32(c.before.date));
        EXPECT_EQ(stamps.substr((d * 20 + 10 + r) * 4, 4), Le32(c.before.time));

        // Redo after the undo, by either key; an undo between them.
        RedoShiftZ();
        EXPECT_EQ(CellAt(c.page, c.day, c.row), c.after);
        Undo();
        EXPECT_EQ(CellAt(c.page, c.day, c.row), c.before);
        RedoY();
        EXPECT_EQ(CellAt(c.page, c.day, c.row), c.after);
        ASSERT_TRUE(WaitForScheduledSave());
        EXPECT_EQ(
            caseFolder.Read((c.page == AllowancePage ? "MQ_REC" : "MQ_HLP") + yy + ".DAT").substr((d * 10 + r) * 4, 4),
            Le32(c.after.amount));
        EXPECT_TRUE(dialogs.Boxes().empty());
        window.reset();
    }
}

TEST_F(UndoRedoTest, TypingTheSameAmountTwiceThenOneUndoLeavesIt)
{
    StartActive();
    Type(3, "120");
    Enter(3);
    Type(3, "120");
    Enter(3);
    ASSERT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 240);
    Undo();
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 120);
    Undo();
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 0);
    Undo();
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 0) << "nothing more to take back";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(UndoRedoTest, ANewChangeClearsWhatCouldBeMadeAgain)
{
    StartActive();
    Type(1, "50");
    Enter(1);
    Type(3, "120");
    Enter(3);
    Undo();
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 0);
    EXPECT_TRUE(Button("redoButton")->isEnabled());

    Type(2, "7");
    Enter(2);
    EXPECT_FALSE(Button("redoButton")->isEnabled());
    RedoY();
    RedoShiftZ();
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 0) << "the taken back entry is gone for good";
    Undo();
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[2], 0);
    Undo();
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[1], 0);
    EXPECT_FALSE(Button("undoButton")->isEnabled());
}

TEST_F(UndoRedoTest, AHiddenDiaryMarkComesBack)
{
    MakeDiaryFolder();
    folder.Write("DIARY/010827.TXT", "today");
    ASSERT_TRUE(OpenBook());
    book.year.DiaryFlags[238] = 1;
    ASSERT_TRUE(book.SaveYear().empty());
    ShowWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    dialogs.Answer({true});
    DoubleClick(DiaryMark());
    ASSERT_EQ(book.year.DiaryFlags[238], 0);
    EXPECT_EQ(Hint("undoButton"), Utf("元に戻す：8月27日 日記の★を隠す (Ctrl+Z)"));
    Click("previousDayButton");
    dialogs.Clear();

    Undo();
    EXPECT_EQ(book.date.WorkDate, 20010827);
    EXPECT_EQ(book.year.DiaryFlags[238], 1);
    EXPECT_EQ(DiaryMark()->text(), Utf("★この日は日記があります　"));
    EXPECT_TRUE(dialogs.shown.empty()) << "taking back asks nothing";
    ASSERT_TRUE(WaitForScheduledSave());
    EXPECT_EQ(BytesAt("MQ_REC01.DAT", 14640 + 238 * 2, 2), std::string("\x01\x00", 2));
}

TEST_F(UndoRedoTest, TheButtonsAndTheMenuSayWhatTheyWouldDo)
{
    StartActive();
    EXPECT_FALSE(Button("undoButton")->isEnabled());
    EXPECT_FALSE(Button("redoButton")->isEnabled());
    EXPECT_EQ(Hint("undoButton"), Utf("元に戻せる記録はありません"));
    Type(1, "120");
    Enter(1);
    Type(3, "1000-");
    Enter(3);
    EXPECT_EQ(Hint("undoButton"), Utf("元に戻す：8月27日 文具 ¥-1,000 (Ctrl+Z)"));

    Click("undoButton");
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 0);
    EXPECT_EQ(Hint("undoButton"), Utf("元に戻す：8月27日 おかし ¥120 (Ctrl+Z)"));
    EXPECT_EQ(Hint("redoButton"), Utf("やり直す：8月27日 文具 ¥-1,000 (Ctrl+Shift+Z, Ctrl+Y)"));

    // A right click (on an entry field, which passes it on) opens the menu.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), Field(4)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Field(4), &rightClick);
    auto* menu = Find<QMenu>("historyMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    auto* undo = menu->findChild<QAction*>("undoAction");
    auto* redo = menu->findChild<QAction*>("redoAction");
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->text(), Utf("元に戻す　8月27日 おかし ¥120\tCtrl+Z"));
    EXPECT_EQ(redo->text(), Utf("やり直す　8月27日 文具 ¥-1,000\tCtrl+Shift+Z"));
    menu->hide();
    redo->trigger();
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], -1000);
    Click("redoButton");
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], -1000) << "nothing more to make again";

    undo->trigger();
    undo->trigger();
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[1], 0);
    QApplication::sendEvent(Field(4), &rightClick);
    EXPECT_EQ(undo->text(), Utf("元に戻す\tCtrl+Z"));
    EXPECT_FALSE(undo->isEnabled());
    menu->hide();
}

TEST_F(UndoRedoTest, ARowStampedAgainWithinTheMinuteIsNoStep)
{
    StartActive();
    Enter(4); // a stamp on an empty row
    EXPECT_TRUE(Button("undoButton")->isEnabled());
    Enter(4); // the same stamp again: nothing changed
    Undo();
    EXPECT_FALSE(Button("undoButton")->isEnabled()) << "one step for the one change";
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].EntryDates[4], 0);
}

TEST_F(UndoRedoTest, TheMemoIsOfferedBeforeTheViewMoves)
{
    StartActive();
    Type(3, "120");
    Enter(3);
    Click("previousDayButton");
    QuickView()->setFocus();
    TypeInMemo("memo");
    Field(3)->setFocus();
    dialogs.Answer({false}); // Cancel: do not save the memo, go on
    Undo();
    ASSERT_EQ(dialogs.Count(Kind::Question), 1);
    EXPECT_EQ(dialogs.shown[0].title, "日記ファイルの保存確認");
    EXPECT_EQ(book.date.WorkDate, 20010827);
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].Amounts[3], 0);
}

} // namespace
