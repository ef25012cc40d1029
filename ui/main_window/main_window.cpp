#include "ui/main_window/main_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <vector>

#include "core/book/book.h"
#include "core/page/year_save_guard.h"
#include "ui/main_window/year_leaving.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "ui/csv_window/csv_window.h"
#include "ui/habit_strip/habit_strip.h"
#include "ui/main_window/goal_line.h"
#include "ui/main_window/quick_view_panel.h"
#include "ui/main_window/designed_texts.h"
#include "ui/printing/print_command.h"
#include "ui/settings_window/settings_window.h"
#include "ui/texts/file_problem_texts.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/widgets.h"

MainWindow::MainWindow(Book& book, QWidget* parent) : QWidget(parent), m_book(book)
{
    setObjectName("mainWindow");
    // The caption until the definition file's title replaces it.
    setWindowTitle(QString::fromUtf8(kDesignedCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The icon is decoded once the window is up: reading an image looks up
    // the image plug-ins first, which would hold back the first picture.
    QTimer::singleShot(0, this, [this] { setWindowIcon(QIcon(QStringLiteral(":/pocketbook-64.png"))); });
    setFixedSize(606, 410);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_saveTimer = new QTimer(this);
    m_saveTimer->setObjectName("saveTimer");
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(kSaveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, &MainWindow::saveInBackground);

    createControls();
    connectControls();
    connectShortcuts();
    createSettingsControls();
    createHistoryControls();
    createChartControls();
    m_goalLine = new GoalLine(m_book, m_panel);
    createWalletControls();
    createPaydayControls();
    arrangeKeyboard();
    nameControlsForReaders();
    applyDefinitionTexts();
    if (!m_book.definitions.HelperPageEnabled)
        layOutForOnePage();
    showRowLabels();
    showToday();
    updateNavButtons();
    RefreshPage();
    m_rows[1].Entry->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectControls()
{
    for (int row = 0; row < kRows; ++row) {
        connect(m_rows[row].Entry, &AmountField::keyTyped, this, [this, row](char key) { typeIntoRow(row, key); });
        connect(m_rows[row].Entry, &AmountField::keyDown, this,
                [this, row](FieldKey key, Qt::KeyboardModifiers modifiers) { moveFromRow(row, key, modifiers); });
    }
    connect(m_previousDayButton, &QToolButton::clicked, this, &MainWindow::previousDay);
    connect(m_nextDayButton, &QToolButton::clicked, this, &MainWindow::nextDay);
    connect(m_previousMonthButton, &QToolButton::clicked, this, &MainWindow::previousMonth);
    connect(m_nextMonthButton, &QToolButton::clicked, this, &MainWindow::nextMonth);
    connect(m_previousDataButton, &QToolButton::clicked, this, &MainWindow::previousDataDay);
    connect(m_nextDataButton, &QToolButton::clicked, this, &MainWindow::nextDataDay);
    connect(m_pageGroup, &QButtonGroup::idToggled, this, [this](int page, bool checked) {
        if (checked)
            switchPage(page);
    });
    connect(m_quickViewPanel, &QuickViewPanel::openRequested, this, &MainWindow::openDiaryInEditor);
    connect(m_quickViewPanel, &QuickViewPanel::reloadRequested, this, &MainWindow::reloadQuickView);
    connect(m_quickViewPanel, &QuickViewPanel::diaryWritten, this, [this] {
        scheduleSave();
        RefreshPage();
    });
    connect(m_diaryMark, &DoubleClickLabel::doubleClicked, this, &MainWindow::hideDiaryMark);
    connect(m_title, &DoubleClickLabel::doubleClicked, this, &MainWindow::showCsvExport);
    connect(m_printButton, &QPushButton::clicked, this, &MainWindow::printMonth);
    // Typed into after the session's save: the logout did not happen.
    connect(m_quickViewPanel, &QuickViewPanel::memoEdited, this, [this] { m_sessionEnding = false; });
}

void MainWindow::connectShortcuts()
{
    // A shortcut clicks its button, so a button that is off (no month after
    // today's) is off for its key too.
    const std::pair<QKeySequence, QAbstractButton*> buttons[] = {
        {QKeySequence(Qt::Key_PageUp), m_previousMonthButton},
        {QKeySequence(Qt::Key_PageDown), m_nextMonthButton},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), m_previousDataButton},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), m_nextDataButton},
        {QKeySequence(Qt::CTRL | Qt::Key_P), m_printButton},
    };
    for (const auto& [keys, button] : buttons)
        connect(new QShortcut(keys, this), &QShortcut::activated, button, &QAbstractButton::click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this), &QShortcut::activated, this,
            &MainWindow::showCsvExport);
    // Only a mark that shows can be hidden.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this), &QShortcut::activated, this, [this] {
        if (m_book.year.DiaryFlags[m_book.date.WorkDay] != 0)
            hideDiaryMark();
    });
}

void MainWindow::applyDefinitionTexts()
{
    // A text the file does not set is the designed one.
    const Definitions& def = m_book.definitions;
    m_title->setText(def.TitleCaption ? FromSjis(*def.TitleCaption) : QString::fromUtf8(kDesignedTitle));
    // An empty title would leave the task switcher with a blank entry.
    const bool titled = def.TitleCaption && def.TitleCaption->find_first_not_of(' ') != std::string::npos;
    setWindowTitle(titled ? FromSjis(*def.TitleCaption) : QString::fromUtf8(kDesignedCaption));
    const std::optional<std::string>* pageNames[kPages] = {&def.Sub1Title, &def.Sub2Title};
    for (int page = 0; page < kPages; ++page)
        m_pageButtons[page]->setText(*pageNames[page] ? FromSjis(**pageNames[page])
                                                      : QString::fromUtf8(kDesignedPageNames[page]));
    m_rows[0].Name->setText(FromSjis(def.ItemNames[AllowancePage][0]));
    m_rows[0].Name->adjustSize();
}

void MainWindow::showToday()
{
    const LocalDateTime now = CurrentClock().Now();
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    m_todayLabel->setText(
        japanese.toString(QDate(now.Year, now.Month, now.Day), QStringLiteral(u"'今日は'MMMMdd'日 ('dddd')です'")));
    m_todayLabel->adjustSize();
}

void MainWindow::switchPage(int page)
{
    if (page == m_book.date.CurrentPage)
        return;
    if (!m_quickViewPanel->AskSave()) {
        // The diary stays unsaved on this page: put the mark back.
        QSignalBlocker block(m_pageGroup);
        m_pageButtons[m_book.date.CurrentPage]->setChecked(true);
        return;
    }
    m_book.date.CurrentPage = page;
    showRowLabels();
    RefreshPage();
}

bool MainWindow::maybeSave()
{
    // A diary that could not be written, or year files that could not be
    // written and that the user wants to keep: the window stays open.
    if (!m_quickViewPanel->AskSave() || !m_habitStrip->AskSaveReflection())
        return false;
    m_saveTimer->stop();
    const auto leave = [](const std::vector<std::string>& unwritten) {
        return AskLeaveDespiteFailedSave(YearLeaving::Closing, unwritten);
    };
    if (SaveYearBeforeLeaving(m_book, leave))
        return true;
    // The question named the files: the background saves need not again.
    m_saveFailureTold = true;
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_ending || m_sessionEnding) {
        // Nobody is there to answer a question.
        saveYearQuietly();
        event->accept();
        return;
    }
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

void MainWindow::scheduleSave()
{
    m_sessionEnding = false;
    if (!m_saveTimer->isActive())
        m_saveTimer->start();
}

bool MainWindow::saveYearQuietly()
{
    m_saveTimer->stop();
    const bool saved = m_book.SaveYear().empty();
    if (saved)
        m_saveFailureTold = false;
    return saved;
}

void MainWindow::saveInBackground()
{
    const std::vector<std::string> failed = m_book.SaveYear();
    if (failed.empty()) {
        m_saveFailureTold = false;
        return;
    }
    if (m_saveFailureTold)
        return;
    m_saveFailureTold = true;
    const std::string text = UnsavedFilesText(failed) +
        "入力した記録は消えていません。次に記録したときと終了するときに、もう一度保存します。";
    CurrentDialogs().ShowMessage(text);
}

void MainWindow::SaveForSessionEnd()
{
    saveYearQuietly();
    m_sessionEnding = true;
}

void MainWindow::EndWithoutQuestions()
{
    m_ending = true;
    saveYearQuietly();
    // Every event loop ends, a message box's or the print dialog's too: their
    // questions come back as Cancel.
    QCoreApplication::exit(0);
}

void MainWindow::showCsvExport()
{
    if (!m_csvWindow)
        m_csvWindow = new CsvExportWindow(m_book, this);
    m_csvWindow->ShowModal();
}

void MainWindow::printMonth()
{
    PrintMonthReports(m_book, this);
}
