#pragma once
// Writing a book's mqvdef.txt from its definitions, so that the reader
// (LoadDefinitions here, and the Windows version's) takes back exactly the
// same definitions, and nothing else of the file is lost: lines that are no
// key and no key's value (notes to oneself, unknown keys, blank lines) are
// kept, the encoding stays, and the old file stays beside it as
// mqvdef.txt.bak.
//
// The file written: the keys in the reader's order (@with_helper, @item...,
// @income, @title, @sub1_title, @sub2_title, @special, @help..., @listdoc...,
// @sheetdoc..., @tax, @base), each key alone on its line and its value on the
// next; every line ends in CR LF. @with_helper is written when the chores
// page is on; @title and the page names when they are set; @item, @help and
// the notes once for each row or line in use; @income, @special, @tax and
// @base always. Then the lines kept after the last key, and last the goal
// (@goal_name, @goal_amount) and the payday (@payday) when set, which the Windows version's
// reader skips.

#include <cstddef>
#include <string>
#include <vector>

#include "core/book/definitions.h"

// The longest values the reader takes whole: it reads a title's value line up
// to 509 bytes and any other up to 511 (a CR LF that no longer fits comes as
// an empty line of its own, which it skips). Names and notes have their own,
// smaller limits (kNameLimit, kNoteLimit).
constexpr size_t kTitleLimit = 509;
constexpr size_t kPageNameLimit = 511;

// The encodings the reader takes, and so the writer keeps.
enum class TextEncoding {
    ShiftJis,    // the Windows version's, and a new file's
    Utf8,        // as a Linux editor saves it
    Utf8WithBom, // UTF-8 behind a byte-order mark
};

// What a rewrite keeps of an existing file.
struct DefinitionsSource {
    // Where a kept line goes: before the first key written, or before the
    // first line of the key that followed it in the old file (or of the next
    // key written after that one), or after the last key.
    static constexpr int kBeforeAnyKey = -1;
    static constexpr int kAfterAllKeys = kDefinitionKeyCount;
    struct KeptLine {
        std::string Bytes;         // as in the file, in its encoding, without the line end
        int Place = kBeforeAnyKey; // kBeforeAnyKey, a DefinitionKey, or kAfterAllKeys
    };

    TextEncoding Encoding = TextEncoding::ShiftJis;
    std::vector<KeptLine> Kept; // in the file's order
};

// What the reader makes of `bytes` (an existing mqvdef.txt): its encoding and
// the lines that are neither a key line nor a key's value. A line is kept
// whole when no piece of it (see ReadPiece) was read as a key or a value;
// key lines with their values go, since the definitions are written anew
// (also the values the reader drops: over-long ones, a tenth item, a 31st
// note, a number out of range).
DefinitionsSource SourceOfDefinitions(const std::string& bytes);

// The bytes of a definition file holding `def` and the kept lines of
// `source`, in its encoding (Shift_JIS for a new file). The title is
// TitleCaption without the one space the reader adds. Rows and notes beyond
// the counts are not written. When `def` cannot be written so that it reads
// back the same, `problem` says why (UTF-8, for the user) and `bytes` is empty:
// a count out of range, a value over its limit or holding a control
// character (a line break, a NUL, a tab), a name that is no Shift_JIS, one
// that a UTF-8 file cannot hold, or a goal name that begins with a key.
enum class DefinitionsRefusal {
    None,
    RowCount,         // a page's row count outside 1-10
    NoteCount,        // a note count below 0 or above kMaxNotes
    ControlCharacter, // a value (Field) holds a line break or another control character
    TooLong,          // a value (Field) of ValueBytes bytes, over its Limit
    GoalNameLikeKey,  // the goal's name begins as a key does ("@…")
    TooLarge,         // the file would be larger than kDefinitionsLimit
    NotSameWhenRead,  // the bytes would read back as other definitions
    NotInUtf8,        // a value (Value) of a UTF-8 file has characters UTF-8 cannot hold
};
// The value a refusal names.
struct DefinitionsField {
    enum class Kind { None, RowName, PageName, Title, Note, GoalName };
    Kind Which = Kind::None;
    int Page = 0;                                   // RowName, PageName
    int Row = 0;                                    // RowName
    DefinitionKey NoteKey = DefinitionKey::ListDoc; // Note: ListDoc or SheetDoc
    int Index = 0;                                  // Note, from 0
};
struct ComposedDefinitions {
    std::string Bytes; // empty when refused
    DefinitionsRefusal Refusal = DefinitionsRefusal::None;
    DefinitionsField Field;
    size_t ValueBytes = 0; // TooLong
    size_t Limit = 0;      // TooLong
    std::string Value;     // NotInUtf8: the value, Shift_JIS
};
ComposedDefinitions ComposeDefinitions(const Definitions& def, const DefinitionsSource& source = {});

// What SaveDefinitions came to.
enum class DefinitionsSaved {
    Saved,             // written, and the old file (if any) kept as mqvdef.txt.bak
    Refused,           // `def` cannot be written (see ComposeDefinitions): nothing touched
    OldFileUnreadable, // a file is at `path` that cannot be read: nothing touched
    BackupNotWritten,  // the copy of the old file could not be written: nothing else touched
    NotWritten,        // the new file could not be written: the old one is as it was
};
struct DefinitionsSave {
    DefinitionsSaved Result = DefinitionsSaved::Saved;
    std::string Path;            // the file that could not be read or written (not Saved, Refused)
    FileReadOutcome Read;        // OldFileUnreadable: why
    ComposedDefinitions Refused; // Refused: which rule `def` breaks (ComposeDefinitions)
};

// Writes `def` to the definition file at `path` (a book's mqvdef.txt). The
// file there now is read afresh: its encoding and kept lines carry over, and
// its bytes go to `path` + ".bak" first, replacing an older copy. Both files
// are replaced atomically (a temporary file, flushed, then renamed), so a
// crash or a full disk leaves each one either old or new, never half
// written. A file at `path` that exists but cannot be read (no permission,
// not a regular file, larger than kDefinitionsLimit) is never replaced.
DefinitionsSave SaveDefinitions(const std::string& path, const Definitions& def);

// Whether `a` and `b` hold the same definitions as the program uses them:
// the switch, the counts, the names and half widths of the rows in use, the
// numbers, the notes in use and the three texts.
bool SameDefinitions(const Definitions& a, const Definitions& b);
