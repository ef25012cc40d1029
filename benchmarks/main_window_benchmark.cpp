// One committed amount (key presses, the commit and the page redraw) and one
// move across a year end (save the year, open the other) on the real window.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "ledger/definitions.h"
#include "mainwindow/entry_field.h"
#include "mainwindow/form_main.h"
#include "platform/app_folder.h"
#include "support/fake_clock.h"
#include "support/ledger_reset.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace {

struct Book {
    Book()
    {
        ResetLedgerState();
        ResetDefinitions();
        SetApplicationFolder(folder.Path());
        form = std::make_unique<TForm_main>();
    }
    TempFolder folder;
    FakeClock clock{2001, 8, 27, 14, 7};
    RecordingDialogs dialogs;
    std::unique_ptr<TForm_main> form;
};

void CommitOneAmount(benchmark::State& state)
{
    Book book;
    TForm_main& form = *book.form;
    for (auto _ : state) {
        Ledger[0][238].Amounts[3] = 0; // stays clear of the day limit however long it runs
        for (char key : {'1', '2', '0', '\r'})
            form.Edit0KeyPress(form.Edit3, key);
    }
    benchmark::DoNotOptimize(Ledger[0][238].Amounts[3]);
}
BENCHMARK(CommitOneAmount)->Unit(benchmark::kMicrosecond);

void CrossOneYearEnd(benchmark::State& state)
{
    Book book;
    TForm_main& form = *book.form;
    SetWorkingDate(20010101);
    for (auto _ : state) {
        // Alternately back into 31 December 2000 and forward into 2001.
        if (WorkingDate.WorkYear == 2001)
            form.SpeedButton_preClick();
        else
            form.SpeedButton_nextClick();
    }
}
BENCHMARK(CrossOneYearEnd)->Unit(benchmark::kMillisecond);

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
