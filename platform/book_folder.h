#pragma once
// Which folder is the program's book. `pocketbook BOOK_FOLDER` opens that
// folder; without it the book is the program's own folder, as on Windows,
// when the program may write there; a program installed for everyone (read
// only, or in a shared bin folder such as /usr/bin) keeps the book in the
// user's data folder, $XDG_DATA_HOME/pocketbook/.
//
// The choice itself (ChooseBookFolder) looks only at what it is given (the
// argument, the environment's values, a probe of the file system), so every
// rule is tested without touching the process or the disk.

#include <functional>
#include <optional>
#include <string>

// What a path is, as far as the choice needs to know.
enum class FolderState {
    Missing,   // nothing there, or the path cannot be reached
    NotFolder, // something that is not a folder (a file, a device)
    ReadOnly,  // a folder in which this user cannot create files
    Writable,  // a folder in which this user can create files
};

// Where the chosen book comes from.
enum class BookSource {
    Argument,      // the BOOK_FOLDER the program was started with
    ProgramFolder, // the folder of the executable
    DataHome,      // $XDG_DATA_HOME/pocketbook/ (or ~/.local/share/pocketbook/)
};

// Why no book could be chosen.
enum class BookChoiceError {
    None,
    ArgumentMissing,   // BOOK_FOLDER does not exist: it is never made, a typo would start an empty book
    ArgumentNotFolder, // BOOK_FOLDER is a file or something else that is no folder
    NoHome,            // the data folder is needed, but neither XDG_DATA_HOME nor HOME is an absolute path
    CannotCreate,      // the data folder could not be made: Folder names the part that failed, SystemError why
};

struct BookFolderInputs {
    std::optional<std::string> Argument; // BOOK_FOLDER as typed; a relative one is taken from currentFolder
    std::string CurrentFolder;           // the working folder, absolute
    std::string ProgramFolder;           // the executable's folder, absolute; "" when unknown
    std::string XdgDataHome;             // the value of XDG_DATA_HOME; "" when unset
    std::string Home;                    // the value of HOME; "" when unset
};

struct BookChoice {
    BookChoiceError Error = BookChoiceError::None;
    BookSource Source = BookSource::Argument;
    // Absolute and ending in '/'. For an argument error, the folder that was
    // asked for; for NoHome, "".
    std::string Folder;
    // The data folder does not exist yet: it is to be made (MakeBookFolder)
    // before the book opens.
    bool Create = false;
    int SystemError = 0; // CannotCreate: errno
};

using FolderProbe = std::function<FolderState(const std::string& path)>;

// The book for these inputs, in this order:
// - an argument names the book; it must be an existing folder (read-only is
//   accepted: the start tells which files it cannot write);
// - else the program's folder when the probe finds it Writable and it is not
//   a folder named "bin" (programs installed into /usr/bin, /usr/local/bin or
//   ~/.local/bin share that folder with other programs, and root may write
//   into /usr/bin: the book does not belong there);
// - else $XDG_DATA_HOME/pocketbook/, where an XDG_DATA_HOME that is empty or
//   relative is ignored as the XDG base directory rules ask, and
//   $HOME/.local/share stands in; `create` when the probe finds it Missing.
// Paths are used as they are (no links resolved); repeated trailing slashes
// become one.
BookChoice ChooseBookFolder(const BookFolderInputs& inputs, const FolderProbe& probe);

// The file system's answer for `path` (links followed): Writable when this
// user may create files in the folder (a folder on a read-only mount is
// ReadOnly, even for root).
FolderState ProbeFolder(const std::string& path);

// Why a folder could not be made: the part of its path that failed
// (without a trailing '/') and errno.
struct FolderNotMade {
    std::string Path;
    int Error = 0;
};
// Makes `folder` and its missing parents (mode 0700, the data folder's rule).
// An existing folder is fine. On failure returns false and says which part
// failed and why in `notMade`.
bool MakeBookFolder(const std::string& folder, FolderNotMade* notMade);

// This process's inputs: `argument` as given, the working folder, the folder
// of /proc/self/exe, XDG_DATA_HOME and HOME.
BookFolderInputs BookFolderInputsOfProcess(std::optional<std::string> argument);

// The whole start-up step: chooses the book for this process and makes the
// data folder when it is new. The choice's Folder is the book's (ends in
// '/') when its Error is None; else the choice says why there is no book
// (the window words it: BookChoiceMessage, ui/texts/start_texts.h).
BookChoice PrepareBookFolder(std::optional<std::string> argument);
