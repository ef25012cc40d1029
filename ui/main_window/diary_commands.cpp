// The diary commands of the main window: write the day's diary in the
// desktop's editor, hide it, redisplay the quick view, save the quick view.
#include <QPointer>

#include <cstring>

#include "core/book/book.h"
#include "core/diary/diary_file.h"
#include "core/diary/diary_open.h"
#include "core/history/book_change.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/quick_view_panel.h"
#include "ui/widgets/widgets.h"

namespace {
const char kDiaryMark[] = "★この日は日記があります　";
const char kDiaryNotOpenedTitle[] = "日記を開くことが出来ませんでした";

// Why the diary could not be made ready: the designed words, then the real
// folder and cause.
std::string DiaryNotReadyText(const DiaryPreparation& prepared)
{
    std::string folder = prepared.Folder;
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    const std::string designed = "日記フォルダが正しいフォルダ名になっているか確認してください。\n"
                                 "フォルダ名が「Diary」になっていないと開くことはできません。\n\n";
    switch (prepared.Result) {
    case DiaryReady::Ready:
        return "";
    case DiaryReady::FolderMissing:
        return designed + "日記をしまうフォルダ「DIARY」がありません。\n" + folder +
            "\nこのフォルダを作ると、日記を書けるようになります。";
    case DiaryReady::FolderNotFolder:
        return designed +
            "日記をしまうフォルダ「DIARY」があるところに、フォルダではないもの（ファイル）があります。\n" + folder +
            "\nこれを別の名前に変えて、「DIARY」という名前のフォルダを作ってください。";
    case DiaryReady::FileNotMade:
        return designed + "日記のファイルを作れませんでした。\n" + prepared.Path + "\n（" +
            std::strerror(prepared.Error) +
            "）\nフォルダが書き込み禁止になっていないか、ディスクに空きがあるか確かめてください。";
    }
    return "";
}

// Why the editor did not start (empty when it did).
std::string EditorNotStartedText(const OpenOutcome& outcome)
{
    switch (outcome.Result) {
    case OpenResult::Started:
        return "";
    case OpenResult::FileMissing:
        return "日記のファイルが、エディタで開く前になくなっていました。";
    case OpenResult::NoOpener:
        return "ファイルを開くためのプログラム xdg-open が見つかりません（パッケージ xdg-utils に入っています）。";
    case OpenResult::NotRun:
        return "ファイルを開くためのプログラム xdg-open を動かせませんでした。";
    case OpenResult::Refused:
        break;
    }
    // xdg-open's exit statuses: 1 a wrong command line, 2 the file is
    // missing, 3 a tool it needs is missing, 4 the action failed.
    std::string why;
    switch (outcome.ExitCode) {
    case 2:
        why = "ファイルが見つかりませんでした";
        break;
    case 3:
        why = "ファイルを開くのに使うプログラムが入っていません";
        break;
    case 4:
        why = "テキストファイルを開くエディタが決まっていないか、エディタが動きませんでした";
        break;
    default:
        why = "エディタを動かせませんでした";
        break;
    }
    return "日記をエディタで開けませんでした：" + why + "（xdg-open の終了コード " + std::to_string(outcome.ExitCode) +
        "）。\nテキストファイルを開くエディタを、デスクトップの設定で決めてください。"
        "\nクイックビューに書いて「クイックビューを保存する」でも日記を書けます。";
}

} // namespace

void MainWindow::openDiaryInEditor()
{
    const DiaryPreparation prepared = PrepareDiaryForEditor(m_book.Folder(), m_book.date.WorkDate);
    if (prepared.Result != DiaryReady::Ready) {
        CurrentDialogs().Warn(DiaryNotReadyText(prepared), kDiaryNotOpenedTitle);
        return;
    }
    // The mark shows at once; when the editor's start fails, whenever that
    // is told, the mark and the empty file this command made go again.
    const int year = m_book.date.WorkYear;
    const int day = m_book.date.WorkDay;
    const bool marked = m_book.year.DiaryFlags[day] != 0;
    if (!marked) {
        m_book.year.DiaryFlags[day] = 1;
        scheduleSave();
    }
    RefreshPage();
    QPointer<MainWindow> self(this);
    CurrentShell().OpenInShell(prepared.Path, [self, prepared, year, day, marked](const OpenOutcome& outcome) {
        if (self)
            self->editorAnswered(prepared, outcome, year, day, marked);
        else if (outcome.Result != OpenResult::Started)
            TakeBackUnusedDiary(prepared);
    });
}

void MainWindow::editorAnswered(const DiaryPreparation& prepared, const OpenOutcome& outcome, int year, int day,
                                bool wasMarked)
{
    if (outcome.Result == OpenResult::Started) {
        CurrentDialogs().ShowMessage(
            "編集が終わってからこのボタンを押すか、再表示を押すとクイックビューに表示されます");
        return;
    }
    TakeBackUnusedDiary(prepared);
    // The mark this command set goes, if the year is still the one in view
    // (a year left meanwhile was saved with it; the next opening shows the
    // mark over no diary, as a hidden diary's mark would be shown).
    if (!wasMarked && m_book.date.WorkYear == year && m_book.year.DiaryFlags[day] != 0) {
        m_book.year.DiaryFlags[day] = 0;
        scheduleSave();
        RefreshPage();
    }
    CurrentDialogs().Warn(EditorNotStartedText(outcome), kDiaryNotOpenedTitle);
}

void MainWindow::hideDiaryMark()
{
    if (!CurrentDialogs().AskOkCancel("日記が書かれている記録を消して日記を隠すことが出来ます。\n"
                                      "実体は残りますので日記・メモボタンで再度開くことは出来ます。\n"
                                      "完全に消すには手動でファイルを削除することが必要です。\n\n"
                                      "日記の記録を消去してよろしいですか？",
                                      "日記の記録を消去します"))
        return;
    if (const std::optional<BookChange> change = SetDiaryFlagRecorded(m_book, 0))
        recordChange(*change);
    scheduleSave();
    RefreshPage();
}

void MainWindow::reloadQuickView()
{
    loadQuickView();
}

void MainWindow::loadQuickView()
{
    const bool marked = m_book.year.DiaryFlags[m_book.date.WorkDay] != 0;
    m_diaryMark->setText(marked ? QString::fromUtf8(kDiaryMark) : QString());
    // Without a diary the mark is empty and draws nothing: measuring it
    // would load its font (a fontconfig query and more) for no text.
    if (marked)
        m_diaryMark->adjustSize();
    else
        m_diaryMark->resize(0, 0);
    m_quickViewPanel->ShowDay();
}
