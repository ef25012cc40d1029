#pragma once
// Why a file of the book could not be read, in the words the program's
// messages use.

#include <string>
#include <vector>

#include "core/book/year_files.h"
#include "platform/file_bytes.h"

// A short reason for a message such as "ファイル X を読み込めません（reason）"; empty for Read.
std::string WhyUnreadable(const FileReadOutcome& outcome);

// The files, one a line: "path（reason）".
std::string UnreadFileLines(const std::vector<UnreadFile>& files);
