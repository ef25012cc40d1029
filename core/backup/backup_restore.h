#pragma once
// Restoring a backup (core/backup/backup.h): its files written back over
// the book's as one set, committed by a journal, so that a kill leaves the
// book as it was or the next start finishes the restore.

#include <string>
#include <vector>

#include "core/backup/backup.h"

// The journal of a restore under way, in the book folder (see SettleRestore).
constexpr char kRestoreJournalName[] = "pocketbook.restore";

enum class RestoreResult {
    Restored,
    BackupBroken,     // the backup is gone or fails its check (Check): nothing changed
    BookNotWritable,  // a file of the book (or the book folder) may not be replaced (Path): nothing changed
    SafetyCopyFailed, // the book's files could not be copied first: nothing changed
    NotWritten,       // the new set could not be written (Path, Error; EFBIG: a journal longer than a
                      // start reads, 64 KiB): nothing changed
    PartlyWritten,    // the set was committed but files could not be put in place (Unwritten)
};

struct RestoreOutcome {
    RestoreResult Result = RestoreResult::Restored;
    BackupOutcome SafetyCopy;           // the copy of the book made before the restore
    BackupCheck Check;                  // BackupBroken
    std::string Path;                   // BookNotWritable, NotWritten: which file or folder
    int Error = 0;                      // NotWritten, BookNotWritable: errno
    std::vector<std::string> Unwritten; // PartlyWritten: the book's files not put in place or not removed
};

// Makes the book's files those of the backup `name` (once the write gate is
// passed, platform/write_gate.h): the backup is checked
// whole first (CheckBackupFolder) and read; every file of the book it will
// replace or remove must be replaceable (a read-only file, a read-only book
// folder stop it). Then the book's files as they are now are copied into a
// new backup (so that restoring that one takes the restore back; `name`
// stays among the kept ones), the backup's files that the book lacks or
// holds with other bytes are written into a staging
// folder of the book and flushed, and the journal kRestoreJournalName is
// written (atomically): from then on the restore is one set over every year,
// mqvdef.txt, the other record files and the months' reflections. The staged
// files are renamed over the book's and the book's files that the backup
// does not hold are removed (reflections too, never a day's diary), so that
// the book holds exactly the backup's files; then the journal goes.
// Reflections go into the book's diary folder however it is spelled; a book
// without one gets the backup's spelling, made when the set is put in place.
// A diary folder that is no folder, takes no files or lies on another disk
// than the book (a link elsewhere) stops a restore that puts or removes
// reflections (BookNotWritable).
// A kill before the journal leaves the book as it was; after it, the next
// start finishes the restore (SettleRestore). The open book in memory is not
// touched: its owner reloads it.
RestoreOutcome RestoreBackup(const std::string& bookFolder, const std::string& name);

enum class RestoreSettled {
    Nothing,  // no restore was under way
    Finished, // a restore cut short was finished: the book is that backup's (Backup)
    Undone,   // a restore cut short before it was committed: its staged files went, the book is as it was
};

struct RestoreSettle {
    RestoreSettled Result = RestoreSettled::Nothing;
    std::string Backup;                 // Finished: the backup's name
    std::vector<std::string> Unwritten; // Finished: files that could not be put in place or removed
};

// Settles a restore that a kill cut short, as the start does before
// anything else: with a whole journal the restore is finished; staged files
// and journal temporaries without one are removed. Touches nothing else.
RestoreSettle SettleRestore(const std::string& bookFolder);

// The journal's text for a restore from `backup`, staged in `stage` (a name
// in the book folder), putting `put` and removing `remove`; and its reading.
// ReadRestoreJournal is false for anything that is no whole journal of such
// names (names that IsBackedUpPath takes, a stage named .restore-??????) or
// one that neither puts nor removes a file.
std::string RestoreJournalText(const std::string& backup, const std::string& stage, const std::vector<std::string>& put,
                               const std::vector<std::string>& remove);
bool ReadRestoreJournal(const std::string& text, std::string& backup, std::string& stage, std::vector<std::string>& put,
                        std::vector<std::string>& remove);
