/*
 * Checks how a diary file becomes the text of a memo and how that text becomes file bytes again,
 * with no disk involved. ViewOfDiary decodes at most the first 5,119 bytes into UTF-8 with LF
 * lines, and keeps the format and the unshown rest in the view. DiaryFileBytes takes the memo, the
 * path, the file's present bytes (or none) and that view, and either builds the new bytes or names
 * the characters it cannot encode. Most tests rest on one rule: load a file, save it unedited, and
 * compare it with what it was.
 */
#include <gtest/gtest.h>

#include "core/diary/quick_view_text.h"

namespace {

// The view is made for a path and the save is given one too; the unshown rest is put back only
// when the two agree.
const std::string kPath = "/book/DIARY/010827.TXT";

// What the memo holds after the load: the text shown plus the line of the add.
std::string MemoAfterLoad(const DiaryView& view)
{
    // This last LF takes the place of the line end dropped on loading: "abc\r\n" is shown as
    // "abc", the memo holds "abc\n", and the save writes "abc\r\n" again.
    return view.ShownUtf8 + "\n";
}

// Loads `file`, saves the unchanged memo back to the same file.
std::string SavedUnchanged(const std::string& file)
{
    DiaryView view = ViewOfDiary(file, kPath);
    std::string bytes, unencodable;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot be
    // used in a function that returns a string.
    EXPECT_TRUE(DiaryFileBytes(MemoAfterLoad(view), kPath, file, view, bytes, unencodable));
    return bytes;
}

// A final CR LF is dropped from the text only when something stands before it. A file of just CR
// LF is therefore shown as one LF, the memo adds another, and the save writes two CR LF.
TEST(QuickViewText, ShiftJisRoundTripsAsDescribed)
{
    struct Case {
        const char* name;
        std::string file;
        std::string shown;
        // Kept apart from the file's bytes because a short diary may change on an unedited save:
        // "abc", the empty file and a lone CR LF each gain a line end.
        std::string saved;
    };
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

// The flag follows the number of bytes read and not whether anything was left out: at exactly
// 5,119 bytes it is set although the tail is empty.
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

// The memo always ends in a line break that may not belong to the file. After a cut inside a line
// it has to be dropped before the tail is joined on, or the diary would gain a break at the cut.
// Where the part read ends in CR LF (5,117 + 2 bytes), that same break puts the CR LF back.
TEST(QuickViewText, ALongDiarySavedFromTheViewKeepsItsUnshownBytes)
{
    struct Case {
        const char* name;
        std::string file;
        size_t shownBytes;
    };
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
        // In the NUL case too the NUL and all after it must survive, though only "ab" is shown.
        EXPECT_EQ(SavedUnchanged(c.file), c.file);
    }
}

// A CR as the last readable byte with its LF beyond the limit moves to the tail, so the pair stays
// whole. With 5,118 x's before it, 5,118 bytes are shown and the tail holds 2 + 3,002 = 3,004.
TEST(QuickViewText, ACrLfAtTheLimitIsNeverSplitAndAnUnchangedSaveKeepsEveryByte)
{
    // 日記の行です。 CR LF: 16 bytes in Shift_JIS, 23 in UTF-8 (21 shown in the memo).
    const std::string sjisLine = "\x93\xFA\x8B\x4C\x82\xCC\x8D\x73\x82\xC5\x82\xB7\x81\x42\r\n";
    const std::string utf8Line = "日記の行です。\r\n";
    // The 14 x's shift the 23-byte lines so that a CR lands on the last readable byte: 14 + 221 *
    // 23 + 21 = 5,118, counted from 0. The Shift_JIS lines need no shift: 319 * 16 + 14 = 5,118.
    std::string sjisDiary, utf8Diary = std::string(14, 'x');
    for (int i = 0; i < 400; ++i)
        sjisDiary += sjisLine;
    for (int i = 0; i < 300; ++i)
        utf8Diary += utf8Line;
    const std::string restCrLf = std::string(3000, 'z') + "\r\n";
    const std::string restLf = std::string(3000, 'z') + "\n";
    const std::string head = "日記"; // 6 bytes: makes the file UTF-8

    struct Case {
        const char* name;
        std::string file;
        DiaryEncoding encoding;
        size_t shownBytes; // of the memo's text (UTF-8, LF lines)
        size_t tailBytes;  // the bytes kept unshown
    };
    // The shown sizes count one byte for a line end and UTF-8 bytes for each character, while the
    // tail counts raw file bytes, so the two need not add up to the file's size. For the 400 lines
    // the tail is 6,400 - 5,118 = 1,282.
    const Case cases[] = {
        // Shift_JIS: bytes 0..5,118 are the most the view can show.
        {"400 diary lines: CR at byte 5,118, LF at 5,119", sjisDiary, DiaryEncoding::ShiftJis, 319 * 22 + 21, 1282},
        {"CR LF ends before the limit", std::string(5116, 'x') + "\r\n" + restCrLf, DiaryEncoding::ShiftJis, 5118,
         3001},
        {"CR LF ends on the limit", std::string(5117, 'x') + "\r\n" + restCrLf, DiaryEncoding::ShiftJis, 5117, 3002},
        {"CR on the limit, LF after it", std::string(5118, 'x') + "\r\n" + restCrLf, DiaryEncoding::ShiftJis, 5118,
         3004},
        {"CR LF after the limit", std::string(5119, 'x') + "\r\n" + restCrLf, DiaryEncoding::ShiftJis, 5119, 3004},
        {"the file ends in the CR LF across the limit", std::string(5118, 'x') + "\r\n", DiaryEncoding::ShiftJis, 5118,
         2},
        {"a double-byte character, then the CR LF across the limit", std::string(5116, 'x') + "\x82\xA0\r\n" + restCrLf,
         DiaryEncoding::ShiftJis, 5116 + 3, 3004},
        // UTF-8 with CR LF lines.
        {"UTF-8: 300 diary lines after 14 bytes, CR at byte 5,118", utf8Diary, DiaryEncoding::Utf8, 14 + 221 * 22 + 21,
         1796},
        {"UTF-8: CR LF ends before the limit", head + std::string(5110, 'x') + "\r\n" + restCrLf, DiaryEncoding::Utf8,
         6 + 5110 + 2, 3001},
        {"UTF-8: CR LF ends on the limit", head + std::string(5111, 'x') + "\r\n" + restCrLf, DiaryEncoding::Utf8,
         6 + 5111, 3002},
        {"UTF-8: CR on the limit, LF after it", head + std::string(5112, 'x') + "\r\n" + restCrLf, DiaryEncoding::Utf8,
         6 + 5112, 3004},
        {"UTF-8: CR LF after the limit", head + std::string(5113, 'x') + "\r\n" + restCrLf, DiaryEncoding::Utf8,
         6 + 5113, 3004},
        // UTF-8 with LF lines.
        {"UTF-8: LF on the limit", head + std::string(5112, 'x') + "\n" + restLf, DiaryEncoding::Utf8, 6 + 5112, 3001},
        {"UTF-8: LF after the limit", head + std::string(5113, 'x') + "\n" + restLf, DiaryEncoding::Utf8, 6 + 5113,
         3002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiaryView view = ViewOfDiary(c.file, kPath);
        EXPECT_TRUE(view.HeadOnly);
        EXPECT_EQ(view.Format.Encoding, c.encoding);
        EXPECT_EQ(view.ShownUtf8.size(), c.shownBytes);
        EXPECT_EQ(view.Tail.size(), c.tailBytes);
        EXPECT_EQ(SavedUnchanged(c.file), c.file);
    }
}

// The view shows 5,119 of the 6,000 a's, so 881 and "END" are kept. The cut is inside a line, so
// the memo's final break is dropped and the new text runs straight into the tail.
TEST(QuickViewText, AnEditedHeadIsWrittenBeforeTheKeptTail)
{
    const std::string file = std::string(6000, 'a') + "END";
    DiaryView view = ViewOfDiary(file, kPath);
    std::string bytes, unencodable;
    ASSERT_TRUE(DiaryFileBytes("new head\n", kPath, file, view, bytes, unencodable));
    EXPECT_EQ(bytes, "new head" + std::string(881, 'a') + "END");
}

// Saving under another day's path must not carry over the 881 unshown bytes of the first diary. As
// no file is there yet, the text is written with CR LF.
TEST(QuickViewText, TheTailGoesBackOnlyIntoItsOwnFile)
{
    const std::string file = std::string(6000, 'a');
    DiaryView view = ViewOfDiary(file, kPath);
    std::string bytes, unencodable;
    ASSERT_TRUE(DiaryFileBytes("x\n", "/book/DIARY/010828.TXT", std::nullopt, view, bytes, unencodable));
    EXPECT_EQ(bytes, "x\r\n");
}

// The line ends are part of the format that is kept: LF files are saved with LF, CR LF files with
// CR LF.
TEST(QuickViewText, Utf8FromTheDesktopEditorStaysUtf8)
{
    struct Case {
        const char* name;
        std::string file;
        std::string shown;
    };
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

// Which encoding a diary is read in: UTF-8 only when it is valid UTF-8 with
// a character of three bytes or more, or valid UTF-8 behind a byte-order
// mark. A mark is never shown, and an unedited save writes every byte back.
TEST(QuickViewText, TheEncodingOfADiary)
{
    struct Case {
        const char* name;
        std::string file;
        DiaryEncoding encoding;
        bool bom;
        std::string shown; // UTF-8
    };
    // C8 BA is both two half-width kana in Shift_JIS and one valid two-byte UTF-8 character.
    // Without a mark it is read as Shift_JIS, behind a mark as UTF-8. The mark alone does not
    // settle it: 82 cannot begin a UTF-8 character, so 82 CB behind a mark is still Shift_JIS.
    const Case cases[] = {
        {"Shift_JIS of half-width pairs only (ﾈｺ)", "\xC8\xBA\r\n", DiaryEncoding::ShiftJis, false,
         "\xEF\xBE\x88\xEF\xBD\xBA"},
        {"Shift_JIS ﾐｽ ﾊｲ on two lines", "\xD0\xBD\r\n\xCA\xB2\r\n", DiaryEncoding::ShiftJis, false,
         "\xEF\xBE\x90\xEF\xBD\xBD\n\xEF\xBE\x8A\xEF\xBD\xB2"},
        {"UTF-8 with kana (ねこ)", "\xE3\x81\xAD\xE3\x81\x93\n", DiaryEncoding::Utf8, false,
         "\xE3\x81\xAD\xE3\x81\x93"},
        {"UTF-8 behind a byte-order mark", "\xEF\xBB\xBF\xE3\x81\xAD\xE3\x81\x93\r\n", DiaryEncoding::Utf8, true,
         "\xE3\x81\xAD\xE3\x81\x93"},
        {"Shift_JIS behind a byte-order mark (ねこ)", "\xEF\xBB\xBF\x82\xCB\x82\xB1\r\n", DiaryEncoding::ShiftJis, true,
         "\xE3\x81\xAD\xE3\x81\x93"},
        {"Shift_JIS ﾈｺ and ねこ behind a byte-order mark", "\xEF\xBB\xBF\xC8\xBA\x82\xCB\x82\xB1\r\nabc\r\n",
         DiaryEncoding::ShiftJis, true, "\xEF\xBE\x88\xEF\xBD\xBA\xE3\x81\xAD\xE3\x81\x93\nabc"},
        {"plain ASCII", "abc\r\n", DiaryEncoding::ShiftJis, false, "abc"},
        {"two-byte UTF-8 only (\"Ã©\") is Shift_JIS ﾃδｩ", "\xC3\x83\xC2\xA9\r\n", DiaryEncoding::ShiftJis, false,
         "\xEF\xBE\x83\xCE\xB4\xEF\xBD\xA9"},
        {"valid UTF-8 behind a byte-order mark is UTF-8, three-byte characters or not", "\xEF\xBB\xBF\xC8\xBA\n",
         DiaryEncoding::Utf8, true, "\xC8\xBA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiaryView view = ViewOfDiary(c.file, kPath);
        EXPECT_EQ(view.Format.Encoding, c.encoding);
        // The mark is recorded in the format instead of the text, which is how a save can put it
        // back.
        EXPECT_EQ(view.Format.Bom, c.bom);
        EXPECT_EQ(view.ShownUtf8, c.shown);
        EXPECT_EQ(SavedUnchanged(c.file), c.file);
    }
}

// An edited diary behind a byte-order mark keeps the mark and its encoding.
TEST(QuickViewText, AByteOrderMarkStaysInFrontOfAnEditedDiary)
{
    struct Case {
        const char* name;
        std::string file;
        std::string memo;
        std::string saved;
    };
    // The UTF-8 case leaves only a two-byte character in the memo. Its bytes alone would be read
    // as Shift_JIS next time, so the mark must be written again. In the Shift_JIS case the added
    // line also gets CR LF.
    const Case cases[] = {
        {"Shift_JIS", "\xEF\xBB\xBF\x82\xCB\x82\xB1\r\n", "\xE3\x81\xAD\xE3\x81\x93\xEF\xBE\x88\nabc\n",
         "\xEF\xBB\xBF\x82\xCB\x82\xB1\xC8\r\nabc\r\n"},
        {"UTF-8", "\xEF\xBB\xBF\xE3\x81\xAD\n", "\xC8\xBA\n", "\xEF\xBB\xBF\xC8\xBA\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiaryView view = ViewOfDiary(c.file, kPath);
        std::string bytes, unencodable;
        ASSERT_TRUE(DiaryFileBytes(c.memo, kPath, c.file, view, bytes, unencodable));
        EXPECT_EQ(bytes, c.saved);
        // Into the same file when it was not the one shown: the file decides.
        ASSERT_TRUE(DiaryFileBytes(c.memo, kPath, c.file, DiaryView(), bytes, unencodable));
        EXPECT_EQ(bytes, c.saved);
    }
}

// The view of a long diary behind a byte-order mark: the mark counts among
// the 5,119 bytes, and the cut falls between whole Shift_JIS characters.
TEST(QuickViewText, ALongShiftJisDiaryBehindAByteOrderMark)
{
    // ね (82 CB) from byte 3 on: pairs end at bytes 4, 6, ..., 5,118; the
    // next pair would end past the limit, so 2,558 of them are shown.
    std::string file = "\xEF\xBB\xBF";
    for (int i = 0; i < 3000; ++i)
        file += "\x82\xCB";
    file += "\r\n";
    DiaryView view = ViewOfDiary(file, kPath);
    EXPECT_TRUE(view.HeadOnly);
    EXPECT_EQ(view.Format.Encoding, DiaryEncoding::ShiftJis);
    // Each pair of file bytes becomes three in UTF-8. The mark and the pairs shown fill the limit
    // exactly: 3 + 2,558 * 2 = 5,119. The other 442 pairs and the CR LF are the tail.
    EXPECT_EQ(view.ShownUtf8.size(), 2558u * 3);
    EXPECT_EQ(view.Tail.size(), 442u * 2 + 2);
    EXPECT_EQ(SavedUnchanged(file), file);
}

TEST(QuickViewText, AUtf8CutFallsOnACharacterBoundary)
{
    // 5,118 ASCII bytes, then a 3-byte character across the limit.
    const std::string file = std::string(5118, 'a') + "日" + "\n";
    DiaryView view = ViewOfDiary(file, kPath);
    // Only one byte of room is left and the character needs three, so the view stops a byte short
    // and the tail begins with the whole character.
    EXPECT_EQ(view.ShownUtf8, std::string(5118, 'a'));
    EXPECT_EQ(SavedUnchanged(file), file);
}

// With an empty view the encoding comes from the bytes now in the file, or is Shift_JIS when there
// is no file. The line ends follow: CR LF in the first two saves, LF in the last.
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
    // 野 and 家 exist in Shift_JIS, yet the whole save is refused and no bytes are handed back, so a
    // partly encoded diary cannot be written. The characters at fault are listed once each, with a
    // space between.
    EXPECT_FALSE(DiaryFileBytes("𠮷野家😀𠮷\n", kPath, std::nullopt, none, bytes, unencodable));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(unencodable, "𠮷 😀");
    // The same text into a UTF-8 diary is fine.
    EXPECT_TRUE(DiaryFileBytes("𠮷\n", kPath, std::string("前\n"), none, bytes, unencodable));
    EXPECT_EQ(bytes, "𠮷\n");
}

TEST(QuickViewText, EachCharacterShiftJisCannotHoldIsNamedOnceInOrder)
{
    // 2,000 characters are 6,000 bytes of UTF-8, which puts the second 😀 far behind the first; it
    // must still be recognised as already named.
    std::string longText;
    for (int i = 0; i < 2000; ++i)
        longText += "あ";
    struct Case {
        const char* name;
        std::string memo;
        std::string named;
    };
    // The last case holds U+FFFD, which Shift_JIS lacks. It is refused like any other such
    // character and not replaced with something else.
    const Case cases[] = {
        {"one character many times", "😀😀😀\n😀\n", "😀"},
        {"side by side", "😀𠮷🍣\n", "😀 𠮷 🍣"},
        {"far apart in a long text", longText + "😀" + longText + "𠮷" + longText + "😀\n", "😀 𠮷"},
        {"the mark of an undecodable byte", "日\xEF\xBF\xBD記\n", "\xEF\xBF\xBD"},
    };
    // An empty view and no file make each of these saves a Shift_JIS one.
    const DiaryView none;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes, unencodable;
        EXPECT_FALSE(DiaryFileBytes(c.memo, kPath, std::nullopt, none, bytes, unencodable));
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(unencodable, c.named);
    }
}

} // namespace
