/*
 * Lays out and draws one month in fixed calendar units and leaves all scaling to the painter it is
 * given. PaintHabitCalendar works from top to bottom: heading, weekday names, a DrawDay call per
 * day, then three lines of text. HabitCalendarImage wraps the same drawing in a scaled bitmap.
 * Nothing is kept between calls, so the picture depends on the HabitMonth passed in and the
 * constants below.
 */
#include "ui/habit_calendar/habit_calendar_painter.h"

#include <QPainter>

#include "platform/qt/qt_text.h"
#include "ui/widgets/ui_fonts.h"

namespace {

constexpr int kMargin = 20;
constexpr int kHeadingHeight = 44;
constexpr int kWeekdayHeight = 24;
// Integer division: 520 / 7 gives 74, so the seven columns take 518 units and the last 2 stay
// blank at the right.
constexpr int kCellWidth = (kCalendarWidth - 2 * kMargin) / 7;
constexpr int kCellHeight = 46;
constexpr int kGridTop = kMargin + kHeadingHeight + kWeekdayHeight;
// A 31-day month that starts on a Saturday ends in slot 6 + 30 = 36, which is row 5, so six rows
// are needed. The figures keep their place in shorter months too.
constexpr int kWeeks = 6;
constexpr int kFiguresTop = kGridTop + kWeeks * kCellHeight + 14;

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The today frame comes last so that it lies over the grid line and the mark.
void DrawDay(QPainter& p, const QRect& cell, int day, DayMark mark, bool today)
{
    p.setPen(QColor(200, 200, 200));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cell);
    const QRect inner = cell.adjusted(3, 3, -3, -3);
    if (mark == DayMark::Written) {
        const int d = kCellHeight - 12;
        // The circle is 34 units wide in a cell 46 high. The shift of 2 down keeps it centred to
        // the eye while still clear of the today frame.
        const QRect circle(cell.center().x() - d / 2, cell.center().y() - d / 2 + 2, d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(kWrittenColor));
        p.drawEllipse(circle);
        p.setPen(Qt::white);
        p.setFont(DesignFont(18, true));
        p.drawText(circle, Qt::AlignCenter, QString::number(day));
    } else {
        p.setPen(QColor(90, 90, 90));
        p.setFont(DesignFont(15));
        p.drawText(inner, Qt::AlignTop | Qt::AlignLeft, QString::number(day));
        if (mark == DayMark::Rest) {
            p.setPen(QColor::fromRgb(kRestColor));
            p.setFont(DesignFont(13, true));
            p.drawText(inner, Qt::AlignBottom | Qt::AlignHCenter, Text("おやすみ"));
        }
    }
    if (today) {
        // On a written day the circle takes the room of the word, so the frame alone shows today.
        if (mark != DayMark::Written) {
            p.setPen(QColor::fromRgb(kTodayColor).darker(120));
            p.setFont(DesignFont(13, true));
            p.drawText(inner, Qt::AlignBottom | Qt::AlignHCenter, Text("きょう"));
        }
        QPen pen{QColor::fromRgb(kTodayColor)};
        pen.setWidth(4);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(2, 2, -2, -2));
    }
}

} // namespace

QString HabitHeading(const HabitMonth& month)
{
    return Text("%1年%2月のかいた日").arg(month.Year).arg(month.Month);
}

void PaintHabitCalendar(QPainter& p, const HabitMonth& month)
{
    // The painter belongs to the caller; save and restore keep the fonts, pens and hints set here
    // from leaking into its later drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(0, 0, kCalendarWidth, kCalendarHeight, Qt::white);

    p.setPen(QColor(60, 60, 60));
    p.setFont(DesignFont(22, true));
    p.drawText(QRect(kMargin, kMargin, kCalendarWidth - 2 * kMargin, kHeadingHeight), Qt::AlignLeft | Qt::AlignTop,
               HabitHeading(month));

    const char* const weekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};
    p.setFont(DesignFont(14, true));
    for (int w = 0; w < 7; ++w) {
        p.setPen(QColor(90, 90, 90));
        p.drawText(QRect(kMargin + w * kCellWidth, kMargin + kHeadingHeight, kCellWidth, kWeekdayHeight),
                   Qt::AlignCenter, Text(weekdays[w]));
    }

    // An empty month skips the grid, so no weekday is asked for and no mark is read; the heading
    // and figures are still drawn.
    if (month.Days > 0) {
        const int firstWeekday = DayOfWeek(month.Year * 10000 + month.Month * 100 + 1);
        for (int day = 1; day <= month.Days; ++day) {
            // Slots count from the Sunday of the first row. For August 2001, which starts on a
            // Wednesday (3), day 31 has slot 33: column 5, row 4, so its cell starts at x 390, y
            // 272.
            const int slot = firstWeekday + day - 1;
            const QRect cell(kMargin + (slot % 7) * kCellWidth, kGridTop + (slot / 7) * kCellHeight, kCellWidth,
                             kCellHeight);
            DrawDay(p, cell, day, month.Marks[day - 1], day == month.Today);
        }
    }

    // The figures under the calendar.
    p.setPen(QColor(40, 40, 40));
    p.setFont(DesignFont(17, true));
    const QString figures = Text("かいた日 %1日　　れんぞく %2日　　ことしの いちばん %3日")
                                .arg(month.WrittenDays)
                                .arg(month.CurrentRun)
                                .arg(month.LongestRun);
    p.drawText(QRect(kMargin, kFiguresTop, kCalendarWidth - 2 * kMargin, 26), Qt::AlignLeft | Qt::AlignVCenter,
               figures);
    p.setPen(QColor::fromRgb(kWrittenColor).darker(130));
    p.setFont(DesignFont(17));
    p.drawText(QRect(kMargin, kFiguresTop + 30, kCalendarWidth - 2 * kMargin, 26), Qt::AlignLeft | Qt::AlignVCenter,
               FromUtf8(HabitCheerText(month)));
    p.setPen(QColor(120, 120, 120));
    p.setFont(DesignFont(12));
    p.drawText(QRect(kMargin, kFiguresTop + 58, kCalendarWidth - 2 * kMargin, 20), Qt::AlignLeft | Qt::AlignVCenter,
               Text("7日に 1日の おやすみは れんぞくが つづくよ"));
    p.restore();
}

QImage HabitCalendarImage(const HabitMonth& month, qreal scale)
{
    QImage image(qRound(kCalendarWidth * scale), qRound(kCalendarHeight * scale), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and rounding the size can leave an edge the scaled
    // drawing does not fully cover.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintHabitCalendar(painter, month);
    return image;
}
