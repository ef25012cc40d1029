#include "core/backup/backup_restore.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/backup/backup_files.h"
#include "core/backup/backup_listing.h"
#include "core/book/year_files.h"
#include "core/diary/diary_file.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "platform/file_ops.h"
#include "platform/folder_names.h"
#include "platform/write_gate.h"

namespace {

constexpr char kStagePrefix[] = ".restore-";
// What a start reads of a restore's journal.
constexpr size_t kJournalLimit = 64 * 1024;

// The files a checked backup `folder` (ends in '/') holds, as IsBackedUpPath
// names them: its regular files and those of its diary sub-folder (a real
// folder), sorted.
std::vector<std::string> FilesOfBackup(const std::string& folder)
{
    std::vector<std::string> files;
    for (const std::string& name : NamesInFolder(folder)) {
        if (IsDiaryFolderName(name) && IsFolder(folder + name, false)) {
            for (const std::string& file : NamesInFolder(folder + name + "/"))
                if (IsBackedUpPath(name + "/" + file))
                    files.push_back(name + "/" + file);
        } else if (IsBackedUpFileName(name)) {
            files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Puts a committed restore in place: each staged file renamed over the
// book's (one already renamed is no longer staged), the files the backup
// does not hold removed, a year's REC file last so that a year is there
// until it is gone whole. Returns the files not put in place or not removed.
std::vector<std::string> ApplyRestore(const std::string& bookFolder, const std::string& stage,
                                      const std::vector<std::string>& put, std::vector<std::string> remove)
{
    std::vector<std::string> unwritten;
    const std::string staged = bookFolder + stage + "/";
    // The diary folder the reflections go into (and come out of); made when
    // the book has none (see RestoreBackup).
    std::string diary;
    for (const std::string& file : put)
        diary = diary.empty() ? FolderOfName(file) : diary;
    for (const std::string& file : remove)
        diary = diary.empty() ? FolderOfName(file) : diary;
    if (!diary.empty()) {
        struct stat st {};
        if (::lstat((bookFolder + diary).c_str(), &st) != 0 && errno == ENOENT &&
            ::mkdir((bookFolder + diary).c_str(), 0777) == 0)
            FlushFolder(bookFolder);
    }
    for (const std::string& file : put) {
        struct stat st {};
        if (::lstat((staged + file).c_str(), &st) != 0)
            continue; // renamed before the kill
        if (!S_ISREG(st.st_mode) || ::rename((staged + file).c_str(), (bookFolder + file).c_str()) != 0)
            unwritten.push_back(bookFolder + file);
    }
    std::stable_partition(remove.begin(), remove.end(),
                          [](const std::string& file) { return file.compare(0, 6, "MQ_REC") != 0; });
    for (const std::string& file : remove) {
        struct stat st {};
        if (::lstat((bookFolder + file).c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode) || ::unlink((bookFolder + file).c_str()) != 0)
            unwritten.push_back(bookFolder + file);
    }
    if (!diary.empty())
        FlushFolder(bookFolder + diary);
    FlushFolder(bookFolder);
    return unwritten;
}

// Removes a staging folder and what the program put in it.
void RemoveStage(const std::string& bookFolder, const std::string& stage)
{
    if (IsFolder(bookFolder + stage, false))
        RemoveFolder(bookFolder + stage);
}

// The journal's temporaries and staging folders that no journal names.
bool RemoveRestoreLeftovers(const std::string& bookFolder)
{
    bool removed = false;
    std::string target;
    std::string token;
    for (const std::string& name : NamesInFolder(bookFolder)) {
        struct stat st {};
        if (::lstat((bookFolder + name).c_str(), &st) != 0)
            continue;
        if (IsTokenName(name, kStagePrefix) && S_ISDIR(st.st_mode)) {
            RemoveFolder(bookFolder + name);
            removed = true;
        } else if (SplitTemporaryName(name, target, token) && target == kRestoreJournalName && S_ISREG(st.st_mode)) {
            ::unlink((bookFolder + name).c_str());
            removed = true;
        }
    }
    return removed;
}

} // namespace

std::string RestoreJournalText(const std::string& backup, const std::string& stage, const std::vector<std::string>& put,
                               const std::vector<std::string>& remove)
{
    std::string text = "pocketbook restore\nbackup " + backup + "\nstage " + stage + "\n";
    for (const std::string& file : put)
        text += "put " + file + "\n";
    for (const std::string& file : remove)
        text += "remove " + file + "\n";
    return text + "end\n";
}

bool ReadRestoreJournal(const std::string& text, std::string& backup, std::string& stage, std::vector<std::string>& put,
                        std::vector<std::string>& remove)
{
    backup.clear();
    stage.clear();
    put.clear();
    remove.clear();
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        const size_t end = text.find('\n', from);
        if (end == std::string::npos)
            return false; // cut short: no whole journal
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    if (lines.size() < 4 || lines.front() != "pocketbook restore" || lines.back() != "end")
        return false;
    BackupEntry parsed;
    if (lines[1].compare(0, 7, "backup ") != 0 || !ParseBackupName(lines[1].substr(7), parsed))
        return false;
    backup = lines[1].substr(7);
    if (lines[2].compare(0, 6, "stage ") != 0 || !IsTokenName(lines[2].substr(6), kStagePrefix))
        return false;
    stage = lines[2].substr(6);
    for (size_t i = 3; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.compare(0, 4, "put ") == 0 && IsBackedUpPath(line.substr(4)))
            put.push_back(line.substr(4));
        else if (line.compare(0, 7, "remove ") == 0 && IsBackedUpPath(line.substr(7)))
            remove.push_back(line.substr(7));
        else
            return false;
    }
    return !put.empty() || !remove.empty();
}

RestoreOutcome RestoreBackup(const std::string& bookFolder, const std::string& name)
{
    // A backup in flight holds the book as it was before the restore.
    PassWriteGate();
    RestoreOutcome outcome;
    BackupEntry parsed;
    if (!ParseBackupName(name, parsed)) {
        outcome.Result = RestoreResult::BackupBroken;
        outcome.Check.Fault = BackupFault::NotAFolder;
        return outcome;
    }
    const std::string backupFolder = BackupFolder(bookFolder);
    const std::string source = backupFolder + name + "/";
    if (IsRealBackupFolder(backupFolder))
        outcome.Check = CheckBackupFolder(source);
    else
        outcome.Check.Fault = BackupFault::NotAFolder;
    if (!outcome.Check) {
        outcome.Result = RestoreResult::BackupBroken;
        return outcome;
    }
    // The book's reflections go into its diary folder, whichever way it is
    // spelled; a book without one gets the backup's (made when the restore is
    // put in place, see ApplyRestore).
    const std::string diaryFolder = DiaryFolder(bookFolder);
    std::string diary = diaryFolder.substr(bookFolder.size(), diaryFolder.size() - bookFolder.size() - 1);
    const bool bookHasDiary = IsFolder(bookFolder + diary, true);
    // Every file is read (and its size checked again) before anything is written.
    std::map<std::string, std::string> files; // by the book's name of the file
    for (const std::string& file : FilesOfBackup(source)) {
        std::string bytes;
        std::string target = file;
        std::string backupDiary;
        std::string reflection;
        if (SplitReflectionPath(file, backupDiary, reflection)) {
            if (!bookHasDiary)
                diary = backupDiary;
            target = diary + "/" + reflection;
        }
        const FileReadOutcome read = ReadRegularFile(source + file, LimitOfName(file), bytes);
        const size_t yearSize = YearFileSizeOfName(file);
        if (read.Result != FileRead::Read || (yearSize != 0 && bytes.size() != yearSize)) {
            outcome.Result = RestoreResult::BackupBroken;
            outcome.Check.Fault = read.Result == FileRead::Read ? BackupFault::WrongSize : BackupFault::Unreadable;
            outcome.Check.File = file;
            outcome.Check.Error = read.Error;
            return outcome;
        }
        files[target] = std::move(bytes);
    }

    // What the book holds now and the backup does not goes; of the backup's
    // files only those the book lacks or holds otherwise are written back.
    const std::vector<std::string> present = BookFileNames(bookFolder);
    std::vector<std::string> put;
    std::vector<std::string> remove;
    for (const std::string& file : present)
        if (!files.count(file))
            remove.push_back(file);
    for (auto it = files.begin(); it != files.end();) {
        if (HoldsBytesAt(AT_FDCWD, bookFolder + it->first, it->second)) {
            it = files.erase(it);
        } else {
            put.push_back(it->first);
            ++it;
        }
    }

    // Every file replaced or removed must be replaceable, before anything is.
    const auto notWritable = [&](const std::string& path, int error) {
        outcome.Result = RestoreResult::BookNotWritable;
        outcome.Path = path;
        outcome.Error = error;
        return outcome;
    };
    if (::access(bookFolder.c_str(), W_OK) != 0)
        return notWritable(bookFolder, errno);
    // The diary folder, when reflections go into it or out of it: a folder
    // (a link to one too) that takes files, on the book's disk so that a
    // staged reflection is renamed into it; or nothing, and it is made.
    bool reflections = false;
    for (const std::vector<std::string>* list : {&put, &remove})
        for (const std::string& file : *list)
            reflections = reflections || !FolderOfName(file).empty();
    if (reflections) {
        const std::string path = bookFolder + diary;
        struct stat named {};
        struct stat book {};
        struct stat st {};
        if (::lstat(path.c_str(), &named) == 0) {
            if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return notWritable(path, ENOTDIR);
            if (::access(path.c_str(), W_OK) != 0)
                return notWritable(path, errno);
            if (::stat(bookFolder.c_str(), &book) == 0 && book.st_dev != st.st_dev)
                return notWritable(path, EXDEV);
        }
    }
    for (const std::vector<std::string>* list : {&put, &remove})
        for (const std::string& file : *list) {
            const std::string path = bookFolder + file;
            struct stat st {};
            if (::lstat(path.c_str(), &st) != 0)
                continue;
            if (S_ISDIR(st.st_mode))
                return notWritable(path, EISDIR);
            if (S_ISREG(st.st_mode) && ::access(path.c_str(), W_OK) != 0)
                return notWritable(path, errno);
        }

    outcome.SafetyCopy = BackUpBook(bookFolder, present, name);
    if (outcome.SafetyCopy.Result == BackupResult::Failed) {
        outcome.Result = RestoreResult::SafetyCopyFailed;
        return outcome;
    }
    if (put.empty() && remove.empty())
        return outcome; // the book holds the backup's files already

    // The new set, staged whole in the book folder and flushed.
    RemoveRestoreLeftovers(bookFolder);
    std::string stage;
    for (int attempt = 0;; ++attempt) {
        stage = kStagePrefix + RandomToken(kTemporaryTokenLength);
        if (::mkdir((bookFolder + stage).c_str(), 0777) == 0)
            break;
        if (errno != EEXIST || attempt == 100) {
            outcome.Result = RestoreResult::NotWritten;
            outcome.Path = bookFolder;
            outcome.Error = errno;
            return outcome;
        }
    }
    bool putsReflections = false;
    for (const std::string& file : put)
        putsReflections = putsReflections || !FolderOfName(file).empty();
    if (putsReflections && ::mkdir((bookFolder + stage + "/" + diary).c_str(), 0777) != 0) {
        outcome.Result = RestoreResult::NotWritten;
        outcome.Path = bookFolder + stage + "/" + diary;
        outcome.Error = errno;
        RemoveStage(bookFolder, stage);
        return outcome;
    }
    for (const auto& [file, bytes] : files) {
        int error = 0;
        if (!WriteNewFile(bookFolder + stage + "/" + file, bytes, error)) {
            RemoveStage(bookFolder, stage);
            outcome.Result = RestoreResult::NotWritten;
            outcome.Path = bookFolder + stage + "/" + file;
            outcome.Error = error;
            return outcome;
        }
    }
    if (IsFolder(bookFolder + stage + "/" + diary, false))
        FlushFolder(bookFolder + stage + "/" + diary);
    FlushFolder(bookFolder + stage);
    // The commit: from here on a start finishes the restore. A journal the
    // start could not read whole (a century of reflections) is never written.
    const std::string journal = RestoreJournalText(name, stage, put, remove);
    if (journal.size() > kJournalLimit) {
        RemoveStage(bookFolder, stage);
        outcome.Result = RestoreResult::NotWritten;
        outcome.Path = bookFolder + kRestoreJournalName;
        outcome.Error = EFBIG;
        return outcome;
    }
    if (!WriteFileAtomically(bookFolder + kRestoreJournalName, journal)) {
        RemoveStage(bookFolder, stage);
        outcome.Result = RestoreResult::NotWritten;
        outcome.Path = bookFolder + kRestoreJournalName;
        outcome.Error = errno;
        return outcome;
    }
    outcome.Unwritten = ApplyRestore(bookFolder, stage, put, remove);
    // The stage before the journal: a journal without its stage still
    // finishes (nothing left to rename), a stage without a journal would
    // read as a restore never committed.
    RemoveStage(bookFolder, stage);
    ::unlink((bookFolder + kRestoreJournalName).c_str());
    FlushFolder(bookFolder);
    outcome.Result = outcome.Unwritten.empty() ? RestoreResult::Restored : RestoreResult::PartlyWritten;
    return outcome;
}

RestoreSettle SettleRestore(const std::string& bookFolder)
{
    RestoreSettle settle;
    const std::string journal = bookFolder + kRestoreJournalName;
    std::string text;
    struct stat named {};
    // Only a journal the program wrote: a regular file (never a link) naming
    // a staging folder that is a real folder of the book.
    const bool regular = ::lstat(journal.c_str(), &named) == 0 && S_ISREG(named.st_mode);
    const FileReadOutcome read = regular ? ReadRegularFile(journal, kJournalLimit, text)
                                         : FileReadOutcome{FileRead::Missing, 0};
    std::string backup;
    std::string stage;
    std::vector<std::string> put;
    std::vector<std::string> remove;
    if (read.Result == FileRead::Read && ReadRestoreJournal(text, backup, stage, put, remove) &&
        IsFolder(bookFolder + stage, false)) {
        settle.Unwritten = ApplyRestore(bookFolder, stage, put, remove);
        settle.Result = RestoreSettled::Finished;
        settle.Backup = backup;
        RemoveStage(bookFolder, stage);
    }
    struct stat st {};
    if (::lstat(journal.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // A journal that is no whole journal was never committed (it is written atomically).
        ::unlink(journal.c_str());
        FlushFolder(bookFolder);
    }
    if (RemoveRestoreLeftovers(bookFolder) && settle.Result == RestoreSettled::Nothing)
        settle.Result = RestoreSettled::Undone;
    return settle;
}
