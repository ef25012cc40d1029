// The six navigation buttons and the one-day steps they share with
// Ctrl+Left and Ctrl+Right.
#include "core/book/book.h"
#include "core/history/book_change.h"
#include "core/page/navigation.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/quick_view_panel.h"
#include "ui/main_window/year_leaving.h"

namespace {
// Called with the names of the year files that could not be written; the answer decides whether
// the move goes on.
bool LeaveYear(const std::vector<std::string>& unwritten)
{
    return AskLeaveDespiteFailedSave(YearLeaving::ChangingYear, unwritten);
}
} // namespace

bool MainWindow::moveTo(const DateMove& move)
{
    return toldMoveResult(ApplyDateMove(m_book, move, LeaveYear));
}

bool MainWindow::moveToChange(const BookChange& change)
{
    return toldMoveResult(MoveToChange(m_book, change, LeaveYear));
}

bool MainWindow::toldMoveResult(DateMoveResult result)
{
    // An unreadable year still counts as moved: the user is told, and the true result lets the
    // caller redraw for the new date.
    if (result == DateMoveResult::MovedUnreadable)
        TellUnreadableYearFiles(m_book.year.Unread);
    return result != DateMoveResult::Stayed;
}

// Asks nothing about unsaved diary text; nextDay does that before calling here.
void MainWindow::stepForward()
{
    if (moveTo(DayAfter(m_book.date)))
        afterMove();
}

void MainWindow::stepBack()
{
    if (moveTo(DayBefore(m_book.date)))
        afterMove();
}

void MainWindow::afterMove()
{
    updateNavButtons();
    RefreshPage();
}

void MainWindow::previousDay()
{
    if (m_quickViewPanel->AskSave())
        stepBack();
}

void MainWindow::nextDay()
{
    if (m_quickViewPanel->AskSave())
        stepForward();
}

void MainWindow::previousMonth()
{
    // The diary question comes first, while its day is still the working date; a refusal there
    // short-circuits the move, so date and page stay as they are.
    if (m_quickViewPanel->AskSave() && moveTo(FirstOfPreviousMonth(m_book.date)))
        afterMove();
}

void MainWindow::nextMonth()
{
    if (m_quickViewPanel->AskSave() && moveTo(FirstOfNextMonth(m_book.date)))
        afterMove();
}

void MainWindow::previousDataDay()
{
    if (!m_quickViewPanel->AskSave())
        return;
    // The day found is an index within the working year, so the date is set directly, without
    // moveTo and its saving of the year left.
    WorkingDate& wd = m_book.date;
    const int day = PreviousDataDay(m_book.year, wd.CurrentPage, wd.WorkDay);
    SetWorkingDate(wd, DayIndexToDate(wd.WorkYear, wd.WorkLeap, day));
    afterMove();
}

void MainWindow::nextDataDay()
{
    if (!m_quickViewPanel->AskSave())
        return;
    WorkingDate& wd = m_book.date;
    // Today's date goes into the bound, which limits how far forward the search may look.
    const int last = NextDataScanEnd(wd, TodayNumber());
    const int day = NextDataDay(m_book.year, wd.CurrentPage, wd.WorkDay, last);
    SetWorkingDate(wd, DayIndexToDate(wd.WorkYear, wd.WorkLeap, day));
    afterMove();
}
