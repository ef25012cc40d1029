/*
 * Pins down which typed names and numbers the settings accept, and the exact Japanese words that
 * report a problem. A name goes through CheckText with a byte budget, and that one result feeds
 * both the short budget text and the longer message naming the field. Numbers take the same path
 * through CheckNumber and NumberProblemText. Strings are compared whole, so a changed wording
 * fails here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings/setting_checks.h"
#include "ui/texts/settings_texts.h"

namespace {

TEST(SettingChecks, NamesAgainstTheirBudgetInShiftJisBytes)
{
    struct Case {
        const char* name;
        std::string typed;
        TextProblem problem;
        // Size in Shift_JIS, not in UTF-8. A character without a code still counts as one byte:
        // ねこ😺 is 2 + 2 + 1 = 5.
        size_t bytes;
        std::string budget;
        std::string message; // for the field "1 行目の名前"
    };
    const Case cases[] = {
        {"three kana: 6 bytes", "おかし", TextProblem::None, 6, "6/20 バイト", ""},
        {"ten full-width characters: 20 bytes", "おおおおおおおおおお", TextProblem::None, 20, "20/20 バイト", ""},
        {"eleven full-width characters: 22 bytes", "おおおおおおおおおおお", TextProblem::TooLong, 22,
         "22/20 バイト：長すぎます",
         "1 行目の名前が長すぎます。22 バイトありますが、20 バイト（全角 10 文字）までです。"},
        {"half-width katakana: one byte each", "ﾈｺ", TextProblem::None, 2, "2/20 バイト", ""},
        {"ASCII", "abc", TextProblem::None, 3, "3/20 バイト", ""},
        {"nothing", "", TextProblem::None, 0, "0/20 バイト", ""},
        {"an emoji has no Shift_JIS code", "ねこ😺", TextProblem::NotShiftJis, 5, "設定ファイルに書けない文字：😺",
         "1 行目の名前に、設定ファイルに書けない文字があります：😺"},
        {"each character that has none is named once", "é😺é", TextProblem::NotShiftJis, 3,
         "設定ファイルに書けない文字：é😺", "1 行目の名前に、設定ファイルに書けない文字があります：é😺"},
        {"a line break", "a\nb", TextProblem::ControlCharacter, 3, "改行は使えません",
         "1 行目の名前に改行などの制御文字が入っています。"},
        // A TAB stays inside its line: a name read with one can be written back.
        {"a tab", "a\tb", TextProblem::None, 3, "3/20 バイト", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextCheck check = CheckText(c.typed, 20);
        EXPECT_EQ(check.Problem, c.problem);
        EXPECT_EQ(check.Bytes, c.bytes);
        EXPECT_EQ(BudgetText(check), c.budget);
        EXPECT_EQ(TextProblemMessage(check, "1 行目の名前"), c.message);
    }
    // The check also hands back the encoded text, here two bytes for each of the three kana.
    EXPECT_EQ(CheckText("おかし", 20).Sjis, "\x82\xA8\x82\xA9\x82\xB5");
}

TEST(SettingChecks, NumbersAsTheReaderTakesThem)
{
    struct Case {
        const char* name;
        std::string typed;
        bool ok;
        // Stays 0 in the rows where ok is false, so a refused number leaves no partial value.
        int32_t value;
        std::string problem;
    };
    const std::string range = "大きすぎます（-2147483648 から 2147483647 まで）。";
    // Digits are joined across whatever stands between them: 1-2 gives 12, and the minus then
    // makes it -12. Empty text passes as 0, while text without a digit is refused. The 23-digit
    // row guards against a value that wraps around in 64 bits.
    const Case cases[] = {
        {"digits", "8", true, 8, ""},
        {"a percent sign is ignored", "5%", true, 5, ""},
        {"commas and the yen are ignored", "1,000円", true, 1000, ""},
        {"a minus anywhere makes it negative", "1-2", true, -12, ""},
        {"empty is 0", "", true, 0, ""},
        {"no digit at all", "abc", false, 0, "数字がありません。"},
        {"the largest int32", "2147483647", true, 2147483647, ""},
        {"one more", "2147483648", false, 0, range},
        {"the smallest int32", "-2147483648", true, INT32_MIN, ""},
        {"one less", "-2147483649", false, 0, range},
        {"past 64 bits", "99999999999999999999999", false, 0, range},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NumberCheck check = CheckNumber(c.typed);
        EXPECT_EQ(check.Ok, c.ok);
        EXPECT_EQ(check.Value, c.value);
        EXPECT_EQ(NumberProblemText(check), c.problem);
    }
}

TEST(SettingChecks, FieldNames)
{
    // Row 0 has a name of its own on each page, so the other rows show their index unchanged.
    EXPECT_EQ(RowNameLabel(0, 0), "収入の行の名前");
    EXPECT_EQ(RowNameLabel(0, 9), "9 行目の名前") << "the settings window numbers its rows";
    EXPECT_EQ(RowNameLabel(1, 0), "特別の行の名前");
    EXPECT_EQ(RowNameLabel(1, 2), "お手伝いの 2 行目の名前");
    // Notes have no such special row: index 0 is shown as 1, and 29 as 30.
    EXPECT_EQ(NoteLabel(DefinitionKey::ListDoc, 0), "集計のメモ 1 行目");
    EXPECT_EQ(NoteLabel(DefinitionKey::SheetDoc, 29), "チェックシートのメモ 30 行目");
}

} // namespace
