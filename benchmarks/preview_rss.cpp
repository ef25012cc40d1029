// Resident memory of the window before and after opening and closing the
// print preview 40 times from its button (a month with amounts on every
// day, the chores page on, so that every report has pages). One opening
// goes first, so that what Qt loads once (the print plug-in, the fonts at
// the printer's resolution) is not counted as growth.
//   QT_QPA_PLATFORM=offscreen preview_rss [OPENINGS]
// Prints "<KiB before> <KiB after> <bytes per opening>".
#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/book/book.h"
#include "core/page/book_start.h"
#include "support/fake_clock.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"
#include "ui/main_window/main_window.h"

namespace {

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Opens the preview from the button; it is closed as soon as its pages are drawn.
void OpenAndClosePreview(QToolButton* button)
{
    QTimer::singleShot(0, [] {
        QCoreApplication::processEvents();
        if (QWidget* preview = QApplication::activeModalWidget())
            preview->close();
    });
    button->click();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int openings = argc > 1 ? std::atoi(argv[1]) : 40;
    TempFolder folder;
    folder.Write("mqvdef.txt", "@with_helper\n");
    FakeClock clock{2001, 8, 27, 14, 7};
    RecordingDialogs dialogs;
    Book book{folder.Path()};
    StartBook(book);
    for (int day = 212; day < 212 + 31; ++day)
        for (int row = 0; row < kRows; ++row) {
            book.year.Ledger[AllowancePage][day].Amounts[row] = row == 0 ? 500 : 10 * row;
            book.year.Ledger[ChoresPage][day].Amounts[row] = 20 * row;
        }
    MainWindow window(book);
    window.show();
    auto* button = window.findChild<QToolButton*>("previewButton");
    if (!button) {
        std::fprintf(stderr, "preview_rss: no preview button\n");
        return 1;
    }
    OpenAndClosePreview(button);
    QCoreApplication::processEvents();
    const long before = ResidentKiB();
    for (int i = 0; i < openings; ++i)
        OpenAndClosePreview(button);
    QCoreApplication::processEvents();
    const long after = ResidentKiB();
    std::printf("%ld %ld %ld\n", before, after, openings > 0 ? (after - before) * 1024 / openings : 0);
    return 0;
}
