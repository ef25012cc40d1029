/*
 * Decides which folder holds the book and creates it if needed. ChooseBookFolder works only from
 * the inputs and the probe it is given: an argument wins, then a writable program folder, then the
 * user's data folder. PrepareBookFolder feeds it the real process values and ProbeFolder, and
 * makes the folder when the choice asks for it. Failures travel back in the choice's Error field.
 */
#include "platform/book_folder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsAbsolute(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

// `path` with exactly one trailing '/'.
std::string AsFolder(std::string path)
{
    // "/data//" becomes "/data/"; the size test keeps a lone "/" from being emptied. An empty path
    // also comes out as "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// The last name of a folder path ("bin" for "/usr/bin/").
std::string LastName(const std::string& folder)
{
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOfExecutable()
{
    std::vector<char> buffer(PATH_MAX + 1);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        // An empty result is not absolute, so ChooseBookFolder passes over the program folder.
        if (n < 0)
            return "";
        if (static_cast<size_t>(n) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<size_t>(n));
            const auto slash = path.rfind('/');
            return slash == std::string::npos ? "" : path.substr(0, slash + 1);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string CurrentFolder()
{
    std::vector<char> buffer(PATH_MAX + 1);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()))
            return std::string(buffer.data());
        // Only ERANGE means the buffer was too small; after any other error a larger one would not
        // help.
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

BookChoice ChooseBookFolder(const BookFolderInputs& inputs, const FolderProbe& probe)
{
    BookChoice choice;
    if (inputs.Argument) {
        const std::string& given = *inputs.Argument;
        choice.Source = BookSource::Argument;
        // A relative argument is resolved against the current folder: "books" in "/home/me" gives
        // "/home/me/books/".
        choice.Folder = AsFolder(IsAbsolute(given) ? given : AsFolder(inputs.CurrentFolder) + given);
        // An empty argument would resolve to the current folder, so it is reported as missing
        // without a probe.
        switch (given.empty() ? FolderState::Missing : probe(choice.Folder)) {
        case FolderState::Missing:
            choice.Error = BookChoiceError::ArgumentMissing;
            break;
        case FolderState::NotFolder:
            choice.Error = BookChoiceError::ArgumentNotFolder;
            break;
        // A read-only folder is accepted when named by argument, whereas the program folder must
        // be writable to be chosen.
        case FolderState::ReadOnly:
        case FolderState::Writable:
            break;
        }
        return choice;
    }

    // A program in a folder named "bin", such as "/usr/bin/", never keeps its book there, even
    // when that folder is writable.
    if (IsAbsolute(inputs.ProgramFolder) && LastName(inputs.ProgramFolder) != "bin" &&
        probe(AsFolder(inputs.ProgramFolder)) == FolderState::Writable) {
        choice.Source = BookSource::ProgramFolder;
        choice.Folder = AsFolder(inputs.ProgramFolder);
        return choice;
    }

    choice.Source = BookSource::DataHome;
    std::string dataHome;
    // A relative or unset XDG_DATA_HOME is ignored in favour of HOME; if that is not absolute
    // either, there is nowhere to go.
    if (IsAbsolute(inputs.XdgDataHome))
        dataHome = AsFolder(inputs.XdgDataHome);
    else if (IsAbsolute(inputs.Home))
        dataHome = AsFolder(inputs.Home) + ".local/share/";
    else {
        choice.Error = BookChoiceError::NoHome;
        return choice;
    }
    choice.Folder = dataHome + "pocketbook/";
    // The folder is only marked for creation here; nothing on disk changes until PrepareBookFolder
    // acts on it.
    choice.Create = probe(choice.Folder) == FolderState::Missing;
    return choice;
}

FolderState ProbeFolder(const std::string& path)
{
    // Without its trailing '/', so that a file is told as a file.
    std::string name = path;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0)
        return FolderState::Missing;
    if (!S_ISDIR(st.st_mode))
        return FolderState::NotFolder;
    // access() answers for the real user and knows read-only mounts (EROFS),
    // which the mode bits do not show.
    return ::access(name.c_str(), W_OK | X_OK) == 0 ? FolderState::Writable : FolderState::ReadOnly;
}

// Starts the search at 1 to skip the root slash, so "/a/b/" tries "/a", then "/a/b". Folders made
// on the way are open to their owner only, and stay if a later one fails.
bool MakeBookFolder(const std::string& folder, FolderNotMade* notMade)
{
    const std::string path = AsFolder(folder);
    // Each missing folder on the way, from the top down.
    for (size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (::mkdir(part.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        if (notMade)
            *notMade = {part, errno};
        return false;
    }
    // mkdir reports EEXIST for a plain file too, so the last name is checked once more to be a
    // folder.
    if (ProbeFolder(path) == FolderState::NotFolder) {
        if (notMade)
            *notMade = {path.substr(0, path.size() - 1), ENOTDIR};
        return false;
    }
    return true;
}

BookFolderInputs BookFolderInputsOfProcess(std::optional<std::string> argument)
{
    BookFolderInputs inputs;
    inputs.Argument = std::move(argument);
    inputs.CurrentFolder = CurrentFolder();
    inputs.ProgramFolder = FolderOfExecutable();
    inputs.XdgDataHome = Environment("XDG_DATA_HOME");
    inputs.Home = Environment("HOME");
    return inputs;
}

BookChoice PrepareBookFolder(std::optional<std::string> argument)
{
    BookChoice choice = ChooseBookFolder(BookFolderInputsOfProcess(std::move(argument)), ProbeFolder);
    FolderNotMade notMade;
    if (choice.Error == BookChoiceError::None && choice.Create && !MakeBookFolder(choice.Folder, &notMade)) {
        choice.Error = BookChoiceError::CannotCreate;
        // On failure Folder names the part that could not be made, which may be a parent of the
        // chosen folder.
        choice.Folder = notMade.Path;
        choice.SystemError = notMade.Error;
    }
    return choice;
}
