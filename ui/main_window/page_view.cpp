// What the page shows: row names and wallpaper, the date, the diary mark and
// quick view, every total; and the forward buttons' enabled state.
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include "core/book/amount_text.h"
#include "core/book/book.h"
#include "core/page/navigation.h"
#include "core/page/page_captions.h"
#include "core/book/page_totals.h"
#include "platform/qt/qt_text.h"
#include "ui/habit_strip/habit_strip.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/ui_fonts.h"
#include "ui/widgets/widgets.h"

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

void MainWindow::showRowLabels()
{
    const int page = m_book.date.CurrentPage;
    const std::string path = m_book.FilePath(page == AllowancePage ? "mq_wall1.bmp" : "mq_wall2.bmp");
    // A wallpaper that is missing or cannot be decoded leaves the picture as
    // it is. Read afresh each time (no pixmap cache): the file may have changed.
    QImage wallpaper;
    // Look before loading: a load attempt on a missing file would first
    // read the list of every image plug-in, which slows the start-up.
    const QString file = FromUtf8(path);
    if (QFileInfo::exists(file) && wallpaper.load(file))
        m_picture->setPixmap(QPixmap::fromImage(wallpaper));

    const Definitions& def = m_book.definitions;
    for (int row = 0; row < kRows; ++row) {
        QLabel* name = m_rows[row].Name;
        if (row < def.RowCount[page]) {
            name->setText(FromSjis(def.ItemNames[page][row]));
            name->adjustSize();
            name->show();
        } else {
            name->hide();
        }
    }
    nameEntriesForReaders();
}

void MainWindow::RefreshPage()
{
    const WorkingDate& wd = m_book.date;
    m_yearLabel->setText(FromSjis(YearCaption(wd.WorkYear)));
    m_yearLabel->adjustSize();
    m_dayLabel->setText(FromSjis(DayCaption(wd.WorkDate)));
    loadQuickView();
    showTotals();
}

void MainWindow::showTotals()
{
    const WorkingDate& wd = m_book.date;
    const PageTotals t = ComputePageTotals(m_book.year, wd.CurrentPage, wd.WorkDay, wd.WorkMonth, wd.WorkLeap);
    for (int row = 0; row < kRows; ++row) {
        ShowTotal(m_rows[row].DayTotal, t.Day[row]);
        ShowTotal(m_rows[row].MonthTotal, t.Month[row]);
        ShowTotal(m_rows[row].YearTotal, t.Year[row]);
    }
    ShowTotal(m_daySpending, t.DaySpending);
    ShowTotal(m_monthSpending, t.MonthSpending);
    ShowTotal(m_yearSpending, t.YearSpending);
    ShowTotal(m_dayBalance, t.DayBalance);
    ShowTotal(m_monthBalance, t.MonthBalance);
    ShowTotal(m_yearBalance, t.YearBalance);
    showGoalAndCharts();
    m_habitStrip->Refresh();
}

void MainWindow::updateNavButtons()
{
    const DateNumber today = TodayNumber();
    const DateNumber work = m_book.date.WorkDate;
    m_nextDayButton->setEnabled(DayForwardAllowed(work, today));
    m_nextDataButton->setEnabled(DayForwardAllowed(work, today));
    m_nextMonthButton->setEnabled(MonthForwardAllowed(work, today));
}
