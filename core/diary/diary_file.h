#pragma once
// Where a day's diary lives: DIARY/yymmdd.TXT in the book folder.

#include <string>

#include "core/book/calendar.h"

// The diary folder, ending in '/'. A data folder brought over from Windows
// may spell it DIARY, Diary or diary; the one that exists is used, "DIARY"
// first. When none exists the result names "DIARY", which then fails to
// open like any missing folder (nothing creates it).
std::string DiaryFolder(const std::string& bookFolder);
// True for the diary folder's spellings: DIARY, Diary, diary.
bool IsDiaryFolderName(const std::string& name);

// DiaryFolder(bookFolder) + the date's digits from the third on + ".TXT": 20010827 gives 010827.TXT.
std::string DiaryFilePath(const std::string& bookFolder, DateNumber date);

// Makes sure a diary file exists at `path` before the desktop's editor opens it.
// - Something exists there (a file, or a link to one): left exactly as it is.
// - Nothing is there: an empty regular file is created, never truncating a
//   file that appears meanwhile.
// - A link to a missing file is there: the link is replaced by an empty
//   regular file in the diary folder; nothing is created where it pointed.
// The diary folder itself may be a link to a folder elsewhere. False when no
// file exists afterwards: the folder is missing or takes no new files, or the
// name cannot be looked at (no permission on the folder, a loop of links),
// which is then left alone.
bool CreateDiaryIfMissing(const std::string& path);
