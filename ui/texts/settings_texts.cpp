#include "ui/texts/settings_texts.h"

#include "core/settings/definitions_writer.h"
#include "ui/texts/file_problem_texts.h"

namespace {

const char kCheckFolder[] = "\nフォルダが書き込み禁止になっていないか、ディスクに空きがあるか確認してください。";

} // namespace

std::string DefinitionsSaveText(const DefinitionsSave& save)
{
    switch (save.Result) {
    case DefinitionsSaved::Saved:
        return "";
    case DefinitionsSaved::Refused:
        return save.Refusal;
    case DefinitionsSaved::OldFileUnreadable:
        return "設定ファイル " + save.Path + " を読み込めないため、書き換えません（" + WhyUnreadable(save.Read) +
            "）。";
    case DefinitionsSaved::BackupNotWritten:
        return "設定ファイルの控え " + save.Path + " を書き込めないため、設定を保存しませんでした。" + kCheckFolder;
    case DefinitionsSaved::NotWritten:
        return "設定ファイル " + save.Path + " を書き込めないため、設定を保存しませんでした。" + kCheckFolder;
    }
    return "";
}
