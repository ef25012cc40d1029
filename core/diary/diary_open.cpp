#include "core/diary/diary_open.h"

#include "platform/dialogs.h"
#include "platform/shell.h"

bool OpenInShell(const std::string& path)
{
    if (CurrentShell().OpenInShell(path))
        return true;
    WarnDiaryNotOpened();
    return false;
}

void WarnDiaryNotOpened()
{
    CurrentDialogs().Warn("日記フォルダが正しいフォルダ名になっているか確認してください。\n"
                          "フォルダ名が「Diary」になっていないと開くことはできません。",
                          "日記を開くことが出来ませんでした");
}
