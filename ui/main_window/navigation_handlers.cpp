// The six navigation buttons and the one-day steps they share with
// Ctrl+Left and Ctrl+Right.
#include "core/book/book.h"
#include "core/page/navigation.h"
#include "ui/main_window/main_window.h"

void MainWindow::stepForward()
{
    if (ApplyDateMove(m_book, DayAfter(m_book.date)))
        afterMove();
}

void MainWindow::stepBack()
{
    if (ApplyDateMove(m_book, DayBefore(m_book.date)))
        afterMove();
}

void MainWindow::afterMove()
{
    updateNavButtons();
    RefreshPage();
}

void MainWindow::previousDay()
{
    if (askSaveDiary())
        stepBack();
}

void MainWindow::nextDay()
{
    if (askSaveDiary())
        stepForward();
}

void MainWindow::previousMonth()
{
    if (askSaveDiary() && ApplyDateMove(m_book, FirstOfPreviousMonth(m_book.date)))
        afterMove();
}

void MainWindow::nextMonth()
{
    if (askSaveDiary() && ApplyDateMove(m_book, FirstOfNextMonth(m_book.date)))
        afterMove();
}

void MainWindow::previousDataDay()
{
    if (!askSaveDiary())
        return;
    WorkingDate& wd = m_book.date;
    const int day = PreviousDataDay(m_book.year, wd.CurrentPage, wd.WorkDay);
    SetWorkingDate(wd, DayIndexToDate(wd.WorkYear, wd.WorkLeap, day));
    afterMove();
}

void MainWindow::nextDataDay()
{
    if (!askSaveDiary())
        return;
    WorkingDate& wd = m_book.date;
    const int last = NextDataScanEnd(wd, TodayNumber());
    const int day = NextDataDay(m_book.year, wd.CurrentPage, wd.WorkDay, last);
    SetWorkingDate(wd, DayIndexToDate(wd.WorkYear, wd.WorkLeap, day));
    afterMove();
}
