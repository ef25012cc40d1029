#pragma once
// The restore window (バックアップから戻す): the book's backups, newest first,
// each with its date, time and the year's balance it holds; the chosen one is
// restored after a question. The restore itself is the main window's (it
// saves the year first and reads the restored files back at once); this
// window lists and asks. Made on first use by the main window.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QTreeWidget;

class BackupWindow : public QDialog {
    Q_OBJECT
public:
    // Lists the backups of the book in `bookFolder` (ends in '/').
    explicit BackupWindow(std::string bookFolder, QWidget* parent = nullptr);

    // Reads the list of backups afresh; the newest one that is not broken is
    // chosen (a broken one is marked and cannot be restored).
    void ShowBackups();
    // Shows the window modally, centred on `over` (or the desktop), with the
    // list read afresh; returns when it is closed.
    void ShowModal(QWidget* over);

signals:
    // The user chose the backup `name` (its folder in backup/) and answered
    // OK to the question. The receiver restores it before the signal returns;
    // the list is then read again.
    void restoreRequested(const QString& name);

private slots:
    // The question, then restoreRequested for the chosen backup.
    void restoreChosen();
    // The restore button works while a backup is chosen.
    void updateRestoreButton();

private:
    void createControls();

    std::string m_bookFolder;
    QLabel* m_explanation = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_emptyNote = nullptr;
    QPushButton* m_restoreButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
