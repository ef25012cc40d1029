#pragma once
// The checks of what a parent types into the settings: names and texts
// against their byte budgets in Shift_JIS, numbers as the reader of
// mqvdef.txt takes them. Texts come in as typed (UTF-8). The settings window
// words the outcomes (ui/texts/settings_texts.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/book/definitions.h"

// What is wrong with a text for its line of mqvdef.txt.
enum class TextProblem {
    None,
    ControlCharacter, // a line break or another control character but TAB: the line would not come back whole
    NotShiftJis,      // characters Shift_JIS has no code for (see TextCheck::unencodable)
    TooLong,          // more Shift_JIS bytes than the budget
};

struct TextCheck {
    TextProblem Problem = TextProblem::None;
    std::string Sjis;        // the text in Shift_JIS ('?' where it has no code)
    size_t Bytes = 0;        // its length in Shift_JIS bytes: 2 for a full-width character
    size_t Limit = 0;        // the budget
    std::string Unencodable; // the characters Shift_JIS cannot hold, each once, in order (UTF-8)
};

// Checks `utf8` against a budget of `limit` Shift_JIS bytes. The first
// problem found in the order ControlCharacter, NotShiftJis, TooLong is the
// one reported.
TextCheck CheckText(std::string_view utf8, size_t limit);

// A number field (tax rate, base allowance) as the reader takes its line:
// every digit counts, a "-" anywhere makes it negative, anything else is
// ignored (ParseAmount), and the result must fit an int32_t, or the reader
// would ignore the line. A text that is not empty but has no digit is
// refused too: the reader would take it for 0, which is not what was meant.
enum class NumberProblem {
    None,
    NoDigit,    // not empty, and no digit at all
    OutOfRange, // beyond what an int32_t holds
};
struct NumberCheck {
    bool Ok = true;
    int32_t Value = 0; // what the reader will take (0 for an empty text)
    NumberProblem Problem = NumberProblem::None;
};
NumberCheck CheckNumber(std::string_view text);
