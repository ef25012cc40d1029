/*
 * Checks the conversion between Shift_JIS and UTF-8 in both directions, and the tests that tell
 * which of the two some bytes are. A failed conversion returns false but still fills its output,
 * with a replacement for what it could not convert. Most expected values are written as bytes, so
 * they do not depend on the converters under test.
 */
#include <gtest/gtest.h>

#include "platform/sjis.h"

TEST(Sjis, DecodesAndRoundTrips)
{
    struct Case {
        const char* name;
        std::string sjis;
        std::string utf8;
    };
    // Every row must survive the trip there and back unchanged. Byte 5C therefore becomes a plain
    // backslash in UTF-8, not a yen sign.
    const Case cases[] = {
        {"ascii", "abc", "abc"},
        {"yen sign byte stays a backslash", "\\1,000", "\\1,000"},
        {"kanji", "\x82\xA8\x89\xD9\x8E\x71", "お菓子"},
        {"half-width katakana", "\x91\x4F\xC3\xDE\xB0\xC0", "前ﾃﾞｰﾀ"},
        {"full-width space", "\x81\x40", "\xE3\x80\x80"},
        {"line end", "a\r\nb", "a\r\nb"},
    };
    for (const auto& c : cases) {
        std::string utf8;
        EXPECT_TRUE(SjisToUtf8(c.sjis, utf8)) << c.name;
        EXPECT_EQ(utf8, c.utf8) << c.name;
        std::string back;
        // Converts the text just produced, not the expected one, so this covers the full round
        // trip.
        EXPECT_TRUE(Utf8ToSjis(utf8, back)) << c.name;
        EXPECT_EQ(back, c.sjis) << c.name;
    }
}

TEST(Sjis, ReportsWhatItCannotConvert)
{
    std::string out;
    EXPECT_FALSE(SjisToUtf8("ab\x82", out)) << "a lone lead byte at the end";
    // EF BF BD is U+FFFD, the replacement character, standing in for the lead byte that lacks its
    // second byte.
    EXPECT_EQ(out, "ab\xEF\xBF\xBD");

    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    EXPECT_FALSE(Utf8ToSjis("a\xF0\x9F\x98\x80"
                            "b",
                            out))
        << "an emoji has no Shift_JIS form";
    // One question mark replaces the whole character, although it is four bytes long in UTF-8.
    EXPECT_EQ(out, "a?b");

    EXPECT_FALSE(Utf8ToSjis("a\xFF"
                            "b",
                            out))
        << "not UTF-8";
}

TEST(Sjis, YenSignEncodesAsTheBackslashByte)
{
    // C2 A5 is U+00A5, the yen sign. This goes one way only: byte 5C decodes to a backslash, so a
    // yen sign does not come back as one.
    std::string out;
    EXPECT_TRUE(Utf8ToSjis("\xC2\xA5"
                           "5",
                           out));
    EXPECT_EQ(out, "\\5");
}

TEST(Utf8, Validity)
{
    EXPECT_TRUE(IsValidUtf8("お菓子"));
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_FALSE(IsValidUtf8("\x82\xA8\x89\xDB")) << "Shift_JIS bytes";
    // C0 AF would spell the slash in two bytes where one is enough, and ED A0 80 would be U+D800,
    // half of a surrogate pair. UTF-8 forbids both.
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF")) << "overlong";
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")) << "surrogate";
    EXPECT_TRUE(IsAscii("@item"));
    EXPECT_FALSE(IsAscii("\x82\xA8"));
}

// Which text files are UTF-8: valid UTF-8 holding a character of three bytes
// or more, or valid UTF-8 behind a byte-order mark. Everything else is
// Shift_JIS, also when it happens to be valid UTF-8 of one- and two-byte
// characters only.
TEST(Utf8, WhichTextsLookLikeUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool utf8;
    };
    // Half-width katakana are single bytes from A1 to DF, so two of them can form a valid two-byte
    // UTF-8 character. That is why such pairs alone do not count as UTF-8. A byte-order mark
    // settles it only if the rest is valid too.
    const Case cases[] = {
        {"empty", "", false},
        {"plain ASCII", "@item\r\nabc\r\n", false},
        {"Shift_JIS half-width ﾈｺ: C8 BA is also U+023A in UTF-8", "\xC8\xBA\r\n", false},
        {"Shift_JIS ﾐｽ and ﾊｲ: D0 BD and CA B2 are also two-byte UTF-8", "\xD0\xBD\xCA\xB2", false},
        {"two-byte UTF-8 only (\"Ã©\")", "\xC3\x83\xC2\xA9", false},
        {"Shift_JIS kanji: not UTF-8 at all", "\x82\xA8\x89\xD9\x8E\x71", false},
        {"UTF-8 kana (ねこ, three bytes each)", "\xE3\x81\xAD\xE3\x81\x93\n", true},
        {"one three-byte character among two-byte ones", "\xC3\xA9\xE3\x81\xAD\xC3\xA9", true},
        {"a four-byte character (😀)", "\xF0\x9F\x98\x80", true},
        {"UTF-8 kana behind a byte-order mark", "\xEF\xBB\xBF\xE3\x81\xAD", true},
        {"ASCII behind a byte-order mark", "\xEF\xBB\xBF@item", true},
        {"a byte-order mark alone", "\xEF\xBB\xBF", true},
        {"two-byte UTF-8 behind a byte-order mark", "\xEF\xBB\xBF\xC8\xBA", true},
        {"Shift_JIS behind a byte-order mark (ねこ)", "\xEF\xBB\xBF\x82\xCB\x82\xB1", false},
        {"a three-byte character, then bytes that are not UTF-8", "\xE3\x81\xAD\x82\xCB", false},
        {"half a byte-order mark", "\xEF\xBB", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeUtf8Text(c.bytes), c.utf8) << c.name;
    EXPECT_TRUE(StartsWithUtf8Bom("\xEF\xBB\xBF"
                                  "abc"));
    // The mark counts only at the very start.
    EXPECT_FALSE(StartsWithUtf8Bom("abc\xEF\xBB\xBF"));
}
