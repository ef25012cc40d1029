// Typing, correcting, moving and committing amounts in the entry fields.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QRadioButton>

#include "support/main_window_fixture.h"

namespace {

class AmountEntryTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Start();
        // Drops whatever the start has shown, so that the tests count from zero.
        dialogs.Clear();
    }
    // A reference into the ledger, so a test can plant an amount through it as well as read one;
    // 238 is 27 August counted from 0.
    DayRecord& Today(int page = 0) { return book.year.Ledger[page][238]; }
};

using Kind = RecordingDialogs::Kind;

TEST_F(AmountEntryTest, KeysBuildTheAmountInTheField)
{
    struct Case {
        const char* name;
        const char* keys;
        int backspaces;
        const char* shown;
        int beeps;
    };
    // Digits are appended to the amount without regard to its sign: 12, then -12, then -123.
    // Backspace divides by ten towards zero, so -123 becomes -12, not -13, and -5 becomes a plain
    // 0 without a sign. A ninth digit is dropped without a beep, while a character that can't
    // belong to an amount beeps.
    const Case cases[] = {
        {"digits", "123", 0, "\\123", 0},
        {"grouped by commas", "1234567", 0, "\\1,234,567", 0},
        {"a ninth digit is ignored silently", "100000000", 0, "\\10,000,000", 0},
        {"eight nines", "99999999", 0, "\\99,999,999", 0},
        {"minus on zero", "-", 0, "\\0", 0},
        {"minus after the digits", "5-", 0, "\\-5", 0},
        {"digits after the minus extend it", "12-3", 0, "\\-123", 0},
        {"backspace back to zero", "5-", 1, "\\0", 0},
        {"backspace truncates", "123-", 1, "\\-12", 0},
        {"a letter beeps and changes nothing", "12a", 0, "\\12", 1},
        {"a space beeps", "1 ", 0, "\\1", 1},
        {"a plus sign beeps", "+", 0, "\\0", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one field, so its text and the recorded beeps are cleared before each.
        Field(2)->setText("\\0");
        dialogs.Clear();
        Type(2, c.keys);
        for (int i = 0; i < c.backspaces; ++i)
            Key(2, Qt::Key_Backspace);
        EXPECT_EQ(Sjis(Field(2)), c.shown);
        EXPECT_EQ(dialogs.Beeps(), c.beeps);
        EXPECT_TRUE(dialogs.Boxes().empty());
        // Typing in a field also makes its row the current one.
        EXPECT_EQ(book.date.CurrentRow, 2);
    }
}

TEST_F(AmountEntryTest, TheLongestAmountFitsItsField)
{
    // A minus and eight digits are the widest text the field can hold.
    Type(8, "99999999-");
    const int room = Field(8)->width() - 8; // frame and margins of the field
    EXPECT_EQ(Sjis(Field(8)), "\\-99,999,999");
    EXPECT_LE(QFontMetrics(Field(8)->font()).horizontalAdvance(Field(8)->text()), room);
    // Four digits go, -99,999,999 down to -9,999, and the narrowed font has to widen again with
    // the shorter text.
    Key(8, Qt::Key_Backspace);
    Key(8, Qt::Key_Backspace);
    Key(8, Qt::Key_Backspace);
    Key(8, Qt::Key_Backspace);
    EXPECT_EQ(Field(8)->font().stretch(), QFont().stretch()) << "short amounts in the plain font";
}

TEST_F(AmountEntryTest, AFullWidthCharacterBeepsAndChangesNothing)
{
    Type(5, "7");
    // A modifier key sends a key press with empty text; it must not count as a wrong character.
    // The single beep expected below is the one for the wide character.
    QTest::keyClick(Field(5), Qt::Key_Shift); // types nothing
    // Built by hand, since keyClick can't send a character outside Latin-1.
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, Utf("あ"));
    QApplication::sendEvent(Field(5), &wide);
    EXPECT_EQ(Sjis(Field(5)), "\\7");
    EXPECT_EQ(dialogs.Beeps(), 1);
}

TEST_F(AmountEntryTest, TaxKeysAddTheTaxAfterAMessage)
{
    struct Case {
        const char* name;
        int rate;
        const char* keys;
        const char* shown;
    };
    // 5% of 199 is 9.95: $ cuts it to 9 and gives 208, % rounds it to 10 and gives 209. 5% of 182
    // is 9.1: & raises it to 10 and gives 192, where % would give 191. A negative amount grows
    // away from zero, -199 to -209.
    const Case cases[] = {
        {"rate 8, half up", 8, "1000%", "\\1,080"},
        {"rate 5, down", 5, "199$", "\\208"},
        {"rate 5, half up", 5, "199%", "\\209"},
        {"rate 5, up", 5, "182&", "\\192"},
        {"rate 5 on a negative amount", 5, "199-%", "\\-209"},
        {"rate 0 still tells", 0, "500%", "\\500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        book.definitions.TaxRate = c.rate;
        Field(1)->setText("\\0");
        dialogs.Clear();
        Type(1, c.keys);
        EXPECT_EQ(Sjis(Field(1)), c.shown);
        // The beep comes first and the message second, also at rate 0 where nothing is added. The
        // size is asserted because the next lines index into the list.
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[0].kind, Kind::Beep);
        EXPECT_EQ(dialogs.shown[1].text, "入力された金額に消費税を加えました");
    }
}

TEST_F(AmountEntryTest, EnterCommitsStampsAndRedraws)
{
    // The stamp is made of plain decimal numbers: 9:05 is hour x 100 + minute = 905, without a
    // leading zero.
    clock.Set(2001, 8, 27, 9, 5);
    Type(3, "120");
    Enter(3);
    EXPECT_EQ(Today().Amounts[3], 120);
    EXPECT_EQ(Today().EntryDates[3], 20010827);
    EXPECT_EQ(Today().EntryTimes[3], 905);
    EXPECT_EQ(Sjis(Field(3)), "\\0");
    EXPECT_EQ(Sjis(DayTotal(3)), "\\120");
    EXPECT_EQ(Sjis(MonthTotal(3)), "\\120");
    EXPECT_EQ(Sjis(YearTotal(3)), "\\120");
    EXPECT_EQ(Sjis(Label("daySpending")), "\\120");
    // Row 3 is a spending row, so 120 spent without income leaves -120.
    EXPECT_EQ(Sjis(Label("dayBalance")), "\\-120");

    // Enter adds the field to what the day already has: 120 - 500 = -380.
    Type(3, "500-");
    Enter(3);
    EXPECT_EQ(Today().Amounts[3], -380) << "5, 0, 0, - and Enter subtract 500";
    EXPECT_EQ(Sjis(DayTotal(3)), "\\-380");

    clock.Set(2001, 8, 27, 18, 30);
    Enter(3);
    EXPECT_EQ(Today().Amounts[3], -380) << "Enter on \\0 keeps the amount";
    EXPECT_EQ(Today().EntryTimes[3], 1830) << "but stamps the row";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AmountEntryTest, AnOverflowKeepsThePendingAmountForCorrection)
{
    // The field's own limit can't catch this one: 99,999,999 is allowed by itself, but with the 1
    // already in the ledger it makes 100,000,000, one more than a day may hold.
    Today().Amounts[6] = 1;
    Type(6, "99999999");
    Enter(6);
    EXPECT_EQ(Today().Amounts[6], 1);
    EXPECT_EQ(Sjis(Field(6)), "\\99,999,999");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, Kind::Beep);
    EXPECT_EQ(dialogs.shown[1].text, "オーバーフローです");

    // Backspace leaves 9,999,999, and with the 1 kept from before the sum is 10,000,000. A refused
    // Enter that had changed the ledger would show here.
    Key(6, Qt::Key_Backspace);
    Enter(6);
    EXPECT_EQ(Today().Amounts[6], 10000000);
}

TEST_F(AmountEntryTest, UpAndDownMoveThePendingAmountWithWrapAround)
{
    struct Case {
        const char* name;
        int from;
        Qt::Key key;
        int to;
    };
    const Case cases[] = {
        {"Up from row 0 to row 9", 0, Qt::Key_Up, 9},
        {"Down from row 9 to row 0", 9, Qt::Key_Down, 0},
        {"Up from row 4", 4, Qt::Key_Up, 3},
        {"Down from row 4, with Shift", 4, Qt::Key_Down, 5},
    };
    // focusWidget() gives a widget of the active window, so the window has to be shown and active
    // for the focus check.
    window->show();
    QApplication::setActiveWindow(window.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left its 75 in the row it moved to, so all rows are emptied.
        for (int row = 0; row < kRows; ++row)
            Field(row)->setText("\\0");
        Type(c.from, "75");
        QTest::keyClick(Field(c.from), c.key,
                        c.key == Qt::Key_Down && c.from == 4 ? Qt::ShiftModifier : Qt::NoModifier);
        // Moving takes the amount along and empties the row it came from; the current row and the
        // focus go with it.
        EXPECT_EQ(Sjis(Field(c.to)), "\\75");
        EXPECT_EQ(Sjis(Field(c.from)), "\\0");
        EXPECT_EQ(book.date.CurrentRow, c.to);
        EXPECT_EQ(QApplication::focusWidget(), Field(c.to));
    }
}

TEST_F(AmountEntryTest, CtrlLeftAndRightStepADayAndLeaveTheFields)
{
    Type(2, "40");
    Key(2, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(book.date.WorkDate, 20010826);
    EXPECT_EQ(Label("dayLabel")->text(), Utf("8月26日(日)"));
    // From the 26th the first step leads back to the 27th, which is today, and the second to the
    // 28th. The keys go on where the forward buttons are switched off.
    Key(2, Qt::Key_Right, Qt::ControlModifier);
    Key(2, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(book.date.WorkDate, 20010828) << "past today by the keyboard";
    EXPECT_FALSE(Button("nextDayButton")->isEnabled());
    EXPECT_FALSE(Button("nextDataButton")->isEnabled());
    EXPECT_FALSE(Button("nextMonthButton")->isEnabled());
    Key(2, Qt::Key_Left);
    Key(2, Qt::Key_Right);
    EXPECT_EQ(book.date.WorkDate, 20010828) << "arrows without Ctrl do nothing";
    // The pending amount belongs to the field, not to a day, so it survives the steps.
    EXPECT_EQ(Sjis(Field(2)), "\\40");
    EXPECT_EQ(dialogs.Beeps(), 0);
}

TEST_F(AmountEntryTest, APendingAmountCommitsToThePageInView)
{
    // SetUp has already started a book without a definition file; it is started again here to get
    // the second page.
    UseFolder(folder.Path());
    folder.Write("mqvdef.txt", "@with_helper\r\n");
    Start();
    Type(1, "1000");
    // The page is changed between typing and Enter: the amount goes to the page shown at Enter,
    // not to the one it was typed on.
    Button("choresPageButton")->click();
    Enter(1);
    EXPECT_EQ(book.year.Ledger[1][238].Amounts[1], 1000);
    EXPECT_EQ(book.year.Ledger[0][238].Amounts[1], 0);
}

TEST_F(AmountEntryTest, NoTextArrivesByInputMethodPasteOrMiddleClick)
{
    Type(4, "12");
    // Digits, so that a paste getting through would show in the field and not be turned away as
    // wrong characters.
    QApplication::clipboard()->setText("999");

    QInputMethodEvent commit;
    commit.setCommitString(Utf("５００"));
    QApplication::sendEvent(Field(4), &commit);
    EXPECT_FALSE(Field(4)->testAttribute(Qt::WA_InputMethodEnabled));

    QTest::keyClick(Field(4), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(Field(4), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(Field(4), Qt::MiddleButton);
    // Without a context menu there is no Paste command to choose either.
    EXPECT_EQ(Field(4)->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(Sjis(Field(4)), "\\12");
}

} // namespace
