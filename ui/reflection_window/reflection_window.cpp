/*
 * Edits one month's reflection at a time and shows that month's spending beside it. ShowMonth
 * fills the texts from the month's file, the documents' modified flags then record whether
 * anything was typed, and save writes the texts back. Moving to another month and closing both
 * pass through askSave, so a change is either written or given up on purpose before the texts are
 * replaced. A year of 0 means that no month is held, as before the first ShowMonth and after a
 * close.
 */
#include "ui/reflection_window/reflection_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/book/amount_text.h"
#include "core/book/book.h"
#include "core/charts/month_spending.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/ui_fonts.h"

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// "¥1,200" (U+00A5), as the windows show amounts.
QString Yen(int64_t amount)
{
    // In Shift_JIS the yen sign is byte 0x5C, which reads as a backslash in Unicode. Only a
    // leading one is replaced; a text that starts with another character passes as it is.
    QString text = FromSjis(FormatAmount(amount));
    if (text.startsWith('\\'))
        text.replace(0, 1, QChar(0x00A5));
    return text;
}

} // namespace

ReflectionWindow::ReflectionWindow(const Book& book, QWidget* parent) : QWidget(parent, Qt::Window), m_book(book)
{
    setObjectName("reflectionWindow");
    setWindowTitle(Text("ふりかえり"));
    setFont(DesignFont(14));
    createControls();
}

ReflectionWindow::~ReflectionWindow() = default;

void ReflectionWindow::createControls()
{
    m_heading = new QLabel(this);
    m_heading->setObjectName("reflectionHeading");
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setFont(DesignFont(18, true));

    auto* prompts = new QGridLayout;
    // Each prompt takes two grid rows, caption above text: prompt 0 uses rows 0 and 1, prompt 1
    // rows 2 and 3.
    for (int i = 0; i < kReflectionPrompts; ++i) {
        const QString prompt = FromUtf8(kReflectionPromptTexts[i]);
        auto* caption = new QLabel(prompt, this);
        caption->setFont(DesignFont(14, true));
        m_texts[i] = new QPlainTextEdit(this);
        m_texts[i]->setObjectName(QString("reflectionText%1").arg(i));
        m_texts[i]->setAccessibleName(prompt);
        // Without this, Tab would be typed into the text and the keyboard could not move on to the
        // next field.
        m_texts[i]->setTabChangesFocus(true);
        m_texts[i]->setFixedSize(360, 64);
        caption->setBuddy(m_texts[i]);
        prompts->addWidget(caption, 2 * i, 0);
        prompts->addWidget(m_texts[i], 2 * i + 1, 0);
    }

    auto* spendingCaption = new QLabel(Text("この月に つかったお金"), this);
    spendingCaption->setFont(DesignFont(14, true));
    m_spending = new QLabel(this);
    m_spending->setObjectName("reflectionSpending");
    m_spending->setTextFormat(Qt::PlainText);
    m_spending->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_spending->setMinimumWidth(180);
    // A label takes no focus by default; with Tab focus the keyboard and a screen reader can reach
    // the spending.
    m_spending->setFocusPolicy(Qt::TabFocus);
    m_spending->setAccessibleName(Text("この月に つかったお金"));
    auto* side = new QVBoxLayout;
    side->addWidget(spendingCaption);
    side->addWidget(m_spending, 1);

    m_saveButton = CommandButton(this, "saveReflectionButton", "保存", "書いたことを保存して閉じます (Ctrl+Return)");
    m_closeButton = CommandButton(this, "closeReflectionButton", "閉じる", "ふりかえりを閉じます (Esc)");
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(m_saveButton);
    commands->addWidget(m_closeButton);

    auto* body = new QHBoxLayout;
    body->addLayout(prompts);
    body->addSpacing(12);
    body->addLayout(side);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(m_heading);
    column->addLayout(body);
    column->addLayout(commands);
    // The window keeps to the size its layout asks for, so it follows the length of the spending
    // list and cannot be resized by hand.
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_saveButton, &QPushButton::clicked, this, &ReflectionWindow::saveAndClose);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Qt::Key_Return is the main key and Qt::Key_Enter the one on the number pad.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(Qt::CTRL | key), this), &QShortcut::activated, this,
                &ReflectionWindow::saveAndClose);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

// Reads only the modified flags, which ShowMonth, save and askSave clear. Typing that is undone
// completely counts as no change.
bool ReflectionWindow::HasChanges() const
{
    for (const QPlainTextEdit* text : m_texts)
        if (text->document()->isModified())
            return true;
    return false;
}

bool ReflectionWindow::ShowMonth(int year, int month)
{
    // The question is asked while m_year and m_month still name the old month, because save writes
    // to the month they hold.
    if ((year != m_year || month != m_month) && !askSave())
        return false;
    // Asking for the month already shown keeps what is being typed. Without changes the file is
    // read again.
    if (year == m_year && month == m_month && HasChanges())
        return true;
    m_year = year;
    m_month = month;
    const MonthReflection reflection = ReadMonthReflection(m_book.Folder(), year, month).value_or(MonthReflection());
    for (int i = 0; i < kReflectionPrompts; ++i) {
        m_texts[i]->setPlainText(FromUtf8(reflection.Texts[static_cast<size_t>(i)]));
        // The texts just filled in are the starting point that later edits are measured against.
        m_texts[i]->document()->setModified(false);
    }
    const QString heading = Text("%1年%2月のふりかえり").arg(year).arg(month);
    m_heading->setText(heading);
    setWindowTitle(Text("ふりかえり — %1年%2月").arg(year).arg(month));
    RefreshSpending();
    return true;
}

void ReflectionWindow::RefreshSpending()
{
    // With no month held there is nothing to add up, so a refresh before the first showing or
    // after a close does nothing.
    if (!m_year)
        return;
    QString lines;
    int64_t total = 0;
    for (const ChartBar& bar : MonthSpendingBars(m_book, m_year, m_month)) {
        // Items without spending get no line: amounts of 300, 0 and 500 give two lines and a total
        // of 800. If all are 0, the text for no spending is shown instead.
        if (bar.Amount == 0)
            continue;
        lines += FromSjis(bar.Name) + "  " + Yen(bar.Amount) + "\n";
        total += bar.Amount;
    }
    if (lines.isEmpty())
        lines = Text("つかったお金は ありません");
    else
        lines += Text("ぜんぶで  ") + Yen(total);
    m_spending->setText(lines);
    m_spending->setAccessibleDescription(lines);
}

// On failure the texts and their modified flags stay as they are, so the user can correct the text
// or try again.
bool ReflectionWindow::save()
{
    MonthReflection reflection;
    for (int i = 0; i < kReflectionPrompts; ++i)
        reflection.Texts[static_cast<size_t>(i)] = ToUtf8(m_texts[i]->toPlainText());
    const ReflectionSave outcome = SaveMonthReflection(m_book.Folder(), m_year, m_month, reflection);
    switch (outcome.Result) {
    case ReflectionSaved::Saved:
        // The flags are cleared before the signal goes out, so a receiver that asks HasChanges
        // gets false.
        for (QPlainTextEdit* text : m_texts)
            text->document()->setModified(false);
        emit saved(m_year, m_month);
        return true;
    case ReflectionSaved::Unencodable:
        CurrentDialogs().ShowMessage("この文字は保存できません: " + outcome.Unencodable +
                                     "\nほかの文字に書きかえてください。");
        return false;
    case ReflectionSaved::NotWritten:
        break;
    }
    CurrentDialogs().ShowMessage("ふりかえりを保存できませんでした。\n" + outcome.Path +
                                 "\n日記のフォルダがあるか、ディスクに空きがあるか確認してください。");
    return false;
}

bool ReflectionWindow::askSave()
{
    if (!HasChanges())
        return true;
    if (!CurrentDialogs().AskOkCancel("ふりかえりの内容が変更されています。\n内容を保存してよろしいですか？",
                                      "ふりかえりの保存確認")) {
        // Cancel gives the edits up. The flags must be cleared although the texts are still there,
        // or the next ShowMonth after a close would ask about them again.
        for (QPlainTextEdit* text : m_texts)
            text->document()->setModified(false);
        return true;
    }
    return save();
}

void ReflectionWindow::saveAndClose()
{
    // The close passes through closeEvent, which finds nothing changed after a good save and asks
    // no second question.
    if (save())
        close();
}

void ReflectionWindow::closeEvent(QCloseEvent* event)
{
    // False means that the user wanted to save and it failed; the window stays open so that the
    // text is not lost.
    if (!askSave()) {
        event->ignore();
        return;
    }
    // What was not saved is dropped: the next showing reads the file.
    m_year = 0;
    m_month = 0;
    event->accept();
}
