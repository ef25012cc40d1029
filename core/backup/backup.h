#pragma once
// Copies of a book's files (the year files of every year, mqvdef.txt and the
// months' reflections) in
// the folder backup/ of the book, one folder per copy named by its date and
// time: backup/20010827-140700 (a second copy within that second gets "-2",
// "-3", ...). A copy is written into a temporary folder backup/.tmp-??????
// (flushed to disk), then renamed to its name, so a folder with a backup's
// name always holds the whole copy; a temporary left by a kill is removed at
// the next copy. The latest kBackupsKept copies stay, the oldest go.
//
// The program copies the book each time it opens it (BackUpOpenedBook), and
// before a restore; a restore writes a copy's files back over the book's.

#include <cstdint>
#include <string>
#include <vector>

#include "core/book/calendar.h"

constexpr int kBackupsKept = 10;
constexpr char kBackupFolderName[] = "backup";

// bookFolder + "backup/".
std::string BackupFolder(const std::string& bookFolder);

// The names of the book's files in `folder`, sorted: the regular files (or
// links to one) named MQ_RECyy.DAT, MQ_TIMyy.DAT, MQ_HLPyy.DAT, MQ_HLTyy.DAT
// (yy two digits) and mqvdef.txt, and the months' reflections in the diary
// folder, named with it ("DIARY/010700.TXT", see core/reflection). Anything
// else is no part of a backup.
std::vector<std::string> BookFileNames(const std::string& folder);

enum class BackupResult {
    Made,    // the copy is complete under its name
    Nothing, // no file was named: no copy made
    Failed,  // no copy made; Problem says why. The book's own files were only read
};

struct BackupOutcome {
    BackupResult Result = BackupResult::Nothing;
    std::string Name;    // the copy's folder name in backup/ (Made)
    std::string Path;    // the file or folder that failed (Failed)
    std::string Problem; // why, in the words of the messages (Failed)
};

// Copies the files `names` of `bookFolder` into a new backup named by the
// clock's date and time, then removes the oldest backups beyond kBackupsKept;
// the new one and `keep` (a backup's name, or empty) are never removed. A
// named file that is missing by now is left out; one that cannot be read
// fails the whole copy, as a full disk or a folder that may not be written
// does. Only the folder backup/ is ever written.
BackupOutcome BackUpBook(const std::string& bookFolder, const std::vector<std::string>& names,
                         const std::string& keep = std::string());

// The message telling of a failed copy (UTF-8).
std::string BackupFailureText(const BackupOutcome& outcome);

// The session's copy of the book, as it was opened: `filesAtOpen` are the
// names StartBook found before it opened today's year. A failure is told
// once, in one message, and the session goes on. True when a copy was made
// or there was nothing to copy.
bool BackUpOpenedBook(const std::string& bookFolder, const std::vector<std::string>& filesAtOpen);

// One backup as the restore window lists it.
struct BackupEntry {
    std::string Name;     // the folder name in backup/
    DateNumber Date = 0;  // when it was made (from its name)
    int32_t Time = 0;     // hhmmss
    int Sequence = 1;     // 1, or the "-n" of a second copy within a second
    int BalanceYear = 0;  // the year whose balance is shown: 0 when the copy holds no year
    int64_t Balance = 0;  // that year's balance of the allowance page (income less spending)
};

// The backups in `bookFolder`'s backup/, the newest first. The year shown is
// the year of the copy's date when it holds that year, else the latest year
// it holds.
std::vector<BackupEntry> ListBackups(const std::string& bookFolder);

enum class RestoreResult {
    Restored,
    BackupUnreadable, // the backup is gone, empty or a file of it cannot be read: nothing changed
    SafetyCopyFailed, // the book's files could not be copied first: nothing changed
    NotWritten,       // some of the book's files could not be written (listed)
};

struct RestoreOutcome {
    RestoreResult Result = RestoreResult::Restored;
    BackupOutcome SafetyCopy;          // the copy of the book made before the restore
    std::string Path;                  // BackupUnreadable: what could not be read
    std::string Problem;               // BackupUnreadable: why
    std::vector<std::string> Unwritten; // NotWritten: the book's files not written or not removed
};

// Makes the book's files those of the backup `name`: first the book's files
// as they are now are copied into a new backup (so that restoring that one
// takes the restore back; `name` stays among the kept ones), then each year
// of the backup is written as one set and mqvdef.txt on its own (each
// replaced whole, see WriteFilesAtomically), and the book's files that the
// backup does not hold are removed, so that the book holds exactly the
// backup's files. The open book in memory is not touched: its owner reloads it.
RestoreOutcome RestoreBackup(const std::string& bookFolder, const std::string& name);

// The message telling of a failed restore (UTF-8); empty for Restored.
std::string RestoreFailureText(const RestoreOutcome& outcome);
