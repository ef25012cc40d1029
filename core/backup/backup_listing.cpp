/*
 * Opens and lists one backup folder, then judges it from that listing. ListBackupAt fills a
 * ListedBackup, noting the errno of a folder or diary sub-folder that would not open.
 * HoldsOnlyBookFiles needs just the names and kinds in it, while CheckListedBackup also takes each
 * file's status through listed.Folder, so that descriptor must still be open then. LimitOfName
 * gives the check its size limits for files that have no fixed size.
 */
#include "core/backup/backup_listing.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/book/definitions.h"
#include "core/book/year_files.h"
#include "core/diary/diary_file.h"
#include "core/reflection/month_reflection.h"

namespace {

// What the book reads of a record file; a larger one is no book file.
constexpr size_t kRecordFileLimit = kDefinitionsLimit;

} // namespace

OpenFolder OpenFolderAt(int parentFd, const std::string& name)
{
    // O_NOFOLLOW refuses a link only at the last component; links earlier in a path are still
    // followed.
    return OpenFolder(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

ListedBackup ListBackupAt(int parentFd, const std::string& name)
{
    ListedBackup listed;
    listed.Folder = OpenFolderAt(parentFd, name);
    if (!listed.Folder) {
        // Taken at once, before another call can change errno; the failed assignment above closes
        // no descriptor.
        listed.OpenError = errno;
        return listed;
    }
    listed.Top = EntriesAt(listed.Folder.Fd());
    // Unsorted (only a check needs the order): the first diary sub-folder by name.
    for (const FolderEntry& entry : listed.Top)
        if (IsDiaryFolderName(entry.Name) && entry.Kind == EntryKind::Folder &&
            (listed.Diary.empty() || entry.Name < listed.Diary))
            listed.Diary = entry.Name;
    // A link or plain file with a diary name is not chosen; it stays in Top and is judged there
    // like any other entry.
    if (listed.Diary.empty())
        return listed;
    // Closed on return: the check reaches these files as "folder/name" from the top descriptor.
    const OpenFolder sub = OpenFolderAt(listed.Folder.Fd(), listed.Diary);
    if (!sub)
        listed.DiaryOpenError = errno;
    else
        listed.DiaryFiles = EntriesAt(sub.Fd());
    return listed;
}

// The listing's kinds, not a stat per file: rotation looks at every backup
// kept, each holding every year of the book.
bool HoldsOnlyBookFiles(const ListedBackup& listed)
{
    // A diary folder that would not open has unknown contents, so the answer must be no.
    if (!listed.Folder || listed.DiaryOpenError != 0)
        return false;
    for (const FolderEntry& entry : listed.Top) {
        if (entry.Name == listed.Diary) {
            for (const FolderEntry& file : listed.DiaryFiles)
                if (!IsBackedUpPath(entry.Name + "/" + file.Name) || file.Kind != EntryKind::Regular)
                    return false;
        } else if (!IsBackedUpFileName(entry.Name) || entry.Kind != EntryKind::Regular) {
            // A second diary folder ends here too: its name is not listed.Diary and its kind is
            // not Regular.
            return false;
        }
    }
    return true;
}

// The owner's read bit spares a call per file of a checked backup.
bool MayRead(int folderFd, const std::string& name, const struct stat& status, uid_t user)
{
    // Only faccessat can make this false, so errno is then its own, and CheckListedBackup stores
    // it. Without flags it answers for the real user ID, the one getuid gives.
    return (status.st_uid == user && (status.st_mode & S_IRUSR) != 0) ||
        ::faccessat(folderFd, name.c_str(), R_OK, 0) == 0;
}

BackupCheck CheckListedBackup(const ListedBackup& listed, FileStatus* files)
{
    BackupCheck check;
    if (!listed.Folder) {
        check.Fault = BackupFault::NotAFolder;
        check.Error = listed.OpenError;
        return check;
    }
    const int fd = listed.Folder.Fd();
    const uid_t user = ::getuid();
    // Returns a copy of `check`, so Error must be set before the call.
    const auto fault = [&](BackupFault what, const std::string& name) {
        check.Fault = what;
        check.File = name;
        return check;
    };
    const auto refuse = [&](BackupFault what, const std::string& name) {
        fault(what, name);
        return false;
    };
    // One file, named as IsBackedUpPath takes it: true when it is sound.
    const auto sound = [&](const std::string& name) {
        struct stat st {};
        // Without the flag a link would show its target's status, and the link test below could
        // never match.
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            check.Error = errno;
            return refuse(BackupFault::Unreadable, name);
        }
        // The order picks the fault when several apply: a link with an unknown name is reported as
        // Link.
        if (S_ISLNK(st.st_mode))
            return refuse(BackupFault::Link, name);
        if (!S_ISREG(st.st_mode))
            return refuse(BackupFault::NotRegular, name);
        if (!IsBackedUpPath(name))
            return refuse(BackupFault::UnknownName, name);
        // Noted before the tests so that a refusal carries the size; a sound file resets it to 0
        // below.
        check.Size = static_cast<uint64_t>(st.st_size);
        // A year file must have exactly its size. Zero means the name is no year file's, and then
        // only an upper limit holds, which the file may just reach.
        if (const size_t yearSize = YearFileSizeOfName(name)) {
            if (check.Size != yearSize) {
                check.Expected = yearSize;
                return refuse(BackupFault::WrongSize, name);
            }
        } else if (check.Size > LimitOfName(name)) {
            return refuse(BackupFault::TooLarge, name);
        }
        if (!MayRead(fd, name, st, user)) {
            check.Error = errno;
            return refuse(BackupFault::Unreadable, name);
        }
        check.Size = 0;
        if (files)
            (*files)[name] = st;
        return true;
    };
    // The first fault in name order.
    const auto byName = [](const std::vector<FolderEntry>& entries) {
        // Pointers spare copying the entries; they hold as long as the caller's listing is neither
        // changed nor destroyed.
        std::vector<const FolderEntry*> sorted;
        sorted.reserve(entries.size());
        for (const FolderEntry& entry : entries)
            sorted.push_back(&entry);
        std::sort(sorted.begin(), sorted.end(),
                  [](const FolderEntry* a, const FolderEntry* b) { return a->Name < b->Name; });
        return sorted;
    };
    if (files)
        files->reserve(listed.Top.size() + listed.DiaryFiles.size());
    const std::vector<const FolderEntry*> reflections = byName(listed.DiaryFiles);
    size_t count = 0;
    for (const FolderEntry* sortedEntry : byName(listed.Top)) {
        const FolderEntry& entry = *sortedEntry;
        // The one diary sub-folder (a real folder, not a link) of reflections.
        if (entry.Name == listed.Diary) {
            // Reported only at the folder's turn in name order, so a fault under an earlier name
            // comes first.
            if (listed.DiaryOpenError != 0) {
                check.Error = listed.DiaryOpenError;
                return fault(BackupFault::Unreadable, entry.Name);
            }
            for (const FolderEntry* file : reflections) {
                if (!sound(entry.Name + "/" + file->Name))
                    return check;
                ++count;
            }
            // The program makes it only for a reflection: an empty one is
            // a folder like any other.
            if (reflections.empty())
                return fault(BackupFault::NotRegular, entry.Name);
            continue;
        }
        if (!sound(entry.Name))
            return check;
        ++count;
    }
    // Reached only when no entry was at fault. The count is then zero just for an empty Top, as an
    // empty diary folder has already returned.
    if (count == 0)
        check.Fault = BackupFault::Empty;
    if (!check && files)
        files->clear();
    return check;
}

// Splits at the first slash, so any further slash stays in `name` for its test. Without a slash
// both outputs keep their values; with one they are set even if the result is false.
bool SplitReflectionPath(const std::string& path, std::string& folder, std::string& name)
{
    const size_t slash = path.find('/');
    if (slash == std::string::npos)
        return false;
    folder = path.substr(0, slash);
    name = path.substr(slash + 1);
    return IsDiaryFolderName(folder) && IsReflectionFileName(name);
}

// Every name gets a limit, known or not, so the name must be checked separately.
size_t LimitOfName(const std::string& name)
{
    const size_t yearSize = YearFileSizeOfName(name);
    if (yearSize != 0)
        return yearSize;
    std::string folder;
    std::string file;
    return SplitReflectionPath(name, folder, file) ? kReflectionReadLimit : kRecordFileLimit;
}
