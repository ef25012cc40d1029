// Program entry: the application, the platform's message boxes and desktop
// open action, the main window (whose start-up may end the process when the
// clock is wrong), then, once it shows, the CSV window; the message loop;
// exit status 0.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <exception>

#include "csv/form_csv.h"
#include "mainwindow/form_main.h"
#include "mainwindow/ui_fonts.h"
#include "platform/app_folder.h"
#include "platform/book_lock.h"
#include "platform/desktop_shell.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_text.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Japanese button texts (OK, キャンセル) whatever the session's locale.
    QTranslator qtTranslations;
    if (qtTranslations.load(QStringLiteral("/usr/share/qt6/translations/qtbase_ja.qm")))
        QApplication::installTranslator(&qtTranslations);
    QApplication::setFont(DesignFont(12));

    QtDialogs dialogs;
    SetDialogs(&dialogs);
    DesktopShell shell;
    SetShell(&shell);

    try {
        // Two programs on one book would each save their own year on close.
        BookLock lock;
        if (lock.Acquire(ApplicationFolder()) == BookLock::Result::HeldByOther) {
            dialogs.ShowMessage("このフォルダのぽけっと帳は、もう起動しています（" + lock.Holder() +
                                "）。\n先に起動したほうを使ってください。");
            return 0;
        }
        Form_main = new TForm_main;
        Form_main->show();
        // The CSV window is not seen at start: make it once the main window is up.
        QTimer::singleShot(0, [] { Form_csv = new TForm_csv; });
        app.exec();
        delete Form_csv;
        delete Form_main;
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), FromUtf8(e.what()));
    }
    return 0;
}
