#pragma once
// What the settings window and the windows that save settings tell: the
// budgets and refusals of typed texts and numbers, and a settings save that
// did not happen.

#include <string>

#include "core/book/definitions.h"

struct ComposedDefinitions;
struct DefinitionsField;
struct DefinitionsSave;
struct NumberCheck;
struct TextCheck;

// The message of a save that did not happen; empty for Saved.
std::string DefinitionsSaveText(const DefinitionsSave& save);

// Why ComposeDefinitions refused (its Refusal); empty when it did not.
std::string RefusalText(const ComposedDefinitions& composed);

// The budget as a name field shows it while typing: "6/20 バイト", or the
// reason the text is refused ("22/20 バイト：長すぎます",
// "設定ファイルに書けない文字：😀", "改行は使えません").
std::string BudgetText(const TextCheck& check);

// The refusal of a checked text in a message, naming the field `what`
// ("3 行目の名前"); empty when it has no problem.
std::string TextProblemMessage(const TextCheck& check, const std::string& what);

// Why a number field is refused ("数字がありません。"); empty when it is not.
std::string NumberProblemText(const NumberCheck& check);

// The names of the fields in messages.
std::string RowNameLabel(int page,
                         int row); // "収入の行の名前", "3 行目の名前", "特別の行の名前", "お手伝いの 2 行目の名前"
std::string PageNameLabel(int page); // "小遣い帳のページの名前", "お手伝いのページの名前"
std::string NoteLabel(DefinitionKey key, int index); // ListDoc / SheetDoc, index from 0: "集計のメモ 1 行目"
std::string FieldLabel(const DefinitionsField& field);
