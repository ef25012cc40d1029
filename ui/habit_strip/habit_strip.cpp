/*
 * Puts two buttons and a reminder in a row, and opens the calendar and reflection windows from
 * them or from the shortcuts. Each window is made at its first opening, kept in a member and
 * reused, so a null pointer means it has not been opened yet. The buttons and shortcuts follow the
 * book's data, while the reminder follows today's date. Refresh passes changes on to windows that
 * are visible; a hidden calendar catches up when it is next opened.
 */
#include "ui/habit_strip/habit_strip.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QToolButton>

#include "core/book/book.h"
#include "core/reflection/month_reflection.h"
#include "ui/habit_calendar/habit_calendar_window.h"
#include "ui/reflection_window/reflection_window.h"
#include "ui/widgets/ui_fonts.h"
#include "ui/widgets/window_placement.h"

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QToolButton* StripButton(QWidget* parent, const char* name, const char* caption, const char* hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(Text(caption));
    button->setToolTip(Text(hint));
    button->setAccessibleName(Text(caption));
    button->setFont(DesignFont(12));
    // Reached by Tab, but a click leaves the focus in the entry field, so
    // typing goes on after it.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// The month before the one of `date`.
void MonthBefore(DateNumber date, int& year, int& month)
{
    // Dates are yyyymmdd numbers: 20010105 gives year 2001 and month 1 - 1 = 0, which the test
    // below turns into December 2000.
    year = date / 10000;
    month = (date / 100) % 100 - 1;
    if (month == 0) {
        month = 12;
        --year;
    }
}

} // namespace

HabitStrip::HabitStrip(const Book& book, QWidget* window, QWidget* parent)
    : QWidget(parent), m_book(book), m_window(window)
{
    setObjectName("habitStrip");
    m_calendarButton = StripButton(this, "habitCalendarButton", "かいた日", "かいた日のカレンダー (Ctrl+H)");
    m_reflectionButton = StripButton(this, "reflectionButton", "ふりかえり", "この月のふりかえり (Ctrl+L)");
    m_reminder = StripButton(this, "reflectionReminder", "", "クリックすると ふりかえりを書けます");
    m_reminder->setAutoRaise(true);
    m_reminder->setFocusPolicy(Qt::TabFocus);
    m_reminder->setFont(DesignFont(12));
    // Stays hidden until the first Refresh, since the constructor does not look for a reflection
    // itself.
    m_reminder->hide();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_calendarButton);
    row->addWidget(m_reflectionButton);
    row->addWidget(m_reminder);
    row->addStretch(1);

    connect(m_calendarButton, &QToolButton::clicked, this, &HabitStrip::showCalendar);
    connect(m_reflectionButton, &QToolButton::clicked, this, &HabitStrip::showReflection);
    connect(m_reminder, &QToolButton::clicked, this, &HabitStrip::showLastMonthsReflection);
    // The shortcuts belong to the main window, not to this strip, so the keys work wherever the
    // focus is in that window.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), window), &QShortcut::activated, this,
            &HabitStrip::showCalendar);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), window), &QShortcut::activated, this,
            &HabitStrip::showReflection);
}

HabitStrip::~HabitStrip() = default;

std::vector<QWidget*> HabitStrip::TabStops() const
{
    return {m_calendarButton, m_reflectionButton, m_reminder};
}

void HabitStrip::Refresh()
{
    showReminder();
    if (m_calendarWindow && m_calendarWindow->isVisible())
        m_calendarWindow->Refresh();
    if (m_reflectionWindow && m_reflectionWindow->isVisible())
        m_reflectionWindow->RefreshSpending();
}

bool HabitStrip::AskSaveReflection()
{
    // The tests run left to right: close() is reached only when a window exists and has changes,
    // and its false, a refused close, becomes the answer here.
    return !m_reflectionWindow || !m_reflectionWindow->HasChanges() || m_reflectionWindow->close();
}

void HabitStrip::showReminder()
{
    int year = 0, month = 0;
    // Counted from today, not from the working date, so moving the book to another month leaves
    // the reminder as it is. In January it asks for December of the year before, unless that falls
    // before kFirstYear.
    MonthBefore(TodayNumber(), year, month);
    const bool wanted = year >= kFirstYear && !HasMonthReflection(m_book.Folder(), year, month);
    if (wanted) {
        const QString text = Text("%1月のふりかえりを書こう").arg(month);
        m_reminder->setText(text);
        m_reminder->setAccessibleName(text);
    }
    m_reminder->setVisible(wanted);
}

void HabitStrip::showCalendar()
{
    // Noted before the window is made, because the pointer can no longer tell afterwards.
    const bool first = !m_calendarWindow;
    if (first)
        m_calendarWindow = new HabitCalendarWindow(m_book, m_window);
    m_calendarWindow->Refresh();
    // Centred over the main window the first time; afterwards where the user put it.
    if (first)
        PlaceOverWindow(m_calendarWindow, m_window);
    m_calendarWindow->show();
    m_calendarWindow->raise();
    m_calendarWindow->activateWindow();
}

void HabitStrip::showReflection()
{
    openReflection(m_book.date.WorkYear, m_book.date.WorkMonth);
}

void HabitStrip::showLastMonthsReflection()
{
    int year = 0, month = 0;
    MonthBefore(TodayNumber(), year, month);
    openReflection(year, month);
}

void HabitStrip::openReflection(int year, int month)
{
    const bool first = !m_reflectionWindow;
    if (first) {
        m_reflectionWindow = new ReflectionWindow(m_book, m_window);
        // A save updates the reminder at once, without waiting for the next Refresh.
        connect(m_reflectionWindow, &ReflectionWindow::saved, this, &HabitStrip::showReminder);
    }
    // When the month is not taken up, the window is neither shown nor brought to the front.
    if (!m_reflectionWindow->ShowMonth(year, month))
        return;
    if (first)
        PlaceOverWindow(m_reflectionWindow, m_window);
    m_reflectionWindow->show();
    m_reflectionWindow->raise();
    m_reflectionWindow->activateWindow();
}
