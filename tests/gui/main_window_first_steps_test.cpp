// What a new user meets first: outside text drawn as text, the table's
// colours under a dark desktop, totals that fit their columns, the program's
// name and icon, a diary folder for a new book, and every command on a key.
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

#include "core/book/amount_text.h"
#include "platform/qt/qt_dialogs.h"
#include "support/main_window_fixture.h"

namespace {

using Kind = RecordingDialogs::Kind;
// Days of 2001 before 27 August: 212 up to the end of July and 26 in August.
constexpr int kAug27 = 238;

// No SetUp of its own: the tests prepare the folder, the palette or the book first and open the
// window afterwards.
class FirstStepsTest : public MainWindowTest {};

// A desktop palette of light text on dark grounds, for the length of a test.
class DarkPalette {
public:
    // The palette belongs to the whole application, so it is kept here and put back by the
    // destructor, even when an assertion ends the test early. Otherwise later tests would run in
    // the dark.
    DarkPalette() : saved_(QApplication::palette())
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(40, 40, 40));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(25, 25, 25));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Button, QColor(50, 50, 50));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        QApplication::setPalette(dark);
    }
    ~DarkPalette() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

TEST_F(FirstStepsTest, TextsThatLookLikeMarkupAreDrawnAsTheyAre)
{
    folder.Write("mqvdef.txt",
                 "@title\r\n<font size=6>big</font>\r\n"
                 "@income\r\n<b>in</b>\r\n"
                 "@item\r\n<h1>BIG</h1>\r\n");
    Start();
    // A QLabel left at its default guesses from the text whether it is markup, and these three
    // would be taken for it.
    for (QLabel* label : {Label("title"), Name(0), Name(1)})
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    EXPECT_EQ(Label("title")->text(), "<font size=6>big</font> ");
    EXPECT_EQ(Name(0)->text(), "<b>in</b>");
    EXPECT_EQ(Name(1)->text(), "<h1>BIG</h1>");
    // Drawn as text, the name is one line of the design's 12-pixel face.
    EXPECT_LE(Name(1)->height(), 16);
}

TEST_F(FirstStepsTest, WithoutATitleLineTheTitleIsTheProgramsName)
{
    Start();
    // The label puts a space after the name; the window's title has none.
    EXPECT_EQ(Label("title")->text(), Utf("ぽけっと帳　"));
    EXPECT_EQ(window->windowTitle(), Utf("ぽけっと帳"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->windowIcon().isNull(); }))
        << "the icon, once the window is up";
}

TEST_F(FirstStepsTest, TheTableKeepsItsColoursUnderADarkPalette)
{
    // Set before Start(), so that the window is made under the dark palette as on a dark desktop.
    DarkPalette dark;
    Start();
    const QColor black(Qt::black);
    for (int row = 0; row < kRows; ++row) {
        EXPECT_EQ(Name(row)->palette().color(QPalette::WindowText), black) << row;
        EXPECT_EQ(DayTotal(row)->palette().color(QPalette::WindowText), black) << row;
        EXPECT_EQ(Field(row)->palette().color(QPalette::Base), QColor(Qt::white)) << row;
        EXPECT_EQ(Field(row)->palette().color(QPalette::Text), black) << row;
    }
    EXPECT_EQ(Label("yearBalance")->palette().color(QPalette::WindowText), black);
    // The ground under the names stays the table's light tint.
    const QImage shown = Picture()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(249, 255, 212));
}

TEST_F(FirstStepsTest, TotalsOfNineDigitsAndMoreFitTheirColumns)
{
    // Opening and showing are done apart, so that the ledger can be filled in between and the
    // first drawing already has the largest totals.
    ASSERT_TRUE(OpenBook());
    // Every day of the year at the day limit in every row: the largest totals
    // the page can show (a row's year total 36,599,999,634, the balance
    // 366 x 99,999,999 x (1 - 9)).
    for (auto& day : book.year.Ledger[AllowancePage])
        for (int32_t& amount : day.Amounts)
            amount = 99999999;
    ShowWindow();
    EXPECT_EQ(Sjis(YearTotal(1)), "\\36,599,999,634");
    EXPECT_EQ(Sjis(Label("yearBalance")), "\\-292,799,997,072");
    // Three totals in each of the rows and the six below them. The widths are measured in each
    // label's own font, so a label may narrow its font to fit but may not cut its text.
    std::vector<QLabel*> totals;
    for (int row = 0; row < kRows; ++row)
        totals.insert(totals.end(), {DayTotal(row), MonthTotal(row), YearTotal(row)});
    for (const char* name :
         {"daySpending", "monthSpending", "yearSpending", "dayBalance", "monthBalance", "yearBalance"})
        totals.push_back(Label(name));
    for (QLabel* total : totals)
        EXPECT_LE(QFontMetrics(total->font()).horizontalAdvance(total->text()), total->width())
            << total->objectName().toStdString() << " " << Sjis(total);
}

TEST_F(FirstStepsTest, ANewBookGetsItsDiaryFolder)
{
    struct Case {
        const char* name;
        const char* planted; // a file or folder there before the start, or nullptr
        bool folderMade;
    };
    // A definition file or a year file, even an empty one, marks a book that exists already, and
    // no folder is added to it.
    const Case cases[] = {
        {"an empty folder is a new book", nullptr, true},
        {"a book with a definition file is left as it is", "mqvdef.txt", false},
        {"a book with a year file is left as it is", "MQ_REC00.DAT", false},
        {"a diary folder spelt the Windows way is used", "Diary/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so that what one start made can't turn the next case
        // into an existing book.
        TempFolder other;
        if (c.planted) {
            const std::string planted = c.planted;
            // A slash at the end of the name asks for a folder instead of a file.
            if (planted.back() == '/')
                std::filesystem::create_directory(other / planted);
            else
                other.Write(planted, "");
        }
        UseFolder(other.Path());
        Start();
        ASSERT_TRUE(started);
        // In the last case this tells the spellings apart on a file system that minds upper and
        // lower case: false means that no second folder was made beside Diary.
        EXPECT_EQ(std::filesystem::is_directory(other / "DIARY"), c.folderMade);
        // The window has to go before `other` does at the end of the round, as it works in that
        // folder.
        window.reset();
    }
}

TEST_F(FirstStepsTest, EveryCommandHasAKeyAndItsHintNamesIt)
{
    MakeDiaryFolder();
    folder.Write("DIARY/010801.TXT", "first");
    folder.Write("DIARY/010827.TXT", "today");
    ASSERT_TRUE(OpenBook());
    // Index 212 is 1 August, the 212 days up to the end of July lying before it. The flags are set
    // before the window is shown, so that these two days count as days with data.
    book.year.DiaryFlags[212] = 1;    // 1 August
    book.year.DiaryFlags[kAug27] = 1; // today
    ShowWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    struct Case {
        const char* name;
        QKeyCombination keys;
        DateNumber to;
    };
    // Each move starts where the one before ended, so their order matters. From 27 August PageUp
    // goes to the first of July and PageDown to the first of August, not back to the 27th; from
    // there the Ctrl keys go between the two marked days.
    const Case moves[] = {
        {"PageUp: the month before", QKeyCombination(Qt::Key_PageUp), 20010701},
        {"PageDown: the month after", QKeyCombination(Qt::Key_PageDown), 20010801},
        {"Ctrl+PageDown: the next day with data", QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown), 20010827},
        {"Ctrl+PageUp: the day with data before", QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp), 20010801},
        {"Ctrl+PageDown again", QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown), 20010827},
        {"PageDown at today's month: the button is off, and so is its key", QKeyCombination(Qt::Key_PageDown),
         20010827},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        // Typed in an entry field, where the focus is while the child works.
        QTest::keyClick(Field(1), m.keys.key(), m.keys.keyboardModifiers());
        EXPECT_EQ(book.date.WorkDate, m.to);
    }

    // Ctrl+D hides the day's diary mark after its question.
    dialogs.Clear();
    // The answer has to be waiting before the key is sent, since the question is asked while the
    // key is handled.
    dialogs.Answer({true});
    QTest::keyClick(Field(1), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(dialogs.Count(Kind::Question), 1);
    EXPECT_EQ(dialogs.shown[0].title, "日記の記録を消去します");
    EXPECT_EQ(book.year.DiaryFlags[kAug27], 0);
    dialogs.Clear();
    // The mark is gone now, so the same key must not even ask.
    QTest::keyClick(Field(1), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.shown.empty()) << "no mark, nothing to hide";

    // Ctrl+E opens the CSV export window.
    QString shownTitle;
    // The window that opens is modal and keeps keyClick from returning until it closes. The timer
    // is therefore set first; it fires inside the modal window's own event loop, notes the title
    // and closes it. If no window opens, the title stays empty and the check below fails.
    QTimer::singleShot(0, [&shownTitle] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shownTitle = modal->windowTitle();
            modal->close();
        }
    });
    QTest::keyClick(Field(1), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(shownTitle, Utf("ＭＱデータのＣＳＶ形式変換"));

    const std::pair<const char*, const char*> hints[] = {
        {"previousDayButton", "Ctrl+←"},
        {"nextDayButton", "Ctrl+→"},
        {"previousMonthButton", "PageUp"},
        {"nextMonthButton", "PageDown"},
        {"previousDataButton", "Ctrl+PageUp"},
        {"nextDataButton", "Ctrl+PageDown"},
        {"printButton", "Ctrl+P"},
        {"title", "Ctrl+E"},
        {"diaryMark", "Ctrl+D"},
    };
    // Looked up as plain widgets, because the title and the diary mark carry hints too and need
    // not be buttons.
    for (const auto& [name, key] : hints)
        EXPECT_TRUE(Find<QWidget>(name)->toolTip().contains(Utf(key))) << name;
}

TEST_F(FirstStepsTest, PlainMessagesAreTitledWithTheProgramsNameAndHaveNoIcon)
{
    // The real dialogs, not the recording ones, since the box itself is looked at.
    QtDialogs real;
    // The values set here differ from the expected ones, so a box that is never found fails the
    // checks instead of passing by chance.
    struct Seen {
        QString title;
        QMessageBox::Icon icon = QMessageBox::Warning;
        Qt::TextFormat format = Qt::AutoText;
        QString text;
        int width = 0;
    } seen;
    QTimer::singleShot(0, [&seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Copied before the box is accepted: accepting ends ShowMessage, and the box may be
            // gone once it returns.
            seen = {box->windowTitle(), box->icon(), box->textFormat(), box->text(), box->width()};
            box->accept();
        }
    });
    real.ShowMessage("<b>bold?</b>");
    EXPECT_EQ(seen.title, Utf("ぽけっと帳"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.format, Qt::PlainText);
    // The tags are still in the text, and with the plain format above they are shown as typed.
    EXPECT_EQ(seen.text, "<b>bold?</b>");
    // Room for the whole title beside the frame's buttons.
    EXPECT_GE(seen.width, QFontMetrics(QApplication::font()).horizontalAdvance(seen.title) + 100);
}

} // namespace
