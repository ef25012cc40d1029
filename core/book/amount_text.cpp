/*
 * Turns 64-bit amounts into comma-grouped text and back, with YenText swapping only the leading
 * sign of what FormatAmount gives.
 */
#include "core/book/amount_text.h"

#include <limits>

std::string FormatAmount(int64_t value)
{
    // Work on the magnitude as unsigned so that the most negative value has one too.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char digits[32];
    int n = 0;
    int written = 0;
    do {
        // Digits come lowest first, so 1234 is stored as "432,1" and read out backwards below.
        if (written > 0 && written % 3 == 0)
            digits[n++] = ',';
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++written;
    } while (magnitude > 0);

    std::string text = "\\";
    if (value < 0)
        text += '-';
    while (n > 0)
        text += digits[--n];
    return text;
}

int64_t ParseAmount(std::string_view text)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    bool negative = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            int digit = c - '0';
            // Tested before multiplying, so nothing overflows; once at kMax, further digits keep
            // it there.
            value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
        } else if (c == '-') {
            negative = true;
        }
    }
    // Cannot overflow: the lowest result is -kMax.
    return negative ? -value : value;
}

std::string YenText(int64_t value)
{
    std::string text = FormatAmount(value);
    if (!text.empty() && text[0] == '\\')
        text.replace(0, 1, "\xC2\xA5");
    return text;
}
