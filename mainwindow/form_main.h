#pragma once
// The main window: the ten rows of the page in view with their day, month and
// year totals, the working date with its navigation, the page selector, the
// diary quick view with its commands, printing and today's date.

#include <QWidget>

#include "ledger/ledger.h"

class QButtonGroup;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TBevelPanel;
class TDblClickLabel;
class TImage;
class TEntryField;

// The controls of the ten rows, indexed by row: filled once at start-up.
struct RowControlTables {
    TEntryField* Edits[kRows] = {};
    QLabel* Names[kRows] = {};
    QLabel* DayTotals[kRows] = {};
    QLabel* MonthTotals[kRows] = {};
    QLabel* YearTotals[kRows] = {};
};

class TForm_main : public QWidget {
    Q_OBJECT
public:
    explicit TForm_main(QWidget* parent = nullptr);

    // Controls (form_layout.cpp places them).
    TBevelPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    QLabel* Label_today = nullptr;
    QLabel* Label_opday = nullptr;
    QToolButton* SpeedButton_next = nullptr;
    QPushButton* Button_print = nullptr;
    QLabel *Label_k0, *Label_k1, *Label_k2, *Label_k3, *Label_k4, *Label_k5, *Label_k6, *Label_k7, *Label_k8, *Label_k9;
    TEntryField *Edit0, *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;
    QLabel *Label_d0, *Label_d1, *Label_d2, *Label_d3, *Label_d4, *Label_d5, *Label_d6, *Label_d7, *Label_d8, *Label_d9;
    QLabel *Label_m0, *Label_m1, *Label_m2, *Label_m3, *Label_m4, *Label_m5, *Label_m6, *Label_m7, *Label_m8, *Label_m9;
    QLabel *Label_y0, *Label_y1, *Label_y2, *Label_y3, *Label_y4, *Label_y5, *Label_y6, *Label_y7, *Label_y8, *Label_y9;
    QLabel* Label_dt = nullptr;
    QLabel* Label_mt = nullptr;
    QLabel* Label_yt = nullptr;
    QLabel* Label_ds = nullptr;
    QLabel* Label_ms = nullptr;
    QLabel* Label_ys = nullptr;
    QToolButton* SpeedButton_pre = nullptr;
    TDblClickLabel* Label_title = nullptr;
    QLabel* Label2 = nullptr;
    QToolButton* SpeedButton_prem = nullptr;
    QToolButton* SpeedButton_pred = nullptr;
    QToolButton* SpeedButton_nextd = nullptr;
    QToolButton* SpeedButton_nextm = nullptr;
    TDblClickLabel* Label_diary = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* RadioGroup1Items[2] = {};
    QButtonGroup* RadioGroup1Buttons = nullptr;
    QLabel* Label_opyear = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label_preview = nullptr;
    QPushButton* Button_instant_save = nullptr;
    QPushButton* Button_redisp_memo = nullptr;

    RowControlTables RowControls;

    // Start-up and shutdown (form_main.cpp).
    void FormCreate();
    void FormCloseQuery(bool& CanClose);
    void ShowRowLabels();
    void RadioGroup1Click();

    // Page view and quick view (page_view.cpp, quick_view.cpp).
    void RefreshPage();
    void UpdateNavButtons();
    void LoadQuickView();
    // False when the diary could not be written: the command that asked
    // for the save stops there.
    bool SaveDiary();
    // Offers to save a changed quick view; false when the save failed.
    bool AskSaveDiary();

    // Amount entry (amount_entry.cpp). Key is the typed byte / virtual-key code.
    void Edit0KeyPress(QObject* Sender, char Key);
    void Edit0KeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);

    // Date navigation (navigation_handlers.cpp).
    void StepForward();
    void StepBack();
    void SpeedButton_preClick();
    void SpeedButton_nextClick();
    void SpeedButton_premClick();
    void SpeedButton_nextmClick();
    void SpeedButton_predClick();
    void SpeedButton_nextdClick();

    // Diary commands (diary/diary_commands.cpp).
    void BitBtn1Click();
    void Label_diaryDblClick();
    void Button_redisp_memoClick();
    void Button_instant_saveClick();

    // The CSV window and the print command.
    void Label_titleDblClick();
    void Button_printClick();

    // True once the start-up completed (the working year is open).
    bool Started() const { return started_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void BindHandlers();
    void ApplyDefinitionTexts();
    void LayOutForOnePage();
    int RowOf(QObject* sender) const;
    // The end of every move: the forward buttons, then the page.
    void AfterMove();

    bool started_ = false;
};

// Created by the program entry; lives until exit.
extern TForm_main* Form_main;
