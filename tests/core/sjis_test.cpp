#include <gtest/gtest.h>

#include "platform/sjis.h"

TEST(Sjis, DecodesAndRoundTrips)
{
    struct Case { const char* name; std::string sjis; std::string utf8; };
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
        EXPECT_TRUE(Utf8ToSjis(utf8, back)) << c.name;
        EXPECT_EQ(back, c.sjis) << c.name;
    }
}

TEST(Sjis, ReportsWhatItCannotConvert)
{
    std::string out;
    EXPECT_FALSE(SjisToUtf8("ab\x82", out)) << "a lone lead byte at the end";
    EXPECT_EQ(out, "ab\xEF\xBF\xBD");

    EXPECT_FALSE(Utf8ToSjis("a\xF0\x9F\x98\x80" "b", out)) << "an emoji has no Shift_JIS form";
    EXPECT_EQ(out, "a?b");

    EXPECT_FALSE(Utf8ToSjis("a\xFF" "b", out)) << "not UTF-8";
}

TEST(Sjis, YenSignEncodesAsTheBackslashByte)
{
    std::string out;
    EXPECT_TRUE(Utf8ToSjis("\xC2\xA5" "5", out));
    EXPECT_EQ(out, "\\5");
}

TEST(Utf8, Validity)
{
    EXPECT_TRUE(IsValidUtf8("お菓子"));
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_FALSE(IsValidUtf8("\x82\xA8\x89\xDB")) << "Shift_JIS bytes";
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF")) << "overlong";
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")) << "surrogate";
    EXPECT_TRUE(IsAscii("@item"));
    EXPECT_FALSE(IsAscii("\x82\xA8"));
}
