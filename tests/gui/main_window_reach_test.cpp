// Every control of the main window reached without a mouse and heard by a
// screen reader: the Tab order from top to bottom, a key for every command,
// Shift+F10 and the Menu key, the caption of a book without a title, the
// diary mark in full, every focusable control's name, a table cell's words,
// the memo's キャンセル, one palette for every window, windows fitted to
// their screen.
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/shell.h"
#include "support/main_window_fixture.h"
#include "ui/backup_window/backup_window.h"
#include "ui/chart_window/chart_window.h"
#include "ui/settings_window/settings_window.h"
#include "ui/widgets/window_placement.h"

namespace {

constexpr int kAug27 = 238;

class QuietShell : public Shell {
public:
    QuietShell() { SetShell(this); }
    ~QuietShell() override { SetShell(nullptr); }
    void OpenInShell(const std::string& path, std::function<void(const OpenOutcome&)> answered) override
    {
        opened.push_back(path);
        answered(OpenOutcome{OpenResult::Started, 0});
    }
    std::vector<std::string> opened;
};

class ReachTest : public MainWindowTest {
protected:
    void StartShown(const std::string& definitions)
    {
        folder.Write("mqvdef.txt", definitions);
        std::filesystem::create_directory(folder / "DIARY");
        Start();
        ASSERT_TRUE(started);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        dialogs.Clear();
    }
    // The object names Tab goes through from `first` until it comes back.
    std::vector<std::string> TabWalk(QWidget* first) const
    {
        first->setFocus(Qt::TabFocusReason);
        std::vector<std::string> names;
        QWidget* at = first;
        for (int i = 0; i < 80; ++i) {
            names.push_back(at->objectName().toStdString());
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
            if (!at || at == first)
                break;
        }
        return names;
    }
    // Runs `work` on the modal window that `open` shows, then closes it;
    // the window's object name, or "" when none showed.
    static std::string WhileModal(const std::function<void()>& open,
                                  const std::function<void(QWidget*)>& work = nullptr)
    {
        std::string shown;
        QTimer poll;
        int tries = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            for (QWidget* top : QApplication::topLevelWidgets())
                if (!modal && top->isVisible() && top->isModal())
                    modal = top;
            if (modal) {
                poll.stop();
                shown = modal->objectName().toStdString();
                if (work)
                    work(modal);
                modal->close();
            } else if (++tries > 300) {
                poll.stop();
            }
        });
        poll.start(10);
        open();
        poll.stop();
        return shown;
    }

    QuietShell shell;
};

// The order a keyboard user meets the controls in: the table's column from
// its top strip down, then the right-hand column from the date down.
TEST_F(ReachTest, TabGoesFromTopToBottom)
{
    StartShown("@with_helper\r\n@item\r\nsweets\r\n");
    Type(1, "5");
    Enter(1); // 元に戻す can be used, so it is on the way too
    const std::vector<std::string> expected = {"chartButton",
                                               "previewButton",
                                               "undoButton",
                                               "entry1",
                                               "entry2",
                                               "entry3",
                                               "entry4",
                                               "entry5",
                                               "entry6",
                                               "entry7",
                                               "entry8",
                                               "entry9",
                                               "habitCalendarButton",
                                               "reflectionButton",
                                               "reflectionReminder",
                                               "entry0",
                                               "walletButton",
                                               "backupButton",
                                               "previousDayButton",
                                               "previousMonthButton",
                                               "previousDataButton",
                                               "allowancePageButton",
                                               "openDiaryButton",
                                               "reloadQuickViewButton",
                                               "quickView",
                                               "saveQuickViewButton",
                                               "printButton",
                                               "settingsButton"};
    EXPECT_EQ(TabWalk(Find("chartButton")), expected);
}

TEST_F(ReachTest, TabOrderIsTopToBottomInEachColumn)
{
    for (const char* definitions : {"@item\r\nsweets\r\n", "@with_helper\r\n@item\r\nsweets\r\n"}) {
        SCOPED_TRACE(definitions);
        UseFolder(folder.Path());
        StartShown(definitions);
        const std::vector<std::string> walk = TabWalk(Find("chartButton"));
        for (const char* needed : {"quickView", "saveQuickViewButton", "backupButton", "settingsButton", "printButton",
                                   "previewButton", "openDiaryButton"})
            EXPECT_NE(std::find(walk.begin(), walk.end(), needed), walk.end()) << needed << " is never reached";
        // Left column (the table) first, then the right one; in each, top
        // edges only go down (the strip's buttons share one line).
        int column = 0;
        int top = -1;
        for (const std::string& name : walk) {
            QWidget* w = Find(QString::fromStdString(name));
            const QPoint at = w->mapTo(window.get(), QPoint(0, 0));
            const int c = at.x() < 401 ? 0 : 1;
            ASSERT_GE(c, column) << name << " goes back to the left column";
            if (c != column)
                top = -1;
            column = c;
            EXPECT_GE(at.y() + 4, top) << name << " is above the control before it";
            top = std::max(top, at.y());
        }
    }
}

// Each command and the memo have a key of their own.
TEST_F(ReachTest, EveryCommandHasAKey)
{
    struct Case {
        const char* name;
        QKeySequence keys;
        std::function<bool()> happened;
    };
    const Case cases[] = {
        {"F6 goes into the memo", QKeySequence(Qt::Key_F6),
         [this] { return QApplication::focusWidget() == QuickView(); }},
        {"Ctrl+O opens the diary in the editor", QKeySequence(Qt::CTRL | Qt::Key_O),
         [this] { return shell.opened.size() == 1; }},
        {"Ctrl+2 shows the chores page", QKeySequence(Qt::CTRL | Qt::Key_2),
         [this] { return book.date.CurrentPage == ChoresPage; }},
        {"Ctrl+1 shows the allowance page", QKeySequence(Qt::CTRL | Qt::Key_1),
         [this] { return book.date.CurrentPage == AllowancePage; }},
        {"Ctrl+G opens the chart", QKeySequence(Qt::CTRL | Qt::Key_G),
         [this] {
             auto* chart = window->findChild<ChartWindow*>();
             const bool shown = chart && chart->isVisible();
             if (chart)
                 chart->close();
             return shown;
         }},
    };
    StartShown("@with_helper\r\n@item\r\nsweets\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : Field(1);
        QTest::keySequence(from, c.keys);
        EXPECT_TRUE(c.happened());
        Field(1)->setFocus();
    }

    // The memo's save: Ctrl+S writes what is typed into the day's diary.
    QTest::keySequence(Field(1), QKeySequence(Qt::Key_F6));
    TypeInMemo("memo");
    dialogs.Answer({true});
    QTest::keySequence(QuickView(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_NE(folder.Read("DIARY/010827.TXT").find("memo"), std::string::npos);
    // F5 shows what the editor wrote meanwhile.
    folder.Write("DIARY/010827.TXT", "from the editor");
    QTest::keySequence(Field(1), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(QuickView()->toPlainText(), "from the editor\n");
}

// The modal windows: the settings, the CSV export, the restore window.
TEST_F(ReachTest, TheModalWindowsHaveKeys)
{
    const std::pair<QKeySequence, const char*> modals[] = {{QKeySequence(Qt::CTRL | Qt::Key_Comma), "settingsWindow"},
                                                           {QKeySequence(Qt::CTRL | Qt::Key_E), "csvWindow"},
                                                           {QKeySequence(Qt::CTRL | Qt::Key_B), "backupWindow"}};
    for (const auto& [keys, name] : modals) {
        SCOPED_TRACE(name);
        UseFolder(folder.Path());
        StartShown("@item\r\nsweets\r\n");
        Field(1)->setFocus();
        EXPECT_EQ(WhileModal([&, keys = keys] { QTest::keySequence(Field(1), keys); }), name);
    }
}

// Shift+F10 is the Menu key of keyboards without one: both open the
// window's menu of 元に戻す, やり直す and the backups.
TEST_F(ReachTest, ShiftF10AndTheMenuKeyOpenTheContextMenu)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> press;
    };
    const Case cases[] = {
        {"Shift+F10", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier); }},
        // The desktop's platform turns the Menu key into this request.
        {"the Menu key",
         [](QWidget* w) {
             QContextMenuEvent request(QContextMenuEvent::Keyboard, w->rect().center(),
                                       w->mapToGlobal(w->rect().center()));
             QApplication::sendEvent(w, &request);
         }},
    };
    StartShown("@item\r\nsweets\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field(1)->setFocus();
        c.press(Field(1));
        auto* menu = window->findChild<QMenu*>("historyMenu");
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000));
        menu->close();
    }
}

TEST_F(ReachTest, ABookWithoutATitleIsCalledPocketbook)
{
    struct Case {
        const char* name;
        std::string definitions;
        QString caption;
    };
    const Case cases[] = {
        {"a new book", "", Utf("ぽけっと帳")},
        {"no @title", "@item\r\nsweets\r\n", Utf("ぽけっと帳")},
        {"an empty @title", "@title\r\n\r\n", Utf("ぽけっと帳")},
        {"a title", "@title\r\nKozukai\r\n", Utf("Kozukai ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFolder(folder.Path());
        std::filesystem::remove(folder / "mqvdef.txt");
        if (!c.definitions.empty())
            folder.Write("mqvdef.txt", c.definitions);
        Start();
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_NE(window->windowTitle(), "Form_main");
    }
}

// The ★ sign says all of its words: no button of the strip above the
// table lies over it.
TEST_F(ReachTest, TheDiaryMarkIsFullyVisible)
{
    for (const char* definitions : {"@item\r\nsweets\r\n", "@with_helper\r\n@item\r\nsweets\r\n"}) {
        SCOPED_TRACE(definitions);
        UseFolder(folder.Path());
        StartShown(definitions);
        Type(1, "5");
        Enter(1);
        // The empty memo saved as the day's diary (over the one the turn
        // before saved): the mark shows.
        dialogs.Answer({true});
        Click("saveQuickViewButton");
        QLabel* mark = DiaryMark();
        ASSERT_EQ(mark->text(), Utf("★この日は日記があります　"));
        const QString words = mark->text().trimmed();
        EXPECT_GE(mark->width(), mark->fontMetrics().horizontalAdvance(words));
        const QRect wordsPlace(mark->pos(), QSize(mark->fontMetrics().horizontalAdvance(words), mark->height()));
        for (QWidget* other : mark->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other == mark || !other->isVisible() || other->objectName() == "picture")
                continue;
            EXPECT_FALSE(wordsPlace.intersects(other->geometry())) << other->objectName().toStdString();
        }
    }
}

// What a screen reader hears: every control that takes the focus has a
// name, and a cell of the table says its row, its column and its amount.
TEST_F(ReachTest, EveryFocusableControlHasANameAndCellsReadAsWords)
{
    StartShown("@with_helper\r\n@item\r\n\x82\xA8\x82\xA9\x82\xB5\r\n"); // おかし
    Type(1, "120");
    Enter(1);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window.get()))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
    }
    struct Cell {
        const char* label;
        const char* words;
    };
    const Cell cells[] = {
        {"dayTotal1", "おかし 本日分 120円"},
        {"monthTotal1", "おかし 今月分 120円"},
        {"yearTotal1", "おかし 年間計 120円"},
        {"monthSpending", "つかったお金 今月分 120円"},
        {"monthBalance", "のこり 今月分 マイナス120円"},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.label);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Label(c.label));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), Utf(c.words));
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Field(1))->text(QAccessible::Name), Utf("おかし の金額"));
}

// Leaving a changed memo asks 保存する / 保存しない / キャンセル; キャンセル
// stays on the day, so the text never goes into another day's diary.
TEST_F(ReachTest, CancellingTheMemoQuestionStaysOnTheDay)
{
    struct Case {
        const char* name;
        SaveChoice choice;
        int dayAfter;
        bool savedOnTheDay;
    };
    const Case cases[] = {
        {"キャンセル: stays, nothing saved", SaveChoice::Cancel, kAug27, false},
        {"保存しない: moves, nothing saved", SaveChoice::DontSave, kAug27 - 1, false},
        {"保存する: saved on the day, then moves", SaveChoice::Save, kAug27 - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFolder(folder.Path());
        std::filesystem::remove(folder / "DIARY/010827.TXT");
        StartShown("@item\r\nsweets\r\n");
        TypeInMemo("secret of the 27th");
        dialogs.saveChoices = {c.choice};
        Click("previousDayButton");
        EXPECT_EQ(book.date.WorkDay, c.dayAfter);
        EXPECT_EQ(folder.Exists("DIARY/010827.TXT"), c.savedOnTheDay);
        EXPECT_FALSE(folder.Exists("DIARY/010826.TXT")) << "never into another day";
        if (c.choice == SaveChoice::Cancel) {
            EXPECT_EQ(QuickView()->toPlainText(), "secret of the 27th");
            EXPECT_TRUE(QuickView()->document()->isModified());
        }
    }
}

// One palette for every window: on a dark desktop every window stays light
// and the settings window's notices stay readable (contrast 4.5:1 or more).
TEST_F(ReachTest, OnADarkDesktopEveryWindowKeepsOneLightPalette)
{
    const QPalette desktop = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x52, 0x52, 0x54));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    UseLightPalette();
    StartShown("@item\r\nsweets\r\n");

    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    EXPECT_GT(window->palette().color(QPalette::Window).lightness(), 200);
    std::string settingsShown = WhileModal([&] { Click("settingsButton"); },
                                           [&](QWidget* settings) {
                                               EXPECT_GT(settings->palette().color(QPalette::Window).lightness(), 200)
                                                   << "the settings window";
                                               auto* name = settings->findChild<QLineEdit*>("itemName1");
                                               name->setText(Utf("ながいながいながいなまえです"));
                                               QLabel* budget = settings->findChild<QLabel*>("itemBudget1");
                                               budget->ensurePolished();
                                               EXPECT_GE(contrast(budget->palette().color(QPalette::WindowText),
                                                                  settings->palette().color(QPalette::Window)),
                                                         4.5);
                                           });
    EXPECT_EQ(settingsShown, "settingsWindow");
    EXPECT_EQ(WhileModal([&] { Click("backupButton"); },
                         [](QWidget* w) {
                             EXPECT_GT(w->palette().color(QPalette::Window).lightness(), 200) << "the restore window";
                         }),
              "backupWindow");
    Click("chartButton");
    auto* chart = window->findChild<ChartWindow*>();
    ASSERT_NE(chart, nullptr);
    EXPECT_GT(chart->palette().color(QPalette::Window).lightness(), 200);
    chart->close();
    QApplication::setPalette(desktop);
}

// Every window opens over the main window, inside the screen's free area,
// with its buttons on the screen.
TEST_F(ReachTest, WindowsOpenCentredOverTheMainWindowAndFitTheScreen)
{
    StartShown("@item\r\nsweets\r\n");
    const QRect free = window->screen()->availableGeometry();
    const auto check = [&](QWidget* w, const char* button) {
        EXPECT_TRUE(free.contains(w->frameGeometry())) << w->objectName().toStdString();
        EXPECT_LE((w->frameGeometry().center() - window->frameGeometry().center()).manhattanLength(), 40)
            << w->objectName().toStdString();
        auto* b = w->findChild<QWidget*>(button);
        ASSERT_NE(b, nullptr) << button;
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size()))) << button;
    };
    WhileModal([&] { Click("settingsButton"); }, [&](QWidget* w) { check(w, "okButton"); });
    WhileModal([&] { Click("backupButton"); }, [&](QWidget* w) { check(w, "closeButton"); });
    Click("chartButton");
    auto* chart = window->findChild<ChartWindow*>();
    ASSERT_NE(chart, nullptr);
    check(chart, "closeChartButton");
    chart->close();
}

} // namespace
