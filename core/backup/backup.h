#pragma once
// Copies of a book's files (see IsBackedUpPath) in the folder backup/ of
// the book, one folder per copy named by its date and time:
// backup/20010827-140700 (a second copy within that second gets "-2", "-3",
// ...). A copy is written into a temporary folder backup/.tmp-?????? (flushed
// to disk), then renamed to its name, so a folder with a backup's name always
// holds the whole copy; a temporary left by a kill is removed at the next
// copy. The latest kBackupsKept copies stay, the oldest go.
//
// A backup holds the book's top-level files and, in one sub-folder named as
// the book's diary folder (DIARY, Diary or diary), the months' reflections
// (yymm00.TXT, see core/reflection); never the diaries of the days.
//
// Links are never followed inside backup/: backup/ itself must be a real
// folder of the book, a backup a real folder, its diary sub-folder a real
// folder, and each of their files a regular file. The program copies the book each time it opens it, and before a
// restore; a restore checks a copy whole, then writes its files back over the
// book's as one set (core/backup/backup_restore.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/book/calendar.h"
#include "platform/file_bytes.h"

constexpr int kBackupsKept = 10;
// How long after its last change a file's modification time is trusted to
// tell every later change: more than the coarsest step of the disks a book
// lives on (FAT keeps times in steps of 2 s). See BackUpBook.
constexpr int kSettledSeconds = 3;
constexpr char kBackupFolderName[] = "backup";

// bookFolder + "backup/".
std::string BackupFolder(const std::string& bookFolder);

// The one list of the files a backup holds, by name (no folder): the year
// files MQ_RECyy.DAT, MQ_TIMyy.DAT, MQ_HLPyy.DAT, MQ_HLTyy.DAT (yy two
// digits), mqvdef.txt and the book's other record files (kRecordFileNames in
// backup.cpp: a new record file of the book is added there and nowhere else).
bool IsBackedUpFileName(const std::string& name);
// The one rule for every file a backup, a restore and its journal name: a
// name IsBackedUpFileName takes, or a diary folder's name (DIARY, Diary,
// diary) + "/" + a reflection's name (IsReflectionFileName: "DIARY/010700.TXT").
bool IsBackedUpPath(const std::string& name);

// The names of the book's files in `folder` that a backup holds, sorted: the
// regular files (or links to one) of a name IsBackedUpFileName takes, and the
// reflections in the book's diary folder (DiaryFolder), named with it.
std::vector<std::string> BookFileNames(const std::string& folder);

enum class BackupResult {
    Made,    // the copy is under its name (NotCopied may list files left out)
    Nothing, // no file was named, or none could be read: no copy made
    Failed,  // no copy made: backup/ could not be written (Path, Error) or is no
             // real folder of the book (NotAFolder). The book's own files were only read
};

// A book file a copy left out, and why.
struct UncopiedFile {
    std::string Path;
    FileReadOutcome Why;
};

struct BackupOutcome {
    BackupResult Result = BackupResult::Nothing;
    std::string Name;                    // the copy's folder name in backup/ (Made)
    std::string Path;                    // the file or folder that failed (Failed)
    int Error = 0;                       // errno of the failed write (Failed, unless NotAFolder)
    bool NotAFolder = false;             // Failed: backup/ is a link, a file or anything but a real folder
    std::vector<UncopiedFile> NotCopied; // files that could not be read (Made or Nothing)
    size_t Linked = 0;                   // Made: files linked to the latest backup's, not written again
};

// Makes `made` a second name of the file `existing`, as link(2) does: 0, or
// -1 with errno. A seam for the tests (a file system that refuses links); the
// paths are whole paths.
using LinkFileFunction = int (*)(const char* existing, const char* made);

// Copies the files `names` of `bookFolder` (as BookFileNames names them) into
// a new backup named by the clock's date and time, reflections into the
// backup's diary sub-folder (made only when one is copied, flushed with the
// rest; a name below the top that IsBackedUpPath does not take, or in a
// second diary folder, is left out). A file unchanged since the latest backup
// that passes its check (CheckBackupFolder) becomes another name of that
// backup's file (a hard link, `link`, linkat(2) when null) rather than a copy;
// only changed and new files are written and flushed, and a refused link
// (another disk, too many links, a file system without them) falls back to a
// copy. Links only ever join two backups, never a backup and the book.
//
// Unchanged, without reading: a copy carries its source's modification time
// when that time was settled as it was read (more than kSettledSeconds before
// the read began, by the system's real-time clock), else its own time of
// writing. A book file is taken to hold the bytes of the latest backup's file
// of its name without reading either when both have the same size and the
// same modification time to the nanosecond, the backup's file's time is older
// than its own last inode change by more than kSettledSeconds (a time set
// from a settled source, never a copy's own time of writing), and the book
// file's inode changed before the backup's file's did (a time set back by
// hand, as `touch -d` or `cp -p` do, changes the inode after the copy). Any
// other file is read and compared byte for byte: alike, it is linked, and the
// shared file takes the book file's settled time (its bytes untouched), so the
// next backup need not read it. What the rule cannot tell: a file rewritten
// with the same size and given back the exact time of the backup's copy
// without a change of its inode after that copy's (only the system clock
// stepped back does that: a write then landing on the very tick of an earlier
// one), or a backup's file whose inode something else changed (a link made,
// a permission changed by hand inside backup/) after its book file was given
// such a time. The clocks of this machine and the book's disk must agree (a
// network disk's server within kSettledSeconds).
//
// Then the oldest backups the program made beyond kBackupsKept go; the new
// one and `keep` (a backup's name, or empty) never go, nor a folder the
// program did not make (one holding anything but regular files of backed-up
// names and one real diary sub-folder of regular reflection files): such
// folders are left alone and not counted. The oldest that goes (unless it is
// the latest, whose files the new one links to) becomes the new backup: it is
// renamed to a temporary name at once (flushed before anything in it
// changes, so it leaves the list as a whole), its names that already are the
// file wanted (the same inode, by the listing's inode numbers, on one disk)
// stay, the others are replaced (a new link or a fresh copy, never written
// into: a file that another backup shares stays whole), the names the new
// backup does not hold go, and its diary sub-folder likewise; then it is
// flushed and renamed to its new name. A kill at any moment leaves a
// temporary (removed at the next backup), never a backup with other bytes. A
// backup that fails after that rename (a full disk) has still taken the
// oldest; one that fails before it (every fresh copy is written first) or
// copies nothing takes none. A removed backup's diary sub-folder goes with it,
// never through a link; its names are unlinked only.
//
// A named file that is missing by now is left out; one that cannot be read
// (no permission, not a regular file, larger than 64 MiB) is left out and
// listed, and the others are copied. A full disk or a folder that may not be
// written fails the whole copy, as does backup/ that is no real folder (it is
// never written into, nor anything removed from it). Only backup/ is ever
// written.
BackupOutcome BackUpBook(const std::string& bookFolder, const std::vector<std::string>& names,
                         const std::string& keep = std::string(), LinkFileFunction link = nullptr);

// Why a backup cannot be restored.
enum class BackupFault {
    None,
    NotAFolder,  // the backup's name is no real folder (a link, a file) or cannot be listed
    Empty,       // it holds no book file
    Link,        // File is a symbolic link (a diary sub-folder that is a link too)
    NotRegular,  // File is a folder (not the one diary sub-folder, or that one empty), FIFO, device or socket
    UnknownName, // File is no file a book holds (IsBackedUpPath: a day's diary in the sub-folder too)
    WrongSize,   // File is a year file not of its year file size (Size says what it is)
    TooLarge,    // File is larger than the book reads (Size)
    Unreadable,  // File cannot be read (Error)
};

struct BackupCheck {
    BackupFault Fault = BackupFault::None;
    std::string File;    // the file's name in the backup, "DIARY/…" inside its diary sub-folder
                         // (empty for NotAFolder, Empty)
    uint64_t Size = 0;   // WrongSize, TooLarge: the file's size
    size_t Expected = 0; // WrongSize: the size of such a year file
    int Error = 0;       // Unreadable, NotAFolder: errno
    explicit operator bool() const { return Fault == BackupFault::None; }
};

// Checks the backup folder `folder` (ends in '/') whole, touching nothing:
// every entry must be a regular file (no link) of a name the book uses, a
// year file exactly its size, any other file at most the size the book
// reads (a reflection kReflectionReadLimit); but one entry of a diary
// folder's name may be a real folder (no link) holding only such regular
// reflection files, at least one. It must hold at least one file. The first fault found,
// in name order (a sub-folder's files at its name).
BackupCheck CheckBackupFolder(const std::string& folder);

// One backup as the restore window lists it.
struct BackupEntry {
    std::string Name;    // the folder name in backup/
    DateNumber Date = 0; // when it was made (from its name)
    int32_t Time = 0;    // hhmmss
    int Sequence = 1;    // 1, or the "-n" of a second copy within a second
    int BalanceYear = 0; // the year whose balance is shown: 0 when the copy holds no year (or is broken)
    int64_t Balance = 0; // that year's balance of the allowance page (income less spending)
    BackupCheck Check;   // broken when false: it cannot be restored
};

// The backups in `bookFolder`'s backup/ (backup-named real folders), the
// newest first, each checked (CheckBackupFolder). The year shown is the year
// of the copy's date when it holds that year, else the latest year it holds.
// Empty when backup/ is no real folder of the book.
std::vector<BackupEntry> ListBackups(const std::string& bookFolder);
