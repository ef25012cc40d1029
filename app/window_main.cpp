// The window module's entry (app/window_module.h). The window start: the
// application with its Japanese texts, the platform's message boxes and
// desktop open action, the book lock, the book opened at today, then the
// main window and the message loop. The end of the desktop session and
// SIGTERM/SIGHUP save the year without questions. Exit status 0; 1 when the
// book folder named on the command line is missing or its lock file is no
// lock file (a folder, FIFO, link, device, or one that cannot be opened).
#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <QTimer>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/commands/exit_status.h"
#include "app/window_module.h"
#include "core/backup/background_backup.h"
#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/book.h"
#include "core/page/book_start.h"
#include "platform/book_folder.h"
#include "platform/book_lock.h"
#include "platform/write_gate.h"
#include "platform/qt/font_config_reader.h"
#include "platform/qt/qt_desktop_shell.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_text.h"
#include "ui/backup_window/backup_texts.h"
#include "ui/backup_window/refused_book_restore.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/termination_watch.h"
#include "ui/texts/start_texts.h"
#include "ui/widgets/first_paint.h"
#include "ui/widgets/ui_fonts.h"
#include "ui/widgets/window_placement.h"

namespace {

// Why the lock file is no lock, in English for a grown-up's terminal.
std::string LockRefusalReason(const BookLock& lock)
{
    switch (lock.RefusedBecause()) {
    case BookLock::Problem::Folder:
        return "is a folder, not a lock file";
    case BookLock::Problem::Link:
        return "is a symbolic link, not a lock file";
    case BookLock::Problem::NotRegular:
        return "is a FIFO, device or socket, not a lock file";
    case BookLock::Problem::CannotOpen:
    case BookLock::Problem::None:
        break;
    }
    return std::string("cannot be opened: ") + std::strerror(lock.Error());
}

// The message of a refused lock: which file and why; the book stays closed.
std::string LockRefusalText(const BookLock& lock)
{
    std::string why;
    switch (lock.RefusedBecause()) {
    case BookLock::Problem::Folder:
        why = "フォルダになっています";
        break;
    case BookLock::Problem::Link:
        why = "リンクになっています";
        break;
    case BookLock::Problem::NotRegular:
        why = "通常のファイルではありません";
        break;
    case BookLock::Problem::CannotOpen:
    case BookLock::Problem::None:
        why = lock.Error() == EACCES || lock.Error() == EPERM ? "開くことが許可されていません"
                                                              : std::string("エラー：") + std::strerror(lock.Error());
        break;
    }
    return "ロックファイル " + lock.Path() + " を使えないため、このぽけっと帳を開けません（" + why +
        "）。\nこのファイルを消すか直してから起動して下さい。";
}

// The window on `bookFolder` as RunCommandLine (app/command_line.h) found
// it: a display is there and the options are good.
int OpenWindow(int argc, char* argv[], const std::optional<std::string>& commandLineBook,
               const std::string& desktopEntry)
{
    // Read while the application connects to the display: the first font needs it.
    FontConfigReader fontConfig;
    QApplication app(argc, argv);
    // The desktop entry's name: the Wayland app id, so the compositor finds the icon and the menu entry.
    QGuiApplication::setDesktopFileName(QString::fromStdString(desktopEntry));
    // Japanese button texts (OK, キャンセル) whatever the session's locale.
    QTranslator qtTranslations;
    if (qtTranslations.load(QStringLiteral("/usr/share/qt6/translations/qtbase_ja.qm")))
        QApplication::installTranslator(&qtTranslations);
    fontConfig.Wait();
    QApplication::setFont(DesignFont(12));
    UseLightPalette();

    QtDialogs dialogs;
    SetDialogs(&dialogs);
    QtDesktopShell shell;
    SetShell(&shell);

    // The book: BOOK_FOLDER; else the program's own folder; else the user's data folder.
    const BookChoice bookFolder = PrepareBookFolder(commandLineBook);
    if (bookFolder.Error != BookChoiceError::None) {
        const std::string problem = BookChoiceMessage(bookFolder);
        std::fprintf(stderr, "pocketbook: %s\n", problem.c_str());
        dialogs.ShowMessage(problem);
        return 1;
    }

    try {
        Book book(bookFolder.Folder);
        // Two programs on one book would each save their own year on close.
        BookLock lock;
        const BookLock::Result locked = lock.Acquire(book.Folder());
        if (locked == BookLock::Result::Refused) {
            std::fprintf(stderr, "pocketbook: %s: %s\n", lock.Path().c_str(), LockRefusalReason(lock).c_str());
            dialogs.ShowMessage(LockRefusalText(lock));
            return 1;
        }
        if (locked == BookLock::Result::HeldByOther) {
            // The child is told in plain words; who holds the book is for a grown-up's terminal.
            std::fprintf(stderr, "pocketbook: %s is open in another copy (%s)\n", book.Folder().c_str(),
                         lock.Holder().c_str());
            dialogs.ShowMessage("このぽけっと帳は、もう開いています。\n先に開いたほうのウィンドウを使ってね。");
            return 0;
        }
        // Asked before the start, which creates today's year files.
        const bool newBook = IsNewBook(book.Folder());
        // The session's backup holds the book as this start found it: the
        // names are taken once the leftovers of a killed run are settled and
        // before today's year may be created. A refused start makes none, so
        // that restarts against a wrong clock never push good backups out.
        std::vector<std::string> filesAtOpen;
        StartOutcome start = StartBook(book, &filesAtOpen);
        if (const std::string settled = RestoreSettleText(start.Restore); !settled.empty())
            dialogs.ShowMessage(settled);
        const auto tellStart = [&] {
            for (const std::string& text : StartTexts(start))
                dialogs.ShowMessage(text);
        };
        tellStart();
        // A year file that cannot be read would lock the book out for good:
        // its backups are offered, and a restored book is started again.
        while (start.Result == StartResult::Unreadable && OfferBackupsOverRefusedBook(book.Folder())) {
            start = StartBook(book, &filesAtOpen);
            tellStart();
        }
        if (!start)
            return 0;
        // The copy runs on a thread of its own once the window's first
        // picture is up (it flushes what it writes to disk), and it holds the
        // book as this start found it: it is the write gate, so that any
        // write of the book (a save, a restore, an end asked for before the
        // picture) waits until the copy is whole. A failure is told once, on
        // this thread, and the session goes on.
        std::function<void()> tellBackup;
        BackgroundBackup backup([folder = book.Folder(), filesAtOpen] { return BackUpBook(folder, filesAtOpen); },
                                [&app, &tellBackup] {
                                    QMetaObject::invokeMethod(
                                        &app, [&tellBackup] { tellBackup(); }, Qt::QueuedConnection);
                                });
        tellBackup = [&] {
            if (const std::optional<BackupOutcome> outcome = backup.TakeOutcome())
                if (const std::string told = BackupOutcomeText(*outcome); !told.empty())
                    dialogs.ShowMessage(told);
        };
        const auto backUpOnce = [&] {
            backup.WaitUntilDone();
            tellBackup();
        };
        const ScopedWriteGate gate(&backup);
        MainWindow window(book);
        // From here on a logout, a shutdown or `kill` saves what was typed.
        // Signals before this end the program as they always did: nothing
        // has been typed yet.
        TerminationWatch termination;
        QObject::connect(&termination, &TerminationWatch::endRequested, &window, [&] {
            backUpOnce();
            window.EndWithoutQuestions();
        });
        termination.Start();
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&](QSessionManager&) {
            backUpOnce();
            window.SaveForSessionEnd();
        });
        AfterFirstPaint(&window, [&backup] { backup.Start(); });
        window.show();
        // A new book is offered its first settings over the shown window.
        if (newBook)
            QTimer::singleShot(0, &window, &MainWindow::OfferSettingsToNewBook);
        app.exec();
        backUpOnce();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral(u"ぽけっと帳"), FromUtf8(e.what()));
    }
    return 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int PocketbookWindowMain(const PocketbookWindowCall* call)
{
    if (!call || call->Version != POCKETBOOK_WINDOW_MODULE_VERSION || call->Task != PocketbookOpenWindow) {
        std::fprintf(stderr,
                     "pocketbook: the window module is of another version than the program; "
                     "install them together\n");
        return kExitFailure;
    }
    // Both live as long as the application objects made from them.
    int argc = call->Argc;
    char** argv = call->Argv;
    std::optional<std::string> bookFolder;
    if (call->BookFolder)
        bookFolder = call->BookFolder;
    return OpenWindow(argc, argv, bookFolder, call->DesktopEntry ? call->DesktopEntry : "");
}
