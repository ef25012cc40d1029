// The diary quick view: loading the working day's diary into the memo,
// saving the memo back, and offering that save before the view moves on.
#include <QLabel>
#include <QPlainTextEdit>

#include "core/book/book.h"
#include "ui/texts/file_problem_texts.h"
#include "core/diary/diary_file.h"
#include "core/diary/quick_view_text.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "platform/file_bytes.h"
#include "platform/qt/qt_text.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/widgets.h"

namespace {
const char kPreviewCaption[] = "日記・メモのクイックビュー";
const char kHeadOnlyCaption[] = "日記・メモの冒頭部分";
const char kDiaryMark[] = "★この日は日記があります　";
} // namespace

void MainWindow::loadQuickView()
{
    QuickViewState& state = m_quickViewState;
    m_quickViewCaption->setText(QString::fromUtf8(kPreviewCaption));
    m_quickViewCaption->adjustSize();
    if (m_book.year.DiaryFlags[m_book.date.WorkDay] != 0) {
        m_diaryMark->setText(QString::fromUtf8(kDiaryMark));
        m_diaryMark->adjustSize();
        const std::string path = DiaryFilePath(m_book.Folder(), m_book.date.WorkDate);
        // A diary is a page or two of text; a FIFO, a device or a huge file is
        // not one, and reading it could hang or fill the memory.
        constexpr size_t kDiaryLimit = 4 * 1024 * 1024;
        std::string bytes;
        const FileReadOutcome read = ReadRegularFile(path, kDiaryLimit, bytes);
        if (read.Result == FileRead::Missing)
            return;
        if (read.Result != FileRead::Read) {
            m_quickView->clear();
            m_quickView->document()->setModified(false);
            state = QuickViewState();
            CurrentDialogs().ShowMessage("日記ファイル " + path + " を表示できません（" + WhyUnreadable(read) + "）。");
            return;
        }
        DiaryView view = ViewOfDiary(bytes, path);
        if (view.HeadOnly) {
            m_quickViewCaption->setText(QString::fromUtf8(kHeadOnlyCaption));
            m_quickViewCaption->adjustSize();
        }
        // The memo's "add a line": the text and one line break.
        m_quickView->setPlainText(FromUtf8(view.ShownUtf8) + QLatin1Char('\n'));
        m_quickView->document()->setModified(false);
        state.Loaded = true;
        state.Source = std::move(view);
    } else {
        m_diaryMark->setText(QString());
        m_diaryMark->adjustSize();
        // A text typed on a day without a diary stays through moves to other such days.
        if (state.Loaded) {
            m_quickView->clear();
            m_quickView->document()->setModified(false);
            state = QuickViewState();
        }
    }
}

bool MainWindow::saveDiary()
{
    const std::string path = DiaryFilePath(m_book.Folder(), m_book.date.WorkDate);
    std::optional<std::string> existing;
    std::string bytes;
    if (ReadFileBytes(path, bytes)) {
        existing = std::move(bytes);
        if (!CurrentDialogs().AskOkCancel(
                "以前に保存した日記ファイルがあります。\n現在表示されている内容で上書きしてよろしいですか？",
                "日記ファイルの上書き確認"))
            return true;
    }

    std::string unencodable;
    const DiaryView none;
    const DiaryView& source = m_quickViewState.Loaded ? m_quickViewState.Source : none;
    if (!DiaryFileBytes(ToUtf8(m_quickView->toPlainText()), path, existing, source, bytes, unencodable)) {
        CurrentDialogs().Warn("この日記には、日記ファイル（シフトJIS）に書けない文字があります。\n" + unencodable +
                                  "\n\nこれらの文字を消すか別の文字に直してから保存してください。"
                                  "\n日記ファイルは変更していません。",
                              "日記を保存できませんでした");
        return false;
    }
    if (!WriteFileAtomically(path, bytes)) {
        CurrentDialogs().ShowMessage("ファイル " + path + " を作成できません");
        return false;
    }
    m_quickView->document()->setModified(false);
    m_book.year.DiaryFlags[m_book.date.WorkDay] = 1;
    scheduleSave();
    RefreshPage();
    return true;
}

bool MainWindow::askSaveDiary()
{
    if (!m_quickView->document()->isModified())
        return true;
    // キャンセル stays on the day, so the text never goes with the view to
    // another day's diary.
    switch (CurrentDialogs().AskSave("日記メモの内容が変更されています。\n内容を保存してよろしいですか？",
                                     "日記ファイルの保存確認")) {
    case SaveChoice::Save:
        return saveDiary();
    case SaveChoice::DontSave:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}
