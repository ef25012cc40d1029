#pragma once
// The settings window (設定): everything mqvdef.txt holds, edited in place of
// the file. Names show their Shift_JIS byte budget as they are typed; OK
// checks every field, writes the file (core/settings/definitions_writer.h)
// and closes; Cancel closes and writes nothing. Made on first use by the main
// window, which then reads the file again and redraws.

#include <QDialog>

#include <string>

#include "core/book/definitions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// Why the window is opened.
enum class SettingsPurpose {
    EditBook, // from the main window's button or Ctrl+,
    NewBook,  // at the first start of a book: a greeting above the fields
};

class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    // Edits the definition file at `definitionsPath` (a book's mqvdef.txt).
    explicit SettingsWindow(std::string definitionsPath, QWidget* parent = nullptr);

    // Fills every field from `def` (the book's definitions, or the starter
    // ones for a new book), as if opened afresh: edits of an earlier showing
    // that was cancelled are gone.
    void Fill(const Definitions& def, SettingsPurpose purpose);

    // Shows the window modally, centred on `over` (or the desktop); true when
    // OK wrote the file, false when it was closed without.
    bool ShowModal(QWidget* over);

    // The highest number of item or chore rows (rows 1 to 9 of a page).
    static constexpr int kNamedRows = 9;

private slots:
    // OK: checks every field; when one is refused, says which and why and
    // stays open; otherwise writes the file, or says why it could not.
    void saveSettings();
    // The rows of a page's list: rows 1 to 9 move, go and come; row 0 (the
    // income or special row) stays where it is.
    void moveRowUp(int page, int row);
    void moveRowDown(int page, int row);
    void removeRow(int page, int row);
    void addRow(int page);
    // Redraws the budget beside a text field after each change.
    void showBudget(QLineEdit* field, QLabel* budget, int limit);
    void showNotesBudget(QPlainTextEdit* notes, QLabel* budget);
    void showNumberReading(QLineEdit* field, QLabel* reading);
    // The goal's amount: as a number is read, or "目標なし" while it is empty.
    void showGoalReading();

private:
    struct NameRow {
        QLabel* Number = nullptr;
        QLineEdit* Name = nullptr;
        QLabel* Budget = nullptr;
        QToolButton* Up = nullptr;
        QToolButton* Down = nullptr;
        QToolButton* Remove = nullptr;
    };

    void createControls();
    QWidget* createAllowanceTab();
    QWidget* createChoresTab();
    QWidget* createNotesTab();
    // A name field with its budget label, both named `prefix` + "Name"/"Budget" + suffix.
    QLineEdit* budgetedField(const QString& objectName, QLabel*& budget, int limit);
    // A number's field "<objectName>Edit" and the label "<objectName>Reading"
    // beside it that says how the number is read (the caller connects them).
    QLineEdit* numberField(const QString& objectName, QLabel*& reading);
    QWidget* rowList(int page);
    // Shows the rows in use of `page` and sets which of their buttons work.
    void showRows(int page);
    // The row list changed its order or lost a row: the warning stands out.
    void stressRowWarning(int page);
    // Every field into `def`; the refusals (one a line), empty when none. A
    // field left as Fill put it keeps the value it was filled from, exactly
    // (an empty title, a goal name without an amount, a goal of 0, an empty
    // last note line, a name holding a TAB): OK with nothing changed writes
    // back what was read.
    std::string collect(Definitions& def) const;
    // The fields' texts as Fill left them, to tell which ones were changed.
    struct FilledTexts {
        QString Title;
        QString PageNames[2];
        QString RowNames[2][kNamedRows + 1];
        int RowsInUse[2] = {1, 1};
        QString TaxRate;
        QString BaseAllowance;
        QString GoalName;
        QString GoalAmount;
        QString SheetNotes;
        QString ListNotes;
    };
    FilledTexts filledTexts() const;

    std::string m_definitionsPath;
    // What Fill was given, and the fields' texts it left.
    Definitions m_filled;
    FilledTexts m_filledTexts;

    QLabel* m_greeting = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_titleEdit = nullptr;
    QLabel* m_titleBudget = nullptr;
    QLineEdit* m_pageNameEdits[2] = {};
    QLabel* m_pageNameBudgets[2] = {};
    NameRow m_rows[2][kNamedRows + 1];
    int m_rowsInUse[2] = {1, 1}; // row 0 included
    QPushButton* m_addRowButtons[2] = {};
    QLabel* m_rowWarnings[2] = {};
    QLineEdit* m_goalNameEdit = nullptr;
    QLabel* m_goalNameBudget = nullptr;
    QLineEdit* m_goalAmountEdit = nullptr;
    QLabel* m_goalAmountReading = nullptr;
    QComboBox* m_paydayChoice = nullptr;
    QLineEdit* m_taxRateEdit = nullptr;
    QLabel* m_taxRateReading = nullptr;
    QCheckBox* m_choresPageCheck = nullptr;
    QLineEdit* m_baseAllowanceEdit = nullptr;
    QLabel* m_baseAllowanceReading = nullptr;
    QPlainTextEdit* m_sheetNotesEdit = nullptr;
    QLabel* m_sheetNotesBudget = nullptr;
    QPlainTextEdit* m_listNotesEdit = nullptr;
    QLabel* m_listNotesBudget = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
