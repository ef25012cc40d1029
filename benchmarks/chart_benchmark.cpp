// Drawing the chart of a full year: the figures worked out from the book and
// the picture painted at the window's size (the target is under 16 ms, one
// frame).
#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "core/book/book.h"
#include "core/charts/chart_figures.h"
#include "support/temp_folder.h"
#include "ui/chart_window/chart_painter.h"

namespace {

void DrawFullYearChart(benchmark::State& state)
{
    TempFolder folder;
    Book book{folder.Path()};
    SetWorkingDate(book.date, 20001227);
    Definitions& def = book.definitions;
    def.RowCount[0] = 10;
    def.RowCount[1] = 10;
    def.HelperPageEnabled = true;
    def.GoalAmount = 30000;
    def.BaseAllowance = 500;
    // Every row of both pages holds an amount on every day of a leap year.
    for (int day = 0; day < kDaysInTable; ++day)
        for (int row = 0; row < kRows; ++row) {
            book.year.Ledger[AllowancePage][day].Amounts[row] = row == 0 ? 900 : 10 * row + day % 7;
            book.year.Ledger[ChoresPage][day].Amounts[row] = 5 * row;
        }
    QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        const ChartFigures figures = ComputeChartFigures(book, BalanceStep::ByDay);
        const GoalProgress goal = ComputeGoalProgress(book.definitions, figures.Savings);
        QPainter painter(&image);
        PaintChart(painter, figures, goal);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(DrawFullYearChart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
