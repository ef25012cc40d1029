/*
 * Words the messages for year files that could not be written or read, and turns the user's answer
 * into a decision on leaving.
 */
#include "ui/main_window/year_leaving.h"

#include "ui/texts/file_problem_texts.h"
#include "platform/dialogs.h"

bool AskLeaveDespiteFailedSave(YearLeaving why, const std::vector<std::string>& unwritten)
{
    std::string text = UnsavedFilesText(unwritten) + "\n";
    if (why == YearLeaving::Closing)
        text += "OK：終了しないでこのままにします（もう一度閉じると保存し直します）。\n"
                "キャンセル：保存しないで終了します（保存できなかった記録は失われます）。";
    else
        text += "OK：年を移らないでこのままにします（もう一度移ると保存し直します）。\n"
                "キャンセル：保存しないで年を移ります（保存できなかった記録は失われます）。";
    // OK means staying, so the answer is inverted: OK gives false, and Cancel gives true and loses
    // the unsaved records.
    return !CurrentDialogs().AskOkCancel(text, "記録を保存できませんでした");
}

void TellUnreadableYearFiles(const std::vector<UnreadFile>& unread)
{
    CurrentDialogs().ShowMessage("次の記録ファイルを読み込めません。\n" + UnreadFileLines(unread) +
                                 "\n中の記録を消さないよう、このファイルには保存しません。\n"
                                 "ファイルを読めるように直してから、もう一度この年を開いて下さい。");
}
