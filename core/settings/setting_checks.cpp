#include "core/settings/setting_checks.h"

#include <algorithm>
#include <limits>

#include "core/book/amount_text.h"
#include "core/book/calendar.h"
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

std::string BudgetText(const TextCheck& check)
{
    const std::string budget = std::to_string(check.Bytes) + "/" + std::to_string(check.Limit) + " バイト";
    switch (check.Problem) {
    case TextProblem::None:
        return budget;
    case TextProblem::TooLong:
        return budget + "：長すぎます";
    case TextProblem::NotShiftJis:
        return "設定ファイルに書けない文字：" + check.Unencodable;
    case TextProblem::ControlCharacter:
        return "改行は使えません";
    }
    return budget;
}

std::string TextProblemMessage(const TextCheck& check, const std::string& what)
{
    switch (check.Problem) {
    case TextProblem::None:
        return "";
    case TextProblem::TooLong:
        return what + "が長すぎます。" + std::to_string(check.Bytes) + " バイトありますが、" +
            std::to_string(check.Limit) + " バイト（全角 " + std::to_string(check.Limit / 2) + " 文字）までです。";
    case TextProblem::NotShiftJis:
        return what + "に、設定ファイルに書けない文字があります：" + check.Unencodable;
    case TextProblem::ControlCharacter:
        return what + "に改行などの制御文字が入っています。";
    }
    return "";
}

NumberCheck CheckNumber(std::string_view text)
{
    NumberCheck check;
    bool digit = false;
    for (char c : text)
        digit = digit || (c >= '0' && c <= '9');
    if (!text.empty() && !digit)
        return {false, 0, "数字がありません。"};
    const int64_t value = ParseAmount(text);
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return {false, 0,
                "大きすぎます（" + std::to_string(std::numeric_limits<int32_t>::min()) + " から " +
                    std::to_string(std::numeric_limits<int32_t>::max()) + " まで）。"};
    check.Value = static_cast<int32_t>(value);
    return check;
}

std::string RowNameLabel(int page, int row)
{
    if (page == AllowancePage)
        return row == 0 ? "収入の行の名前" : std::to_string(row) + " 行目の名前";
    return row == 0 ? "特別の行の名前" : "お手伝いの " + std::to_string(row) + " 行目の名前";
}

std::string PageNameLabel(int page)
{
    return page == AllowancePage ? "小遣い帳のページの名前" : "お手伝いのページの名前";
}

std::string NoteLabel(DefinitionKey key, int index)
{
    return std::string(key == DefinitionKey::SheetDoc ? "チェックシートのメモ " : "集計のメモ ") +
        std::to_string(index + 1) + " 行目";
}
