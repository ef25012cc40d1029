/*
 * Settles what an earlier run left half-written in a book folder, then opens today's year in it.
 * StartBook drives the sequence: restore, leftovers, optional file list, new-book test,
 * definitions, year. Each step looks at the folder as the one before left it, so the order
 * matters. Failures to open the year come back in the StartOutcome, and only a successful opening
 * goes on to the diary folder and today's day index.
 */
#include "core/page/book_start.h"

#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/book.h"
#include "core/book/definitions.h"
#include "core/diary/diary_file.h"
#include "core/reports/report_text.h"
#include "platform/atomic_file.h"
#include "platform/file_ops.h"
#include "platform/folder_names.h"

namespace {

// The first non-digit must sit at index 6, so exactly six digits precede ".TXT". The day is not
// checked: "010700.TXT", a month's reflection, passes as "010727.TXT" does.
bool IsDiaryFileName(const std::string& name)
{
    return name.size() == 10 && name.find_first_not_of("0123456789") == 6 && name.compare(6, 4, ".TXT") == 0;
}

// lstat does not follow links, so a symbolic link is refused whatever it points to. On success
// `st` also supplies the size and time used for year sets.
bool IsRegularFile(const std::string& path, struct stat& st)
{
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

void ClearLeftovers(const std::string& bookFolder)
{
    std::map<std::string, std::vector<SetTemporary>> yearSets;
    bool changed = false;
    std::string target;
    std::string token;
    for (const std::string& name : NamesInFolder(bookFolder)) {
        struct stat st {};
        if (!SplitTemporaryName(name, target, token) || !IsRegularFile(bookFolder + name, st))
            continue;
        if (target == kSpoolFileName || target == kDefinitionsFileName ||
            target == std::string(kDefinitionsFileName) + kDefinitionsBackupSuffix) {
            // unlink stands left of ||, so it still runs once `changed` is true.
            changed = ::unlink((bookFolder + name).c_str()) == 0 || changed;
        } else if (const size_t size = YearFileSizeOfName(target)) {
            // One set: one year, one token but its last letter.
            const std::string key = target.substr(6, 2) + token.substr(0, kTemporaryTokenLength - 1);
            // Files of one save share a key: "MQ_REC01.DAT" with token "abcdeX" gives "01abcde".
            // The letter left out only marks the set's first file.
            yearSets[key].push_back({bookFolder + name, bookFolder + target, token.back() == kFirstOfSetMark,
                                     static_cast<size_t>(st.st_size) == size, st.st_mtim});
        }
    }
    for (const auto& entry : yearSets) {
        SettleKilledSet(entry.second);
        changed = true;
    }
    if (changed)
        FlushFolder(bookFolder);

    const std::string diaryFolder = DiaryFolder(bookFolder);
    // Reset so that the diary folder is flushed only for its own removals.
    changed = false;
    for (const std::string& name : NamesInFolder(diaryFolder)) {
        struct stat st {};
        if (SplitTemporaryName(name, target, token) && IsDiaryFileName(target) && IsRegularFile(diaryFolder + name, st))
            changed = ::unlink((diaryFolder + name).c_str()) == 0 || changed;
    }
    if (changed)
        FlushFolder(diaryFolder);
}

bool IsNewBook(const std::string& folder)
{
    for (const std::string& name : NamesInFolder(folder))
        if (YearFileSizeOfName(name) != 0 || name == kDefinitionsFileName)
            return false;
    return true;
}

namespace {

// A new book gets the diary folder the quick view and the editor save into,
// as the Windows installation shipped it; an existing book is left as it is.
void MakeDiaryFolderOfNewBook(const std::string& folder)
{
    struct stat st {};
    const std::string diary = DiaryFolder(folder);
    // stat follows links, so a link to an existing folder counts as present. A failed mkdir does
    // not stop the start.
    if (::stat(diary.c_str(), &st) != 0)
        ::mkdir(diary.c_str(), 0777);
}

} // namespace

StartOutcome StartBook(Book& book, std::vector<std::string>* filesAtOpen)
{
    StartOutcome outcome;
    book.date.CurrentRow = 1;
    book.date.CurrentPage = AllowancePage;
    outcome.Restore = SettleRestore(book.Folder());
    ClearLeftovers(book.Folder());
    if (filesAtOpen)
        *filesAtOpen = BookFileNames(book.Folder());
    // Must be asked before OpenYear, whose new year files would make the book look used.
    const bool newBook = IsNewBook(book.Folder());
    outcome.DefinitionsRead = book.LoadDefinitions();
    outcome.DefinitionsPath = book.FilePath(kDefinitionsFileName);
    switch (book.OpenYear(-1)) {
    case YearOpen::Opened:
        break;
    // The failure cases return before the diary folder is made, but the outcome already carries
    // the restore and definitions results.
    case YearOpen::Unreadable:
        outcome.Result = StartResult::Unreadable;
        outcome.Unread = book.year.Unread;
        return outcome;
    case YearOpen::NotCreatable:
        outcome.Result = StartResult::NotCreatable;
        outcome.Folder = book.Folder();
        return outcome;
    case YearOpen::OutsideYears:
    case YearOpen::ClockSetBack:
        outcome.Result = StartResult::WrongClock;
        return outcome;
    }
    if (newBook)
        MakeDiaryFolderOfNewBook(book.Folder());
    // Copied now, while the working day is still today; navigation moves it later.
    book.date.TodayDay = book.date.WorkDay;
    return outcome;
}
