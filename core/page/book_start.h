#pragma once
// Opening a book as the program starts: before any window shows.

#include <string>
#include <vector>

#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/year_files.h"
#include "platform/file_bytes.h"

class Book;

enum class StartResult {
    Opened,
    Unreadable,   // a year file of today's year exists but cannot be read (Unread)
    NotCreatable, // the folder takes no new year files (Folder)
    WrongClock,   // a year outside 1951-2050, or a REC file written after today
};

struct StartOutcome {
    StartResult Result = StartResult::Opened;
    // A restore that a kill had cut short, settled before anything else
    // (SettleRestore): the caller tells the user when it was finished.
    RestoreSettle Restore;
    // The definition file's read: anything but Read or Missing means it exists
    // but cannot be read, and the defaults apply (the book opens all the same).
    FileReadOutcome DefinitionsRead;
    std::string DefinitionsPath;
    std::vector<UnreadFile> Unread; // Unreadable: which year files, and why
    std::string Folder;             // NotCreatable: the book folder
    explicit operator bool() const { return Result == StartResult::Opened; }
};

// Settles what this program left in the book folder when it was killed while
// writing, and touches nothing else: regular files named MQ_RECyy.DAT.tmp-??????
// (likewise MQ_TIM, MQ_HLP, MQ_HLT; yy two digits), temp.dat.tmp-??????,
// mqvdef.txt.tmp-??????, mqvdef.txt.bak.tmp-?????? and, in the diary folder,
// yymmdd.TXT.tmp-?????? (?????? six letters or digits). They are removed,
// except a year's set that was killed between its renames (its first file
// already renamed, see atomic_file.h):
// its remaining temporaries that are whole (their file's size, not older
// than the file they replace) are renamed into place, so that the year's
// files are all of that one save (SettleKilledSet, platform/atomic_file.h).
void ClearLeftovers(const std::string& bookFolder);

// A book folder that was never used: no year file of any year and no
// definition file. Asked before StartBook, which creates today's year.
bool IsNewBook(const std::string& bookFolder);

// Sets row 1 and the allowance page, settles a restore cut short
// (SettleRestore, reported in the outcome) and other leftovers (ClearLeftovers),
// reads the definitions, opens today's year and takes today's day index.
// A definition file that exists but cannot be read (not a regular file,
// larger than 4 MiB, no permission) is reported in the outcome, and the
// defaults apply. A new book (no year file and no definition file yet) gets
// its DIARY folder when it has none. The outcome is false when today's year
// cannot be opened, and says why: a year file that exists but cannot be read
// (which and why), a folder that takes no new year files (which), or
// otherwise (a year outside 1951-2050, a REC file written after today) that
// the computer's date is wrong. The program then tells so (StartTexts) and
// ends with exit status 0 without showing a window or saving anything.
// When `filesAtOpen` is given, it receives the names of the book's files
// (BookFileNames, core/backup/backup.h) as the session opened the book: once
// the leftovers are settled, before today's year may be created. Nothing
// writes those files until the session's first save, so they can be copied
// (BackUpBook) any time before it.
// The outcome is true when the book was opened.
StartOutcome StartBook(Book& book, std::vector<std::string>* filesAtOpen = nullptr);
