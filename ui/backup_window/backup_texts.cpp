/*
 * Turns the results of backup checks, backups and restores into Japanese messages for the user.
 * The public functions choose their wording by the result code, and file-local helpers supply the
 * parts that pair a path with its reason. An empty string means there is nothing to show.
 */
#include "ui/backup_window/backup_texts.h"

#include <cerrno>
#include <cstring>

#include "ui/texts/file_problem_texts.h"

namespace {

std::string WhyNotWritten(int error)
{
    // `error` is an errno value. A full disk and a used-up quota share one text, as do the three
    // ways of being forbidden; codes not listed fall back to strerror.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "ディスクに空きがありません";
    case EACCES:
    case EPERM:
    case EROFS:
        return "書き込みが許可されていません";
    case ENOTDIR:
        return "フォルダではありません";
    default:
        return std::string("書き込みエラー：") + std::strerror(error);
    }
}

std::string NotCopiedLines(const BackupOutcome& outcome)
{
    std::string lines;
    for (const UncopiedFile& file : outcome.NotCopied)
        lines += file.Path + "（" + WhyUnreadable(file.Why) + "）\n";
    return lines;
}

// "path（why）" of a failed copy.
std::string FailedCopyLine(const BackupOutcome& outcome)
{
    // NotAFolder is looked at first, and then Error plays no part in the text.
    return outcome.Path + "（" + (outcome.NotAFolder ? "本物のフォルダではありません" : WhyNotWritten(outcome.Error)) +
        "）";
}

} // namespace

std::string BackupCheckReason(const BackupCheck& check)
{
    switch (check.Fault) {
    case BackupFault::None:
        return "";
    case BackupFault::NotAFolder:
        return "バックアップのフォルダではありません";
    case BackupFault::Empty:
        return "バックアップの記録がありません";
    case BackupFault::Link:
        return "リンクになっています";
    case BackupFault::NotRegular:
        return "通常のファイルではありません";
    case BackupFault::UnknownName:
        return "記録のファイルではありません";
    case BackupFault::WrongSize:
        return "ファイルの大きさが " + std::to_string(check.Size) + " バイトで、" + std::to_string(check.Expected) +
            " バイトではありません";
    case BackupFault::TooLarge:
        return "ファイルが大きすぎます";
    case BackupFault::Unreadable:
        // Leaves the switch for the shared file-reading wording below, which takes check.Error
        // along.
        break;
    }
    return WhyUnreadable({FileRead::Unreadable, check.Error});
}

std::string BackupOutcomeText(const BackupOutcome& outcome)
{
    // Failed goes first because it must be told even when NotCopied is empty, which the next test
    // takes as nothing to tell.
    if (outcome.Result == BackupResult::Failed)
        return "記録のバックアップを作れませんでした。\n" + FailedCopyLine(outcome) +
            "\n\n記録はこれまでどおりつけられます。"
            "ディスクに空きがあるか、フォルダが書き込み禁止になっていないか確認してください。";
    if (outcome.NotCopied.empty())
        return "";
    // Here at least one file was left out. Nothing means no backup came of it; otherwise the
    // backup exists under Name and lacks the listed files.
    if (outcome.Result == BackupResult::Nothing)
        return "記録のバックアップを作れませんでした。次のファイルを読み込めません。\n" + NotCopiedLines(outcome) +
            "\n記録はこれまでどおりつけられます。";
    return "次のファイルは、バックアップ " + outcome.Name + " に入れられませんでした。\n" + NotCopiedLines(outcome) +
        "\nほかのファイルはバックアップに残しました。記録はこれまでどおりつけられます。";
}

std::string RestoreFailureText(const RestoreOutcome& outcome)
{
    switch (outcome.Result) {
    case RestoreResult::Restored:
        return "";
    case RestoreResult::BackupBroken:
        return "このバックアップを読み込めません。\n" + outcome.Check.File + "（" + BackupCheckReason(outcome.Check) +
            "）\n\n記録は変えていません。";
    case RestoreResult::BookNotWritable:
        return "次のファイルを書きかえられないため、戻しませんでした。\n" + outcome.Path + "（" +
            WhyNotWritten(outcome.Error) +
            "）\n\n記録は変えていません。ファイルやフォルダが書き込み禁止になっていないか確認してください。";
    case RestoreResult::SafetyCopyFailed:
        return "今の記録のバックアップを作れないため、戻しませんでした。\n" + FailedCopyLine(outcome.SafetyCopy) +
            "\n\n記録は変えていません。"
            "ディスクに空きがあるか、フォルダが書き込み禁止になっていないか確認してください。";
    case RestoreResult::NotWritten:
        return "バックアップの記録を書き込めないため、戻しませんでした。\n" + outcome.Path + "（" +
            WhyNotWritten(outcome.Error) +
            "）\n\n記録は変えていません。"
            "ディスクに空きがあるか、フォルダが書き込み禁止になっていないか確認してください。";
    case RestoreResult::PartlyWritten:
        // The text for this result names each unwritten file and leaves out the assurance, given
        // for the other failures, that the records are unchanged.
        break;
    }
    std::string text = "次のファイルを戻せませんでした。\n";
    for (const std::string& path : outcome.Unwritten)
        text += path + "\n";
    text += std::string("\n") + kCheckFolderAdvice + "\n";
    // Without a name there is no safety copy to point to.
    if (!outcome.SafetyCopy.Name.empty())
        text += "戻す前の記録は、バックアップ " + outcome.SafetyCopy.Name + " に残っています。";
    return text;
}

std::string RestoreSettleText(const RestoreSettle& settle)
{
    // Other results stay silent. A finished restore may still have files it could not write, and
    // these are added after the main sentence.
    if (settle.Result != RestoreSettled::Finished)
        return "";
    std::string text = "前に、バックアップ " + settle.Backup +
        " に戻すとちゅうで終わっていたので、いま戻し終えました。";
    if (!settle.Unwritten.empty()) {
        text += "\n\n次のファイルを戻せませんでした。\n";
        for (const std::string& path : settle.Unwritten)
            text += path + "\n";
    }
    return text;
}
