#pragma once
// Why a file of the book could not be read, in the words the program's
// messages use.

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/book/year_files.h"
#include "platform/file_bytes.h"

// A short reason for a message such as "ファイル X を読み込めません（reason）"; empty for Read.
inline std::string WhyUnreadable(const FileReadOutcome& outcome)
{
    switch (outcome.result) {
    case FileRead::Read:
        return "";
    case FileRead::Missing:
        return "ファイルがありません";
    case FileRead::NotRegular:
        return "通常のファイルではありません";
    case FileRead::TooLarge:
        return "ファイルが大きすぎます";
    case FileRead::Unreadable:
        break;
    }
    switch (outcome.error) {
    case EACCES:
    case EPERM:
        return "読み取りが許可されていません";
    case ELOOP:
        return "リンクが循環しています";
    default:
        return std::string("読み込みエラー：") + std::strerror(outcome.error);
    }
}

// The files, one a line: "path（reason）".
inline std::string UnreadFileLines(const std::vector<UnreadFile>& files)
{
    std::string lines;
    for (const UnreadFile& file : files)
        lines += file.Path + "（" + WhyUnreadable(file.Why) + "）\n";
    return lines;
}
