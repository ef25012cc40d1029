/*
 * Draws the whole chart at fixed places on the canvas. PaintChart gets the words from TextsOf,
 * then draws each panel with PanelBox before its contents, so that the background lies underneath.
 * The helpers share one painter and leave their last pen, brush and font set in it; PaintChart's
 * save and restore keep those changes from the caller. ChartImage runs the same drawing on an
 * image of its own.
 */
#include "ui/chart_window/chart_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <string>

#include "core/book/amount_text.h"
#include "platform/qt/qt_text.h"
#include "ui/widgets/ui_fonts.h"

namespace {

const QColor kInk(40, 40, 40);
const QColor kFaint(150, 150, 150);
const QColor kPanel(250, 248, 240);
const QColor kMonthShade(255, 240, 200);

// Amounts as the window shows them: "¥1,800", "¥-300".
QString Yen(int64_t amount)
{
    QString text = FromSjis(FormatAmount(amount));
    // The byte 0x5C is the yen sign in Shift_JIS fonts but a backslash in Unicode, so a leading
    // one becomes U+00A5. Text that starts otherwise is left alone.
    if (text.startsWith(QChar(0x5C)))
        text.replace(0, 1, QChar(0xA5));
    return text;
}

void PanelBox(QPainter& p, const QRect& box, const QString& title)
{
    p.setPen(QPen(kFaint, 1));
    p.setBrush(kPanel);
    p.drawRoundedRect(box, 6, 6);
    p.setPen(kInk);
    p.setFont(DesignFont(15, true));
    p.drawText(box.adjusted(10, 4, -10, 0), Qt::AlignLeft | Qt::AlignTop, title);
}

// Rows of bars, each: name, bar, amount. `top` is the first bar's top.
void DrawBars(QPainter& p, const std::vector<ChartBar>& bars, int left, int top, int pitch, int height, int axis,
              QRgb color)
{
    // The scale is taken from this list alone, so spending bars and reward bars cannot be compared
    // by length.
    const int64_t largest = LargestAmount(bars);
    const int nameWidth = 90;
    const int barLeft = left + nameWidth + 4;
    for (size_t i = 0; i < bars.size(); ++i) {
        const ChartBar& bar = bars[i];
        // Rows are not clipped to the panel. With the spending pitch of 22, ten rows fit in the
        // 250-unit panel and eighteen in the 432-unit one; with the rewards' pitch of 14, ten fit.
        const int y = top + static_cast<int>(i) * pitch;
        p.setFont(DesignFont(std::min(13, height + 1)));
        p.setPen(kInk);
        const QString name = FromSjis(bar.Name);
        p.drawText(QRect(left, y - 3, nameWidth, height + 6), Qt::AlignRight | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(name, Qt::ElideRight, nameWidth));
        // With a largest amount of 1800 and an axis of 180, an amount of 900 gets a bar of 90
        // units. Without a bar the amount is still written, right beside the name.
        const int length = BarLength(bar.Amount, largest, axis);
        if (length > 0) {
            // Whole units, no antialiasing: the bar is as long as BarLength.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(QRect(barLeft, y, length, height), QColor::fromRgb(color));
        }
        p.setRenderHint(QPainter::Antialiasing, true);
        p.drawText(QRect(barLeft + length + 4, y - 3, 120, height + 6), Qt::AlignLeft | Qt::AlignVCenter,
                   Yen(bar.Amount));
    }
    if (bars.empty()) {
        p.setPen(kFaint);
        p.setFont(DesignFont(13));
        p.drawText(QRect(left, top, nameWidth + axis, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("まだ記録がありません"));
    }
}

void DrawBalance(QPainter& p, const ChartFigures& f, const GoalProgress& goal, const QRect& plot)
{
    // Both limits start at 0, so the zero line is always inside the plot. Points of 500 and -200
    // with a goal of 3000 give a range from -200 to 3000, and zero lies 200/3200 of the height
    // above the bottom.
    const std::vector<int64_t>& points = f.Balance;
    int64_t low = 0;
    int64_t high = 0;
    for (int64_t v : points) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (goal.Set)
        high = std::max(high, goal.Goal);
    // The limits are equal only when both are 0. The extra unit avoids a division by zero in yOf
    // and puts a flat line at the bottom.
    if (high == low)
        high = low + 1;
    // Each limit is converted before the subtraction, because the difference of two 64-bit amounts
    // with opposite signs can overflow.
    const double span = static_cast<double>(high) - static_cast<double>(low);
    auto yOf = [&](double value) { return plot.bottom() - (value - static_cast<double>(low)) / span * plot.height(); };
    const int count = static_cast<int>(points.size());
    // The first point lies on the left edge and the last on the right. A single point goes in the
    // middle, as count - 1 would be a zero divisor.
    auto xOf = [&](double index) {
        return count > 1 ? plot.left() + index / (count - 1) * plot.width() : plot.left() + plot.width() / 2.0;
    };

    // The working month, shaded.
    if (count > 0 && f.Month >= 1 && f.Month <= 12) {
        // Months are equal twelfths of the width, whatever the number of points. The plot is 252
        // units wide, so August starts 147 units from the left and is 21 wide.
        const double from = plot.left() + (f.Month - 1) / 12.0 * plot.width();
        p.fillRect(QRectF(from, plot.top(), plot.width() / 12.0, plot.height()), kMonthShade);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kFaint, 1));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.topLeft(), plot.bottomLeft());
    p.setFont(DesignFont(11));
    for (int month = 1; month <= 12; ++month) {
        const double x = plot.left() + (month - 0.5) / 12.0 * plot.width();
        p.setPen(kInk);
        p.drawText(QRectF(x - 12, plot.bottom() + 3, 24, 14), Qt::AlignCenter, QString::number(month));
    }
    // The zero line, and the highest and lowest values at the left.
    p.setPen(QPen(kFaint, 1, Qt::DotLine));
    p.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));
    p.setPen(kInk);
    p.drawText(QRectF(plot.left() - 72, plot.top() - 7, 68, 14), Qt::AlignRight | Qt::AlignVCenter, Yen(high));
    p.drawText(QRectF(plot.left() - 72, plot.bottom() - 7, 68, 14), Qt::AlignRight | Qt::AlignVCenter, Yen(low));
    // Zero gets its own label only when it lies strictly between the limits; otherwise the highest
    // or lowest label already reads ¥0.
    if (low < 0 && high > 0)
        p.drawText(QRectF(plot.left() - 72, yOf(0) - 7, 68, 14), Qt::AlignRight | Qt::AlignVCenter, Yen(0));

    p.setRenderHint(QPainter::Antialiasing, true);
    if (goal.Set) {
        const double y = yOf(static_cast<double>(goal.Goal));
        p.setPen(QPen(QColor::fromRgb(kGoalLineColor), 2, Qt::DashLine));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setFont(DesignFont(12, true));
        // The words sit above the line. When the goal is the highest value they use the space
        // between the panel title and the plot.
        p.drawText(QRectF(plot.left() + 4, y - 17, plot.width() - 8, 15), Qt::AlignRight | Qt::AlignBottom,
                   QString::fromUtf8("目標 ") + Yen(goal.Goal));
    }
    if (count > 0) {
        QPainterPath line;
        line.moveTo(xOf(0), yOf(static_cast<double>(points[0])));
        for (int i = 1; i < count; ++i)
            line.lineTo(xOf(i), yOf(static_cast<double>(points[i])));
        p.setPen(QPen(QColor::fromRgb(kBalanceLineColor), 2));
        // Without this the path would be filled with the panel colour, which PanelBox left as the
        // brush.
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
    }
    // いつ買える: from today's savings on, dashed, to the goal at the end of
    // the month it is reached in (cut at the year's end).
    if (goal.Set && f.TodayPoint >= 0 && f.TodayPoint < count && f.Projection.What == GoalProjection::Kind::ByPace) {
        const QPointF from(xOf(f.TodayPoint), yOf(static_cast<double>(f.Savings)));
        // ReachedMonth is year * 100 + month, and this counts months from the start of the shown
        // year. For 2001, 200203 gives (2002 - 2001) * 12 + 3 = 15.
        const int reached = (f.Projection.ReachedMonth / 100 - f.Year) * 12 + f.Projection.ReachedMonth % 100;
        const double endX = plot.left() + reached / 12.0 * plot.width();
        QPointF to(endX, yOf(static_cast<double>(goal.Goal)));
        // Cuts the line at the right edge without changing its slope. With 15 months endX is 763
        // and the edge 699, so a line from (600, 200) towards y = 80 stops at about y = 127.
        // December gives 700 and is trimmed by one unit. The second test keeps the divisor above
        // zero.
        if (endX > plot.right() && endX > from.x())
            to = QPointF(plot.right(), from.y() + (to.y() - from.y()) * (plot.right() - from.x()) / (endX - from.x()));
        p.setPen(QPen(QColor::fromRgb(kBalanceLineColor), 2, Qt::DashLine));
        p.drawLine(from, to);
    }
}

void DrawGoal(QPainter& p, const ChartTexts& texts, const GoalProgress& goal, const QRect& box)
{
    p.setPen(kInk);
    p.setFont(DesignFont(14, true));
    p.drawText(QRect(box.left() + 10, box.top() + 28, box.width() - 20, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(texts.GoalLine.c_str()));
    // Without a goal only the line saying so is drawn; the track and both texts under it are left
    // out.
    if (!goal.Set)
        return;
    const QRect track(box.left() + 10, box.top() + 52, box.width() - 20, 14);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kFaint, 1));
    p.setBrush(Qt::white);
    p.drawRect(track);
    // The fill starts inside the outline and has 321 units to cover: Permille 500 gives 160, and
    // 1000 reaches the inner edge. Permille has to be from 0 to 1000 for the fill to stay in the
    // track.
    p.fillRect(QRect(track.left() + 1, track.top() + 1, (track.width() - 1) * goal.Permille / 1000, track.height() - 1),
               QColor::fromRgb(kGoalLineColor));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(goal.Reached ? QColor::fromRgb(kGoalLineColor) : kInk);
    p.setFont(DesignFont(16, true));
    p.drawText(QRect(box.left() + 10, box.top() + 70, box.width() - 20, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("いま ") + Yen(goal.Saved) + QString::fromUtf8("　") +
                   QString::fromUtf8(texts.GoalLeft.c_str()));
    p.setPen(kInk);
    p.setFont(DesignFont(13));
    p.drawText(QRect(box.left() + 10, box.top() + 93, box.width() - 20, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(texts.MonthsLeft.c_str()));
}

} // namespace

ChartTexts TextsOf(const ChartFigures& figures, const GoalProgress& goal)
{
    ChartTexts texts;
    texts.Heading = std::to_string(figures.Year) + "年" + std::to_string(figures.Month) + "月のグラフ";
    if (goal.Set) {
        // The name is kept in Shift_JIS while these texts are UTF-8. An empty name drops the
        // brackets too, leaving "ちょきん目標 ¥3,000".
        const std::string name = goal.Name.empty() ? std::string() : "「" + ToUtf8(FromSjis(goal.Name)) + "」";
        texts.GoalLine = "ちょきん目標" + name + " " + ToUtf8(Yen(goal.Goal));
    } else {
        texts.GoalLine = "ちょきん目標はまだ決まっていません";
    }
    texts.GoalLeft = GoalLeftText(goal);
    texts.MonthsLeft = ProjectionText(figures.Projection, goal);
    return texts;
}

void PaintChart(QPainter& p, const ChartFigures& f, const GoalProgress& goal)
{
    const ChartTexts texts = TextsOf(f, goal);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRect(0, 0, kChartWidth, kChartHeight), Qt::white);
    p.setPen(kInk);
    p.setFont(DesignFont(20, true));
    p.drawText(QRect(12, 6, kChartWidth - 24, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(texts.Heading.c_str()));

    const bool chores = !f.Rewards.empty();
    // Without rewards the spending panel takes their space as well. In both cases the left column
    // ends at 472, level with the goal panel on the right.
    const QRect spending(8, 40, 354, chores ? 250 : 432);
    PanelBox(p, spending, QString::fromUtf8("今月つかったお金（") + Yen(f.MonthSpending) + QString::fromUtf8("）"));
    DrawBars(p, f.Spending, spending.left() + 6, spending.top() + 32, 22, 14, kBarAxisLength, kSpendingBarColor);
    if (chores) {
        const QRect rewards(8, 298, 354, 174);
        int64_t earned = 0;
        for (const ChartBar& bar : f.Rewards)
            earned += bar.Amount;
        PanelBox(p, rewards, QString::fromUtf8("今月のお手伝い（") + Yen(earned) + QString::fromUtf8("）"));
        DrawBars(p, f.Rewards, rewards.left() + 6, rewards.top() + 28, 14, 10, kRewardAxisLength, kRewardBarColor);
    }

    const QRect balance(370, 40, 342, 308);
    PanelBox(p, balance,
             QString::fromUtf8(f.Step == BalanceStep::ByDay ? "1年の残りのうつりかわり（日ごと）"
                                                            : "1年の残りのうつりかわり（月ごと）"));
    // The margins hold what DrawBalance writes outside the plot: amounts up to 72 units to its
    // left and month numbers up to 17 below it. Change them together.
    DrawBalance(p, f, goal, balance.adjusted(78, 40, -12, -26));

    const QRect goalBox(370, 356, 342, 116);
    PanelBox(p, goalBox, QString::fromUtf8("ちょきん"));
    DrawGoal(p, texts, goal, goalBox);
    p.restore();
}

QImage ChartImage(const ChartFigures& figures, const GoalProgress& goal, qreal scale)
{
    QImage image(qRound(kChartWidth * scale), qRound(kChartHeight * scale), QImage::Format_RGB32);
    // A new QImage has undefined pixels, and PaintChart's white covers only the scaled canvas,
    // which can end short of the rounded size.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintChart(painter, figures, goal);
    return image;
}
