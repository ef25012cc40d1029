#pragma once
// The one place where Shift_JIS (code page 932) bytes meet Unicode text.
// File contents and item names are Shift_JIS; paths and everything shown
// on screen are UTF-8.

#include <string>
#include <string_view>

// Decodes Shift_JIS bytes. Bytes that are no Shift_JIS character (a lone
// lead byte, say) become U+FFFD and the result is false. 0x5C stays U+005C,
// which the Japanese fonts draw as the yen sign.
bool SjisToUtf8(std::string_view sjis, std::string& utf8);

// Encodes UTF-8 text. Characters Shift_JIS cannot hold (and bytes that are
// not UTF-8) become '?' and the result is false, so nothing vanishes silently.
// U+00A5 (the yen sign) becomes 0x5C.
bool Utf8ToSjis(std::string_view utf8, std::string& sjis);

// Convenience forms for text known to be clean.
std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

bool IsValidUtf8(std::string_view text);
bool IsAscii(std::string_view text);

// The UTF-8 byte-order mark, which a few editors put before the text.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
bool StartsWithUtf8Bom(std::string_view bytes);

// Whether the bytes of a text file (mqvdef.txt, a diary) are UTF-8 rather
// than Shift_JIS: they are when they start with a byte-order mark and the
// rest is valid UTF-8, or when they are valid UTF-8 and hold at least one
// character of three or more bytes. Japanese saved as UTF-8 always does (kana
// and kanji take three bytes), while Shift_JIS of ASCII and half-width
// katakana pairs can be valid UTF-8 of two-byte characters only: ﾈｺ is C8 BA,
// which UTF-8 reads as U+023A. Plain ASCII is not UTF-8 by this test.
bool LooksLikeUtf8Text(std::string_view bytes);
