#pragma once
// The main window over an open book: the ten rows of the page in view with
// their day, month and year totals, the working date with its navigation, the
// page selector, the diary quick view with its commands, printing, the CSV
// export and today's date.

#include <QWidget>

#include <memory>

#include "core/book/year_files.h"

class Book;
class AmountField;
class BevelPanel;
class CsvExportWindow;
class DoubleClickLabel;
class PagePicture;
class QButtonGroup;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
enum class FieldKey;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Shows `book`, which must be open at today (StartBook); the window keeps
    // a reference and never outlives it.
    explicit MainWindow(Book& book, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Redraws everything that depends on the working date, the page, the
    // ledger and the diary flags: captions, diary mark, quick view, totals.
    void RefreshPage();

protected:
    // Closes only when maybeSave() agrees.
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
    void saveQuickView();

    void showCsvExport();
    void printMonth();

private:
    struct RowControls {
        AmountField* entry = nullptr;
        QLabel* name = nullptr;
        QLabel* dayTotal = nullptr;
        QLabel* monthTotal = nullptr;
        QLabel* yearTotal = nullptr;
    };

    // layout.cpp
    void createControls();
    void layOutForOnePage();
    // main_window.cpp
    void connectControls();
    void applyDefinitionTexts();
    void showToday();
    bool maybeSave();
    // page_view.cpp
    void showRowLabels();
    void updateNavButtons();
    // quick_view.cpp
    void loadQuickView();
    // False when the diary could not be written: the command that asked for
    // the save stops there.
    bool saveDiary();
    // Offers to save a changed quick view; false when the save failed.
    bool askSaveDiary();
    // navigation_handlers.cpp
    void stepForward();
    void stepBack();
    // The end of every move: the forward buttons, then the page.
    void afterMove();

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
    QPushButton* m_openDiaryButton = nullptr;
    QPushButton* m_reloadQuickViewButton = nullptr;
    QLabel* m_quickViewCaption = nullptr;
    QPlainTextEdit* m_quickView = nullptr;
    QPushButton* m_saveQuickViewButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QLabel* m_todayLabel = nullptr;
    QLabel* m_creditLabel = nullptr;

    // Made when the title is first double-clicked, then kept: its options
    // and file name stay between showings.
    std::unique_ptr<CsvExportWindow> m_csvWindow;
};
