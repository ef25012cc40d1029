/*
 * Words what the settings checks and a settings save report. A save's refusal passes from
 * DefinitionsSaveText to RefusalText, which names the field at fault through FieldLabel and the
 * label functions under it. Texts and numbers checked singly have their own functions, and the
 * caller supplies the field's name where one is needed. In the message functions an empty string
 * means there is nothing to tell.
 */
#include "ui/texts/settings_texts.h"

#include <cstdint>
#include <limits>

#include "core/book/calendar.h"
#include "core/settings/definitions_writer.h"
#include "core/settings/setting_checks.h"
#include "platform/sjis.h"
#include "ui/texts/file_problem_texts.h"

std::string DefinitionsSaveText(const DefinitionsSave& save)
{
    switch (save.Result) {
    case DefinitionsSaved::Saved:
        return "";
    case DefinitionsSaved::Refused:
        return RefusalText(save.Refused);
    case DefinitionsSaved::OldFileUnreadable:
        // The reason stands inside a sentence here, so WhyUnreadable's short phrase fits without a
        // full stop of its own.
        return "設定ファイル " + save.Path + " を読み込めないため、書き換えません（" + WhyUnreadable(save.Read) +
            "）。";
    case DefinitionsSaved::BackupNotWritten:
        return "設定ファイルの控え " + save.Path + " を書き込めないため、設定を保存しませんでした。\n" +
            kCheckFolderAdvice;
    case DefinitionsSaved::NotWritten:
        return "設定ファイル " + save.Path + " を書き込めないため、設定を保存しませんでした。\n" + kCheckFolderAdvice;
    }
    // The switch has no default and each case returns, so this line serves only a value outside
    // the listed ones.
    return "";
}

std::string RefusalText(const ComposedDefinitions& composed)
{
    switch (composed.Refusal) {
    case DefinitionsRefusal::None:
        return "";
    case DefinitionsRefusal::RowCount:
        return "行の数は 1 から 10 までです。";
    case DefinitionsRefusal::NoteCount:
        return "メモは " + std::to_string(kMaxNotes) + " 行までです。";
    case DefinitionsRefusal::ControlCharacter:
        return FieldLabel(composed.Field) + "に改行などの制御文字が入っています。";
    case DefinitionsRefusal::TooLong:
        return FieldLabel(composed.Field) + "が長すぎます（" + std::to_string(composed.ValueBytes) + " バイト、" +
            std::to_string(composed.Limit) + " バイトまで）。";
    case DefinitionsRefusal::GoalNameLikeKey:
        return "ちょきん目標の名前は「@」で始まる見出しと同じ書き出しにできません。";
    case DefinitionsRefusal::TooLarge:
        return "設定ファイルが大きくなりすぎます（" + std::to_string(kDefinitionsLimit) + " バイトまで）。";
    case DefinitionsRefusal::NotSameWhenRead:
        return "設定を読み直すと同じになりません。設定ファイルは書き換えません。";
    case DefinitionsRefusal::NotInUtf8:
        // The refused value is held in Shift_JIS, while messages are UTF-8, so it is converted
        // before it is quoted.
        return "「" + SjisToUtf8(composed.Value) + "」は UTF-8 の設定ファイルに書けない文字を含んでいます。";
    }
    return "";
}

std::string BudgetText(const TextCheck& check)
{
    // Built before the switch because two cases share it: 22 bytes against a limit of 20 gives
    // "22/20 バイト", and TooLong appends its reason. The other two problems replace the count
    // altogether.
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
        // A full-width character takes two bytes in Shift_JIS, so the limit is halved for the
        // reader: 20 bytes are 10 characters. An odd limit rounds down, as half a character cannot
        // be typed.
        return what + "が長すぎます。" + std::to_string(check.Bytes) + " バイトありますが、" +
            std::to_string(check.Limit) + " バイト（全角 " + std::to_string(check.Limit / 2) + " 文字）までです。";
    case TextProblem::NotShiftJis:
        return what + "に、設定ファイルに書けない文字があります：" + check.Unencodable;
    case TextProblem::ControlCharacter:
        return what + "に改行などの制御文字が入っています。";
    }
    return "";
}

std::string NumberProblemText(const NumberCheck& check)
{
    switch (check.Problem) {
    case NumberProblem::None:
        return "";
    case NumberProblem::NoDigit:
        return "数字がありません。";
    case NumberProblem::OutOfRange:
        // The bounds come from int32_t itself, so the message reads -2147483648 to 2147483647.
        return "大きすぎます（" + std::to_string(std::numeric_limits<int32_t>::min()) + " から " +
            std::to_string(std::numeric_limits<int32_t>::max()) + " まで）。";
    }
    return "";
}

std::string RowNameLabel(int page, int row)
{
    // Row 0 is the fixed row of either page and has a name instead of a number; rows from 1 show
    // their index unchanged. Any page other than AllowancePage is worded as the chores page.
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
    // Any key but SheetDoc is labelled as a list note, so callers should pass only the two note
    // keys. The index counts from 0 and the label from 1: index 2 reads "3 行目".
    return std::string(key == DefinitionKey::SheetDoc ? "チェックシートのメモ " : "集計のメモ ") +
        std::to_string(index + 1) + " 行目";
}

std::string FieldLabel(const DefinitionsField& field)
{
    switch (field.Which) {
    case DefinitionsField::Kind::RowName:
        return RowNameLabel(field.Page, field.Row);
    case DefinitionsField::Kind::PageName:
        return PageNameLabel(field.Page);
    case DefinitionsField::Kind::Title:
        return "タイトル";
    case DefinitionsField::Kind::Note:
        return NoteLabel(field.NoteKey, field.Index);
    case DefinitionsField::Kind::GoalName:
        return "ちょきん目標の名前";
    case DefinitionsField::Kind::None:
        // No field means an empty label, which would leave a message starting at its particle.
        break;
    }
    return "";
}
