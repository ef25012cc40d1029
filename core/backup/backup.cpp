#include "core/backup/backup.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "core/book/read_problem.h"
#include "core/book/year_files.h"
#include "core/page/page_totals.h"
#include "core/payday/payday.h"
#include "core/wallet/wallet_check.h"
#include "platform/atomic_file.h"
#include "platform/folder_names.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_bytes.h"

namespace {

constexpr char kDefinitionsName[] = "mqvdef.txt";
constexpr char kTemporaryPrefix[] = ".tmp-";
// Larger than any book file; a file beyond it is no book file and is not copied.
constexpr size_t kCopyLimit = 64 * 1024 * 1024;
constexpr int kMaxSequence = 9999;
const char* const kYearPrefixes[] = {"MQ_REC", "MQ_TIM", "MQ_HLP", "MQ_HLT"};

bool AllDigits(const std::string& text, size_t from, size_t count)
{
    if (text.size() < from + count)
        return false;
    for (size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

int Digits(const std::string& text, size_t from, size_t count)
{
    int value = 0;
    for (size_t i = from; i < from + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

bool IsBookFileName(const std::string& name)
{
    return name == kDefinitionsName || name == kWalletFileName || name == kPaydayFileName ||
           YearDigitsOfFileName(name) >= 0;
}

// The year whose files end in `digits` (see YearFilePath): 1951 to 2050.
int YearOfDigits(int digits)
{
    return digits >= kFirstYear % 100 ? 1900 + digits : 2000 + digits;
}

bool IsFolder(const std::string& path, bool followLink)
{
    struct stat st {};
    const int r = followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    return r == 0 && S_ISDIR(st.st_mode);
}

void SyncFolder(const std::string& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::string WhyNotWritten(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "ディスクに空きがありません";
    case EACCES:
    case EPERM:
    case EROFS:
        return "書き込みが許可されていません";
    default:
        return std::string("書き込みエラー：") + std::strerror(error);
    }
}

BackupOutcome Failure(const std::string& path, const std::string& problem)
{
    BackupOutcome outcome;
    outcome.Result = BackupResult::Failed;
    outcome.Path = path;
    outcome.Problem = problem;
    return outcome;
}

std::string RandomToken()
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string token;
    for (int i = 0; i < 6; ++i)
        token += kLetters[pick(random)];
    return token;
}

// Removes a folder this code made, with the files in it (a backup holds no
// folders). False when it could not be removed whole.
bool RemoveFolder(const std::string& folder)
{
    for (const std::string& name : NamesInFolder(folder))
        ::unlink((folder + "/" + name).c_str());
    return ::rmdir(folder.c_str()) == 0;
}

// Takes a folder out of the list at once (a rename), then removes it: a
// kill meanwhile leaves a temporary, never a backup that lacks files.
void RemoveBackup(const std::string& backupFolder, const std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string doomed = backupFolder + kTemporaryPrefix + RandomToken();
        if (::access(doomed.c_str(), F_OK) == 0)
            continue;
        if (::rename((backupFolder + name).c_str(), doomed.c_str()) == 0)
            RemoveFolder(doomed);
        return;
    }
}

// Leftovers of copies and removals that a kill cut short.
void RemoveTemporaries(const std::string& backupFolder)
{
    for (const std::string& name : NamesInFolder(backupFolder))
        if (name.compare(0, sizeof kTemporaryPrefix - 1, kTemporaryPrefix) == 0 &&
            IsFolder(backupFolder + name, false))
            RemoveFolder(backupFolder + name);
}

// A backup's name split into its parts; false for any other name.
// "YYYYMMDD-HHMMSS", then "-n" (2 to 9999, no leading zero) for the n-th copy
// within that second.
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
    const size_t digits = name.size() - 16;
    if (name[15] != '-' || digits < 1 || digits > 4 || !AllDigits(name, 16, digits) || name[16] == '0')
        return false;
    entry.Sequence = Digits(name, 16, digits);
    return entry.Sequence >= 2;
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
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.year % 10000, now.month % 100,
                  now.day % 100, now.hour % 100, now.minute % 100, now.second % 100);
    std::string name = text;
    if (sequence > 1)
        name += "-" + std::to_string(sequence);
    return name;
}

// Renames `from` to `to` unless something is at `to` already: rename(2)
// alone would put a folder over an empty one.
bool RenameNoReplace(const std::string& from, const std::string& to, int& error)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    error = errno;
    if (error != EINVAL && error != ENOSYS)
        return false;
    // A file system without the flag; the book lock keeps other copies of
    // the program out of this folder, so looking first is enough.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        error = EEXIST;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    error = errno;
    return false;
}

// Writes one copied file into the temporary folder and flushes it (each on
// its own: a flush of the whole file system would also wait for whatever
// else is being written to the disk).
bool WriteCopy(const std::string& path, const std::string& bytes, int& error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return false;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            ok = false;
        } else {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok;
}

// Makes backup/ when it is missing; an error number, or 0.
int MakeBackupFolder(const std::string& bookFolder, const std::string& backupFolder)
{
    if (IsFolder(backupFolder, true))
        return 0;
    if (::mkdir(backupFolder.c_str(), 0777) != 0)
        return errno == EEXIST ? ENOTDIR : errno;
    SyncFolder(bookFolder);
    return 0;
}

// Removes the oldest backups beyond kBackupsKept, never `made` nor `keep`.
void RemoveOldBackups(const std::string& backupFolder, const std::string& made, const std::string& keep)
{
    std::vector<BackupEntry> backups = BackupsIn(backupFolder);
    size_t count = backups.size();
    for (auto it = backups.rbegin(); it != backups.rend() && count > static_cast<size_t>(kBackupsKept); ++it) {
        if (it->Name == made || it->Name == keep)
            continue;
        RemoveBackup(backupFolder, it->Name);
        --count;
    }
}

} // namespace

std::string BackupFolder(const std::string& bookFolder)
{
    return bookFolder + kBackupFolderName + "/";
}

std::vector<std::string> BookFileNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::string& name : NamesInFolder(folder)) {
        struct stat st {};
        if (IsBookFileName(name) && ::stat((folder + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

BackupOutcome BackUpBook(const std::string& bookFolder, const std::vector<std::string>& names,
                         const std::string& keep)
{
    if (names.empty())
        return {};
    const std::string backupFolder = BackupFolder(bookFolder);
    if (const int error = MakeBackupFolder(bookFolder, backupFolder))
        return Failure(backupFolder, WhyNotWritten(error));
    RemoveTemporaries(backupFolder);

    std::string temporary;
    for (int attempt = 0;; ++attempt) {
        temporary = backupFolder + kTemporaryPrefix + RandomToken();
        if (::mkdir(temporary.c_str(), 0777) == 0)
            break;
        if (errno != EEXIST || attempt == 100)
            return Failure(backupFolder, WhyNotWritten(errno));
    }

    bool copied = false;
    for (const std::string& name : names) {
        std::string bytes;
        const FileReadOutcome read = ReadRegularFile(bookFolder + name, kCopyLimit, bytes);
        if (read.result == FileRead::Missing)
            continue;
        if (read.result != FileRead::Read) {
            RemoveFolder(temporary);
            return Failure(bookFolder + name, WhyUnreadable(read));
        }
        int error = 0;
        if (!WriteCopy(temporary + "/" + name, bytes, error)) {
            RemoveFolder(temporary);
            return Failure(backupFolder, WhyNotWritten(error));
        }
        copied = true;
    }
    if (!copied) {
        RemoveFolder(temporary);
        return {};
    }
    SyncFolder(temporary);

    const LocalDateTime now = CurrentClock().Now();
    BackupOutcome outcome;
    for (int sequence = 1;; ++sequence) {
        int error = 0;
        const std::string name = BackupName(now, sequence);
        if (RenameNoReplace(temporary, backupFolder + name, error)) {
            outcome.Result = BackupResult::Made;
            outcome.Name = name;
            break;
        }
        if ((error != EEXIST && error != ENOTEMPTY) || sequence == kMaxSequence) {
            RemoveFolder(temporary);
            return Failure(backupFolder, WhyNotWritten(error));
        }
    }
    SyncFolder(backupFolder);
    RemoveOldBackups(backupFolder, outcome.Name, keep);
    return outcome;
}

std::string BackupFailureText(const BackupOutcome& outcome)
{
    return "記録のバックアップを作れませんでした。\n" + outcome.Path + "（" + outcome.Problem +
           "）\n\n記録はこれまでどおりつけられます。"
           "ディスクに空きがあるか、フォルダが書き込み禁止になっていないか確認してください。";
}

bool BackUpOpenedBook(const std::string& bookFolder, const std::vector<std::string>& filesAtOpen)
{
    const BackupOutcome outcome = BackUpBook(bookFolder, filesAtOpen);
    if (outcome.Result != BackupResult::Failed)
        return true;
    CurrentDialogs().ShowMessage(BackupFailureText(outcome));
    return false;
}

std::vector<BackupEntry> ListBackups(const std::string& bookFolder)
{
    const std::string backupFolder = BackupFolder(bookFolder);
    std::vector<BackupEntry> backups = BackupsIn(backupFolder);
    // One year at a time, on the heap: a year in memory is large for the stack.
    auto year = std::make_unique<WorkingYear>();
    for (BackupEntry& entry : backups) {
        const std::string folder = backupFolder + entry.Name + "/";
        int latest = 0;
        bool holdsDateYear = false;
        for (const std::string& name : BookFileNames(folder)) {
            if (name.compare(0, 6, "MQ_REC") != 0)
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

RestoreOutcome RestoreBackup(const std::string& bookFolder, const std::string& name)
{
    RestoreOutcome outcome;
    const std::string source = BackupFolder(bookFolder) + name + "/";
    BackupEntry parsed;
    const std::vector<std::string> names =
        ParseBackupName(name, parsed) ? BookFileNames(source) : std::vector<std::string>();
    if (names.empty()) {
        outcome.Result = RestoreResult::BackupUnreadable;
        outcome.Path = source;
        outcome.Problem = "バックアップの記録がありません";
        return outcome;
    }
    // Every file is read before anything is written.
    std::map<std::string, std::string> files;
    for (const std::string& file : names) {
        std::string bytes;
        const FileReadOutcome read = ReadRegularFile(source + file, kCopyLimit, bytes);
        if (read.result != FileRead::Read) {
            outcome.Result = RestoreResult::BackupUnreadable;
            outcome.Path = source + file;
            outcome.Problem = WhyUnreadable(read);
            return outcome;
        }
        files[file] = std::move(bytes);
    }

    outcome.SafetyCopy = BackUpBook(bookFolder, BookFileNames(bookFolder), name);
    if (outcome.SafetyCopy.Result == BackupResult::Failed) {
        outcome.Result = RestoreResult::SafetyCopyFailed;
        return outcome;
    }

    // Each year as one set, its REC file first (as the year's own saves do).
    std::map<int, std::vector<FileContents>> years;
    for (const char* prefix : kYearPrefixes)
        for (const auto& [file, bytes] : files)
            if (file.compare(0, 6, prefix) == 0)
                years[YearDigitsOfFileName(file)].push_back({bookFolder + file, bytes});
    for (const auto& [digits, set] : years)
        for (const std::string& path : WriteFilesAtomically(set))
            outcome.Unwritten.push_back(path);
    // Then each file that is no year file (mqvdef.txt, wallet.csv, payday.csv) on its own.
    for (const auto& [file, bytes] : files)
        if (YearDigitsOfFileName(file) < 0 && !WriteFileAtomically(bookFolder + file, bytes))
            outcome.Unwritten.push_back(bookFolder + file);

    // The files the backup does not hold go (they are in the safety copy);
    // a year's REC file last, so that a year is there until it is gone whole.
    if (outcome.Unwritten.empty()) {
        std::vector<std::string> extra;
        for (const std::string& file : BookFileNames(bookFolder))
            if (!files.count(file))
                extra.push_back(file);
        std::stable_partition(extra.begin(), extra.end(),
                              [](const std::string& file) { return file.compare(0, 6, "MQ_REC") != 0; });
        for (const std::string& file : extra)
            if (::unlink((bookFolder + file).c_str()) != 0)
                outcome.Unwritten.push_back(bookFolder + file);
        if (!extra.empty())
            SyncFolder(bookFolder);
    }
    outcome.Result = outcome.Unwritten.empty() ? RestoreResult::Restored : RestoreResult::NotWritten;
    return outcome;
}

std::string RestoreFailureText(const RestoreOutcome& outcome)
{
    switch (outcome.Result) {
    case RestoreResult::Restored:
        return "";
    case RestoreResult::BackupUnreadable:
        return "このバックアップを読み込めません。\n" + outcome.Path + "（" + outcome.Problem +
               "）\n\n記録は変えていません。";
    case RestoreResult::SafetyCopyFailed:
        return "今の記録のバックアップを作れないため、戻しませんでした。\n" + outcome.SafetyCopy.Path + "（" +
               outcome.SafetyCopy.Problem + "）\n\n記録は変えていません。"
               "ディスクに空きがあるか、フォルダが書き込み禁止になっていないか確認してください。";
    case RestoreResult::NotWritten:
        break;
    }
    std::string text = "次のファイルを戻せませんでした。\n";
    for (const std::string& path : outcome.Unwritten)
        text += path + "\n";
    text += "\nフォルダが書き込み禁止になっていないか、ディスクに空きがあるか確認してください。\n";
    if (!outcome.SafetyCopy.Name.empty())
        text += "戻す前の記録は、バックアップ " + outcome.SafetyCopy.Name + " に残っています。";
    return text;
}
