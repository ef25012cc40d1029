// Taking back and making again the changes of the session (the history
// strip's commands, history_strip.h). Each step first brings its day and page
// into view (another year is saved and opened as navigation does), then
// writes the cell or the diary mark as it was, and the year is saved in the
// background as after an entry.
#include <QButtonGroup>
#include <QRadioButton>

#include "core/book/book.h"
#include "core/history/book_change.h"
#include "ui/main_window/history_strip.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/quick_view_panel.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/widgets.h"

void MainWindow::createHistoryControls()
{
    m_historyStrip = new HistoryStrip(m_book, m_panel, this);
    connect(m_historyStrip, &HistoryStrip::undoRequested, this, &MainWindow::undoChange);
    connect(m_historyStrip, &HistoryStrip::redoRequested, this, &MainWindow::redoChange);
    connect(m_historyStrip, &HistoryStrip::backupsRequested, this, &MainWindow::showBackups);
}

void MainWindow::recordChange(const BookChange& change, std::function<void(ChangeSide)> afterStep)
{
    m_historyStrip->Record(change, std::move(afterStep));
}

void MainWindow::undoChange()
{
    stepThroughHistory(true);
}

void MainWindow::redoChange()
{
    stepThroughHistory(false);
}

void MainWindow::stepThroughHistory(bool back)
{
    const BookChange* step = nullptr;
    if (!m_historyStrip->NextStep(back, step))
        return;
    if (!step) {
        // A step of another kind brings itself into view.
        m_historyStrip->Step(back);
        return;
    }
    const BookChange& change = *step;
    WorkingDate& wd = m_book.date;
    const int pageBefore = wd.CurrentPage;
    const bool moves = change.Year != wd.WorkYear || change.Day != wd.WorkDay || change.Page != wd.CurrentPage;
    // The memo of the day left is offered for saving, as a move offers it.
    if (moves && !m_quickViewPanel->AskSave())
        return;
    if (!moveToChange(change))
        return; // the user stays in a year that could not be saved
    // A page that is switched off is not shown; its values come back all the same.
    if (!m_book.definitions.HelperPageEnabled)
        wd.CurrentPage = AllowancePage;
    m_historyStrip->Step(back);

    if (wd.CurrentPage != pageBefore) {
        QSignalBlocker block(m_pageGroup);
        m_pageButtons[wd.CurrentPage]->setChecked(true);
        showRowLabels();
    }
    afterMove();
    scheduleSave();
    if (change.Kind == ChangeKind::Amount)
        m_rows[change.Row].Entry->setFocus();
}
