// かいた日 and ふりかえり from the main window: their buttons and keys, the
// calendar following the month on view and the entries, its PNG and its
// page; the reflection's texts saved, the question on closing with changes,
// and the reminder of last month's reflection.
#include <QApplication>
#include <QImage>
#include <QWindow>
#include <QPrinter>
#include <QToolButton>

#include "core/reflection/month_reflection.h"
#include "support/main_window_fixture.h"
#include "ui/habit_calendar/habit_calendar_window.h"
#include "ui/reflection_window/reflection_window.h"

namespace {

// ■よかった買いもの and the other prompts' lines in Shift_JIS, as the file holds them.
const std::string kPrompt0 = "\x81\xA1\x82\xE6\x82\xA9\x82\xC1\x82\xBD\x94\x83\x82\xA2\x82\xE0\x82\xCC\r\n";
// Together with kPrompt0 this makes a whole file without any answers. Text under prompt 0 belongs
// between the two constants, and text under prompt 3 at the very end, after the last heading.
const std::string kOtherPrompts =
    "\x81\xA1\x82\xA9\x82\xED\x82\xC8\x82\xAD\x82\xC4\x82\xE6\x82\xA9\x82\xC1\x82\xBD\x82\xE0\x82\xCC\r\n"
    "\x81\xA1\x82\xE7\x82\xA2\x82\xB0\x82\xC2\x20\x82\xAA\x82\xF1\x82\xCE\x82\xE9\x82\xB1\x82\xC6\r\n"
    "\x81\xA1\x82\xA8\x82\xA4\x82\xBF\x82\xCC\x90\x6C\x82\xA9\x82\xE7\r\n";

class MainWindowHabitTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        folder.Write("mqvdef.txt", "@item\r\nsweets\r\n@item\r\nbook\r\n");
        MakeDiaryFolder();
        Start();
        ASSERT_TRUE(started);
        // Shortcuts reach an active window only.
        window->show();
        window->activateWindow();
        // The window system activates a window some time after the call, so keys sent without this
        // wait could be lost. A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TypeAmount(int row, const char* digits)
    {
        Type(row, digits);
        Enter(row);
    }
    HabitCalendarWindow* Calendar() const { return window->findChild<HabitCalendarWindow*>(); }
    ReflectionWindow* Reflection() const { return window->findChild<ReflectionWindow*>(); }
    QPlainTextEdit* Text(int prompt) const
    {
        auto* text = Reflection()->findChild<QPlainTextEdit*>(QString("reflectionText%1").arg(prompt));
        EXPECT_NE(text, nullptr);
        return text;
    }
    QAbstractButton* Reminder() const { return Button("reflectionReminder"); }
};

TEST_F(MainWindowHabitTest, CtrlHOpensTheCalendarWhichFollowsTheMonthAndTheEntries)
{
    EXPECT_EQ(Calendar(), nullptr) << "made when first opened";
    Key(1, Qt::Key_H, Qt::ControlModifier);
    HabitCalendarWindow* calendar = Calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_TRUE(calendar->windowTitle().startsWith(Utf("かいた日")));
    EXPECT_EQ(calendar->Month().Month, 8);
    EXPECT_EQ(calendar->Month().Today, 27);
    EXPECT_EQ(calendar->Month().WrittenDays, 0);

    // An entry for the 25th made today marks today, the day it was written.
    Click("previousDayButton");
    Click("previousDayButton");
    TypeAmount(1, "120");
    // Marks counts days from 0: 26 is the 27th, today, and 24 is the 25th, the day the amount was
    // entered for. The window was open all along, so the marks must follow the entry without a
    // reopening.
    EXPECT_EQ(calendar->Month().Marks[26], DayMark::Written);
    EXPECT_EQ(calendar->Month().Marks[24], DayMark::Blank);
    EXPECT_EQ(calendar->Month().WrittenDays, 1);
    EXPECT_EQ(calendar->Month().CurrentRun, 1);

    Click("previousMonthButton");
    EXPECT_EQ(calendar->Month().Month, 7);
    // Today is 0 when the month on view does not hold the clock's date. The entry does not count
    // in July either, because it was written on 27 August.
    EXPECT_EQ(calendar->Month().Today, 0);
    EXPECT_EQ(calendar->Month().WrittenDays, 0);

    // The pointer is used again after this close, so closing may only hide the window and must not
    // delete it. The button then shows the same object, and the count of one proves that no second
    // calendar was made.
    calendar->close();
    Click("habitCalendarButton");
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(window->findChildren<HabitCalendarWindow*>().size(), 1) << "kept, not made again";
}

TEST_F(MainWindowHabitTest, TheCalendarSavesAPngAndPrintsOnePage)
{
    Click("habitCalendarButton");
    HabitCalendarWindow* calendar = Calendar();
    ASSERT_NE(calendar, nullptr);
    const QString png = QString::fromStdString(folder / "kaita.png");
    ASSERT_TRUE(calendar->SavePicture(png));
    const QImage saved(png);
    EXPECT_EQ(saved.size(), calendar->Picture(2.0).size());
    // Comparing two QImages also compares their pixel formats, and a PNG can be read back in
    // another format than the one it was drawn in. The conversion leaves just the pixels to
    // differ.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), calendar->Picture(2.0));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = folder / "kaita.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf));
    ASSERT_TRUE(calendar->PrintOn(printer));
    // A PDF's page tree gives its number of pages as /Count, which can be found in the raw bytes
    // without a PDF reader.
    const std::string bytes = folder.Read("kaita.pdf");
    EXPECT_NE(bytes.find("/Count 1"), std::string::npos) << "one page";
}

TEST_F(MainWindowHabitTest, CtrlLWritesTheMonthsReflectionAndCloses)
{
    TypeAmount(1, "120");
    Key(1, Qt::Key_L, Qt::ControlModifier);
    ReflectionWindow* reflection = Reflection();
    ASSERT_NE(reflection, nullptr);
    EXPECT_TRUE(reflection->isVisible());
    EXPECT_TRUE(reflection->windowTitle().startsWith(Utf("ふりかえり")));
    EXPECT_EQ(reflection->MonthShown(), 8);
    const QString spending = reflection->findChild<QLabel*>("reflectionSpending")->text();
    EXPECT_TRUE(spending.contains(Utf("sweets  ¥120"))) << spending.toStdString();
    EXPECT_FALSE(spending.contains(Utf("book"))) << "no spending, no line";

    // The keys of the window that has come up.
    reflection->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == reflection; }));
    QTest::keyClicks(Text(0), "pen");
    QTest::keyClick(Text(0), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(reflection->isVisible());
    // The reflection of August 2001 is kept as day 00 of its month, 010800, a name no day's diary
    // can have. The typed text gets a line break in the file, and the box shows it without one
    // when opened again.
    EXPECT_EQ(folder.Read("DIARY/010800.TXT"), kPrompt0 + "pen\r\n" + kOtherPrompts);
    EXPECT_TRUE(dialogs.Boxes().empty());

    Click("reflectionButton");
    EXPECT_EQ(Text(0)->toPlainText(), "pen");
    EXPECT_FALSE(reflection->HasChanges());
}

TEST_F(MainWindowHabitTest, ClosingWithChangesAsksAsTheQuickViewDoes)
{
    Click("reflectionButton");
    ReflectionWindow* reflection = Reflection();
    ASSERT_NE(reflection, nullptr);
    QTest::keyClicks(Text(2), "run");

    reflection->close(); // Cancel: nothing written, the text dropped
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].kind, RecordingDialogs::Kind::Question);
    EXPECT_FALSE(reflection->isVisible());
    EXPECT_FALSE(folder.Exists("DIARY/010800.TXT"));
    // The window object is kept between openings, so the dropped text must not come back with it.
    // With no file for the month the box starts empty.
    Click("reflectionButton");
    EXPECT_EQ(Text(2)->toPlainText(), "");

    QTest::keyClicks(Text(3), "ok");
    dialogs.Answer({true});
    reflection->close(); // OK: saved
    EXPECT_FALSE(reflection->isVisible());
    EXPECT_EQ(folder.Read("DIARY/010800.TXT"), kPrompt0 + std::string(kOtherPrompts) + "ok\r\n");

    Click("reflectionButton");
    reflection->close(); // no change, no question
    EXPECT_EQ(dialogs.Boxes().size(), 2u);
}

TEST_F(MainWindowHabitTest, ClosingTheProgramAsksForTheReflectionsChangesToo)
{
    Click("reflectionButton");
    QTest::keyClicks(Text(0), "pen");
    dialogs.Answer({true});
    // One queued answer and one box: the reflection is asked about once, and the memo, left
    // unchanged, asks nothing. close() returns true only when the window accepted the closing.
    EXPECT_TRUE(window->close());
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].kind, RecordingDialogs::Kind::Question);
    EXPECT_EQ(folder.Read("DIARY/010800.TXT"), kPrompt0 + "pen\r\n" + kOtherPrompts);
}

TEST_F(MainWindowHabitTest, TheReminderAsksForLastMonthsReflectionUntilItIsWritten)
{
    ASSERT_TRUE(Reminder()->isVisible());
    EXPECT_EQ(Reminder()->text(), Utf("7月のふりかえりを書こう"));
    QTest::mouseClick(Reminder(), Qt::LeftButton);
    ReflectionWindow* reflection = Reflection();
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(reflection->MonthShown(), 7) << "last month, whatever month is on view";
    EXPECT_EQ(reflection->Year(), 2001);

    QTest::keyClick(Text(0), Qt::Key_Space); // only a space: nothing written yet
    Click("saveReflectionButton");
    // The file now exists but holds only a space besides the prompts, and the reminder stays. It
    // goes by what is written, not by whether there is a file.
    EXPECT_TRUE(folder.Exists("DIARY/010700.TXT"));
    EXPECT_TRUE(Reminder()->isVisible());

    QTest::mouseClick(Reminder(), Qt::LeftButton);
    // Text under a single prompt is enough for the reminder to go, and it need not be the first
    // prompt.
    QTest::keyClicks(Text(1), "gum");
    Click("saveReflectionButton");
    EXPECT_FALSE(Reminder()->isVisible());
}

TEST_F(MainWindowHabitTest, ANewYearsReminderAsksForDecember)
{
    // Only the clock moves; the book stays in August 2001. Month 1 of 2002 has no month before it
    // in its own year, so the reminder must step back to month 12 and to year 2001.
    clock.Set(2002, 1, 1);
    Click("previousDayButton"); // any redraw takes the date up
    ASSERT_TRUE(Reminder()->isVisible());
    EXPECT_EQ(Reminder()->text(), Utf("12月のふりかえりを書こう"));
    QTest::mouseClick(Reminder(), Qt::LeftButton);
    EXPECT_EQ(Reflection()->Year(), 2001);
    EXPECT_EQ(Reflection()->MonthShown(), 12);
}

} // namespace
