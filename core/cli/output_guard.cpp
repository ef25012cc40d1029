/*
 * Tells whether an output path would land on a file the book keeps for itself. IsBookOwnFile lets
 * the standard output name pass and hands any other path to Judge, which follows links and then
 * compares the target's folder with the book, backup and diary folders. Folders are compared by
 * device and inode, so two spellings of one folder match.
 */
#include "core/cli/output_guard.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/definitions.h"
#include "core/reports/report_text.h"
#include "core/diary/diary_file.h"
#include "platform/atomic_file.h"
#include "platform/book_lock.h"
#include "platform/output_file.h"

namespace {

struct FileId {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    // Two absent files are never equal, so a missing backup or diary folder matches nothing.
    bool operator==(const FileId& other) const
    {
        return exists && other.exists && dev == other.dev && ino == other.ino;
    }
};

FileId IdOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino};
}

// The book folder's own names besides its backed-up files.
bool IsOwnName(const std::string& name)
{
    if (IsBackedUpFileName(name))
        return true;
    if (name == std::string(kDefinitionsFileName) + kDefinitionsBackupSuffix)
        return true;
    for (const char* own : {kLockFileName, kSpoolFileName, kRestoreJournalName, kBackupFolderName})
        if (name == own)
            return true;
    std::string target;
    std::string token;
    // A temporary name counts when the target name split from it does.
    return SplitTemporaryName(name, target, token) && IsOwnName(target);
}

bool Judge(const std::string& bookFolder, const std::string& output, int depth)
{
    const size_t slash = output.rfind('/');
    // The slash is kept, so "/x" gives "/" and not an empty folder.
    const std::string folder = slash == std::string::npos ? "." : output.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return false; // a folder: nothing can be written there
    struct stat st {};
    // Writing through a link reaches its target, so that is judged instead; a link that cannot be
    // resolved is judged by its own place and name.
    if (depth < 8 && ::lstat(output.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(output.c_str(), resolved))
            return Judge(bookFolder, resolved, depth + 1);
    }
    char resolvedFolder[PATH_MAX];
    if (!::realpath(folder.c_str(), resolvedFolder))
        return false; // no such folder: nothing is written
    const FileId book = IdOf(bookFolder);
    const FileId backups = IdOf(BackupFolder(bookFolder));
    const FileId diary = IdOf(DiaryFolder(bookFolder));
    std::string at = resolvedFolder;
    const FileId own = IdOf(at);
    if (own == book && IsOwnName(name))
        return true;
    if (own == diary)
        return true;
    // Anything under backup/, however deep.
    while (true) {
        // From /b/backup/x the climb tests that folder, then /b/backup, and stops; without a match
        // it ends after testing the root.
        if (IdOf(at) == backups)
            return true;
        if (at == "/" || at.empty())
            return false;
        const size_t up = at.rfind('/');
        at = up == 0 ? "/" : at.substr(0, up);
    }
}

} // namespace

bool IsBookOwnFile(const std::string& bookFolder, const std::string& output)
{
    if (output == kStandardOutputName)
        return false;
    return Judge(bookFolder, output, 0);
}
