#pragma once
// The main window over an open book: the ten rows of the page in view with
// their day, month and year totals, the working date with its navigation, the
// page selector, the diary quick view with its commands, printing, the CSV
// export and today's date.

#include <QWidget>

#include <functional>
#include <memory>

#include "core/book/year_files.h"
#include "core/page/navigation.h"

struct Definitions;
struct DiaryPreparation;
struct OpenOutcome;
enum class SettingsPurpose;

class Book;
class AmountField;
class BackupWindow;
struct BookChange;
enum class ChangeSide;
struct PageTotals;
class BevelPanel;
class ChartWindow;
class GoalLine;
class HabitStrip;
class HistoryStrip;
class CsvExportWindow;
class DoubleClickLabel;
class PagePicture;
class QButtonGroup;
class QCloseEvent;
class QGroupBox;
class QuickViewPanel;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class SettingsWindow;
class WalletWindow;
enum class FieldKey;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Shows `book`, which must be open at today (StartBook); the window keeps
    // a reference and never outlives it.
    explicit MainWindow(Book& book, QWidget* parent = nullptr);
    ~MainWindow() override;

    // How long after a committed change (an amount with its stamp, a diary
    // mark set or hidden) the year files are written. The timer is not
    // restarted by further changes, so a steady stream of entries still
    // reaches the disk this soon; every change made meanwhile goes in the
    // same save.
    static constexpr int kSaveDelayMs = 250;

    // The desktop session is ending (logout, shutdown): writes the year at
    // once and asks nothing; the quick view's unsaved text is not written.
    // When the session then closes the window, it closes without questions
    // (saving the year once more), unless the memo was edited or another
    // change committed in between (the logout was cancelled).
    void SaveForSessionEnd();

public slots:
    // The program is told to end (SIGTERM, SIGHUP): writes the year as
    // closing does but asks nothing (no diary question, the quick view's
    // unsaved text is not written, year files that cannot be written are
    // given up), then ends the application's event loops with status 0. Any
    // close after this asks nothing either.
    void EndWithoutQuestions();

    // A new book's first start (IsNewBook before StartBook): opens the
    // settings window filled with the starter names; OK writes them and the
    // window shows them, Cancel leaves the book as it is (no file written).
    // The program calls it once the window shows; it is never called by the
    // window itself.
    void OfferSettingsToNewBook();

protected:
    // Closes only when maybeSave() agrees; at a session's or a signal's end,
    // saves and closes without questions.
    void closeEvent(QCloseEvent* event) override;

private slots:
    // Amount entry: a typed byte, and the keys before it (arrows with and
    // without Ctrl), in the entry field of `row`.
    void typeIntoRow(int row, char key);
    void moveFromRow(int row, FieldKey key, Qt::KeyboardModifiers modifiers);

    // Date navigation.
    void previousDay();
    void nextDay();
    void previousMonth();
    void nextMonth();
    void previousDataDay();
    void nextDataDay();

    void switchPage(int page);

    // Diary commands.
    void openDiaryInEditor();
    void hideDiaryMark();
    void reloadQuickView();

    void showCsvExport();
    void printMonth();
    // The settings window (its button and Ctrl+,): OK writes mqvdef.txt and
    // the window takes it up at once.
    void showSettings();

    // history_commands.cpp: take back / make again the session's last change
    // (the history strip's commands), its day and page brought into view first.
    void undoChange();
    void redoChange();
    // backup_commands.cpp: the restore window (the button above the table,
    // the context menu), made on first use, and the restore it asks for.
    void showBackups();
    void restoreBackup(const QString& name);
    // chart_commands.cpp: the chart window (its button and Ctrl+G), made on
    // first use; the print preview of the month's reports (its button and
    // Ctrl+Shift+P).
    void showCharts();
    void previewMonth();
    // wallet_commands.cpp: the wallet check window (its button and Ctrl+M),
    // made on first use.
    void showWalletCheck();

    // The scheduled save: writes the year files. When some cannot be
    // written, the user is told once (the next change and the close try
    // again); a save that succeeds lets the next failure be told again.
    void saveInBackground();

private:
    struct RowControls {
        AmountField* Entry = nullptr;
        QLabel* Name = nullptr;
        QLabel* DayTotal = nullptr;
        QLabel* MonthTotal = nullptr;
        QLabel* YearTotal = nullptr;
    };

    // layout.cpp
    void createControls();
    void layOutForOnePage();
    // Back to the designed places, the page selector shown.
    void layOutForTwoPages();
    // main_window.cpp
    void connectControls();
    // The keys of the commands that have no key of their own in the fields.
    void connectShortcuts();
    void applyDefinitionTexts();
    void showToday();
    bool maybeSave();
    // Every committed change calls this; the save follows within kSaveDelayMs.
    void scheduleSave();
    // Writes the year now and asks nothing (the scheduled save is then
    // moot); true when every file was written.
    bool saveYearQuietly();
    // page_view.cpp
    // Redraws everything that depends on the working date, the page, the
    // ledger and the diary flags: captions, diary mark, quick view, totals.
    void RefreshPage();
    void showRowLabels();
    // The totals of the day, month and year of the page in view.
    void showTotals();
    void updateNavButtons();
    // diary_commands.cpp: the diary mark and the quick view for the working day.
    void loadQuickView();
    // The editor's answer to the start that
    // openDiaryInEditor asked for on `day` of `year`.
    void editorAnswered(const DiaryPreparation& prepared, const OpenOutcome& outcome, int year, int day,
                        bool wasMarked);
    // navigation_handlers.cpp
    void stepForward();
    void stepBack();
    // Carries out a navigation move (saving the year left, asking when that
    // fails); false when the user chose to stay.
    bool moveTo(const DateMove& move);
    // Brings the day and page of `change` into view as moveTo does.
    bool moveToChange(const BookChange& change);
    // Tells what a move found (a year file that cannot be read); false when it stayed.
    bool toldMoveResult(DateMoveResult result);
    // A sum beyond a day's limit was refused: the beep and "オーバーフローです".
    void tellOverflow();
    // The end of every move: the forward buttons, then the page.
    void afterMove();
    // settings_commands.cpp
    void createSettingsControls();
    // Opens the settings window over `def`; true when OK wrote the file.
    bool editSettings(const Definitions& def, SettingsPurpose purpose);
    // Reads mqvdef.txt again and redraws what depends on it: names, title,
    // caption, page selector texts, the chores page on or off (and so the
    // page in view). Typed amounts and the quick view's text stay.
    void applySettings();
    // keyboard.cpp: the Tab order, the keys without a button of their own,
    // Shift+F10; the names a screen reader says (the entry fields' follow
    // their rows' names).
    void arrangeKeyboard();
    void nameControlsForReaders();
    void nameEntriesForReaders();
    // history_commands.cpp: the history strip, its commands connected.
    void createHistoryControls();
    // Every committed change goes on the history (the steps that could be
    // made again are dropped). `afterStep` follows each later undo and redo
    // of it with the side written.
    void recordChange(const BookChange& change, std::function<void(ChangeSide)> afterStep = {});
    void stepThroughHistory(bool back);
    // backup_commands.cpp: the restored files read back and shown.
    void showRestoredBook();
    // chart_commands.cpp
    void createChartControls();
    // The goal line and the chart window (when it shows) drawn again; after
    // every change of totals.
    void showGoalAndCharts();
    // wallet_commands.cpp
    void createWalletControls();
    // Enters `amount` into `row` of the allowance page on `date` as a typed
    // amount (the day brought into view first, on the history with
    // `afterStep`, saved soon); false when it was not entered.
    bool enterIntoDay(DateNumber date, int row, int32_t amount, std::function<void(ChangeSide)> afterStep = {});
    // payday_commands.cpp: the payday's offers, at the start and whenever
    // today passes a payday while the window is open.
    void createPaydayControls();
    void offerPaydays();

    Book& m_book;

    BevelPanel* m_panel = nullptr;
    PagePicture* m_picture = nullptr;
    RowControls m_rows[kRows];
    QLabel* m_daySpending = nullptr;
    QLabel* m_monthSpending = nullptr;
    QLabel* m_yearSpending = nullptr;
    QLabel* m_dayBalance = nullptr;
    QLabel* m_monthBalance = nullptr;
    QLabel* m_yearBalance = nullptr;
    DoubleClickLabel* m_diaryMark = nullptr;

    DoubleClickLabel* m_title = nullptr;
    QLabel* m_yearLabel = nullptr;
    QToolButton* m_previousDayButton = nullptr;
    QLabel* m_dayLabel = nullptr;
    QToolButton* m_nextDayButton = nullptr;
    QToolButton* m_previousMonthButton = nullptr;
    QToolButton* m_previousDataButton = nullptr;
    QToolButton* m_nextDataButton = nullptr;
    QToolButton* m_nextMonthButton = nullptr;
    QGroupBox* m_pageSelector = nullptr;
    QRadioButton* m_pageButtons[kPages] = {};
    QButtonGroup* m_pageGroup = nullptr;
    QuickViewPanel* m_quickViewPanel = nullptr;
    QPushButton* m_printButton = nullptr;
    QLabel* m_todayLabel = nullptr;
    QLabel* m_creditLabel = nullptr;

    // The windows opened from this one are each made on first use as a child
    // of this window (a window of its own) and kept: their options stay
    // between showings, and they go with this window.
    // Made when the title is first double-clicked.
    CsvExportWindow* m_csvWindow = nullptr;
    QPushButton* m_settingsButton = nullptr;
    SettingsWindow* m_settingsWindow = nullptr;

    // The session's changes, and the commands over them.
    HistoryStrip* m_historyStrip = nullptr;
    BackupWindow* m_backupWindow = nullptr;

    QToolButton* m_chartButton = nullptr;
    QToolButton* m_previewButton = nullptr;
    GoalLine* m_goalLine = nullptr; // the savings and the goal under the table
    ChartWindow* m_chartWindow = nullptr;
    HabitStrip* m_habitStrip = nullptr; // かいた日 and ふりかえり (ui/habit_strip)
    QToolButton* m_walletButton = nullptr;
    WalletWindow* m_walletWindow = nullptr;
    QTimer* m_paydayTimer = nullptr;
    DateNumber m_paydaysOfferedOn = 0; // the day the offers were last made
    bool m_offeringPaydays = false;

    QTimer* m_saveTimer = nullptr;
    // A failed save has been told (by a background save's message or the
    // close's question): further failures stay quiet until a save succeeds.
    bool m_saveFailureTold = false;
    // Set by SaveForSessionEnd until the user changes something again.
    bool m_sessionEnding = false;
    // Set by EndWithoutQuestions for good.
    bool m_ending = false;
};
