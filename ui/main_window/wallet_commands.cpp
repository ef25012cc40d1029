// The wallet check: the button beside the goal line and Ctrl+M (from
// anywhere in the window, the memo included) open the 財布チェック window;
// the difference it records is entered here, into today's allowance page, as
// a typed amount is.
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>

#include "core/book/amount_text.h"
#include "core/book/book.h"
#include "core/history/book_change.h"
#include "core/page/amount_entry.h"
#include "platform/qt/qt_text.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/quick_view_panel.h"
#include "ui/wallet_window/wallet_window.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/ui_fonts.h"
#include "ui/widgets/widgets.h"
#include "ui/widgets/window_placement.h"

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

void MainWindow::createWalletControls()
{
    m_walletButton = new QToolButton(m_panel);
    m_walletButton->setObjectName("walletButton");
    m_walletButton->setGeometry(5, 385, 64, 20);
    m_walletButton->setText(Text("財布チェック"));
    m_walletButton->setAccessibleName(Text("財布チェック"));
    m_walletButton->setToolTip(Text("おさいふの お金を かぞえて、ちょきんと くらべる (Ctrl+M)"));
    m_walletButton->setFont(DesignFont(9));
    // The entry field keeps the focus, so typing goes on after a click.
    m_walletButton->setFocusPolicy(Qt::TabFocus);
    connect(m_walletButton, &QToolButton::clicked, this, &MainWindow::showWalletCheck);
    // Ctrl+M, not Ctrl+K: in the memo Ctrl+K deletes to the end of the line.
    auto* keys = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
    keys->setContext(Qt::WindowShortcut);
    connect(keys, &QShortcut::activated, this, &MainWindow::showWalletCheck);
}

void MainWindow::showWalletCheck()
{
    if (!m_walletWindow) {
        m_walletWindow = new WalletWindow(
            m_book, [this](int row, int32_t amount) { return enterIntoDay(TodayNumber(), row, amount); }, this);
        connect(m_walletWindow, &WalletWindow::definitionsChanged, this, &MainWindow::applySettings);
        PlaceOverWindow(m_walletWindow, this);
    }
    m_walletWindow->Open();
}

bool MainWindow::enterIntoDay(DateNumber date, int row, int32_t amount, std::function<void(ChangeSide)> afterStep)
{
    WorkingDate& wd = m_book.date;
    WorkingDate day;
    SetWorkingDate(day, date);
    BookChange where;
    where.Year = day.WorkYear;
    where.Day = day.WorkDay;
    where.Page = AllowancePage;
    where.Row = row;
    const int pageBefore = wd.CurrentPage;
    const bool moves = where.Year != wd.WorkYear || where.Day != wd.WorkDay || wd.CurrentPage != AllowancePage;
    // The memo of the day left is offered for saving, as a move offers it.
    if (moves && !m_quickViewPanel->AskSave())
        return false;
    if (!moveToChange(where))
        return false; // the user stays in a year that could not be saved
    if (wd.CurrentPage != pageBefore) {
        QSignalBlocker block(m_pageGroup);
        m_pageButtons[wd.CurrentPage]->setChecked(true);
        showRowLabels();
    }
    const RecordedCommit commit = CommitAmountRecorded(m_book, row, amount);
    if (commit.Change)
        recordChange(*commit.Change, std::move(afterStep));
    afterMove();
    if (commit.Committed)
        scheduleSave();
    else
        tellOverflow();
    return commit.Committed;
}
