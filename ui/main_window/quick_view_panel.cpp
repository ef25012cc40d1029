/*
 * Carries a diary between its file and the memo on the window. ShowDay turns the file's bytes into
 * a view, puts its text in the memo and keeps the view in the panel's state; Save hands that view,
 * the memo's text and the file's present bytes to the encoder before writing. The document's
 * modified flag links the steps: loading and saving clear it, and AskSave reads it. Paths come
 * from the book's working date at the moment of the call, so AskSave has to run before the date
 * changes and ShowDay after.
 */
#include "ui/main_window/quick_view_panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextOption>

#include "core/book/book.h"
#include "core/diary/diary_file.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "platform/file_bytes.h"
#include "platform/qt/qt_text.h"
#include "ui/texts/file_problem_texts.h"
#include "ui/widgets/button_pictures.h"

namespace {

const char kPreviewCaption[] = "日記・メモのクイックビュー";
const char kHeadOnlyCaption[] = "日記・メモの冒頭部分";

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Auto-default is off so that Enter, pressed elsewhere in a dialog, does not click the button. The
// parent owns the button, and the object name lets it be found from outside.
QPushButton* Button(QWidget* parent, const char* name, int left, int top, int width, int height, const char* caption,
                    const char* hint)
{
    auto* button = new QPushButton(Text(caption), parent);
    button->setObjectName(name);
    button->setGeometry(left, top, width, height);
    button->setAutoDefault(false);
    button->setToolTip(Text(hint));
    return button;
}

} // namespace

// The window is the parent of the panel and of the controls, so Qt deletes them with it. The memo
// starts empty; nothing is read until ShowDay is called.
QuickViewPanel::QuickViewPanel(Book& book, QWidget* window) : QObject(window), m_book(book)
{
    setObjectName("quickViewPanel");
    m_openButton = Button(window, "openDiaryButton", 408, 176, 193, 25, "エディタで日記やメモを書く",
                          "エディタを使って長い日記を書く");
    m_openButton->setIcon(QIcon(BookPicture()));
    m_openButton->setIconSize(QSize(20, 20));
    m_reloadButton = Button(window, "reloadQuickViewButton", 544, 205, 57, 17, "再表示",
                            "エディタで日記を書いたときの再表示");
    // Texts from the book's files are shown as they are, never read as markup.
    m_caption = new QLabel(window);
    m_caption->setObjectName("quickViewCaption");
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->move(408, 208);
    m_caption->setText(Text(kPreviewCaption));
    m_caption->adjustSize();

    m_memo = new QPlainTextEdit(window);
    m_memo->setObjectName("quickView");
    m_memo->setGeometry(408, 224, 193, 105);
    // A bar that is always there keeps the wrapping width the same however long the text grows.
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With no horizontal bar, a word longer than the line has to break inside, or its end would be
    // out of reach.
    m_memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab moves on to the next control instead of typing a tab into the diary.
    m_memo->setTabChangesFocus(true);
    m_memo->setFocusPolicy(Qt::StrongFocus);
    m_memo->setToolTip(Text("ここに日記を書けます"));
    m_memo->setAccessibleName(Text("日記・メモ"));

    m_saveButton = Button(window, "saveQuickViewButton", 408, 328, 193, 19, "クイックビューを保存する",
                          "上に書いてある日記を保存");
    // Reached by Tab, but a click leaves the focus where it was.
    m_saveButton->setFocusPolicy(Qt::TabFocus);

    // Opening and reloading are only passed on as signals for the window to carry out; saving is
    // done here.
    connect(m_openButton, &QPushButton::clicked, this, &QuickViewPanel::openRequested);
    connect(m_reloadButton, &QPushButton::clicked, this, &QuickViewPanel::reloadRequested);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { Save(); });
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when the program sets the text, so only a document marked as
        // modified is reported as an edit.
        if (m_memo->document()->isModified())
            emit memoEdited();
    });

    // A shortcut clicks its button, so a button that is off is off for its key too.
    const std::pair<QKeySequence, QPushButton*> buttons[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), m_openButton},
        {QKeySequence(Qt::Key_F5), m_reloadButton},
        {QKeySequence(Qt::CTRL | Qt::Key_S), m_saveButton},
    };
    for (const auto& [keys, button] : buttons)
        connect(new QShortcut(keys, window), &QShortcut::activated, button, [button] {
            // isVisibleTo asks about the button relative to its window, so the key of a button
            // that has been hidden does nothing.
            if (button->isEnabled() && button->isVisibleTo(button->window()))
                button->click();
        });
    // Into the memo (F6 moves between the parts of a window; Ctrl+M is the wallet check).
    connect(new QShortcut(QKeySequence(Qt::Key_F6), window), &QShortcut::activated, m_memo,
            [this] { m_memo->setFocus(Qt::ShortcutFocusReason); });
}

// Everything above the save button moves up by 56 pixels, and the memo grows by the same amount:
// 224 + 105 and 168 + 161 both end at 329, so the save button at 328 can stay where it is.
void QuickViewPanel::PlaceForOnePage()
{
    m_openButton->move(m_openButton->x(), 120);
    m_caption->move(m_caption->x(), 152);
    m_reloadButton->move(m_reloadButton->x(), 149);
    m_memo->setGeometry(m_memo->x(), 168, m_memo->width(), 161);
}

void QuickViewPanel::PlaceForTwoPages()
{
    // The places the panel was made with.
    m_openButton->move(m_openButton->x(), 176);
    m_caption->move(m_caption->x(), 208);
    m_reloadButton->move(m_reloadButton->x(), 205);
    m_memo->setGeometry(m_memo->x(), 224, m_memo->width(), 105);
}

// The caption is left out because a plain label takes no keyboard focus.
std::vector<QWidget*> QuickViewPanel::TabStops() const
{
    return {m_openButton, m_reloadButton, m_memo, m_saveButton};
}

void QuickViewPanel::ShowDay()
{
    QuickViewState& state = m_state;
    m_caption->setText(QString::fromUtf8(kPreviewCaption));
    m_caption->adjustSize();
    // The year's flag decides whether a diary is looked for; a file on disk without its flag is
    // not shown.
    if (m_book.year.DiaryFlags[m_book.date.WorkDay] != 0) {
        const std::string path = DiaryFilePath(m_book.Folder(), m_book.date.WorkDate);
        // A diary is a page or two of text; a FIFO, a device or a huge file is
        // not one, and reading it could hang or fill the memory.
        constexpr size_t kDiaryLimit = 4 * 1024 * 1024;
        std::string bytes;
        const FileReadOutcome read = ReadRegularFile(path, kDiaryLimit, bytes);
        if (read.Result == FileRead::Missing)
            return;
        if (read.Result != FileRead::Read) {
            m_memo->clear();
            // An emptied memo must not count as edited, or AskSave would offer to save the blank
            // text.
            m_memo->document()->setModified(false);
            state = QuickViewState();
            CurrentDialogs().ShowMessage("日記ファイル " + path + " を表示できません（" + WhyUnreadable(read) + "）。");
            return;
        }
        DiaryView view = ViewOfDiary(bytes, path);
        if (view.HeadOnly) {
            m_caption->setText(QString::fromUtf8(kHeadOnlyCaption));
            m_caption->adjustSize();
        }
        // The memo's "add a line": the text and one line break.
        m_memo->setPlainText(FromUtf8(view.ShownUtf8) + QLatin1Char('\n'));
        m_memo->document()->setModified(false);
        state.Loaded = true;
        // Kept for Save, which passes it to the encoder as the source of the memo's text. The move
        // comes last because the view is used up by it.
        state.Source = std::move(view);
    } else {
        // A text typed on a day without a diary stays through moves to other such days.
        if (state.Loaded) {
            m_memo->clear();
            m_memo->document()->setModified(false);
            state = QuickViewState();
        }
    }
}

// The memo is marked unmodified and the day flagged only after the write has succeeded, so after a
// failure the text still counts as changed and AskSave offers it again. Declining the overwrite
// writes nothing and returns true, with the memo still marked as changed.
bool QuickViewPanel::Save()
{
    const std::string path = DiaryFilePath(m_book.Folder(), m_book.date.WorkDate);
    std::optional<std::string> existing;
    std::string bytes;
    if (ReadFileBytes(path, bytes)) {
        // Moving the bytes out frees the buffer, which is used again below for the new file's
        // contents.
        existing = std::move(bytes);
        if (!CurrentDialogs().AskOkCancel(
                "以前に保存した日記ファイルがあります。\n現在表示されている内容で上書きしてよろしいですか？",
                "日記ファイルの上書き確認"))
            return true;
    }

    std::string unencodable;
    const DiaryView none;
    // A memo that was not read from a file has no source, so an empty view takes its place.
    const DiaryView& source = m_state.Loaded ? m_state.Source : none;
    if (!DiaryFileBytes(ToUtf8(m_memo->toPlainText()), path, existing, source, bytes, unencodable)) {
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
    m_memo->document()->setModified(false);
    m_book.year.DiaryFlags[m_book.date.WorkDay] = 1;
    // Sent after the flag is set, so a receiver that calls ShowDay finds the day marked and reads
    // the new file.
    emit diaryWritten();
    return true;
}

// True means the caller may leave the day: nothing was changed, the user gave the changes up, or
// Save returned true. It does not clear the modified flag itself when the changes are given up.
bool QuickViewPanel::AskSave()
{
    if (!m_memo->document()->isModified())
        return true;
    // キャンセル stays on the day, so the text never goes with the view to
    // another day's diary.
    switch (CurrentDialogs().AskSave("日記メモの内容が変更されています。\n内容を保存してよろしいですか？",
                                     "日記ファイルの保存確認")) {
    case SaveChoice::Save:
        return Save();
    case SaveChoice::DontSave:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}
