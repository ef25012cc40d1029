#include <gtest/gtest.h>

#include "core/diary/quick_view_text.h"

namespace {

const std::string kPath = "/book/DIARY/010827.TXT";

// What the memo holds after the load: the text shown plus the line of the add.
std::string MemoAfterLoad(const DiaryView& view)
{
    return view.ShownUtf8 + "\n";
}

// Loads `file`, saves the unchanged memo back to the same file.
std::string SavedUnchanged(const std::string& file)
{
    DiaryView view = ViewOfDiary(file, kPath);
    std::string bytes, unencodable;
    EXPECT_TRUE(DiaryFileBytes(MemoAfterLoad(view), kPath, file, view, bytes, unencodable));
    return bytes;
}

TEST(QuickViewText, ShiftJisRoundTripsAsDescribed)
{
    struct Case { const char* name; std::string file; std::string shown; std::string saved; };
    const Case cases[] = {
        {"final CR LF dropped and put back", "abc\r\n", "abc", "abc\r\n"},
        {"no final line break gains one", "abc", "abc", "abc\r\n"},
        {"empty file saves as CR LF", "", "", "\r\n"},
        {"exactly CR LF is not trimmed", "\r\n", "\n", "\r\n\r\n"},
        {"two CR LF keep one", "\r\n\r\n", "\n", "\r\n\r\n"},
        {"inner lines", "a\r\nb\r\n", "a\nb", "a\r\nb\r\n"},
        {"Shift_JIS text, yen byte kept", "\x93\xFA\x8B\x4C \\100\r\n", "日記 \\100", "\x93\xFA\x8B\x4C \\100\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiaryView view = ViewOfDiary(c.file, kPath);
        EXPECT_EQ(view.ShownUtf8, c.shown);
        EXPECT_FALSE(view.HeadOnly);
        EXPECT_EQ(view.Format.Encoding, DiaryEncoding::ShiftJis);
        EXPECT_EQ(SavedUnchanged(c.file), c.saved);
    }
}

TEST(QuickViewText, TheCaptionSaysHeadOnlyFrom5119Bytes)
{
    EXPECT_FALSE(ViewOfDiary(std::string(5118, 'a'), kPath).HeadOnly);
    DiaryView exact = ViewOfDiary(std::string(5119, 'a'), kPath);
    EXPECT_TRUE(exact.HeadOnly);
    EXPECT_EQ(exact.ShownUtf8.size(), 5119u);
    EXPECT_TRUE(exact.Tail.empty());
    DiaryView longer = ViewOfDiary(std::string(10000, 'a'), kPath);
    EXPECT_TRUE(longer.HeadOnly);
    EXPECT_EQ(longer.ShownUtf8, std::string(5119, 'a'));
}

TEST(QuickViewText, ALongDiarySavedFromTheViewKeepsItsUnshownBytes)
{
    struct Case { const char* name; std::string file; size_t shownBytes; };
    const std::string rest = std::string(3000, 'z') + "\r\n";
    const Case cases[] = {
        {"cut inside a line", std::string(6000, 'a') + "\r\n" + rest, 5119},
        {"the part shown ends in CR LF", std::string(5117, 'x') + "\r\n" + rest, 5117},
        // あ is 0x82 0xA0: its lead byte is the 5,119th byte, so the view stops before it.
        {"a double-byte character on the limit", std::string(5118, 'b') + "\x82\xA0" + rest, 5118},
        {"a NUL byte ends the view", "ab" + std::string(1, '\0') + "cd\r\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiaryView view = ViewOfDiary(c.file, kPath);
        EXPECT_EQ(view.ShownUtf8.size(), c.shownBytes);
        EXPECT_EQ(SavedUnchanged(c.file), c.file);
    }
}

TEST(QuickViewText, AnEditedHeadIsWrittenBeforeTheKeptTail)
{
    const std::string file = std::string(6000, 'a') + "END";
    DiaryView view = ViewOfDiary(file, kPath);
    std::string bytes, unencodable;
    ASSERT_TRUE(DiaryFileBytes("new head\n", kPath, file, view, bytes, unencodable));
    EXPECT_EQ(bytes, "new head" + std::string(881, 'a') + "END");
}

TEST(QuickViewText, TheTailGoesBackOnlyIntoItsOwnFile)
{
    const std::string file = std::string(6000, 'a');
    DiaryView view = ViewOfDiary(file, kPath);
    std::string bytes, unencodable;
    ASSERT_TRUE(DiaryFileBytes("x\n", "/book/DIARY/010828.TXT", std::nullopt, view, bytes, unencodable));
    EXPECT_EQ(bytes, "x\r\n");
}

TEST(QuickViewText, Utf8FromTheDesktopEditorStaysUtf8)
{
    struct Case { const char* name; std::string file; std::string shown; };
    const Case cases[] = {
        {"LF lines as a Linux editor writes them", "今日は晴れ\nおわり\n", "今日は晴れ\nおわり"},
        {"CR LF lines", "今日\r\n", "今日"},
        {"byte-order mark", "\xEF\xBB\xBF日記\n", "日記"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiaryView view = ViewOfDiary(c.file, kPath);
        EXPECT_EQ(view.Format.Encoding, DiaryEncoding::Utf8);
        EXPECT_EQ(view.ShownUtf8, c.shown);
        EXPECT_EQ(SavedUnchanged(c.file), c.file);
    }
}

TEST(QuickViewText, AUtf8CutFallsOnACharacterBoundary)
{
    // 5,118 ASCII bytes, then a 3-byte character across the limit.
    const std::string file = std::string(5118, 'a') + "日" + "\n";
    DiaryView view = ViewOfDiary(file, kPath);
    EXPECT_EQ(view.ShownUtf8, std::string(5118, 'a'));
    EXPECT_EQ(SavedUnchanged(file), file);
}

TEST(QuickViewText, TheEncodingOfANewOrUnloadedFile)
{
    const DiaryView none;
    std::string bytes, unencodable;
    ASSERT_TRUE(DiaryFileBytes("日記\n", kPath, std::nullopt, none, bytes, unencodable));
    EXPECT_EQ(bytes, "\x93\xFA\x8B\x4C\r\n") << "a new file is Shift_JIS";
    ASSERT_TRUE(DiaryFileBytes("日記\n", kPath, std::string("abc\r\n"), none, bytes, unencodable));
    EXPECT_EQ(bytes, "\x93\xFA\x8B\x4C\r\n") << "an ASCII file is Shift_JIS";
    ASSERT_TRUE(DiaryFileBytes("日記\n", kPath, std::string("前\n"), none, bytes, unencodable));
    EXPECT_EQ(bytes, "日記\n") << "a UTF-8 file written meanwhile stays UTF-8";
}

TEST(QuickViewText, CharactersShiftJisCannotHoldAreRefusedNotDropped)
{
    const DiaryView none;
    std::string bytes, unencodable;
    EXPECT_FALSE(DiaryFileBytes("𠮷野家😀𠮷\n", kPath, std::nullopt, none, bytes, unencodable));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(unencodable, "𠮷 😀");
    // The same text into a UTF-8 diary is fine.
    EXPECT_TRUE(DiaryFileBytes("𠮷\n", kPath, std::string("前\n"), none, bytes, unencodable));
    EXPECT_EQ(bytes, "𠮷\n");
}

} // namespace
