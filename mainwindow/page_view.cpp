// What the page shows: row names and wallpaper, the date, the diary mark and
// quick view, every total; and the forward buttons' enabled state.
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include "ledger/amount_text.h"
#include "ledger/definitions.h"
#include "mainwindow/form_main.h"
#include "mainwindow/form_widgets.h"
#include "mainwindow/navigation.h"
#include "mainwindow/page_captions.h"
#include "mainwindow/page_totals.h"
#include "mainwindow/ui_fonts.h"
#include "platform/app_folder.h"
#include "platform/qt_text.h"

namespace {

// A total never leaves its 66-pixel column: a text too wide for it (a
// year total of extreme amounts) is drawn narrower instead of being cut.
void ShowTotal(QLabel* label, int64_t value)
{
    const QString text = FromSjis(FormatAmount(value));
    const QFont font = FontFitting(DesignFont(12), text, label->width());
    if (font != label->font())
        label->setFont(font);
    label->setText(text);
}

} // namespace

void TForm_main::ShowRowLabels()
{
    const std::string path =
        ApplicationFolder() + (WorkingDate.CurrentPage == 0 ? "mq_wall1.bmp" : "mq_wall2.bmp");
    // A wallpaper that is missing or cannot be decoded leaves the picture as
    // it is. Read afresh each time (no pixmap cache): the file may have changed.
    QImage wallpaper;
    // Look before loading: a load attempt on a missing file would first
    // read the list of every image plug-in, which slows the start-up.
    const QString file = FromUtf8(path);
    if (QFileInfo::exists(file) && wallpaper.load(file))
        Image1->setPixmap(QPixmap::fromImage(wallpaper));

    const int page = WorkingDate.CurrentPage;
    for (int row = 0; row < kRows; ++row) {
        QLabel* name = RowControls.Names[row];
        if (row < Definitions.RowCount[page]) {
            name->setText(FromSjis(Definitions.ItemNames[page][row]));
            name->adjustSize();
            name->show();
        } else {
            name->hide();
        }
    }
}

void TForm_main::RefreshPage()
{
    Label_opyear->setText(FromSjis(YearCaption(WorkingDate.WorkYear)));
    Label_opyear->adjustSize();
    Label_opday->setText(FromSjis(DayCaption(WorkingDate.WorkDate)));
    LoadQuickView();

    const PageTotals t =
        ComputePageTotals(WorkingDate.CurrentPage, WorkingDate.WorkDay, WorkingDate.WorkMonth, WorkingDate.WorkLeap);
    for (int row = 0; row < kRows; ++row) {
        ShowTotal(RowControls.DayTotals[row], t.Day[row]);
        ShowTotal(RowControls.MonthTotals[row], t.Month[row]);
        ShowTotal(RowControls.YearTotals[row], t.Year[row]);
    }
    ShowTotal(Label_dt, t.DaySpending);
    ShowTotal(Label_mt, t.MonthSpending);
    ShowTotal(Label_yt, t.YearSpending);
    ShowTotal(Label_ds, t.DayBalance);
    ShowTotal(Label_ms, t.MonthBalance);
    ShowTotal(Label_ys, t.YearBalance);
}

void TForm_main::UpdateNavButtons()
{
    const DateNumber today = TodayNumber();
    const DateNumber work = WorkingDate.WorkDate;
    SpeedButton_next->setEnabled(DayForwardAllowed(work, today));
    SpeedButton_nextd->setEnabled(DayForwardAllowed(work, today));
    SpeedButton_nextm->setEnabled(MonthForwardAllowed(work, today));
}
