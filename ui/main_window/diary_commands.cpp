// The diary commands of the main window: write the day's diary in the
// desktop's editor, hide it, redisplay the quick view, save the quick view.
#include "core/book/book.h"
#include "core/diary/diary_file.h"
#include "core/diary/diary_open.h"
#include "core/history/book_change.h"
#include "platform/dialogs.h"
#include "ui/main_window/main_window.h"

void MainWindow::openDiaryInEditor()
{
    const std::string path = DiaryFilePath(m_book.Folder(), m_book.date.WorkDate);
    if (!CreateDiaryIfMissing(path)) {
        WarnDiaryNotOpened();
        return;
    }
    if (OpenInShell(path)) {
        m_book.year.DiaryFlags[m_book.date.WorkDay] = 1;
        scheduleSave();
        CurrentDialogs().ShowMessage("編集が終わってからこのボタンを押すか、再表示を押すとクイックビューに表示されます");
    }
    RefreshPage();
}

void MainWindow::hideDiaryMark()
{
    if (!CurrentDialogs().AskOkCancel(
            "日記が書かれている記録を消して日記を隠すことが出来ます。\n"
            "実体は残りますので日記・メモボタンで再度開くことは出来ます。\n"
            "完全に消すには手動でファイルを削除することが必要です。\n\n"
            "日記の記録を消去してよろしいですか？",
            "日記の記録を消去します"))
        return;
    if (const std::optional<BookChange> change = SetDiaryFlagRecorded(m_book, 0))
        recordChange(*change);
    scheduleSave();
    RefreshPage();
}

void MainWindow::reloadQuickView()
{
    loadQuickView();
}

void MainWindow::saveQuickView()
{
    saveDiary();
}
