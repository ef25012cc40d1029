#pragma once
// mqvdef.txt: row names of both pages, the chores page switch, window
// titles, tax rate, base allowance and the note lines of the chores reports.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_bytes.h"

// The book's definition file, in the book folder.
constexpr char kDefinitionsFileName[] = "mqvdef.txt";
// A save keeps the file it replaces as kDefinitionsFileName + this suffix.
constexpr char kDefinitionsBackupSuffix[] = ".bak";

// The page selector's names (UTF-8) while @sub1_title and @sub2_title are unset.
inline constexpr const char* kDesignedPageNames[2] = {"小遣い帳", "お手伝いの記録"};

constexpr size_t kNameLimit = 20;  // bytes of an item, income, special or chore name
constexpr size_t kNoteLimit = 300; // bytes of a note line
constexpr int kMaxNotes = 30;
// A definition file is a page of text; anything larger is not one.
constexpr size_t kDefinitionsLimit = 4 * 1024 * 1024;

struct Definitions {
    std::string ItemNames[2][10]; // Shift_JIS
    int32_t RowCount[2] = {0, 0};
    int32_t TaxRate = 0;
    int32_t BaseAllowance = 0;
    std::string ListNotes[kMaxNotes];
    int32_t ListNoteCount = 0;
    std::string SheetNotes[kMaxNotes];
    int32_t SheetNoteCount = 0;
    bool HelperPageEnabled = false;

    // Window texts the file sets (Shift_JIS); unset ones keep the designed text.
    std::optional<std::string> TitleCaption; // the title followed by one space
    std::optional<std::string> Sub1Title;
    std::optional<std::string> Sub2Title;

    // The savings goal (@goal_name, @goal_amount). The Windows version's
    // reader skips both keys, so an older copy of the book keeps working;
    // they are read from the lines the other keys leave (see ReadPiece).
    std::optional<std::string> GoalName; // Shift_JIS, at most kNameLimit bytes
    std::optional<int32_t> GoalAmount;   // yen; a goal counts when it is above 0
    // The allowance's payday (@payday, read and written as the goal keys):
    // the day of the month, 1 to 28; none without the key or for another
    // value.
    std::optional<int32_t> Payday;
};

// The width of chore `row`'s column on the chores reports, in half-width
// columns: its Shift_JIS bytes rounded up to whole full-width characters.
int32_t ChoreColumnWidth(const Definitions& def, int row);

// The keys the Windows version's reader skips: the goal's two and the
// payday. None begins with a key of the reader above, and none of those
// begins with any of them, so a file keeps its meaning for both readers.
enum class GoalKey { Name, Amount, Payday };
constexpr int kGoalKeyCount = 3;
// The days a payday can be (every month has them).
constexpr int32_t kFirstPayday = 1;
constexpr int32_t kLastPayday = 28;
// The key as the file spells it ("@goal_name").
const char* GoalKeyText(GoalKey key);

// Reads the definition file at `path` (a book's mqvdef.txt) into `def`.
// RowCount and the note counters are reset first, so they hold also when the
// file is missing or unreadable; names, the switch and the numbers are only
// ever set by lines of the file. The file is UTF-8 when LooksLikeUtf8Text
// (platform/sjis.h) says so, and is then converted to Shift_JIS before any
// byte limit applies; otherwise it is Shift_JIS. A leading byte-order mark is
// dropped either way. A value cut at its piece's limit (a long title) in
// the middle of a two-byte character loses that half character. Each value
// ends at its line break or its first NUL
// byte, whichever comes first, and the byte limits count up to there. A @tax
// or @base value outside the int32_t range leaves its field as it was, as a
// missing key does. Only a regular file of at most kDefinitionsLimit bytes is
// read; the result says what was found (anything but Read leaves the
// defaults).
FileReadOutcome LoadDefinitions(Definitions& def, const std::string& path);

// Ends the text at its first CR or LF byte.
void CutLineEnd(std::string& text);

// The keys, in the order the reader tests them against a line's beginning.
// No key is the beginning of another, so a line matches one key at most.
enum class DefinitionKey {
    WithHelper,
    Item,
    Income,
    Title,
    Sub1Title,
    Sub2Title,
    Special,
    Help,
    ListDoc,
    SheetDoc,
    Tax,
    Base
};
constexpr int kDefinitionKeyCount = 12;
// The key as the file spells it ("@item").
const char* DefinitionKeyText(DefinitionKey key);

// What the reader took a piece of the text for. It reads a line in pieces of
// at most 511 bytes (509 for a title's value), the rest of a longer line
// coming as a further piece.
enum class PieceUse {
    Skipped, // begins with no key and is no key's value: a comment, a blank line, stray text
    Key,     // a key line (what follows the key on it is ignored)
    Value,   // the line after a key that takes a value, whatever it holds
    Goal,    // a piece the keys above skip that is a goal key, or the skipped piece right after one
};
struct ReadPiece {
    size_t Offset = 0; // into the file's text as the reader reads it (DefinitionsText)
    size_t Length = 0; // with its line end, when it has one
    PieceUse Use = PieceUse::Skipped;
    DefinitionKey Key = DefinitionKey::WithHelper; // of a Key, and of a Value: the key it belongs to
};
// The goal keys are read once the other keys are: a piece that they skipped
// and that begins with a goal key is that key; the piece right after it is its
// value when they skipped that one too (a name over kNameLimit bytes or an
// amount out of the int32_t range is no value). The last of each counts. So
// the other keys read exactly as they would without the goal lines.

// The bytes of a definition file as the reader reads them: Shift_JIS, with a
// UTF-8 file converted and a byte-order mark dropped. The file's lines and
// this text's lines correspond one to one.
std::string DefinitionsText(std::string bytes);

// What LoadDefinitions does with a file holding `bytes`, from the reset of
// the counters on. When `pieces` is given, it receives every piece the
// reader read, in order, and what it took the piece for.
void ReadDefinitionBytes(Definitions& def, std::string bytes, std::vector<ReadPiece>* pieces = nullptr);
