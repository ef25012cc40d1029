#pragma once
// The かいた日 picture: the month as a calendar (Sunday first) with a round
// mark on each day written, "おやすみ" on each rest day and a frame around
// today, then the month's written days, the current run, the year's longest
// run and a friendly line. Drawn with QPainter on a canvas of
// kCalendarWidth x kCalendarHeight units; the window, the printer and the
// PNG file scale the same picture.

#include <QColor>
#include <QImage>

#include "core/habit/written_days.h"

class QPainter;

constexpr int kCalendarWidth = 560;
constexpr int kCalendarHeight = 480;
// Soft colours only: the marks praise, nothing is drawn as a loss.
constexpr QRgb kWrittenColor = 0xFF4CAF6A;
constexpr QRgb kRestColor = 0xFF7FA7D9;
constexpr QRgb kTodayColor = 0xFFF0A030;

// "2001年8月のかいた日".
QString HabitHeading(const HabitMonth& month);

// Draws the picture with its top left at the painter's origin in calendar
// units (the caller scales). Any month draws, an empty one too.
void PaintHabitCalendar(QPainter& painter, const HabitMonth& month);

// The picture at `scale` times the calendar units, on white.
QImage HabitCalendarImage(const HabitMonth& month, qreal scale = 1.0);
