// The diary commands of the main window: write the day's diary in the
// desktop's editor, hide it, redisplay the quick view, save the quick view.
#include <cstdio>

#include "core/book/book.h"
#include "core/diary/diary_file.h"
#include "core/diary/diary_open.h"
#include "platform/dialogs.h"
#include "ui/main_window/main_window.h"

namespace {
// Creates a missing file with zero bytes; an existing one is left as it is.
// False when the file neither exists nor can be created (no diary folder).
bool EnsureFileExists(const std::string& path)
{
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    // "ab" creates without ever truncating, should the file appear meanwhile.
    FILE* f = std::fopen(path.c_str(), "ab");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}
} // namespace

void MainWindow::openDiaryInEditor()
{
    const std::string path = DiaryFilePath(m_book.Folder(), m_book.date.WorkDate);
    if (!EnsureFileExists(path)) {
        WarnDiaryNotOpened();
        return;
    }
    if (OpenInShell(path)) {
        m_book.year.DiaryFlags[m_book.date.WorkDay] = 1;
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
    m_book.year.DiaryFlags[m_book.date.WorkDay] = 0;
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
