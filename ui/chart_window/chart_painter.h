#pragma once
// The chart picture: the month's spending per item, the year's running
// balance with the savings goal across it, the month's rewards per chore and
// the goal's progress, drawn with QPainter on a canvas of kChartWidth x
// kChartHeight units. The window, the printer and the PNG file scale the
// same picture, so what is printed and saved is what the window shows.

#include <QColor>
#include <QImage>

#include "core/charts/chart_figures.h"

class QPainter;

constexpr int kChartWidth = 720;
constexpr int kChartHeight = 480;
// A bar of the largest amount is this long; the others in proportion
// (BarLength). Bars are filled in their colour without antialiasing, so
// their length in a picture at scale 1 is exactly their length in units.
constexpr int kBarAxisLength = 180;
constexpr int kRewardAxisLength = 180;
constexpr QRgb kSpendingBarColor = 0xFFF08A24;
constexpr QRgb kRewardBarColor = 0xFF3CA85A;
constexpr QRgb kBalanceLineColor = 0xFF2F6FD0;
constexpr QRgb kGoalLineColor = 0xFFE0306A;

// The words of the picture that come from the figures, so that a caller can
// tell what is drawn (UTF-8 for the texts).
struct ChartTexts {
    std::string Heading;    // "2001年8月のグラフ"
    std::string GoalLine;   // "ちょきん目標「ゲーム機」 ¥3,000", or that there is none
    std::string GoalLeft;   // GoalLeftText
    std::string MonthsLeft; // ProjectionText: いつ買える (or the months of @base)
};
ChartTexts TextsOf(const ChartFigures& figures, const GoalProgress& goal);

// Draws the picture with its top left at the painter's origin in chart units
// (the caller scales). Any figures draw: an empty month or year, negative
// balances, amounts up to the 64-bit range.
void PaintChart(QPainter& painter, const ChartFigures& figures, const GoalProgress& goal);

// The picture at `scale` times the chart units, on white.
QImage ChartImage(const ChartFigures& figures, const GoalProgress& goal, qreal scale = 1.0);
