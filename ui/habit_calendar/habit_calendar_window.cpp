/*
 * Shows, prints and saves one HabitMonth, which the window holds as its single copy of the
 * figures. Refresh works the month out and hands its address to the view; painting, printing and
 * PNG export then read that same member, so all three agree with what was last refreshed. None of
 * them looks at the date again, so a change in the book shows only after the next Refresh. Closing
 * the window merely hides it, and it can be shown again.
 */
#include "ui/habit_calendar/habit_calendar_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "core/book/book.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "ui/habit_calendar/habit_calendar_painter.h"
#include "ui/printing/fitted_page.h"
#include "ui/printing/print_command.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/ui_fonts.h"

// The picture, scaled to the widget.
class HabitCalendarView : public QWidget {
public:
    explicit HabitCalendarView(QWidget* parent) : QWidget(parent) { setFixedSize(kCalendarWidth, kCalendarHeight); }
    // Keeps the pointer, not a copy, so the month must stay alive as long as the view may paint.
    // Null empties the view and its description.
    void Show(const HabitMonth* month)
    {
        m_month = month;
        setAccessibleDescription(month ? FromUtf8(HabitSummaryText(*month) + " " + HabitCheerText(*month)) : QString());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_month)
            return;
        QPainter painter(this);
        // The casts keep the division from being done in integers. At the fixed size both factors
        // are 1.
        painter.scale(width() / double(kCalendarWidth), height() / double(kCalendarHeight));
        PaintHabitCalendar(painter, *m_month);
    }

private:
    const HabitMonth* m_month = nullptr;
};

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Qt::Window makes this a window of its own although it has a parent, which still deletes it. The
// controls must exist before Refresh, which uses the view.
HabitCalendarWindow::HabitCalendarWindow(const Book& book, QWidget* parent) : QWidget(parent, Qt::Window), m_book(book)
{
    setObjectName("habitCalendarWindow");
    setWindowTitle(Text("かいた日"));
    setFont(DesignFont(13));
    createControls();
    Refresh();
}

HabitCalendarWindow::~HabitCalendarWindow() = default;

void HabitCalendarWindow::createControls()
{
    m_view = new HabitCalendarView(this);
    m_view->setObjectName("habitCalendarView");
    m_view->setAccessibleName(Text("かいた日のカレンダー"));
    m_printButton = CommandButton(this, "printCalendarButton", "印刷…", "カレンダーを1枚に印刷します (Ctrl+P)");
    m_pngButton = CommandButton(this, "saveCalendarPngButton", "PNGで保存…",
                                "カレンダーを画像ファイルに保存します (Ctrl+S)");
    m_closeButton = CommandButton(this, "closeCalendarButton", "閉じる", "カレンダーを閉じます (Esc)");

    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(m_printButton);
    commands->addWidget(m_pngButton);
    commands->addWidget(m_closeButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(m_view);
    column->addLayout(commands);
    // Holds the window at the size its contents ask for, so the user can't stretch it around the
    // fixed-size picture.
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_printButton, &QPushButton::clicked, this, &HabitCalendarWindow::printCalendar);
    connect(m_pngButton, &QPushButton::clicked, this, &HabitCalendarWindow::saveAsPng);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated, this,
            &HabitCalendarWindow::printCalendar);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            &HabitCalendarWindow::saveAsPng);
    // A plain QWidget does not close on Esc by itself, as a QDialog does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void HabitCalendarWindow::Refresh()
{
    m_month = BookHabitMonth(m_book, TodayNumber());
    setWindowTitle(Text("かいた日 — %1年%2月").arg(m_month.Year).arg(m_month.Month));
    // The address is the same each time, but the call is still needed: it renews the accessible
    // description and asks for a repaint.
    m_view->Show(&m_month);
}

QImage HabitCalendarWindow::Picture(qreal scale) const
{
    return HabitCalendarImage(m_month, scale);
}

bool HabitCalendarWindow::SavePicture(const QString& path) const
{
    // Twice the size is 1120 x 960 pixels. Naming the format makes the file a PNG whatever suffix
    // the user typed.
    return Picture(2.0).save(path, "PNG");
}

bool HabitCalendarWindow::PrintOn(QPrinter& printer) const
{
    // The drawing works in calendar units, so the size passed here must be the canvas size the
    // painter uses.
    return PrintFittedOnPage(printer, QSize(kCalendarWidth, kCalendarHeight),
                             [this](QPainter& painter) { PaintHabitCalendar(painter, m_month); });
}

void HabitCalendarWindow::printCalendar()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the printer is asked for, so the job carries the month's heading as its name.
    printer.setDocName(HabitHeading(m_month));
    if (!AskForPrinter(printer, this))
        return;
    if (!PrintOn(printer))
        CurrentDialogs().ShowMessage("印刷できませんでした");
}

void HabitCalendarWindow::saveAsPng()
{
    // The month is padded to two digits, as in kaita-2001-08.png, so the files sort by month. The
    // name is joined directly to the folder, which must therefore end in a separator.
    const QString proposed = QString::fromStdString(m_book.Folder()) +
        QString("kaita-%1-%2.png").arg(m_month.Year).arg(m_month.Month, 2, 10, QChar('0'));
    const QString path = QFileDialog::getSaveFileName(this, Text("カレンダーを保存"), proposed,
                                                      Text("PNG 画像 (*.png)"));
    // An empty path means the dialog was cancelled, which is no failure and gets no message.
    if (path.isEmpty())
        return;
    if (!SavePicture(path))
        CurrentDialogs().ShowMessage(ToUtf8(Text("ファイル %1 に保存できませんでした").arg(path)));
}
