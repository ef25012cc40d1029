// The diary quick view: loading the working day's diary into the memo,
// saving the memo back, and offering that save before the view moves on.
#include <QLabel>
#include <QPlainTextEdit>

#include "diary/diary_file.h"
#include "mainwindow/form_main.h"
#include "mainwindow/form_widgets.h"
#include "mainwindow/quick_view_text.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "platform/file_bytes.h"
#include "platform/qt_text.h"

namespace {
// Keeps the memo and the diary file of the working day in step. LoadQuickView follows DiaryFlags
// and remembers what it read in QuickViewLoaded and QuickViewSource, which SaveDiary hands on when
// it builds the new file. The memo's modified flag decides whether AskSaveDiary asks at all.
const char kPreviewCaption[] = "日記・メモのクイックビュー";
const char kHeadOnlyCaption[] = "日記・メモの冒頭部分";
const char kDiaryMark[] = "★この日は日記があります　";
} // namespace

void TForm_main::LoadQuickView()
{
    Label_preview->setText(QString::fromUtf8(kPreviewCaption));
    Label_preview->adjustSize();
    if (DiaryFlags[WorkingDate.WorkDay] != 0) {
        Label_diary->setText(QString::fromUtf8(kDiaryMark));
        Label_diary->adjustSize();
        const std::string path = DiaryFilePath(WorkingDate.WorkDate);
        std::string bytes;
        if (!ReadFileBytes(path, bytes))
            return;
        DiaryView view = ViewOfDiary(bytes, path);
        if (view.HeadOnly) {
            Label_preview->setText(QString::fromUtf8(kHeadOnlyCaption));
            Label_preview->adjustSize();
        }
        // The memo's "add a line": the text and one line break.
        Memo1->setPlainText(FromUtf8(view.ShownUtf8) + QLatin1Char('\n'));
        // Loading is not an edit: with the flag set, the next move would offer a save.
        Memo1->document()->setModified(false);
        QuickViewLoaded = true;
        QuickViewSource = std::move(view);
    } else {
        Label_diary->setText(QString());
        Label_diary->adjustSize();
        // Only text that came from a file is cleared. Text typed on a day without a diary stays,
        // along with its modified flag.
        if (QuickViewLoaded) {
            Memo1->clear();
            Memo1->document()->setModified(false);
            QuickViewLoaded = false;
            QuickViewSource = DiaryView();
        }
    }
}

bool TForm_main::SaveDiary()
{
    const std::string path = DiaryFilePath(WorkingDate.WorkDate);
    std::optional<std::string> existing;
    std::string bytes;
    if (ReadFileBytes(path, bytes)) {
        existing = std::move(bytes);
        // Declining the overwrite counts as success, so the calling command goes on; the file and
        // the modified flag stay as they are.
        if (!CurrentDialogs().AskOkCancel(
                "以前に保存した日記ファイルがあります。\n現在表示されている内容で上書きしてよろしいですか？",
                "日記ファイルの上書き確認"))
            return true;
    }

    std::string unencodable;
    const DiaryView none;
    // With nothing loaded, an empty view stands in, so no earlier diary is taken as the source.
    const DiaryView& source = QuickViewLoaded ? QuickViewSource : none;
    if (!DiaryFileBytes(ToUtf8(Memo1->toPlainText()), path, existing, source, bytes, unencodable)) {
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
    Memo1->document()->setModified(false);
    // Must be set before RefreshPage: LoadQuickView reads the file back only for a flagged day,
    // and would otherwise drop the diary mark.
    DiaryFlags[WorkingDate.WorkDay] = 1;
    RefreshPage();
    return true;
}

bool TForm_main::AskSaveDiary()
{
    if (!Memo1->document()->isModified())
        return true;
    if (!CurrentDialogs().AskOkCancel("日記メモの内容が変更されています。\n内容を保存してよろしいですか？",
                                      "日記ファイルの保存確認"))
        return true;
    return SaveDiary();
}
