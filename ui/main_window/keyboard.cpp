// Reaching every control without a mouse and hearing what each one is: the
// Tab order from the top of the window to its bottom (the table's column,
// then the right-hand column), a key for every command and for the memo,
// Shift+F10 as the Menu key, and the names a screen reader says.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>

#include <vector>

#include "ui/habit_strip/habit_strip.h"
#include "ui/main_window/history_strip.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/quick_view_panel.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/reader_cell.h"
#include "ui/widgets/widgets.h"

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

void MainWindow::arrangeKeyboard()
{
    // Buttons are reached by Tab but a click leaves the focus where it was
    // (an entry field keeps it, so typing goes on after a click).
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(m_chartButton), static_cast<QAbstractButton*>(m_previewButton),
          static_cast<QAbstractButton*>(m_historyStrip->UndoButton()),
          static_cast<QAbstractButton*>(m_historyStrip->RedoButton()),
          static_cast<QAbstractButton*>(m_historyStrip->BackupButton()),
          static_cast<QAbstractButton*>(m_previousDayButton), static_cast<QAbstractButton*>(m_nextDayButton),
          static_cast<QAbstractButton*>(m_previousMonthButton), static_cast<QAbstractButton*>(m_previousDataButton),
          static_cast<QAbstractButton*>(m_nextDataButton), static_cast<QAbstractButton*>(m_nextMonthButton),
          static_cast<QAbstractButton*>(m_settingsButton)})
        button->setFocusPolicy(Qt::TabFocus);

    std::vector<QWidget*> order = {m_chartButton, m_previewButton, m_historyStrip->UndoButton(),
                                   m_historyStrip->RedoButton()};
    for (int row = 1; row < kRows; ++row)
        order.push_back(m_rows[row].Entry);
    // The habit strip sits between the spending rows and the income row.
    for (QWidget* stop : m_habitStrip->TabStops())
        order.push_back(stop);
    order.push_back(m_rows[0].Entry);
    order.insert(order.end(),
                 {m_walletButton, m_historyStrip->BackupButton(), m_previousDayButton, m_nextDayButton,
                  m_previousMonthButton, m_previousDataButton, m_nextDataButton, m_nextMonthButton,
                  m_pageButtons[AllowancePage], m_pageButtons[ChoresPage]});
    for (QWidget* stop : m_quickViewPanel->TabStops())
        order.push_back(stop);
    order.insert(order.end(), {m_printButton, m_settingsButton});
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The commands that had no key yet (the quick view's are its own). A
    // shortcut clicks its button, so a button that is off is off for its key
    // too.
    const std::pair<QKeySequence, QAbstractButton*> buttons[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_B), m_historyStrip->BackupButton()},
        {QKeySequence(Qt::CTRL | Qt::Key_1), m_pageButtons[AllowancePage]},
        {QKeySequence(Qt::CTRL | Qt::Key_2), m_pageButtons[ChoresPage]},
    };
    for (const auto& [keys, button] : buttons)
        connect(new QShortcut(keys, this), &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisibleTo(button->window()))
                button->click();
        });
    // Shift+F10 is the Menu key of keyboards without one: the focused
    // control gets the same context menu request (the entry fields pass
    // theirs on to the window's menu, the memo shows its own).
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this), &QShortcut::activated, this, [this] {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != this)
            target = this;
        const QPoint at = target->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &request);
    });
}

void MainWindow::nameControlsForReaders()
{
    const char* columns[] = {"本日分", "今月分", "年間計"};
    for (int row = 0; row < kRows; ++row) {
        RowControls& r = m_rows[row];
        QLabel* cells[] = {r.DayTotal, r.MonthTotal, r.YearTotal};
        for (int c = 0; c < 3; ++c)
            ReadAsTableCell(cells[c], r.Name, QString(), Text(columns[c]));
    }
    const QLabel* spending[] = {m_daySpending, m_monthSpending, m_yearSpending};
    const QLabel* balance[] = {m_dayBalance, m_monthBalance, m_yearBalance};
    for (int c = 0; c < 3; ++c) {
        ReadAsTableCell(const_cast<QLabel*>(spending[c]), nullptr, Text("つかったお金"), Text(columns[c]));
        ReadAsTableCell(const_cast<QLabel*>(balance[c]), nullptr, Text("のこり"), Text(columns[c]));
    }

    const std::pair<QWidget*, const char*> names[] = {
        {m_diaryMark, "日記のしるし"},
        {m_title, "タイトル"},
        {m_previousDayButton, "前の日"},
        {m_nextDayButton, "次の日"},
        {m_previousMonthButton, "前の月"},
        {m_previousDataButton, "前の記録がある日"},
        {m_nextDataButton, "次の記録がある日"},
        {m_nextMonthButton, "次の月"},
        {m_pageSelector, "ページ切り替え"},
        {m_chartButton, "グラフ"},
        {m_previewButton, "プレビュー"},
        {m_historyStrip->BackupButton(), "バックアップから戻す"},
        {m_settingsButton, "設定"},
    };
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(Text(name));
    nameEntriesForReaders();
}

void MainWindow::nameEntriesForReaders()
{
    for (int row = 0; row < kRows; ++row) {
        RowControls& r = m_rows[row];
        const QString name = r.Name->isVisibleTo(this) && !r.Name->text().isEmpty() ? r.Name->text()
                                                                                    : Text("%1行目").arg(row);
        r.Entry->setAccessibleName(name + Text(" の金額"));
        r.Entry->setAccessibleDescription(Text("金額を入れてEnter。Ctrl+←→で日を移動"));
    }
}
