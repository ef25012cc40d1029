/*
 * Builds the main window, connects its controls to their handlers and brings up today's page. The
 * constructor creates the controls, binds them and then runs FormCreate, which reads the
 * definitions, opens the year and shows the page. Later events arrive through the connections made
 * in BindHandlers. Switching pages and closing the window both go through AskSaveDiary first, and
 * a false result cancels the action. The page and row in use are kept in the global WorkingDate,
 * which the Ledger code reads too.
 */
#include "mainwindow/form_main.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include "csv/form_csv.h"
#include "ledger/definitions.h"
#include "mainwindow/entry_field.h"
#include "mainwindow/form_widgets.h"
#include "mainwindow/quick_view_text.h"
#include "mainwindow/year_save_guard.h"
#include "platform/app_folder.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/process_end.h"
#include "platform/qt_text.h"
#include "reports/print_command.h"

TForm_main* Form_main = nullptr;

TForm_main::TForm_main(QWidget* parent) : QWidget(parent)
{
    setObjectName("Form_main");
    setWindowTitle("Form_main");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(606, 410);
    // Centres on the area left free by panels and docks. rect() must already have its final size,
    // so setFixedSize comes first.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    CreateControls();
    BindHandlers();
    FormCreate();
}

// Needs the controls from CreateControls, and runs once: a second call would make each event fire
// its handler twice.
void TForm_main::BindHandlers()
{
    for (TEntryField* edit : RowControls.Edits) {
        // The lambda captures its own field and passes it as the sender, so ten fields share one
        // handler and RowOf finds the row.
        connect(edit, &TEntryField::KeyPress, this, [this, edit](char key) { Edit0KeyPress(edit, key); });
        connect(edit, &TEntryField::KeyDown, this,
                [this, edit](int key, Qt::KeyboardModifiers shift) { Edit0KeyDown(edit, key, shift); });
    }
    connect(SpeedButton_pre, &QToolButton::clicked, this, &TForm_main::SpeedButton_preClick);
    connect(SpeedButton_next, &QToolButton::clicked, this, &TForm_main::SpeedButton_nextClick);
    connect(SpeedButton_prem, &QToolButton::clicked, this, &TForm_main::SpeedButton_premClick);
    connect(SpeedButton_nextm, &QToolButton::clicked, this, &TForm_main::SpeedButton_nextmClick);
    connect(SpeedButton_pred, &QToolButton::clicked, this, &TForm_main::SpeedButton_predClick);
    connect(SpeedButton_nextd, &QToolButton::clicked, this, &TForm_main::SpeedButton_nextdClick);
    // Switching pages toggles two buttons, one off and one on; reacting just to the one turned on
    // runs the handler once per switch.
    connect(RadioGroup1Buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroup1Click();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TForm_main::BitBtn1Click);
    connect(Button_redisp_memo, &QPushButton::clicked, this, &TForm_main::Button_redisp_memoClick);
    connect(Button_instant_save, &QPushButton::clicked, this, &TForm_main::Button_instant_saveClick);
    connect(Label_diary, &TDblClickLabel::DoubleClicked, this, &TForm_main::Label_diaryDblClick);
    connect(Label_title, &TDblClickLabel::DoubleClicked, this, &TForm_main::Label_titleDblClick);
    connect(Button_print, &QPushButton::clicked, this, &TForm_main::Button_printClick);
}

void TForm_main::FormCreate()
{
    ApplicationFolder();
    // Starting values set before LoadDefinitions, whose result decides below whether the page
    // selector stays.
    Definitions.HelperPageEnabled = false;
    QuickViewLoaded = false;
    QuickViewSource = DiaryView();
    WorkingDate.CurrentRow = 1;
    WorkingDate.CurrentPage = 0;

    LoadDefinitions();
    ApplyDefinitionTexts();
    if (!Definitions.HelperPageEnabled)
        LayOutForOnePage();
    ShowRowLabels();

    const LocalDateTime now = CurrentClock().Now();
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // The quoted parts are literal text; MMMM and dddd give the month and weekday names in
    // Japanese.
    Label_today->setText(japanese.toString(QDate(now.year, now.month, now.day),
                                           QStringLiteral(u"'今日は'MMMMdd'日 ('dddd')です'")));
    Label_today->adjustSize();

    // A negative date means today. On failure started_ is not set, so FormCloseQuery lets the
    // window close without saving a year that was not opened.
    if (!OpenYear(-1)) {
        CurrentDialogs().ShowMessage("パソコンの日付設定が不正です\n日付を正しく設定してから起動して下さい");
        EndProcess(0);
        return;
    }
    // Taken while the working day is still today, before any navigation can move WorkDay.
    WorkingDate.TodayDay = WorkingDate.WorkDay;
    UpdateNavButtons();
    RefreshPage();
    started_ = true;
    Edit1->setFocus();
}

void TForm_main::ApplyDefinitionTexts()
{
    // A text missing from the definitions leaves the caption given in CreateControls.
    if (Definitions.TitleCaption) {
        Label_title->setText(FromSjis(*Definitions.TitleCaption));
        setWindowTitle(FromSjis(*Definitions.TitleCaption));
    }
    if (Definitions.Sub1Title)
        RadioGroup1Items[0]->setText(FromSjis(*Definitions.Sub1Title));
    if (Definitions.Sub2Title)
        RadioGroup1Items[1]->setText(FromSjis(*Definitions.Sub2Title));
    Label_k0->setText(FromSjis(Definitions.ItemNames[0][0]));
    Label_k0->adjustSize();
}

void TForm_main::RadioGroup1Click()
{
    // CurrentPage still holds the old page until the diary question is settled, so it can be used
    // to put the mark back.
    const int page = RadioGroup1Buttons->checkedId();
    if (page == WorkingDate.CurrentPage)
        return;
    if (!AskSaveDiary()) {
        // The diary stays unsaved on this page: put the mark back.
        QSignalBlocker block(RadioGroup1Buttons);
        RadioGroup1Items[WorkingDate.CurrentPage]->setChecked(true);
        return;
    }
    WorkingDate.CurrentPage = page;
    ShowRowLabels();
    RefreshPage();
}

void TForm_main::FormCloseQuery(bool& CanClose)
{
    // The diary comes first; if it fails, the || skips the year files and the window stays open.
    CanClose = true;
    if (!started_)
        return;
    // A diary that could not be written, or year files that could not be
    // written and that the user wants to keep: the window stays open.
    if (!AskSaveDiary() || !SaveYearBeforeLeaving(YearLeaving::Closing))
        CanClose = false;
}

// Ignoring the event is how Qt is told to keep the window open.
void TForm_main::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TForm_main::Label_titleDblClick()
{
    if (Form_csv)
        Form_csv->ShowModal();
}

void TForm_main::Button_printClick()
{
    PrintMonthReports(this);
}

// Compares pointers, so the sender is not dereferenced; an unknown or null sender gives -1, which
// callers must check before indexing.
int TForm_main::RowOf(QObject* sender) const
{
    for (int row = 0; row < kRows; ++row)
        if (sender == RowControls.Edits[row])
            return row;
    return -1;
}
