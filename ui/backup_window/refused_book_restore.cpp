/*
 * Gates the restore window behind two checks, a restorable backup and the user's OK, then does
 * each restore the window requests and reports through one flag whether the caller should start
 * the book again.
 */
#include "ui/backup_window/refused_book_restore.h"

#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "ui/backup_window/backup_texts.h"
#include "ui/backup_window/backup_window.h"

bool OfferBackupsOverRefusedBook(const std::string& bookFolder)
{
    // Offered only when there is a backup that can be restored.
    bool anyGood = false;
    for (const BackupEntry& entry : ListBackups(bookFolder))
        anyGood = anyGood || static_cast<bool>(entry.Check);
    if (!anyGood)
        return false;
    if (!CurrentDialogs().AskOkCancel("バックアップから、前の記録に戻すことができます。\n"
                                      "バックアップの一覧を開きますか？",
                                      "バックアップから戻す"))
        return false;
    BackupWindow window(bookFolder);
    bool restored = false;
    // The lambda may capture locals by reference because ShowModal returns only once the window is
    // closed, so they outlive each call.
    QObject::connect(&window, &BackupWindow::restoreRequested, &window, [&](const QString& name) {
        // No year is open: nothing in memory to save first.
        const RestoreOutcome outcome = RestoreBackup(bookFolder, ToUtf8(name));
        // Any other failure leaves the window open and the flag false, so another backup can be
        // tried; PartlyWritten is told as a failure too, yet closes the window and returns true.
        if (outcome.Result != RestoreResult::Restored && outcome.Result != RestoreResult::PartlyWritten) {
            CurrentDialogs().ShowMessage(RestoreFailureText(outcome));
            return;
        }
        if (outcome.Result == RestoreResult::PartlyWritten)
            CurrentDialogs().ShowMessage(RestoreFailureText(outcome));
        restored = true;
        window.accept();
    });
    window.ShowModal(nullptr);
    return restored;
}
