// The restore window's commands: opening it (the button above the table, the
// context menu) and restoring the backup chosen there, after which the window
// shows the restored book at once.
#include <QUndoStack>

#include "core/backup/backup.h"
#include "core/book/book.h"
#include "core/book/read_problem.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "ui/backup_window/backup_texts.h"
#include "ui/backup_window/backup_window.h"
#include "ui/main_window/main_window.h"

void MainWindow::showBackups()
{
    if (!m_backupWindow) {
        m_backupWindow = new BackupWindow(m_book.Folder(), this);
        connect(m_backupWindow, &BackupWindow::restoreRequested, this, &MainWindow::restoreBackup);
    }
    m_backupWindow->ShowModal(this);
}

void MainWindow::restoreBackup(const QString& name)
{
    // What was typed reaches the disk first, so the copy made before the
    // restore holds it too.
    if (!askSaveDiary())
        return;
    if (!saveYearQuietly()) {
        CurrentDialogs().ShowMessage("今の記録を保存できないため、バックアップから戻しませんでした。\n"
                                     "フォルダが書き込み禁止になっていないか、ディスクに空きがあるか確認してください。");
        return;
    }
    const RestoreOutcome outcome = RestoreBackup(m_book.Folder(), ToUtf8(name));
    if (outcome.Result != RestoreResult::Restored && outcome.Result != RestoreResult::PartlyWritten) {
        // Nothing changed.
        CurrentDialogs().ShowMessage(RestoreFailureText(outcome));
        return;
    }
    showRestoredBook();
    if (outcome.Result == RestoreResult::PartlyWritten) {
        CurrentDialogs().ShowMessage(RestoreFailureText(outcome));
        return;
    }
    std::string text = "バックアップの記録に戻しました。";
    if (outcome.SafetyCopy.Result == BackupResult::Made)
        text += "\n戻す前の記録は、バックアップ " + outcome.SafetyCopy.Name + " に残っています。";
    CurrentDialogs().ShowMessage(text);
}

void MainWindow::showRestoredBook()
{
    // The history speaks of values the restore replaced.
    m_history->clear();
    // The names, titles and the chores page of the restored mqvdef.txt.
    applySettings();
    if (m_book.OpenYear(m_book.date.WorkDate) == YearOpen::Unreadable)
        CurrentDialogs().ShowMessage("次の記録ファイルを読み込めません。\n" + UnreadFileLines(m_book.year.Unread) +
                                     "\n中の記録を消さないよう、このファイルには保存しません。\n"
                                     "ファイルを読めるように直してから、もう一度この年を開いて下さい。");
    afterMove();
}
