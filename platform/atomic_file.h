#pragma once
// Replacing files whole without ever leaving one half written, and replacing
// a set of files (one year's four) so that a kill leaves the whole set old or
// the whole set new once the leftovers are settled at the next start.
//
// Temporary names: `<path>.tmp-` followed by six letters or digits, in the
// folder of `path`. The files of one set share the first five; the sixth is
// kFirstOfSetMark on the set's first file and kLaterInSetMark on the others.
// While a set's first temporary exists, no file of the set has been renamed
// yet; once it is gone, every other temporary of the set is whole and on
// disk, waiting only for its rename.
//
// Every write passes the current write gate first (platform/write_gate.h).

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

constexpr char kTemporaryInfix[] = ".tmp-";
constexpr size_t kTemporaryTokenLength = 6;
constexpr char kFirstOfSetMark = 'A';
constexpr char kLaterInSetMark = 'B';

struct FileContents {
    std::string Path;
    std::string_view Bytes;
};

// Writes `bytes` to a temporary file in the same folder, flushes it to disk
// and renames it over `path`. On any failure `path` is left as it was and the
// result is false. A file that exists but may not be written is not replaced.
// A link at `path` is replaced by the file; what it points to is never written.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Replaces the files as one set: first every temporary is written and flushed
// (in the order given), then they are renamed in a row and each folder is
// flushed once. Before anything is written, every file of the set that exists
// must be writable: otherwise nothing is written and only those files are
// listed (they are what stops the save). When any temporary cannot be written
// (a read-only folder, a full disk), nothing is renamed and every file is
// listed; when a rename fails, that file is listed and the others are still
// renamed. Returns the paths not written; empty when all were.
std::vector<std::string> WriteFilesAtomically(const std::vector<FileContents>& files);

// What AppendLineAtomically came to.
enum class LineAppended {
    Appended,    // the line is in the file
    NotReadable, // a file is at `path` that cannot be read (or is over the limit): left as it is
    NotWritten,  // the new file could not be written: the old one is as it was
};

// Adds `line` (with its line end) to the text file at `path`: the file is
// read, the line added and the whole replaced with WriteFileAtomically. A
// missing file starts with `header`; a last line without its line break
// gets CR LF first. Only a regular file of at most `limit` bytes is read.
LineAppended AppendLineAtomically(const std::string& path, const std::string& header, const std::string& line,
                                  size_t limit);

// A temporary of a set (WriteFilesAtomically) that a kill left behind.
struct SetTemporary {
    std::string Path;   // the temporary
    std::string Target; // the file it was to replace
    bool First = false; // the set's first file (its token ends in kFirstOfSetMark)
    bool Whole = false; // holds as many bytes as its file must (the caller knows the size)
    timespec Written{}; // its modification time
};

// Settles one set of temporaries a kill left, so that the set's files are
// all of one save. Killed before the first rename (the first file's
// temporary is still there): every temporary is removed, the first last, so
// that a kill here still reads as not yet renamed. Killed between renames (the first is gone): each whole temporary
// not older than the file it replaces (or whose file is gone) is renamed into
// place; the others are removed.
void SettleKilledSet(const std::vector<SetTemporary>& set);

// True when `name` (a file name, no folder) is `<target>.tmp-` followed by
// kTemporaryTokenLength letters or digits; `target` and `token` are then set.
bool SplitTemporaryName(const std::string& name, std::string& target, std::string& token);
