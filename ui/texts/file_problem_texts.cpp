/*
 * Words the reasons why files could not be read or written, for other messages to embed. A read
 * outcome is judged by its kind first and by its system error only when the kind alone does not
 * explain it.
 */
#include "ui/texts/file_problem_texts.h"

#include <cerrno>
#include <cstring>

std::string WhyUnreadable(const FileReadOutcome& outcome)
{
    switch (outcome.Result) {
    case FileRead::Read:
        return "";
    case FileRead::Missing:
        return "ファイルがありません";
    case FileRead::NotRegular:
        return "通常のファイルではありません";
    case FileRead::TooLarge:
        return "ファイルが大きすぎます";
    // Only this kind goes on to the errno switch below; the others have already returned.
    case FileRead::Unreadable:
        break;
    }
    switch (outcome.Error) {
    case EACCES:
    case EPERM:
        return "読み取りが許可されていません";
    case ELOOP:
        return "リンクが循環しています";
    default:
        return std::string("読み込みエラー：") + std::strerror(outcome.Error);
    }
}

std::string UnreadFileLines(const std::vector<UnreadFile>& files)
{
    std::string lines;
    for (const UnreadFile& file : files)
        lines += file.Path + "（" + WhyUnreadable(file.Why) + "）\n";
    return lines;
}

std::string UnsavedFilesText(const std::vector<std::string>& paths)
{
    std::string text = "次のファイルに記録を保存できませんでした。\n";
    for (const std::string& path : paths)
        text += path + "\n";
    // Each path ended its own line, so this "\n" makes the empty line before the advice.
    return text + "\n" + kCheckFolderAdvice + "\n";
}
