#pragma once
// Where a day's diary lives: DIARY/yymmdd.TXT in the book folder.

#include <string>

#include "core/book/calendar.h"

// The diary folder, ending in '/'. A data folder brought over from Windows
// may spell it DIARY, Diary or diary; the one that exists is used, "DIARY"
// first. When none exists the result names "DIARY", which then fails to
// open like any missing folder (nothing creates it).
std::string DiaryFolder(const std::string& bookFolder);

// DiaryFolder(bookFolder) + the date's digits from the third on + ".TXT": 20010827 gives 010827.TXT.
std::string DiaryFilePath(const std::string& bookFolder, DateNumber date);
