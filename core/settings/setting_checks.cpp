#include "core/settings/setting_checks.h"

#include <algorithm>
#include <limits>

#include "core/book/amount_text.h"
#include "platform/sjis.h"

namespace {

// The byte length of the UTF-8 character that begins with `lead`.
size_t Utf8Length(unsigned char lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

} // namespace

TextCheck CheckText(std::string_view utf8, size_t limit)
{
    TextCheck check;
    check.Limit = limit;
    const bool clean = Utf8ToSjis(utf8, check.Sjis);
    check.Bytes = check.Sjis.size();
    bool control = false;
    for (unsigned char c : utf8)
        // A TAB is a character of Shift_JIS and leaves the file's lines as
        // they are; the windows turn a typed one into a space.
        control = control || (c < 0x20 && c != '\t') || c == 0x7F;
    if (!clean) {
        // Which characters: each one on its own, so that the message can name them.
        for (size_t i = 0; i < utf8.size();) {
            const size_t length = std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
            const std::string_view character = utf8.substr(i, length);
            std::string ignored;
            if (!Utf8ToSjis(character, ignored) && check.Unencodable.find(character) == std::string::npos)
                check.Unencodable.append(character);
            i += length;
        }
    }
    if (control)
        check.Problem = TextProblem::ControlCharacter;
    else if (!clean)
        check.Problem = TextProblem::NotShiftJis;
    else if (check.Bytes > limit)
        check.Problem = TextProblem::TooLong;
    return check;
}

NumberCheck CheckNumber(std::string_view text)
{
    NumberCheck check;
    bool digit = false;
    for (char c : text)
        digit = digit || (c >= '0' && c <= '9');
    if (!text.empty() && !digit)
        return {false, 0, NumberProblem::NoDigit};
    const int64_t value = ParseAmount(text);
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return {false, 0, NumberProblem::OutOfRange};
    check.Value = static_cast<int32_t>(value);
    return check;
}
