// One committed amount (key presses, the commit with its undo record, and
// with the window shown also the page's repaint) and one move across a year
// end (save the year, open the other) on the real window.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include "core/backup/backup.h"
#include "core/book/book.h"
#include "core/page/book_start.h"
#include "support/fake_clock.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/amount_field.h"

namespace {

struct OpenBook {
    OpenBook()
    {
        StartBook(book);
        window = std::make_unique<MainWindow>(book);
    }
    TempFolder folder;
    FakeClock clock{2001, 8, 27, 14, 7};
    RecordingDialogs dialogs;
    Book book{folder.Path()};
    std::unique_ptr<MainWindow> window;
};

void CommitOneAmount(benchmark::State& state)
{
    OpenBook open;
    auto* field = open.window->findChild<AmountField*>("entry3");
    for (auto _ : state) {
        open.book.year.Ledger[AllowancePage][238].Amounts[3] = 0; // stays clear of the day limit however long it runs
        QTest::keyClicks(field, QStringLiteral("120"));
        QTest::keyClick(field, Qt::Key_Return);
    }
    benchmark::DoNotOptimize(open.book.year.Ledger[AllowancePage][238].Amounts[3]);
}
BENCHMARK(CommitOneAmount)->Unit(benchmark::kMicrosecond);

// Notes that a widget has been painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// As the child sees it: from the first key to the new amount and its day's
// total drawn in the shown window (the event loop runs until both have
// painted).
void CommitOneAmountAndRedraw(benchmark::State& state)
{
    OpenBook open;
    open.window->show();
    if (!QTest::qWaitForWindowExposed(open.window.get())) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    auto* field = open.window->findChild<AmountField*>("entry3");
    PaintWatch fieldPainted(field);
    PaintWatch totalPainted(open.window->findChild<QLabel*>("dayTotal3"));
    QCoreApplication::processEvents();
    bool odd = false;
    for (auto _ : state) {
        open.book.year.Ledger[AllowancePage][238].Amounts[3] = 0; // stays clear of the day limit however long it runs
        fieldPainted.painted = totalPainted.painted = false;
        // A total that changes every time, so that its label has to repaint.
        QTest::keyClicks(field, (odd = !odd) ? QStringLiteral("120") : QStringLiteral("130"));
        QTest::keyClick(field, Qt::Key_Return);
        while (!fieldPainted.painted || !totalPainted.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    open.window->hide();
}
BENCHMARK(CommitOneAmountAndRedraw)->Unit(benchmark::kMicrosecond);

void CrossOneYearEnd(benchmark::State& state)
{
    OpenBook open;
    SetWorkingDate(open.book.date, 20010101);
    auto* back = open.window->findChild<QToolButton*>("previousDayButton");
    auto* forward = open.window->findChild<QToolButton*>("nextDayButton");
    for (auto _ : state) {
        // Alternately back into 31 December 2000 and forward into 2001.
        if (open.book.date.WorkYear == 2001)
            back->click();
        else
            forward->click();
    }
}
BENCHMARK(CrossOneYearEnd)->Unit(benchmark::kMillisecond);

// The copy each start makes before the window shows: a book of one year
// (four year files and mqvdef.txt, each flushed to disk), the oldest copy
// removed once ten are there.
void BackUpABookOfOneYear(benchmark::State& state)
{
    OpenBook open;
    open.book.SaveYear();
    const std::vector<std::string> files = BookFileNames(open.book.Folder());
    int start = 0;
    for (auto _ : state) {
        // Each copy a minute later, as each start would be.
        open.clock.Set(2001, 8, 27, 8 + start / 60 % 12, start % 60);
        BackUpBook(open.book.Folder(), files);
        ++start;
    }
}
BENCHMARK(BackUpABookOfOneYear)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
