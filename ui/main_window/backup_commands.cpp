// The restore window's commands: opening it (the button above the table, the
// context menu) and restoring the backup chosen there, after which the window
// shows the restored book at once.
#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/book.h"
#include "ui/texts/file_problem_texts.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "ui/backup_window/backup_texts.h"
#include "ui/backup_window/backup_window.h"
#include "ui/main_window/history_strip.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/quick_view_panel.h"

namespace {

// A backup's folder name (yyyymmdd-hhmmss, perhaps with "-2") as the restore
// window's list shows it: "2026年12月16日 18:20:17".
std::string BackupWords(const std::string& name)
{
    if (name.size() < 15 || name[8] != '-')
        return name + " ";
    const auto part = [&](size_t at, size_t length) { return std::to_string(std::stoi(name.substr(at, length))); };
    for (size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14})
        if (name[i] < '0' || name[i] > '9')
            return name + " ";
    return part(0, 4) + "年" + part(4, 2) + "月" + part(6, 2) + "日 " + name.substr(9, 2) + ":" + name.substr(11, 2) +
        ":" + name.substr(13, 2) + " ";
}

} // namespace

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
    if (!m_quickViewPanel->AskSave())
        return;
    if (!saveYearQuietly()) {
        CurrentDialogs().ShowMessage(std::string("今の記録を保存できないため、バックアップから戻しませんでした。\n") +
                                     kCheckFolderAdvice);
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
        text += "\n戻す前の記録は、" + BackupWords(outcome.SafetyCopy.Name) + "のバックアップに残っています。";
    CurrentDialogs().ShowMessage(text);
}

void MainWindow::showRestoredBook()
{
    // The history speaks of values the restore replaced.
    m_historyStrip->Clear();
    // The names, titles and the chores page of the restored mqvdef.txt.
    applySettings();
    if (m_book.OpenYear(m_book.date.WorkDate) == YearOpen::Unreadable)
        CurrentDialogs().ShowMessage("次の記録ファイルを読み込めません。\n" + UnreadFileLines(m_book.year.Unread) +
                                     "\n中の記録を消さないよう、このファイルには保存しません。\n"
                                     "ファイルを読めるように直してから、もう一度この年を開いて下さい。");
    afterMove();
}
