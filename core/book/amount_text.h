#pragma once
// Amounts as the user sees them: 0x5C (the yen sign in Japanese fonts), an
// optional "-", then the digits grouped by commas ("\1,234", "\-500").

#include <cstdint>
#include <string>
#include <string_view>

// Takes 64 bits so that year totals beyond the 32-bit range still show right.
std::string FormatAmount(int64_t value);
// The same in UTF-8 with U+00A5 for the yen sign ("¥1,234", "¥-500"), as the
// windows' own texts and the commands write amounts.
std::string YenText(int64_t value);

// Every digit counts, a "-" anywhere makes the result negative, every other
// byte is ignored. Digit strings too long for 64 bits saturate.
int64_t ParseAmount(std::string_view text);
