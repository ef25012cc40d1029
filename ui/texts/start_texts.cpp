/*
 * Words what the user is told when the program starts: problems met while opening the book, and a
 * book folder that could not be settled. The first can yield several texts, in the order they are
 * added; the second yields at most one.
 */
#include "ui/texts/start_texts.h"

#include <cstring>

#include "core/page/book_start.h"
#include "platform/book_folder.h"
#include "ui/texts/file_problem_texts.h"

std::vector<std::string> StartTexts(const StartOutcome& outcome)
{
    std::vector<std::string> texts;
    const FileRead definitions = outcome.DefinitionsRead.Result;
    // A missing definition file is not reported, only one that exists in some form but failed to
    // read. This text does not end the function: an unreadable record file adds a second one after
    // it.
    if (definitions != FileRead::Read && definitions != FileRead::Missing)
        texts.push_back("設定ファイル " + outcome.DefinitionsPath + " を読み込めません（" +
                        WhyUnreadable(outcome.DefinitionsRead) + "）。\n初期の設定で起動します。");
    switch (outcome.Result) {
    case StartResult::Opened:
        break;
    case StartResult::Unreadable:
        // UnreadFileLines ends each line itself, so the "\n" that follows leaves an empty line
        // before the advice.
        texts.push_back("次の記録ファイルを読み込めません。\n" + UnreadFileLines(outcome.Unread) +
                        "\nファイルを読めるように直してから起動して下さい。");
        break;
    case StartResult::NotCreatable:
        texts.push_back("フォルダ " + outcome.Folder +
                        " に書き込めないため、記録ファイルを作れません。\n"
                        "フォルダに書き込めるようにしてから起動して下さい。");
        break;
    case StartResult::WrongClock:
        texts.push_back("パソコンの日付設定が不正です\n日付を正しく設定してから起動して下さい");
        break;
    }
    // Empty when the book opened and its definitions were read or missing.
    return texts;
}

std::string BookChoiceMessage(const BookChoice& choice)
{
    switch (choice.Error) {
    case BookChoiceError::None:
        return "";
    case BookChoiceError::ArgumentMissing:
        return "ぽけっと帳のフォルダが見つかりません: " + choice.Folder;
    case BookChoiceError::ArgumentNotFolder:
        return "フォルダではないので、ぽけっと帳として開けません: " + choice.Folder;
    case BookChoiceError::NoHome:
        return "ぽけっと帳のフォルダを決められません（HOME も XDG_DATA_HOME も設定されていません）";
    case BookChoiceError::CannotCreate:
        return "ぽけっと帳のフォルダを作れません: " + choice.Folder + " (" + std::strerror(choice.SystemError) + ")";
    }
    return "";
}
