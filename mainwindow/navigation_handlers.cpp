// The six navigation buttons and the one-day steps they share with
// Ctrl+Left and Ctrl+Right.
#include "ledger/ledger.h"
#include "mainwindow/form_main.h"
#include "mainwindow/navigation.h"

// Moves the working date and redraws the page for it. The button handlers first offer to save a
// changed quick view and go no further when that save fails. StepForward and StepBack don't ask,
// so a caller must have done so already.
void TForm_main::StepForward()
{
    if (ApplyDateMove(DayAfter(WorkingDate)))
        AfterMove();
}

void TForm_main::StepBack()
{
    if (ApplyDateMove(DayBefore(WorkingDate)))
        AfterMove();
}

void TForm_main::AfterMove()
{
    UpdateNavButtons();
    RefreshPage();
}

void TForm_main::SpeedButton_preClick()
{
    if (AskSaveDiary())
        StepBack();
}

void TForm_main::SpeedButton_nextClick()
{
    if (AskSaveDiary())
        StepForward();
}

void TForm_main::SpeedButton_premClick()
{
    // The save must come before the move, because SaveDiary takes its file name from the working
    // date.
    if (AskSaveDiary() && ApplyDateMove(FirstOfPreviousMonth(WorkingDate)))
        AfterMove();
}

void TForm_main::SpeedButton_nextmClick()
{
    if (AskSaveDiary() && ApplyDateMove(FirstOfNextMonth(WorkingDate)))
        AfterMove();
}

void TForm_main::SpeedButton_predClick()
{
    if (!AskSaveDiary())
        return;
    // The search result is an index within the working year, turned back into a date with that
    // year's leap flag.
    const int day = PreviousDataDay(WorkingDate.CurrentPage, WorkingDate.WorkDay);
    SetWorkingDate(DayIndexToDate(WorkingDate.WorkYear, WorkingDate.WorkLeap, day));
    AfterMove();
}

void TForm_main::SpeedButton_nextdClick()
{
    if (!AskSaveDiary())
        return;
    const int last = NextDataScanEnd(WorkingDate, TodayNumber());
    const int day = NextDataDay(WorkingDate.CurrentPage, WorkingDate.WorkDay, last);
    SetWorkingDate(DayIndexToDate(WorkingDate.WorkYear, WorkingDate.WorkLeap, day));
    AfterMove();
}
