#pragma once
// Handing a day's diary to the desktop's editor: the file made ready (and
// why it cannot be), and the empty file taken back when no editor came.
// The outcomes say what happened; the window words them.

#include <string>

#include "core/book/calendar.h"
#include "platform/shell.h"

// Why a day's diary could not be made ready for the editor.
enum class DiaryReady {
    Ready,           // the file exists (it did, or an empty one was made)
    FolderMissing,   // no diary folder (DIARY, Diary or diary) in the book
    FolderNotFolder, // DIARY is there but is a file (or a link to no folder)
    FileNotMade,     // the folder takes no new file (read-only, full, no permission)
};
struct DiaryPreparation {
    DiaryReady Result = DiaryReady::Ready;
    std::string Path;     // the diary file
    std::string Folder;   // the diary folder, as DiaryFolder names it (ending in '/')
    bool Created = false; // an empty file was made for the editor
    int Error = 0;        // errno of FileNotMade
};

// Makes the diary of `date` ready in `bookFolder` (see CreateDiaryIfMissing)
// and says how it went.
DiaryPreparation PrepareDiaryForEditor(const std::string& bookFolder, DateNumber date);

// The editor did not come: a diary that was `created` for it and is still
// empty is removed, so no empty diary is left behind. A file that holds
// anything (the editor or the user wrote into it meanwhile) stays.
void TakeBackUnusedDiary(const DiaryPreparation& prepared);
