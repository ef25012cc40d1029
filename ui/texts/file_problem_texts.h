#pragma once
// Why a file of the book could not be read, in the words the program's
// messages use.

#include <string>
#include <vector>

#include "core/book/year_files.h"
#include "platform/file_bytes.h"

// A short reason for a message such as "ファイル X を読み込めません（reason）"; empty for Read.
std::string WhyUnreadable(const FileReadOutcome& outcome);

// The advice after a write of the book's files that failed.
inline constexpr char kCheckFolderAdvice[] =
    "フォルダが書き込み禁止になっていないか、ディスクに空きがあるか確認してください。";

// "次のファイルに記録を保存できませんでした。", the paths one a line, an empty
// line, then kCheckFolderAdvice and a line end.
std::string UnsavedFilesText(const std::vector<std::string>& paths);

// The files, one a line: "path（reason）".
std::string UnreadFileLines(const std::vector<UnreadFile>& files);
