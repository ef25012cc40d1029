#pragma once
// mqvdef.txt: row names of both pages, the chores page switch, window
// titles, tax rate, base allowance and the note lines of the chores reports.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_bytes.h"

constexpr size_t kNameLimit = 20;   // bytes of an item, income, special or chore name
constexpr size_t kNoteLimit = 300;  // bytes of a note line
constexpr int kMaxNotes = 30;
// A definition file is a page of text; anything larger is not one.
constexpr size_t kDefinitionsLimit = 4 * 1024 * 1024;

struct Definitions {
    std::string ItemNames[2][10]; // Shift_JIS
    int32_t RowCount[2] = {0, 0};
    int32_t HalfWidths[10] = {};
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
};

// Reads the definition file at `path` (a book's mqvdef.txt) into `def`.
// RowCount and the note counters are reset first, so they hold also when the
// file is missing or unreadable; names, the switch and the numbers are only
// ever set by lines of the file. The file is UTF-8 when LooksLikeUtf8Text
// (platform/sjis.h) says so, and is then converted to Shift_JIS before any
// byte limit applies; otherwise it is Shift_JIS. A leading byte-order mark is
// dropped either way. Each value ends at its line break or its first NUL
// byte, whichever comes first, and the byte limits count up to there. A @tax
// or @base value outside the int32_t range leaves its field as it was, as a
// missing key does. Only a regular file of at most kDefinitionsLimit bytes is
// read; the result says what was found (anything but Read leaves the
// defaults).
FileReadOutcome LoadDefinitions(Definitions& def, const std::string& path);

// Ends the text at its first CR or LF byte.
void CutLineEnd(std::string& text);
