// pocketbook backups and pocketbook restore: the restore window's list and
// restore without a window, so that a book can be mended over ssh.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "app/commands/exit_status.h"
#include "app/commands/command_support.h"
#include "app/commands/commands.h"
#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/amount_text.h"
#include "core/book/book.h"
#include "platform/book_lock.h"

namespace {

// Lists a book's backups on stdout, or puts one of them back in the book's place, and turns the
// result into an exit status and a one-line message. Both commands check the arguments first, then
// that the book folder exists, and only then make a Book and call the backup functions with its
// folder. Listing takes no lock and changes nothing in its own steps. Restoring asks for the
// book's lock, settles a restore that was cut short, and then starts the new one, in that order.
// CheckText words a broken backup the same way for both.
const char kBackupsCommand[] = "backups";
const char kRestoreCommand[] = "restore";

std::string ErrorText(int error)
{
    // Zero means that no system error was recorded; strerror(0) would print a text such as
    // "Success" in the middle of a failure message.
    return error ? std::strerror(error) : "unknown error";
}

// Why a backup cannot be restored, for the list and the restore's line.
std::string CheckText(const BackupCheck& check)
{
    std::string why;
    // Faults of the backup as a whole return at once, without a file name; those of one file set
    // the reason and break, to get the name in front. With a Size of 120 and an Expected of 200
    // the text is the file's name, then ": 120 bytes, not 200". There is no default, so a new
    // fault without a case would end in a bare colon.
    switch (check.Fault) {
    case BackupFault::None:
        return "";
    case BackupFault::NotAFolder:
        return "not a folder of backup/";
    case BackupFault::Empty:
        return "holds no file of the book";
    case BackupFault::Link:
        why = "a symbolic link";
        break;
    case BackupFault::NotRegular:
        why = "not a regular file";
        break;
    case BackupFault::UnknownName:
        why = "no file of a book";
        break;
    case BackupFault::WrongSize:
        why = std::to_string(check.Size) + " bytes, not " + std::to_string(check.Expected);
        break;
    case BackupFault::TooLarge:
        why = "too large";
        break;
    case BackupFault::Unreadable:
        why = "cannot be read: " + ErrorText(check.Error);
        break;
    }
    return check.File + ": " + why;
}

// The book folder named on the command line must be there.
bool BookFolderExists(const char* command, const std::string& folder)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a folder passes as the book folder.
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    TellCommandError(command, "no book folder " + Quoted(folder) + " (" + ErrorText(errno ? errno : ENOTDIR) + ")");
    return false;
}

std::string BackupOutcomeLine(const BackupOutcome& copy)
{
    // This flag goes before the error number: the path itself is then the reason, and Error is not
    // shown.
    if (copy.NotAFolder)
        return Quoted(copy.Path) + " is not a real folder of the book";
    return "cannot write " + Quoted(copy.Path) + " (" + ErrorText(copy.Error) + ")";
}

} // namespace

int RunBackupsCommand(const CommandArguments& arguments)
{
    OptionParser parser;
    std::string folder;
    // A status here means the arguments were wrong and the line on stderr is already out. The
    // parser has no options added, so the command takes the BOOK folder alone.
    if (const auto status = ParseCommandArguments(parser, arguments, kBackupsCommand, folder))
        return *status;
    if (!BookFolderExists(kBackupsCommand, folder))
        return kExitFailure;
    Book book(folder);
    // The whole list is gathered first and written in one go. A broken backup is just a line in it
    // and leaves the exit status at kExitDone.
    std::string text;
    for (const BackupEntry& entry : ListBackups(book.Folder())) {
        char when[64];
        // Date and Time are decimal digits packed in one number: 20010805 gives 2001, 08 and 05,
        // and a Time of 93005 gives 09:30:05.
        std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", entry.Date / 10000, entry.Date / 100 % 100,
                      entry.Date % 100, entry.Time / 10000, entry.Time / 100 % 100, entry.Time % 100);
        std::string line = entry.Name;
        // Pads the name to 20 columns but keeps at least two spaces after it: 14 characters grow
        // to 20, while 25 grow to 27 and push the date to the right.
        line.resize(std::max<size_t>(line.size() + 2, 20), ' ');
        line += when;
        line += "  ";
        if (!entry.Check)
            line += "broken (" + CheckText(entry.Check) + ")";
        else if (entry.BalanceYear == 0)
            line += "good, no year";
        else
            // The amount as the window shows it: FormatAmount's first byte is the Shift_JIS yen.
            line += "good, " + std::to_string(entry.BalanceYear) + " balance ¥" + FormatAmount(entry.Balance).substr(1);
        text += line + "\n";
    }
    // fwrite may only fill stdio's buffer, so a full disk can first show at the flush; both are
    // checked. Without backups the text is empty, 0 bytes equal 0, and the command succeeds
    // silently.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        TellCommandError(kBackupsCommand, "cannot write to standard output");
        return kExitFailure;
    }
    return kExitDone;
}

int RunRestoreCommand(const CommandArguments& arguments)
{
    OptionParser parser;
    // Parsed here and not with ParseCommandArguments, which takes a single positional argument;
    // this command needs two, BOOK and NAME.
    if (!parser.Parse(arguments)) {
        TellCommandError(kRestoreCommand, parser.ErrorText());
        return kExitUsage;
    }
    const std::vector<std::string>& positional = parser.Positional();
    // An empty argument counts as missing, as when a script passes an unset variable in quotes.
    if (positional.empty() || positional[0].empty()) {
        TellCommandError(kRestoreCommand, "the BOOK folder is missing");
        return kExitUsage;
    }
    if (positional.size() < 2 || positional[1].empty()) {
        TellCommandError(kRestoreCommand, "the NAME of the backup is missing (see: pocketbook backups BOOK)");
        return kExitUsage;
    }
    if (positional.size() > 2) {
        TellCommandError(kRestoreCommand, "unexpected argument " + Quoted(positional[2]));
        return kExitUsage;
    }
    const std::string folder = positional[0];
    const std::string name = positional[1];
    if (!BookFolderExists(kRestoreCommand, folder))
        return kExitFailure;
    Book book(folder);

    // As the window: one program on a book at a time.
    BookLock lock;
    // The lock object is local to the function, so it stays in scope over both the settling and
    // the restore below. Unavailable goes on just like Acquired; the other two results end the
    // command before anything is restored.
    switch (lock.Acquire(book.Folder())) {
    case BookLock::Result::Acquired:
    case BookLock::Result::Unavailable:
        break;
    case BookLock::Result::HeldByOther:
        TellCommandError(kRestoreCommand,
                         Quoted(folder) + " is open in a window (" + lock.Holder() + "); close it first");
        return kExitFailure;
    case BookLock::Result::Refused:
        // Only CannotOpen comes with a system error to show; any other problem is worded as not a
        // regular file.
        TellCommandError(kRestoreCommand,
                         "the lock file " + Quoted(lock.Path()) + " is not usable" +
                             (lock.RefusedBecause() == BookLock::Problem::CannotOpen
                                  ? " (" + ErrorText(lock.Error()) + ")"
                                  : std::string(" (not a regular file)")));
        return kExitFailure;
    }
    // A restore a kill cut short is finished first, as a start does.
    const RestoreSettle settled = SettleRestore(book.Folder());
    // Told on stderr, which leaves stdout to the result of the restore asked for. Other results of
    // the settling are not reported, and the command goes on to the new restore after any of them.
    if (settled.Result == RestoreSettled::Finished)
        std::fprintf(stderr, "pocketbook restore: finished the restore of %s that was cut short\n",
                     settled.Backup.c_str());

    const RestoreOutcome outcome = RestoreBackup(book.Folder(), name);
    // The failures that return from inside the switch tell the user that the book is unchanged.
    // PartlyWritten breaks out to the message at the end, and so would a new result without a
    // case.
    switch (outcome.Result) {
    case RestoreResult::Restored:
        std::printf("restored %s", name.c_str());
        if (outcome.SafetyCopy.Result == BackupResult::Made)
            std::printf("; the book as it was is in backup %s", outcome.SafetyCopy.Name.c_str());
        std::printf("\n");
        // Files left out of the safety copy are a warning only: the restore itself succeeded, so
        // the status stays kExitDone.
        for (const UncopiedFile& file : outcome.SafetyCopy.NotCopied)
            std::fprintf(stderr, "pocketbook restore: %s was not copied before the restore\n", file.Path.c_str());
        return kExitDone;
    case RestoreResult::BackupBroken:
        TellCommandError(kRestoreCommand,
                         "backup " + Quoted(name) + " cannot be restored: " + CheckText(outcome.Check) +
                             "; the book is unchanged");
        return kExitFailure;
    case RestoreResult::BookNotWritable:
        TellCommandError(kRestoreCommand,
                         "cannot replace " + Quoted(outcome.Path) + " (" + ErrorText(outcome.Error) +
                             "); the book is unchanged");
        return kExitFailure;
    case RestoreResult::SafetyCopyFailed:
        TellCommandError(kRestoreCommand,
                         "cannot copy the book first: " + BackupOutcomeLine(outcome.SafetyCopy) +
                             "; the book is unchanged");
        return kExitFailure;
    case RestoreResult::NotWritten:
        TellCommandError(kRestoreCommand,
                         "cannot write " + Quoted(outcome.Path) + " (" + ErrorText(outcome.Error) +
                             "); the book is unchanged");
        return kExitFailure;
    case RestoreResult::PartlyWritten:
        break;
    }
    // Each path brings its own leading space, so the list follows the colon directly. The message
    // ends with the safety copy's name, which the user can give to this command as NAME to go
    // back.
    std::string files;
    for (const std::string& path : outcome.Unwritten)
        files += " " + Quoted(path);
    TellCommandError(kRestoreCommand,
                     "could not put in place:" + files + "; the book as it was is in backup " +
                         outcome.SafetyCopy.Name);
    return kExitFailure;
}
