#include "platform/atomic_file.h"

#include "platform/file_bytes.h"
#include "platform/file_ops.h"
#include "platform/write_gate.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

struct Pending {
    const FileContents* file;
    std::string temporary;
};

// Creates, fills and flushes the temporary of `file`. The new file gets the
// old one's permissions, or the usual ones for a new file (0666 less umask).
bool WriteTemporary(const FileContents& file, const std::string& temporary, bool& nameTaken)
{
    nameTaken = false;
    const int fd = OpenNewFile(temporary);
    if (fd < 0) {
        nameTaken = errno == EEXIST;
        return false;
    }
    struct stat old {};
    bool ok = true;
    if (::stat(file.Path.c_str(), &old) == 0)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    int error = 0;
    ok = ok && WriteAll(fd, file.Bytes, error) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

// Removes the temporaries written so far, the first of the set last, so that
// a kill in between never leaves later temporaries without the first one.
void RemoveTemporaries(const std::vector<Pending>& written)
{
    for (auto it = written.rbegin(); it != written.rend(); ++it)
        ::unlink(it->temporary.c_str());
}

// Writes every temporary of the set under one token. False when one could not
// be written; then none is left.
bool WriteTemporaries(const std::vector<const FileContents*>& files, std::vector<Pending>& written)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Five letters or digits shared by the temporaries of one set, then its mark.
        const std::string token = RandomToken(kTemporaryTokenLength - 1);
        written.clear();
        bool taken = false;
        for (size_t i = 0; i < files.size(); ++i) {
            const char mark = i == 0 ? kFirstOfSetMark : kLaterInSetMark;
            std::string temporary = files[i]->Path + kTemporaryInfix + token + mark;
            if (!WriteTemporary(*files[i], temporary, taken))
                break;
            written.push_back({files[i], std::move(temporary)});
        }
        if (written.size() == files.size())
            return true;
        RemoveTemporaries(written);
        written.clear();
        if (!taken)
            return false;
        // A name of that token exists already (a leftover): try another token.
    }
    return false;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    return WriteFilesAtomically({{path, bytes}}).empty();
}

std::vector<std::string> WriteFilesAtomically(const std::vector<FileContents>& files)
{
    PassWriteGate();
    std::vector<std::string> failed;
    std::vector<const FileContents*> set;
    for (const FileContents& file : files) {
        // A write-protected file stays protected, as it would with a plain
        // open for writing; and then no file of the set is written, so that
        // the set never mixes two saves.
        if (::access(file.Path.c_str(), F_OK) == 0 && ::access(file.Path.c_str(), W_OK) != 0)
            failed.push_back(file.Path);
        set.push_back(&file);
    }
    if (!failed.empty())
        return failed;

    std::vector<Pending> written;
    if (!WriteTemporaries(set, written)) {
        for (const FileContents* file : set)
            failed.push_back(file->Path);
        return failed;
    }

    // Every temporary is whole and on disk: the renames follow in a row, the
    // set's first file first (see the header).
    std::set<std::string> folders;
    for (const Pending& p : written) {
        if (::rename(p.temporary.c_str(), p.file->Path.c_str()) == 0) {
            folders.insert(FolderOf(p.file->Path));
        } else {
            ::unlink(p.temporary.c_str());
            failed.push_back(p.file->Path);
        }
    }
    // Make the renames themselves durable.
    for (const std::string& folder : folders)
        FlushFolder(folder);
    return failed;
}

bool SplitTemporaryName(const std::string& name, std::string& target, std::string& token)
{
    const size_t infix = sizeof kTemporaryInfix - 1;
    if (name.size() <= infix + kTemporaryTokenLength)
        return false;
    const size_t at = name.size() - kTemporaryTokenLength - infix;
    if (name.compare(at, infix, kTemporaryInfix) != 0)
        return false;
    for (size_t i = at + infix; i < name.size(); ++i)
        if (!IsTokenCharacter(name[i]))
            return false;
    target = name.substr(0, at);
    token = name.substr(at + infix);
    return true;
}

LineAppended AppendLineAtomically(const std::string& path, const std::string& header, const std::string& line,
                                  size_t limit)
{
    std::string bytes;
    const FileReadOutcome read = ReadRegularFile(path, limit, bytes);
    if (read.Result == FileRead::Missing)
        bytes = header;
    else if (read.Result != FileRead::Read)
        return LineAppended::NotReadable;
    else if (!bytes.empty() && bytes.back() != '\n')
        bytes += "\r\n";
    bytes += line;
    return WriteFileAtomically(path, bytes) ? LineAppended::Appended : LineAppended::NotWritten;
}

namespace {

bool NotOlder(const timespec& a, const timespec& b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

} // namespace

void SettleKilledSet(const std::vector<SetTemporary>& set)
{
    bool renaming = true;
    for (const SetTemporary& t : set)
        renaming = renaming && !t.First;
    if (!renaming) {
        for (const SetTemporary& t : set)
            if (!t.First)
                ::unlink(t.Path.c_str());
        for (const SetTemporary& t : set)
            if (t.First)
                ::unlink(t.Path.c_str());
        return;
    }
    for (const SetTemporary& t : set) {
        struct stat target {};
        const bool targetGone = ::lstat(t.Target.c_str(), &target) != 0;
        if (t.Whole && (targetGone || NotOlder(t.Written, target.st_mtim)))
            if (::rename(t.Path.c_str(), t.Target.c_str()) == 0)
                continue;
        ::unlink(t.Path.c_str());
    }
}
