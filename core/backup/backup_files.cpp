/*
 * Works by name and file kind, so that making, pruning and restoring backups touch only entries of
 * the expected shape. Names are checked character by character before digits are turned into
 * numbers. Removal unlinks only what passes both the name rule and the kind check, and leaves it
 * to rmdir to refuse a folder that still holds something. The byte comparison checks a file before
 * and after opening it.
 */
#include "core/backup/backup_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup/backup.h"
#include "core/diary/diary_file.h"
#include "platform/atomic_file.h"
#include "platform/file_ops.h"
#include "platform/folder_names.h"

namespace {

bool AllDigits(const std::string& text, size_t from, size_t count)
{
    // Checked first, so the loop never indexes past the end and a short name simply fails.
    if (text.size() < from + count)
        return false;
    for (size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// Needs a range AllDigits has accepted; at most 8 digits are passed here, which fits an int.
int Digits(const std::string& text, size_t from, size_t count)
{
    int value = 0;
    for (size_t i = from; i < from + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

} // namespace

bool IsTokenName(const std::string& name, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    if (name.size() != length + kTemporaryTokenLength || name.compare(0, length, prefix) != 0)
        return false;
    for (size_t i = length; i < name.size(); ++i) {
        if (!IsTokenCharacter(name[i]))
            return false;
    }
    return true;
}

bool RemoveFolder(const std::string& folder)
{
    for (const FolderEntry& entry : EntriesInFolder(folder)) {
        const std::string& name = entry.Name;
        const std::string path = folder + "/" + name;
        if (IsBackedUpFileName(name) && entry.Kind == EntryKind::Regular) {
            ::unlink(path.c_str());
        } else if (IsDiaryFolderName(name) && entry.Kind == EntryKind::Folder) {
            for (const FolderEntry& file : EntriesInFolder(path))
                if (IsBackedUpPath(name + "/" + file.Name) && file.Kind == EntryKind::Regular)
                    ::unlink((path + "/" + file.Name).c_str());
            ::rmdir(path.c_str());
        }
    }
    // rmdir removes only an empty folder, so any entry skipped above, or left in the diary
    // sub-folder, makes this fail and the result false.
    return ::rmdir(folder.c_str()) == 0;
}

std::string FolderOfName(const std::string& name)
{
    const size_t slash = name.find('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// `entry` may already be filled in when the result is false, so use it only after true.
bool ParseBackupName(const std::string& name, BackupEntry& entry)
{
    if (name.size() < 15 || !AllDigits(name, 0, 8) || name[8] != '-' || !AllDigits(name, 9, 6))
        return false;
    entry.Name = name;
    entry.Date = Digits(name, 0, 8);
    entry.Time = Digits(name, 9, 6);
    entry.Sequence = 1;
    if (name.size() == 15)
        return true;
    // 15 characters of date and time plus the dash make 16: "20010827-140700-12" has 18, so 2
    // digits, Sequence 12. A bare trailing dash gives 0 and is turned away.
    const size_t digits = name.size() - 16;
    if (name[15] != '-' || digits < 1 || digits > 4 || !AllDigits(name, 16, digits) || name[16] == '0')
        return false;
    entry.Sequence = Digits(name, 16, digits);
    // Turns away "-1", since the first copy carries no suffix.
    return entry.Sequence >= 2;
}

bool HoldsBytesAt(int folderFd, const std::string& name, const std::string& bytes)
{
    const char* path = name.c_str();
    // Looked at before it is opened (opening a device can have effects of its
    // own); O_NONBLOCK: should a FIFO be put at the name meanwhile, it is
    // opened without waiting, then turned away.
    struct stat st {};
    if (::fstatat(folderFd, path, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) != bytes.size())
        return false;
    const int fd = ::openat(folderFd, path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Asked again of the open descriptor, as the name may have come to mean another file since the
    // first look.
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == bytes.size();
    char block[32768];
    size_t at = 0;
    while (same) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // End of file counts as a match only when every byte was seen; a file that shrank
            // meanwhile, or a read error, does not.
            same = n == 0 && at == bytes.size();
            break;
        }
        const size_t got = static_cast<size_t>(n);
        // The length test comes first, so a file that grew meanwhile never makes memcmp read
        // beyond `bytes`.
        same = at + got <= bytes.size() && std::memcmp(block, bytes.data() + at, got) == 0;
        at += got;
    }
    ::close(fd);
    return same;
}

bool IsRealBackupFolder(const std::string& backupFolder)
{
    // Trailing slashes go first, because a path ending in one resolves a link to its target
    // folder; a lone "/" stays.
    std::string path = backupFolder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return IsFolder(path, false);
}
