#include "core/page/year_save_guard.h"

#include <string>
#include <vector>

#include "core/book/book.h"
#include "platform/dialogs.h"

bool SaveYearBeforeLeaving(const Book& book, YearLeaving why)
{
    const std::vector<std::string> failed = book.SaveYear();
    if (failed.empty())
        return true;

    std::string text = "次のファイルに記録を保存できませんでした。\n";
    for (const std::string& path : failed)
        text += path + "\n";
    text += "\nフォルダが書き込み禁止になっていないか、ディスクに空きがあるか確認してください。\n\n";
    if (why == YearLeaving::Closing)
        text += "OK：終了しないでこのままにします（もう一度閉じると保存し直します）。\n"
                "キャンセル：保存しないで終了します（保存できなかった記録は失われます）。";
    else
        text += "OK：年を移らないでこのままにします（もう一度移ると保存し直します）。\n"
                "キャンセル：保存しないで年を移ります（保存できなかった記録は失われます）。";
    return !CurrentDialogs().AskOkCancel(text, "記録を保存できませんでした");
}
