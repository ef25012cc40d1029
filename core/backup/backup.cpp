#include "core/backup/backup.h"
#include "core/backup/backup_files.h"
#include "core/backup/backup_listing.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unordered_map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/book/definitions.h"
#include "core/book/year_files.h"
#include "core/book/page_totals.h"
#include "core/diary/diary_file.h"
#include "core/payday/payday.h"
#include "core/reflection/month_reflection.h"
#include "core/wallet/wallet_check.h"
#include "platform/atomic_file.h"
#include "platform/folder_names.h"
#include "platform/clock.h"
#include "platform/file_bytes.h"
#include "platform/file_ops.h"
#include "platform/file_stamp.h"

namespace {

constexpr char kTemporaryPrefix[] = ".tmp-";
// The book's files besides its year files that a backup holds. A new record
// file of the book (a top-level file with an ASCII name) is added here.
const char* const kRecordFileNames[] = {
    kDefinitionsFileName,
    kWalletFileName,
    kPaydayFileName,
};
// What a copy reads of one file: more than any book file, so that a year file
// of a wrong size is kept too (a restore's check refuses it later), yet a
// huge file (a sparse one of gigabytes) is left out.
constexpr size_t kCopyLimit = 64 * 1024 * 1024;
constexpr int kMaxSequence = 9999;

// The year whose files end in `digits` (see YearFilePath): 1951 to 2050.
int YearOfDigits(int digits)
{
    return digits >= kFirstYear % 100 ? 1900 + digits : 2000 + digits;
}

BackupOutcome Failure(const std::string& path, int error)
{
    BackupOutcome outcome;
    outcome.Result = BackupResult::Failed;
    outcome.Path = path;
    outcome.Error = error;
    return outcome;
}

// Takes a folder out of the list at once (a rename), then removes it: a
// kill meanwhile leaves a temporary, never a backup that lacks files. Only a
// folder the program made goes (HoldsOnlyBookFiles); any other is left.
void RemoveBackup(const std::string& backupFolder, const std::string& name)
{
    if (!HoldsOnlyBookFiles(ListBackupAt(AT_FDCWD, backupFolder + name)))
        return;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string doomed = backupFolder + kTemporaryPrefix + RandomToken(kTemporaryTokenLength);
        if (::access(doomed.c_str(), F_OK) == 0)
            continue;
        if (::rename((backupFolder + name).c_str(), doomed.c_str()) == 0)
            RemoveFolder(doomed);
        return;
    }
}

bool Newer(const BackupEntry& a, const BackupEntry& b)
{
    if (a.Date != b.Date)
        return a.Date > b.Date;
    if (a.Time != b.Time)
        return a.Time > b.Time;
    return a.Sequence > b.Sequence;
}

std::vector<BackupEntry> BackupsIn(const std::string& backupFolder)
{
    std::vector<BackupEntry> backups;
    for (const std::string& name : NamesInFolder(backupFolder)) {
        BackupEntry entry;
        if (ParseBackupName(name, entry) && IsFolder(backupFolder + name, false))
            backups.push_back(entry);
    }
    std::sort(backups.begin(), backups.end(), Newer);
    return backups;
}

std::string BackupName(const LocalDateTime& now, int sequence)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.Year % 10000, now.Month % 100, now.Day % 100,
                  now.Hour % 100, now.Minute % 100, now.Second % 100);
    std::string name = text;
    if (sequence > 1)
        name += "-" + std::to_string(sequence);
    return name;
}

// Makes backup/ when it is missing; an error number, or 0. ENOTDIR when
// something that is no real folder (a link to one too) is at its name.
int MakeBackupFolder(const std::string& bookFolder, const std::string& backupFolder)
{
    if (IsRealBackupFolder(backupFolder))
        return 0;
    if (::mkdir(backupFolder.c_str(), 0777) != 0)
        return errno == EEXIST ? ENOTDIR : errno;
    FlushFolder(bookFolder);
    return 0;
}
bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// True when `earlier` lies more than `seconds` before `later`.
bool Before(const timespec& earlier, const timespec& later, time_t seconds = 0)
{
    const time_t shifted = earlier.tv_sec + seconds;
    return shifted < later.tv_sec || (shifted == later.tv_sec && earlier.tv_nsec < later.tv_nsec);
}

// True when the book's file of status `book` is taken to hold the bytes of
// the backup's file of status `copy` without reading either (see the rule in
// backup.h): the same size and modification time to the nanosecond; a copy
// whose time was set to its source's (older than the copy's own inode change
// by more than the settling time, which no copy written at its own time is);
// and a book file whose inode has not changed since the copy's.
bool TakenAsCopied(const struct stat& book, const struct stat& copy)
{
    return book.st_size == copy.st_size && SameTime(book.st_mtim, copy.st_mtim) &&
        Before(copy.st_mtim, copy.st_ctim, kSettledSeconds) && Before(book.st_ctim, copy.st_ctim);
}

// Makes a temporary folder backup/.tmp-?????? and opens it; its name, or
// empty with `error`.
std::string MakeTemporaryFolder(int backupFd, OpenFolder& opened, int& error)
{
    for (int attempt = 0;; ++attempt) {
        const std::string name = kTemporaryPrefix + RandomToken(kTemporaryTokenLength);
        if (::mkdirat(backupFd, name.c_str(), 0777) == 0) {
            opened = OpenFolderAt(backupFd, name);
            if (opened)
                return name;
            error = errno;
            ::unlinkat(backupFd, name.c_str(), AT_REMOVEDIR);
            return std::string();
        }
        if (errno != EEXIST || attempt == 100) {
            error = errno;
            return std::string();
        }
    }
}

// One file of the new backup, as the book's file was found.
struct PlannedFile {
    std::string Name;      // as IsBackedUpPath names it
    bool Linked = false;   // a name of the latest backup's file (else a fresh copy, written already)
    uint64_t Inode = 0;    // Linked: that file's inode number
    struct stat Looked {}; // the book's file as it was looked at
};

// One backup being made (BackUpBook): the book's files looked at against
// the latest sound backup, each a link to its file there or a fresh copy
// (written first, into a temporary folder of its own); then the new
// backup's folder (a recycled backup, or the fresh copies' folder) made to
// hold them, flushed and named. A failure removes what it made.
class BackupMaking {
public:
    BackupMaking(const std::string& bookFolder, const std::string& backupFolder, int backupFd, LinkFileFunction link)
        : m_bookFolder(bookFolder),
          m_backupFolder(backupFolder),
          m_backupFd(backupFd),
          m_link(link),
          m_book(OpenFolderAt(AT_FDCWD, bookFolder)),
          m_bookFd(m_book ? m_book.Fd() : AT_FDCWD),
          m_bookPrefix(m_book ? std::string() : bookFolder),
          m_user(::getuid())
    {
    }
    ~BackupMaking()
    {
        if (!m_freshName.empty())
            RemoveFolder(m_backupFolder + m_freshName);
    }
    BackupMaking(const BackupMaking&) = delete;
    BackupMaking& operator=(const BackupMaking&) = delete;

    // The backup the book's files are compared with (open as `folderFd`,
    // its files' status `files`); none when -1.
    void CompareWith(int folderFd, const std::string& path, FileStatus files)
    {
        m_latestFd = folderFd;
        m_latestPath = path;
        m_latestFiles = std::move(files);
    }

    // Looks at every named file: unchanged (a link planned) or copied
    // afresh now. False when a copy could not be written (Failed()).
    bool Plan(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            if (!PlanFile(name))
                return false;
        return true;
    }
    bool HasFiles() const { return !m_planned.empty(); }

    // Makes the recycled backup `old`, renamed to `temporary`, hold exactly
    // the planned files: names that already are the file wanted stay, the
    // others are replaced (never written into), the rest go.
    bool Recycle(const ListedBackup& old, const std::string& temporary)
    {
        m_temporary = temporary;
        m_target = old.Folder.Fd();
        // What the folder holds by name, with the listing's inode numbers.
        std::unordered_map<std::string, uint64_t> held;
        held.reserve(old.Top.size() + old.DiaryFiles.size());
        for (const FolderEntry& entry : old.Top)
            if (entry.Name != old.Diary)
                held[entry.Name] = entry.Inode;
        if (!old.Diary.empty() && old.Diary == m_diary)
            for (const FolderEntry& file : old.DiaryFiles)
                held[old.Diary + "/" + file.Name] = file.Inode;
        if (!old.Diary.empty() && old.Diary != m_diary) {
            for (const FolderEntry& file : old.DiaryFiles)
                ::unlinkat(m_target, (old.Diary + "/" + file.Name).c_str(), 0);
            if (::unlinkat(m_target, old.Diary.c_str(), AT_REMOVEDIR) != 0)
                return FailTarget(old.Diary, errno);
        }
        if (!m_diary.empty() && old.Diary != m_diary && ::mkdirat(m_target, m_diary.c_str(), 0777) != 0)
            return FailTarget(m_diary, errno);
        // Inode numbers tell files apart only on one disk.
        struct stat self {};
        struct stat source {};
        const bool oneDisk = m_latestFd >= 0 && ::fstat(m_target, &self) == 0 && ::fstat(m_latestFd, &source) == 0 &&
            self.st_dev == source.st_dev;
        for (const PlannedFile& file : m_planned) {
            const auto there = held.find(file.Name);
            const bool present = there != held.end();
            if (file.Linked && present && oneDisk && there->second == file.Inode) {
                ++m_outcome.Linked;
                held.erase(there);
                continue;
            }
            int error = 0;
            if (file.Linked) {
                // The old name goes, the file stays whole for every other
                // backup that holds it.
                if (present && ::unlinkat(m_target, file.Name.c_str(), 0) != 0 && errno != ENOENT)
                    return FailTarget(file.Name, errno);
                if (!LinkOrCopy(file, error))
                    return FailTarget(file.Name, error);
            } else if (::renameat(m_fresh.Fd(), file.Name.c_str(), m_target, file.Name.c_str()) != 0) {
                return FailTarget(file.Name, errno);
            }
            if (present)
                held.erase(there);
        }
        // The names the new backup does not hold.
        for (const auto& [name, inode] : held)
            if (::unlinkat(m_target, name.c_str(), 0) != 0 && errno != ENOENT)
                return FailTarget(name, errno);
        if (m_fresh) {
            if (m_freshDiary)
                ::unlinkat(m_fresh.Fd(), m_diary.c_str(), AT_REMOVEDIR);
            ::unlinkat(m_backupFd, m_freshName.c_str(), AT_REMOVEDIR);
            m_freshName.clear();
        }
        return true;
    }

    // Makes the fresh copies' folder the new backup: the planned links put
    // beside the copies.
    bool FillFresh()
    {
        int error = 0;
        if (!m_fresh && !MakeFresh(error))
            return Fail(m_backupFolder, error);
        m_temporary = m_freshName;
        m_target = m_fresh.Fd();
        m_freshName.clear(); // the target now: removed as such on failure
        for (const PlannedFile& file : m_planned) {
            if (!file.Linked)
                continue;
            if (!FolderOfName(file.Name).empty() && !m_freshDiary) {
                if (::mkdirat(m_target, m_diary.c_str(), 0777) != 0)
                    return FailTarget(m_diary, errno);
                m_freshDiary = true;
            }
            if (!LinkOrCopy(file, error))
                return FailTarget(file.Name, error);
        }
        return true;
    }

    // Flushes the new backup whole, then puts it under its name.
    bool Name()
    {
        if (!m_diary.empty()) {
            const OpenFolder sub = OpenFolderAt(m_target, m_diary);
            if (sub)
                ::fsync(sub.Fd());
        }
        ::fsync(m_target);
        const LocalDateTime now = CurrentClock().Now();
        for (int sequence = 1;; ++sequence) {
            int error = 0;
            const std::string name = BackupName(now, sequence);
            if (RenameNoReplace(m_backupFolder + m_temporary, m_backupFolder + name, error)) {
                m_outcome.Result = BackupResult::Made;
                m_outcome.Name = name;
                ::fsync(m_backupFd);
                return true;
            }
            if ((error != EEXIST && error != ENOTEMPTY) || sequence == kMaxSequence) {
                RemoveFolder(m_backupFolder + m_temporary);
                return Fail(m_backupFolder, error);
            }
        }
    }

    BackupOutcome& Outcome() { return m_outcome; }

private:
    bool PlanFile(const std::string& name)
    {
        const std::string folder = FolderOfName(name);
        // One diary sub-folder of reflections, and nothing else below the top.
        if (!folder.empty() && (!IsBackedUpPath(name) || (!m_diary.empty() && folder != m_diary)))
            return true;
        struct stat st {};
        const FileReadOutcome looked = LookAtRegularFile(m_bookFd, m_bookPrefix + name, kCopyLimit, st);
        if (looked.Result != FileRead::Read) {
            if (looked.Result != FileRead::Missing)
                m_outcome.NotCopied.push_back({m_bookFolder + name, looked});
            return true;
        }
        const auto copied = m_latestFiles.find(name);
        if (copied != m_latestFiles.end() && TakenAsCopied(st, copied->second) &&
            MayRead(m_bookFd, m_bookPrefix + name, st, m_user)) {
            m_diary = folder.empty() ? m_diary : folder;
            m_planned.push_back({name, true, static_cast<uint64_t>(copied->second.st_ino), st});
            return true;
        }
        std::string bytes;
        struct stat read {};
        bool settled = false;
        if (!Read(name, st, bytes, read, settled))
            return true;
        m_diary = folder.empty() ? m_diary : folder;
        if (copied != m_latestFiles.end() && HoldsBytesAt(m_latestFd, name, bytes)) {
            // The same bytes: a link. The shared file takes the book's settled
            // time (its bytes stay as they are), so that the next backup need
            // not read it again.
            if (settled && !SameTime(copied->second.st_mtim, read.st_mtim)) {
                const timespec times[2] = {{0, UTIME_OMIT}, read.st_mtim};
                ::utimensat(m_latestFd, name.c_str(), times, AT_SYMLINK_NOFOLLOW);
            }
            m_planned.push_back({name, true, static_cast<uint64_t>(copied->second.st_ino), st});
            return true;
        }
        int error = 0;
        if (!m_fresh && !MakeFresh(error))
            return Fail(m_backupFolder, error);
        if (!folder.empty() && !m_freshDiary) {
            if (::mkdirat(m_fresh.Fd(), folder.c_str(), 0777) != 0)
                return Fail(m_backupFolder, errno);
            m_freshDiary = true;
        }
        if (!WriteNewFileAt(m_fresh.Fd(), name, bytes, settled ? &read.st_mtim : nullptr, error))
            return Fail(m_backupFolder, error);
        m_planned.push_back({name, false, 0, st});
        return true;
    }

    // Reads the book's file `name`, found as `looked`; `settled` tells
    // whether its modification time may go with the copy (see backup.h):
    // settled before the read began, and the file read is the file looked at.
    // False when there is nothing to copy (a file that cannot be read is
    // listed in NotCopied, one gone by now left out).
    bool Read(const std::string& name, const struct stat& looked, std::string& bytes, struct stat& read, bool& settled)
    {
        const bool settledBefore = StampIsSettled(StampOfStatus(looked), kSettledSeconds * 1000);
        const FileReadOutcome result = ReadRegularFileAt(m_bookFd, m_bookPrefix + name, kCopyLimit, bytes, &read);
        settled = result.Result == FileRead::Read && settledBefore && read.st_dev == looked.st_dev &&
            read.st_ino == looked.st_ino && SameTime(read.st_mtim, looked.st_mtim);
        if (result.Result != FileRead::Read && result.Result != FileRead::Missing)
            m_outcome.NotCopied.push_back({m_bookFolder + name, result});
        return result.Result == FileRead::Read;
    }

    // A name of the latest backup's file in the target, or a copy of the
    // book's file where the link is refused. False with `error` when the
    // copy could not be written.
    bool LinkOrCopy(const PlannedFile& file, int& error)
    {
        const std::string& name = file.Name;
        const int linked = m_link
            ? m_link((m_latestPath + name).c_str(), (m_backupFolder + m_temporary + "/" + name).c_str())
            : ::linkat(m_latestFd, name.c_str(), m_target, name.c_str(), 0);
        if (linked == 0) {
            ++m_outcome.Linked;
            return true;
        }
        std::string bytes;
        struct stat read {};
        bool settled = false;
        if (!Read(name, file.Looked, bytes, read, settled))
            return true;
        return WriteNewFileAt(m_target, name, bytes, settled ? &read.st_mtim : nullptr, error);
    }

    bool MakeFresh(int& error)
    {
        m_freshName = MakeTemporaryFolder(m_backupFd, m_fresh, error);
        return !m_freshName.empty();
    }

    bool Fail(const std::string& path, int error)
    {
        m_outcome = Failure(path, error);
        return false;
    }

    // A failure once the target is taken: it is removed (a recycled backup
    // with it: it had left the list already).
    bool FailTarget(const std::string& name, int error)
    {
        RemoveFolder(m_backupFolder + m_temporary);
        return Fail(m_backupFolder + m_temporary + "/" + name, error);
    }

    const std::string m_bookFolder;
    const std::string m_backupFolder;
    const int m_backupFd;
    const LinkFileFunction m_link;
    const OpenFolder m_book;
    const int m_bookFd;
    const std::string m_bookPrefix; // the book folder when it could not be opened
    const uid_t m_user;
    int m_latestFd = -1;
    std::string m_latestPath;
    FileStatus m_latestFiles;
    BackupOutcome m_outcome;
    std::vector<PlannedFile> m_planned;
    std::string m_diary;     // the diary sub-folder of the new backup
    OpenFolder m_fresh;      // the fresh copies' folder, once one is written
    std::string m_freshName; // its name while it is to be removed on failure
    bool m_freshDiary = false;
    std::string m_temporary; // the new backup's temporary name
    int m_target = -1;       // its folder
};

} // namespace

std::string BackupFolder(const std::string& bookFolder)
{
    return bookFolder + kBackupFolderName + "/";
}

bool IsBackedUpFileName(const std::string& name)
{
    if (YearFileSizeOfName(name) != 0)
        return true;
    for (const char* record : kRecordFileNames)
        if (name == record)
            return true;
    return false;
}

bool IsBackedUpPath(const std::string& name)
{
    std::string folder;
    std::string file;
    return IsBackedUpFileName(name) || SplitReflectionPath(name, folder, file);
}

std::vector<std::string> BookFileNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::string& name : NamesInFolder(folder)) {
        struct stat st {};
        if (IsBackedUpFileName(name) && ::stat((folder + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    // The months' reflections, named with the book's diary folder.
    const std::string diaryFolder = DiaryFolder(folder);
    const std::string diary = diaryFolder.substr(folder.size(), diaryFolder.size() - folder.size() - 1);
    for (const std::string& file : NamesInFolder(diaryFolder)) {
        struct stat st {};
        if (IsBackedUpPath(diary + "/" + file) && ::stat((diaryFolder + file).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(diary + "/" + file);
    }
    std::sort(names.begin(), names.end());
    return names;
}

BackupOutcome BackUpBook(const std::string& bookFolder, const std::vector<std::string>& names, const std::string& keep,
                         LinkFileFunction link)
{
    if (names.empty())
        return {};
    const std::string backupFolder = BackupFolder(bookFolder);
    if (const int error = MakeBackupFolder(bookFolder, backupFolder)) {
        BackupOutcome outcome = Failure(backupFolder, error);
        outcome.NotAFolder = error == ENOTDIR;
        return outcome;
    }
    const OpenFolder backups = OpenFolderAt(AT_FDCWD, backupFolder.substr(0, backupFolder.size() - 1));
    if (!backups)
        return Failure(backupFolder, errno == ELOOP ? ENOTDIR : errno);
    const int backupFd = backups.Fd();

    // One listing of backup/: the leftovers of copies and removals that a
    // kill cut short go, and every backup is listed once, newest first.
    std::vector<BackupEntry> found;
    for (const FolderEntry& entry : EntriesAt(backupFd)) {
        BackupEntry parsed;
        if (entry.Kind != EntryKind::Folder)
            continue;
        if (IsTokenName(entry.Name, kTemporaryPrefix))
            RemoveFolder(backupFolder + entry.Name);
        else if (ParseBackupName(entry.Name, parsed))
            found.push_back(parsed);
    }
    std::sort(found.begin(), found.end(), Newer);
    std::vector<ListedBackup> listed;
    listed.reserve(found.size());
    for (const BackupEntry& entry : found)
        listed.push_back(ListBackupAt(backupFd, entry.Name));

    // The latest backup that passes its check: what the book's files are compared with.
    BackupMaking making(bookFolder, backupFolder, backupFd, link);
    size_t latest = found.size();
    for (size_t i = 0; i < found.size() && latest == found.size(); ++i) {
        FileStatus files;
        if (CheckListedBackup(listed[i], &files)) {
            latest = i;
            making.CompareWith(listed[i].Folder.Fd(), backupFolder + found[i].Name + "/", std::move(files));
        }
    }

    // The rotation, decided before anything is written: the oldest backups
    // the program made beyond kBackupsKept once the new one is there (never
    // `keep`; folders the program did not make are neither removed nor
    // counted). The oldest of them becomes the new backup, unless it is the
    // latest, whose files the new one links to.
    std::vector<size_t> doomed;
    {
        std::vector<bool> programs;
        for (const ListedBackup& backup : listed)
            programs.push_back(HoldsOnlyBookFiles(backup));
        const size_t made = static_cast<size_t>(std::count(programs.begin(), programs.end(), true));
        const size_t excess = made + 1 > static_cast<size_t>(kBackupsKept) ? made + 1 - kBackupsKept : 0;
        for (size_t i = found.size(); i-- > 0 && doomed.size() < excess;)
            if (found[i].Name != keep && programs[i])
                doomed.push_back(i);
    }

    if (!making.Plan(names))
        return making.Outcome();
    if (!making.HasFiles())
        return making.Outcome(); // nothing could be copied: no backup, none removed

    // The oldest that goes is taken out of the list at once (a rename,
    // flushed before anything in it changes) and made into the new backup.
    std::string recycled;
    if (!doomed.empty() && doomed.front() != latest) {
        for (int attempt = 0; attempt < 100 && recycled.empty(); ++attempt) {
            const std::string name = kTemporaryPrefix + RandomToken(kTemporaryTokenLength);
            int error = 0;
            if (RenameNoReplace(backupFolder + found[doomed.front()].Name, backupFolder + name, error))
                recycled = name;
            else if (error != EEXIST)
                break; // made afresh, the oldest removed after
        }
    }
    if (!recycled.empty()) {
        ::fsync(backupFd);
        if (!making.Recycle(listed[doomed.front()], recycled))
            return making.Outcome();
        doomed.erase(doomed.begin());
    } else if (!making.FillFresh()) {
        return making.Outcome();
    }
    if (!making.Name())
        return making.Outcome();
    for (const size_t i : doomed)
        RemoveBackup(backupFolder, found[i].Name);
    return making.Outcome();
}

BackupCheck CheckBackupFolder(const std::string& folder)
{
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat self {};
    if (::lstat(path.c_str(), &self) != 0 || !S_ISDIR(self.st_mode)) {
        BackupCheck check;
        check.Fault = BackupFault::NotAFolder;
        return check;
    }
    return CheckListedBackup(ListBackupAt(AT_FDCWD, path), nullptr);
}

std::vector<BackupEntry> ListBackups(const std::string& bookFolder)
{
    const std::string backupFolder = BackupFolder(bookFolder);
    if (!IsRealBackupFolder(backupFolder))
        return {};
    std::vector<BackupEntry> backups = BackupsIn(backupFolder);
    // One year at a time, on the heap: a year in memory is large for the stack.
    auto year = std::make_unique<WorkingYear>();
    for (BackupEntry& entry : backups) {
        const std::string folder = backupFolder + entry.Name + "/";
        entry.Check = CheckBackupFolder(folder);
        if (!entry.Check)
            continue;
        int latest = 0;
        bool holdsDateYear = false;
        for (const std::string& name : NamesInFolder(folder)) {
            if (name.compare(0, 6, "MQ_REC") != 0 || YearFileSizeOfName(name) == 0)
                continue;
            const int y = YearOfDigits(YearDigitsOfFileName(name));
            latest = std::max(latest, y);
            holdsDateYear = holdsDateYear || y == entry.Date / 10000;
        }
        entry.BalanceYear = holdsDateYear ? entry.Date / 10000 : latest;
        if (entry.BalanceYear == 0)
            continue;
        *year = WorkingYear();
        year->Paths = YearPathsOf(folder, entry.BalanceYear);
        LoadYear(*year);
        entry.Balance = ComputePageTotals(*year, AllowancePage, 0, 1, LeapOf(entry.BalanceYear)).YearBalance;
    }
    return backups;
}
