// The diary commands of the main window: write the day's diary in the
// desktop's editor, hide it, redisplay the quick view, save the quick view.
#include <cstdio>

#include "diary/diary_file.h"
#include "diary/open_in_shell.h"
#include "mainwindow/form_main.h"
#include "platform/dialogs.h"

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

void TForm_main::BitBtn1Click()
{
    const std::string path = DiaryFilePath(WorkingDate.WorkDate);
    if (!EnsureFileExists(path)) {
        WarnDiaryNotOpened();
        return;
    }
    if (OpenInShell(path)) {
        DiaryFlags[WorkingDate.WorkDay] = 1;
        CurrentDialogs().ShowMessage("編集が終わってからこのボタンを押すか、再表示を押すとクイックビューに表示されます");
    }
    RefreshPage();
}

void TForm_main::Label_diaryDblClick()
{
    if (!CurrentDialogs().AskOkCancel(
            "日記が書かれている記録を消して日記を隠すことが出来ます。\n"
            "実体は残りますので日記・メモボタンで再度開くことは出来ます。\n"
            "完全に消すには手動でファイルを削除することが必要です。\n\n"
            "日記の記録を消去してよろしいですか？",
            "日記の記録を消去します"))
        return;
    DiaryFlags[WorkingDate.WorkDay] = 0;
    RefreshPage();
}

void TForm_main::Button_redisp_memoClick()
{
    LoadQuickView();
}

void TForm_main::Button_instant_saveClick()
{
    SaveDiary();
}
