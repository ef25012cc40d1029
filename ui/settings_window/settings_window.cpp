/*
 * Lets the user edit the definitions of the book and writes them to the definitions file on OK.
 * Fill puts a Definitions into the fields and keeps both it and the texts as shown; while the user
 * types, each field's label shows its budget or reading. On OK, collect starts from the kept
 * Definitions, replaces the parts whose texts differ and gathers the refusals; saveSettings writes
 * only when there are none. Rows are fixed places: moving or removing one shifts names between
 * fields, while recorded amounts stay with the row numbers. Fill must therefore run before each
 * showing.
 */
#include "ui/settings_window/settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/book/calendar.h"
#include "core/settings/definitions_writer.h"
#include "core/settings/setting_checks.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "ui/texts/settings_texts.h"
#include "ui/widgets/window_placement.h"

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Gives back the same pointer with its own type, so that a widget can be made, named and stored in
// one expression.
template <class W>
W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A budget or a reading that refuses shows in a deep brown that stands out on
// the program's light windows (no alarm red for a child), one that is fine
// in the window's own colour.
const char kNoticeColour[] = "#7a3d00";

// An empty style sheet takes the notice colour away again once the text is fine.
void ShowVerdict(QLabel* label, const std::string& text, bool refused)
{
    label->setText(FromUtf8(text));
    label->setStyleSheet(refused ? QStringLiteral("color: %1;").arg(QLatin1String(kNoticeColour)) : QString());
}

// A TAB cannot be typed into a line (Tab moves on), but comes with a pasted
// text: it shows and is written as a space, since a name's TAB has no
// column to go to on the window or the printed pages. A TAB already in the
// file stays there while its field is left alone.
void TabsAsSpaces(QLineEdit* field)
{
    // textEdited comes only from the user's own edits, not from setText. A TAB that Fill puts in
    // is therefore left alone, and the setText below does not call this function again.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        if (!text.contains(QLatin1Char('\t')))
            return;
        // setText moves the cursor to the end. One space stands for one TAB, so the text keeps its
        // length and the old position still fits.
        const int at = field->cursorPosition();
        field->setText(QString(text).replace(QLatin1Char('\t'), QLatin1Char(' ')));
        field->setCursorPosition(at);
    });
}

// Plain text keeps a typed name or a refusal that holds "<" from being read as markup.
QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// One line of a form: the caption, the field, and the note beside it (its
// budget, or how its number is read).
void AddFieldLine(QFormLayout* form, const char* caption, QLineEdit* field, QLabel* note)
{
    auto* line = new QHBoxLayout;
    line->addWidget(field, 1);
    line->addWidget(note);
    form->addRow(Text(caption), line);
    // The field sits in a layout of its own inside the form, so the form does not tie the caption
    // to it; a screen reader needs the name set here.
    field->setAccessibleName(Text(caption));
}

// The designed texts that an empty field leaves in place.
const char kDesignedTitle[] = "ぽけっと帳";

// Note lines as the editor holds them: one a line, trailing empty lines dropped.
std::vector<QString> NoteLines(const QPlainTextEdit* notes)
{
    // An empty editor splits into one empty line, which the loop below drops, giving no notes at
    // all. Empty lines between notes stay: "a", "", "b", "" gives three lines. A line holding only
    // spaces is not empty and counts.
    std::vector<QString> lines;
    for (const QString& line : notes->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(line);
    while (!lines.empty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

// The refusal of the first note line that cannot be written, or of too many lines.
std::string NotesProblem(const std::vector<QString>& lines, DefinitionKey key)
{
    // The number of lines is checked before their contents, and only one problem is returned: the
    // first that has to be put right. An empty string means that the notes can be written, which
    // showNotesBudget and collect both rely on.
    if (static_cast<int>(lines.size()) > kMaxNotes)
        return std::string(key == DefinitionKey::SheetDoc ? "チェックシートのメモ" : "集計のメモ") + "は " +
            std::to_string(kMaxNotes) + " 行までです（" + std::to_string(lines.size()) + " 行あります）。";
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextCheck check = CheckText(ToUtf8(lines[i]), kNoteLimit);
        if (check.Problem != TextProblem::None)
            return TextProblemMessage(check, NoteLabel(key, static_cast<int>(i)));
    }
    return "";
}

const char kRowWarning[] =
    "金額は行の番号についています。名前を変えたり、並べ替えたり、消したりしても、"
    "記録した金額は元の番号の行に残ります（3 行目の金額は、名前が変わっても 3 行目のままです）。";

// What the removal of row `row` (named `removed`) does to the amounts: they
// stay with their row numbers, so each number from `row` down now shows
// under the name that moved up into it, and the last one under no name.
QString RemovalWarning(const QString& removed, int row, int rowsLeft, const std::function<QString(int)>& nameOf)
{
    // Must be called after the names have moved up, since nameOf is asked for the new names. With
    // rows 0 to 4 in use and row 2 removed, rowsLeft is 4: rows 2 and 3 are listed with their new
    // names and row 4 is left without one.
    QString text = Text("「%1」の行を消しました。金額は行の番号についたままなので、").arg(removed);
    // The last row was removed, so no name moved. With rows 0 to 4 in use and row 4 removed, row
    // and rowsLeft are both 4.
    if (row >= rowsLeft)
        return text +
            Text("ほかの行の金額はそのままです。%1 行目に記録した金額は、名前のない行になって見えなくなります"
                 "（行を足して名前をつけると、また見えます）。")
                .arg(row);
    text += Text("次の金額は名前がかわります：");
    // The number is filled in before the name, and each line before it is appended, so a "%1"
    // inside a row's name is not taken for a place to fill.
    for (int r = row; r < rowsLeft; ++r)
        text += Text("\n%1 行目の金額 → 「%2」").arg(r).arg(nameOf(r));
    text += Text("\n%1 行目の金額 → 名前なし（見えなくなります）").arg(rowsLeft);
    return text;
}

} // namespace

// Builds the controls only. The fields, and the texts that collect compares them with, are set by
// Fill.
SettingsWindow::SettingsWindow(std::string definitionsPath, QWidget* parent)
    : QDialog(parent), m_definitionsPath(std::move(definitionsPath))
{
    setObjectName("settingsWindow");
    setWindowTitle(Text("設定"));
    createControls();
}

void SettingsWindow::createControls()
{
    auto* layout = new QVBoxLayout(this);
    m_greeting = Named(
        PlainLabel(Text("はじめまして。まず、行の名前などを決めましょう。\n"
                        "このままでよければ「OK」を押してください。あとから「設定」でいつでも変えられます。"),
                   this),
        "greeting");
    m_greeting->setWordWrap(true);
    // Fill shows the greeting again for a new book.
    m_greeting->hide();
    layout->addWidget(m_greeting);

    m_tabs = Named(new QTabWidget(this), "settingsTabs");
    m_tabs->setAccessibleName(Text("設定のページ"));
    m_tabs->addTab(createAllowanceTab(), Text("小遣い帳"));
    m_tabs->addTab(createChoresTab(), Text("お手伝い"));
    m_tabs->addTab(createNotesTab(), Text("印刷のメモ"));
    // On a small screen (or a large scale) the fields scroll; OK and
    // キャンセル stay under them, on the screen.
    layout->addWidget(FitScrolling(m_tabs), 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_okButton = Named(new QPushButton(Text("OK"), this), "okButton");
    // Enter in a one-line field presses OK.
    m_okButton->setDefault(true);
    m_cancelButton = Named(new QPushButton(Text("キャンセル"), this), "cancelButton");
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);
    // OK does not accept the dialog directly: saveSettings does so once the file is written, and
    // otherwise the window stays open.
    connect(m_okButton, &QPushButton::clicked, this, &SettingsWindow::saveSettings);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Makes the field and hands its label back through `reading`. The caller connects the two, because
// the goal amount treats an empty text differently from the other numbers.
QLineEdit* SettingsWindow::numberField(const QString& objectName, QLabel*& reading)
{
    auto* field = Named(new QLineEdit(this), objectName + "Edit");
    reading = Named(PlainLabel(QString(), this), objectName + "Reading");
    // Keeps room for the label while it is still empty.
    reading->setMinimumWidth(150);
    return field;
}

// Makes a text field whose label follows each change, whether typed or set by the program. `limit`
// is in bytes of Shift_JIS, not in characters: a full-width character takes two.
QLineEdit* SettingsWindow::budgetedField(const QString& objectName, QLabel*& budget, int limit)
{
    auto* field = Named(new QLineEdit(this), objectName + "Edit");
    TabsAsSpaces(field);
    budget = Named(PlainLabel(QString(), this), objectName + "Budget");
    budget->setMinimumWidth(150);
    // The capture copies the pointer that `budget` refers to at this moment, so the label must
    // already have been made above.
    connect(field, &QLineEdit::textChanged, this, [this, field, budget, limit] { showBudget(field, budget, limit); });
    return field;
}

// Builds the page from top to bottom: title, page name and tax rate, then the rows, then the
// savings goal and the payday. The fields are children of the window or of the tab, and their
// pointers are kept in members for Fill and collect.
QWidget* SettingsWindow::createAllowanceTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* form = new QFormLayout;
    m_titleEdit = budgetedField("title", m_titleBudget, kTitleLimit);
    m_titleEdit->setPlaceholderText(Text(kDesignedTitle));
    AddFieldLine(form, "タイトル", m_titleEdit, m_titleBudget);
    m_pageNameEdits[AllowancePage] = budgetedField("allowancePageName", m_pageNameBudgets[AllowancePage],
                                                   kPageNameLimit);
    m_pageNameEdits[AllowancePage]->setPlaceholderText(Text(kDesignedPageNames[AllowancePage]));
    AddFieldLine(form, "ページの名前", m_pageNameEdits[AllowancePage], m_pageNameBudgets[AllowancePage]);
    m_taxRateEdit = numberField("taxRate", m_taxRateReading);
    connect(m_taxRateEdit, &QLineEdit::textChanged, this,
            [this] { showNumberReading(m_taxRateEdit, m_taxRateReading); });
    AddFieldLine(form, "消費税率（％）", m_taxRateEdit, m_taxRateReading);
    m_taxRateEdit->setToolTip(Text("金額を入れるときに $ % & のキーで足す消費税の率"));
    layout->addLayout(form);
    layout->addWidget(rowList(AllowancePage));
    // The savings goal under the rows (a name, optional, and an amount; no
    // amount, no goal), so the fields above keep their places.
    auto* goalForm = new QFormLayout;
    m_goalNameEdit = budgetedField("goalName", m_goalNameBudget, kNameLimit);
    m_goalNameEdit->setPlaceholderText(Text("ほしいもの（なくてもよい）"));
    AddFieldLine(goalForm, "ちょきん目標", m_goalNameEdit, m_goalNameBudget);
    m_goalAmountEdit = numberField("goalAmount", m_goalAmountReading);
    m_goalAmountEdit->setPlaceholderText(Text("空なら目標なし"));
    // Not showNumberReading directly: an empty goal amount is a valid answer here and has its own
    // wording.
    connect(m_goalAmountEdit, &QLineEdit::textChanged, this, &SettingsWindow::showGoalReading);
    m_goalAmountEdit->setToolTip(Text("ためたい金額。メイン画面に「あと¥…」と出ます"));
    AddFieldLine(goalForm, "目標の金額（円）", m_goalAmountEdit, m_goalAmountReading);
    // The payday: none, or a day every month has.
    m_paydayChoice = new QComboBox(this);
    m_paydayChoice->setObjectName("paydayChoice");
    m_paydayChoice->setAccessibleName(Text("おこづかい日"));
    m_paydayChoice->setToolTip(Text("この日が来たら、その月のおこづかいを入れるか聞きます"));
    m_paydayChoice->addItem(Text("なし"));
    // Entry 0 is なし and entry 1 is kFirstPayday, so an entry's day is its index - 1 +
    // kFirstPayday. Fill and collect convert with the same rule and must change together with this
    // list.
    for (int day = kFirstPayday; day <= kLastPayday; ++day)
        m_paydayChoice->addItem(QString::number(day) + Text("日"));
    goalForm->addRow(Text("おこづかい日"), m_paydayChoice);
    layout->addLayout(goalForm);
    layout->addStretch();
    return tab;
}

QWidget* SettingsWindow::createChoresTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    // The box does not switch off the fields below it. Their names and the base allowance are
    // collected and saved whether or not the page is used.
    m_choresPageCheck = Named(
        new QCheckBox(Text("お手伝いのページを使う（印刷にチェックシートと集計が加わります）"), tab),
        "choresPageCheck");
    layout->addWidget(m_choresPageCheck);
    auto* form = new QFormLayout;
    m_pageNameEdits[ChoresPage] = budgetedField("choresPageName", m_pageNameBudgets[ChoresPage], kPageNameLimit);
    m_pageNameEdits[ChoresPage]->setPlaceholderText(Text(kDesignedPageNames[ChoresPage]));
    AddFieldLine(form, "ページの名前", m_pageNameEdits[ChoresPage], m_pageNameBudgets[ChoresPage]);
    m_baseAllowanceEdit = numberField("baseAllowance", m_baseAllowanceReading);
    connect(m_baseAllowanceEdit, &QLineEdit::textChanged, this,
            [this] { showNumberReading(m_baseAllowanceEdit, m_baseAllowanceReading); });
    m_baseAllowanceEdit->setToolTip(Text("集計で、がんばった分に足す来月の基本のおこづかい"));
    AddFieldLine(form, "基本のおこづかい（円）", m_baseAllowanceEdit, m_baseAllowanceReading);
    layout->addLayout(form);
    layout->addWidget(rowList(ChoresPage));
    layout->addStretch();
    return tab;
}

QWidget* SettingsWindow::createNotesTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    // Both pointers are passed by reference so that the members are set here, and the connection
    // then captures copies of them. showNotesBudget tells the two editors apart by comparing with
    // m_sheetNotesEdit, so that member has to be set before any text arrives.
    auto addNotes = [this, layout](const char* caption, const QString& name, QPlainTextEdit*& notes, QLabel*& budget) {
        layout->addWidget(PlainLabel(Text(caption), this));
        notes = Named(new QPlainTextEdit(this), name + "Edit");
        // The name for a screen reader is the caption up to its first full-width bracket, without
        // the limits that follow.
        notes->setAccessibleName(Text(caption).section(Text("（"), 0, 0));
        // Without wrapping, one line on the screen is one note, which is how the notes are
        // counted.
        notes->setLineWrapMode(QPlainTextEdit::NoWrap);
        notes->setTabChangesFocus(true);
        budget = Named(PlainLabel(QString(), this), name + "Budget");
        budget->setWordWrap(true);
        layout->addWidget(notes);
        layout->addWidget(budget);
        connect(notes, &QPlainTextEdit::textChanged, this, [this, notes, budget] { showNotesBudget(notes, budget); });
    };
    addNotes("チェックシートに印刷するメモ（1 行に 1 つ、30 行まで、1 行 300 バイトまで）", "sheetNotes",
             m_sheetNotesEdit, m_sheetNotesBudget);
    addNotes("集計に印刷するメモ（1 行に 1 つ、30 行まで、1 行 300 バイトまで）", "listNotes", m_listNotesEdit,
             m_listNotesBudget);
    return tab;
}

// Makes the fields for all kNamedRows + 1 rows once. Later changes only move texts between them
// and let showRows hide the rows not in use, so the row number captured by each button stays
// right.
QWidget* SettingsWindow::rowList(int page)
{
    const bool allowance = page == AllowancePage;
    const QString prefix = allowance ? "item" : "chore";
    auto* box = new QGroupBox(Text(allowance ? "行の名前（名前は 20 バイト、全角 10 文字まで）"
                                             : "お手伝いの名前（名前は 20 バイト、全角 10 文字まで）"),
                              this);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    for (int row = 0; row <= kNamedRows; ++row) {
        NameRow& r = m_rows[page][row];
        const QString n = QString::number(row);
        const QString fixedName = allowance ? "income" : "special";
        r.Number = PlainLabel(row == 0 ? Text(allowance ? "収入の行" : "特別の行") : n, box);
        // Row 0 has an object name of its own (incomeName or specialName); the others carry their
        // number, such as itemName3 or choreName3.
        r.Name = Named(new QLineEdit(box), row == 0 ? fixedName + "Name" : prefix + "Name" + n);
        r.Name->setMinimumWidth(160);
        r.Name->setAccessibleName(row == 0 ? r.Number->text() + Text("の名前") : Text("%1 行目の名前").arg(row));
        TabsAsSpaces(r.Name);
        r.Budget = Named(PlainLabel(QString(), box), row == 0 ? fixedName + "Budget" : prefix + "Budget" + n);
        r.Budget->setMinimumWidth(150);
        grid->addWidget(r.Number, row, 0);
        grid->addWidget(r.Name, row, 1);
        grid->addWidget(r.Budget, row, 2);
        QLineEdit* name = r.Name;
        QLabel* budget = r.Budget;
        connect(name, &QLineEdit::textChanged, this, [this, name, budget] { showBudget(name, budget, kNameLimit); });
        // Row 0 has a fixed place: it can be renamed but not moved or removed, so it gets no
        // buttons.
        if (row == 0)
            continue;
        // Captures by reference, which holds because it is called only within this turn of the
        // loop. The connections below outlive the turn and capture by value.
        auto button = [&](const char* caption, const char* hint, const QString& objectName, int column) {
            auto* b = Named(new QToolButton(box), objectName + n);
            b->setText(Text(caption));
            b->setToolTip(Text(hint));
            // mid(3) drops "この行" from the hint, so "この行を上へ" on row 3 is announced as "3 行目を上へ".
            b->setAccessibleName(Text("%1 行目").arg(row) + Text(hint).mid(3));
            grid->addWidget(b, row, column);
            return b;
        };
        r.Up = button("↑", "この行を上へ", prefix + "Up", 3);
        r.Down = button("↓", "この行を下へ", prefix + "Down", 4);
        r.Remove = button("✕", "この行を消す", prefix + "Remove", 5);
        connect(r.Up, &QToolButton::clicked, this, [this, page, row] { moveRowUp(page, row); });
        connect(r.Down, &QToolButton::clicked, this, [this, page, row] { moveRowDown(page, row); });
        connect(r.Remove, &QToolButton::clicked, this, [this, page, row] { removeRow(page, row); });
    }
    m_addRowButtons[page] = Named(new QPushButton(Text(allowance ? "行を足す" : "お手伝いを足す"), box),
                                  allowance ? "addItemButton" : "addChoreButton");
    connect(m_addRowButtons[page], &QPushButton::clicked, this, [this, page] { addRow(page); });
    // The button and the warning have the two grid rows after the last name row. Hidden rows take
    // no height, so both move up under the rows that are shown.
    grid->addWidget(m_addRowButtons[page], kNamedRows + 1, 1, Qt::AlignLeft);
    m_rowWarnings[page] = Named(PlainLabel(Text(kRowWarning), box), allowance ? "itemRowWarning" : "choreRowWarning");
    m_rowWarnings[page]->setWordWrap(true);
    grid->addWidget(m_rowWarnings[page], kNamedRows + 2, 0, 1, 6);
    return box;
}

// Sets every field from `def` first, then draws the labels, and last records what the fields show.
// The window can be filled again for another showing; nothing of the earlier one is kept.
void SettingsWindow::Fill(const Definitions& def, SettingsPurpose purpose)
{
    m_greeting->setVisible(purpose == SettingsPurpose::NewBook);
    m_tabs->setCurrentIndex(0);
    // The title without the one space the reader puts behind it.
    QString title = def.TitleCaption ? FromSjis(*def.TitleCaption) : QString();
    if (title.endsWith(QLatin1Char(' ')))
        title.chop(1);
    m_titleEdit->setText(title);
    // Pointers let the loop treat both page names alike. An absent name leaves the field empty,
    // and its placeholder shows the designed one.
    const std::optional<std::string>* pageNames[2] = {&def.Sub1Title, &def.Sub2Title};
    for (int page = 0; page < 2; ++page) {
        m_pageNameEdits[page]->setText(*pageNames[page] ? FromSjis(**pageNames[page]) : QString());
        // The count includes row 0, so it runs from 1 to kNamedRows + 1. A count of 0 becomes 1,
        // and one that is too large is cut to the fields there are.
        m_rowsInUse[page] = std::clamp(def.RowCount[page], 1, kNamedRows + 1);
        // Rows past the count are emptied too, so that no name of an earlier filling remains in a
        // hidden field.
        for (int row = 0; row <= kNamedRows; ++row)
            m_rows[page][row].Name->setText(row < m_rowsInUse[page] ? FromSjis(def.ItemNames[page][row]) : QString());
        // An earlier removal may have left its own text and bold colour here.
        m_rowWarnings[page]->setText(Text(kRowWarning));
        m_rowWarnings[page]->setStyleSheet(QString());
        showRows(page);
    }
    m_taxRateEdit->setText(QString::number(def.TaxRate));
    m_baseAllowanceEdit->setText(QString::number(def.BaseAllowance));
    m_goalNameEdit->setText(def.GoalName ? FromSjis(*def.GoalName) : QString());
    m_goalAmountEdit->setText(def.GoalAmount ? QString::number(*def.GoalAmount) : QString());
    // The reverse of the list's order: kFirstPayday gives entry 1, and no payday gives entry 0.
    m_paydayChoice->setCurrentIndex(def.Payday ? *def.Payday - kFirstPayday + 1 : 0);
    m_choresPageCheck->setChecked(def.HelperPageEnabled);
    auto notesText = [](const std::string* notes, int count) {
        QStringList lines;
        // Stops at kMaxNotes even if the count says more.
        for (int i = 0; i < count && i < kMaxNotes; ++i)
            lines << FromSjis(notes[i]);
        return lines.join(QLatin1Char('\n'));
    };
    m_sheetNotesEdit->setPlainText(notesText(def.SheetNotes, def.SheetNoteCount));
    m_listNotesEdit->setPlainText(notesText(def.ListNotes, def.ListNoteCount));
    // The budgets of fields whose text did not change are drawn here.
    showBudget(m_titleEdit, m_titleBudget, kTitleLimit);
    // Setting a text equal to the old one sends no textChanged, so an empty name in an empty field
    // would otherwise have no budget shown.
    for (int page = 0; page < 2; ++page) {
        showBudget(m_pageNameEdits[page], m_pageNameBudgets[page], kPageNameLimit);
        for (int row = 0; row <= kNamedRows; ++row)
            showBudget(m_rows[page][row].Name, m_rows[page][row].Budget, kNameLimit);
    }
    showNumberReading(m_taxRateEdit, m_taxRateReading);
    showNumberReading(m_baseAllowanceEdit, m_baseAllowanceReading);
    showBudget(m_goalNameEdit, m_goalNameBudget, kNameLimit);
    showGoalReading();
    showNotesBudget(m_sheetNotesEdit, m_sheetNotesBudget);
    showNotesBudget(m_listNotesEdit, m_listNotesBudget);
    // Comes after all fields are set. The texts are read back from the fields instead of taken
    // from `def`, since they can differ: the title has lost its last space. Comparing shown text
    // with shown text keeps an untouched field from looking changed.
    m_filled = def;
    m_filledTexts = filledTexts();
    m_okButton->setFocus();
}

// Leaves out the check box and the payday, which collect takes from their controls each time
// without comparing.
SettingsWindow::FilledTexts SettingsWindow::filledTexts() const
{
    FilledTexts texts;
    texts.Title = m_titleEdit->text();
    for (int page = 0; page < 2; ++page) {
        texts.PageNames[page] = m_pageNameEdits[page]->text();
        texts.RowsInUse[page] = m_rowsInUse[page];
        for (int row = 0; row <= kNamedRows; ++row)
            texts.RowNames[page][row] = m_rows[page][row].Name->text();
    }
    texts.TaxRate = m_taxRateEdit->text();
    texts.BaseAllowance = m_baseAllowanceEdit->text();
    texts.GoalName = m_goalNameEdit->text();
    texts.GoalAmount = m_goalAmountEdit->text();
    texts.SheetNotes = m_sheetNotesEdit->toPlainText();
    texts.ListNotes = m_listNotesEdit->toPlainText();
    return texts;
}

bool SettingsWindow::ShowModal(QWidget* over)
{
    // The window is placed before exec, which returns only after it has closed. Accepted comes
    // from saveSettings, so true means that the file was written.
    PlaceOverWindow(this, over);
    return exec() == QDialog::Accepted;
}

// Brings visibility and buttons in line with m_rowsInUse, so it has to follow each change of that
// count. It does not touch the names.
void SettingsWindow::showRows(int page)
{
    const int inUse = m_rowsInUse[page];
    for (int row = 0; row <= kNamedRows; ++row) {
        NameRow& r = m_rows[page][row];
        const bool shown = row < inUse;
        // Row 0 has no buttons, hence the test for null.
        for (QWidget* w :
             {static_cast<QWidget*>(r.Number), static_cast<QWidget*>(r.Name), static_cast<QWidget*>(r.Budget),
              static_cast<QWidget*>(r.Up), static_cast<QWidget*>(r.Down), static_cast<QWidget*>(r.Remove)})
            if (w)
                w->setVisible(shown);
        if (row == 0)
            continue;
        // Row 1 cannot go up, because row 0 is fixed, and the last row cannot go down. With a
        // count of 4, rows 2 and 3 have ↑ enabled and rows 1 and 2 have ↓.
        r.Up->setEnabled(row > 1);
        r.Down->setEnabled(row + 1 < inUse);
    }
    // At a count of kNamedRows + 1 every field is in use and no row can be added.
    m_addRowButtons[page]->setEnabled(inUse <= kNamedRows);
}

// Changes the look alone. The text stays what it was: the general warning, or the one of the last
// removal until Fill resets it.
void SettingsWindow::stressRowWarning(int page)
{
    m_rowWarnings[page]->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(kNoticeColour)));
}

void SettingsWindow::moveRowUp(int page, int row)
{
    // Row 1 is refused as well as row 0: it would change places with the fixed row.
    if (row < 2 || row >= m_rowsInUse[page])
        return;
    QLineEdit* upper = m_rows[page][row - 1].Name;
    QLineEdit* lower = m_rows[page][row].Name;
    // Only the two texts are exchanged. The fields, their budgets and their row numbers stay, and
    // textChanged redraws the budgets.
    const QString text = upper->text();
    upper->setText(lower->text());
    lower->setText(text);
    // The focus goes with the name, so that the user can go on editing it in its new place.
    upper->setFocus();
    stressRowWarning(page);
}

void SettingsWindow::moveRowDown(int page, int row)
{
    if (row < 1 || row + 1 >= m_rowsInUse[page])
        return;
    // Moving a row down is moving the next one up: rows 2 and 3 change places either way. The row
    // after this one must be in use, which the test above makes sure of.
    moveRowUp(page, row + 1);
    // moveRowUp has put the focus on the upper row, but the name the user moved is now in the
    // lower one.
    m_rows[page][row + 1].Name->setFocus();
}

void SettingsWindow::removeRow(int page, int row)
{
    if (row < 1 || row >= m_rowsInUse[page])
        return;
    // Taken before the shift below overwrites it; the warning needs the name.
    const QString removed = m_rows[page][row].Name->text();
    // Names A, B, C, D in rows 1 to 4 with row 2 removed become A, C, D, and row 4 still holds D
    // until it is cleared below.
    for (int r = row; r + 1 < m_rowsInUse[page]; ++r)
        m_rows[page][r].Name->setText(m_rows[page][r + 1].Name->text());
    // Once lowered, the count is also the index of the row that came free, which the next line
    // clears.
    --m_rowsInUse[page];
    m_rows[page][m_rowsInUse[page]].Name->clear();
    showRows(page);
    // Called after the shift and with the lowered count, as RemovalWarning expects. It replaces
    // the general warning until the next removal or Fill.
    m_rowWarnings[page]->setText(
        RemovalWarning(removed, row, m_rowsInUse[page], [this, page](int r) { return m_rows[page][r].Name->text(); }));
    stressRowWarning(page);
}

void SettingsWindow::addRow(int page)
{
    // The count may reach kNamedRows + 1 but not pass it, or the index below would leave the
    // array.
    if (m_rowsInUse[page] > kNamedRows)
        return;
    // The old count is the index of the new row: with rows 0 to 3 in use, row 4 is taken and the
    // count becomes 5.
    QLineEdit* name = m_rows[page][m_rowsInUse[page]++].Name;
    name->clear();
    showRows(page);
    name->setFocus();
}

// Uses the same check and limit as collect, so a changed text that is refused here is also refused
// on OK. A text left as it was filled in may show a refusal and still be kept.
void SettingsWindow::showBudget(QLineEdit* field, QLabel* budget, int limit)
{
    const TextCheck check = CheckText(ToUtf8(field->text()), static_cast<size_t>(limit));
    ShowVerdict(budget, BudgetText(check), check.Problem != TextProblem::None);
}

// The notes are judged as a whole. While they can be written the label counts the lines, leaving
// out empty ones at the end; otherwise it names the first problem.
void SettingsWindow::showNotesBudget(QPlainTextEdit* notes, QLabel* budget)
{
    const std::vector<QString> lines = NoteLines(notes);
    const std::string problem = NotesProblem(
        lines, notes == m_sheetNotesEdit ? DefinitionKey::SheetDoc : DefinitionKey::ListDoc);
    ShowVerdict(budget,
                problem.empty() ? std::to_string(lines.size()) + "/" + std::to_string(kMaxNotes) + " 行" : problem,
                !problem.empty());
}

// A blank amount means no goal, so it is caught before CheckNumber is asked. collect uses the same
// trimmed test.
void SettingsWindow::showGoalReading()
{
    if (m_goalAmountEdit->text().trimmed().isEmpty())
        m_goalAmountReading->setText(Text("目標なし"));
    else
        showNumberReading(m_goalAmountEdit, m_goalAmountReading);
}

// Shows the number as the program reads it, or why it cannot. This is about reading alone: the
// rule that a goal is at least 1 yen is applied in collect.
void SettingsWindow::showNumberReading(QLineEdit* field, QLabel* reading)
{
    const NumberCheck check = CheckNumber(ToUtf8(field->text()));
    ShowVerdict(reading, check.Ok ? std::to_string(check.Value) + " として読みます" : NumberProblemText(check),
                !check.Ok);
}

// Builds the definitions to save in `def` and returns the refusals, one a line, or an empty string
// when there are none. It goes through all fields instead of stopping at the first refusal, so the
// user sees everything at once. With refusals `def` may hold refused values and must not be saved.
std::string SettingsWindow::collect(Definitions& def) const
{
    std::string problems;
    auto refuse = [&problems](const std::string& problem) {
        if (!problem.empty())
            problems += problem + "\n";
    };
    // A checked text's Shift_JIS bytes, its refusal noted.
    auto sjisOf = [&refuse](const QString& text, size_t limit, const std::string& what) {
        // The bytes are returned even for a refused text. That does no harm to the file, because
        // the noted refusal keeps saveSettings from writing.
        const TextCheck check = CheckText(ToUtf8(text), limit);
        refuse(TextProblemMessage(check, what));
        return check.Sjis;
    };

    // What was filled in stays as it was read; a changed field is checked.
    const FilledTexts& filled = m_filledTexts;
    // Starting from the filled definitions carries over what the window has no field for. It also
    // means that a name too long for the limit, if it came from the file, does not block saving
    // until someone edits it.
    def = m_filled;
    if (m_titleEdit->text() != filled.Title) {
        // An emptied title is stored as absent, not as an empty text. The space added below is the
        // one Fill takes off for showing, so a title typed as "ABC" is kept as "ABC ".
        def.TitleCaption.reset();
        if (!m_titleEdit->text().isEmpty())
            def.TitleCaption = sjisOf(m_titleEdit->text(), kTitleLimit, "タイトル") + " ";
    }
    std::optional<std::string>* pageNames[2] = {&def.Sub1Title, &def.Sub2Title};
    for (int page = 0; page < 2; ++page) {
        if (m_pageNameEdits[page]->text() != filled.PageNames[page]) {
            pageNames[page]->reset();
            if (!m_pageNameEdits[page]->text().isEmpty())
                *pageNames[page] = sjisOf(m_pageNameEdits[page]->text(), kPageNameLimit, PageNameLabel(page));
        }
        // Added, removed and moved rows need no record of their own: the names in their present
        // order and the new count say it all.
        def.RowCount[page] = m_rowsInUse[page];
        for (int row = 0; row < m_rowsInUse[page]; ++row) {
            const QString name = m_rows[page][row].Name->text();
            // Compared place by place, so a name moved from row 3 to row 2 counts as changed and
            // is checked again. The test of the count matters for added rows: their filled text is
            // empty, and one left unnamed would otherwise match and take bytes that were not
            // shown.
            if (row < filled.RowsInUse[page] && name == filled.RowNames[page][row])
                def.ItemNames[page][row] = m_filled.ItemNames[page][row];
            else
                def.ItemNames[page][row] = sjisOf(name, kNameLimit, RowNameLabel(page, row));
        }
        // Names behind the new count are cleared, so that a removed row leaves nothing in `def`.
        for (int row = m_rowsInUse[page]; row <= kNamedRows; ++row)
            def.ItemNames[page][row].clear();
    }

    // An untouched number keeps its value without being read again. A changed one is assigned even
    // when refused, since the refusal already stops the save.
    if (m_taxRateEdit->text() != filled.TaxRate) {
        const NumberCheck tax = CheckNumber(ToUtf8(m_taxRateEdit->text()));
        if (!tax.Ok)
            refuse("消費税率：" + NumberProblemText(tax));
        def.TaxRate = tax.Value;
    }
    if (m_baseAllowanceEdit->text() != filled.BaseAllowance) {
        const NumberCheck base = CheckNumber(ToUtf8(m_baseAllowanceEdit->text()));
        if (!base.Ok)
            refuse("基本のおこづかい：" + NumberProblemText(base));
        def.BaseAllowance = base.Value;
    }
    def.HelperPageEnabled = m_choresPageCheck->isChecked();
    // A goal amount that is left as it was (0 too) stays; a typed one must
    // be a goal, 1 yen or more. The name goes with or without an amount.
    if (m_goalAmountEdit->text() != filled.GoalAmount) {
        // A changed amount starts as no goal, and a blank field leaves it so. A typed 0 is
        // refused, not taken as no goal.
        def.GoalAmount.reset();
        if (!m_goalAmountEdit->text().trimmed().isEmpty()) {
            const NumberCheck goal = CheckNumber(ToUtf8(m_goalAmountEdit->text()));
            if (!goal.Ok)
                refuse("目標の金額：" + NumberProblemText(goal));
            else if (goal.Value <= 0)
                refuse("目標の金額：1 円以上にしてください。");
            def.GoalAmount = goal.Value;
        }
    }
    if (m_goalNameEdit->text() != filled.GoalName) {
        // As with the title, an emptied name becomes absent; it is stored without an added space.
        def.GoalName.reset();
        if (!m_goalNameEdit->text().isEmpty())
            def.GoalName = sjisOf(m_goalNameEdit->text(), kNameLimit, "ちょきん目標の名前");
    }
    // Turns the list's entry back into a day: entry 1 is kFirstPayday, entry 0 no payday.
    if (m_paydayChoice->currentIndex() > 0)
        def.Payday = m_paydayChoice->currentIndex() - 1 + kFirstPayday;
    else
        def.Payday.reset();

    struct Notes {
        const QPlainTextEdit* edit;
        DefinitionKey key;
        std::string* lines;
        int32_t* count;
    };
    // The pointers lead into `def`, so one loop checks and stores both kinds of notes in place.
    const Notes notes[] = {{m_sheetNotesEdit, DefinitionKey::SheetDoc, def.SheetNotes, &def.SheetNoteCount},
                           {m_listNotesEdit, DefinitionKey::ListDoc, def.ListNotes, &def.ListNoteCount}};
    for (const Notes& n : notes) {
        // Untouched notes keep the bytes and the count they were read with.
        if (n.edit->toPlainText() == (n.edit == m_sheetNotesEdit ? filled.SheetNotes : filled.ListNotes))
            continue;
        const std::vector<QString> lines = NoteLines(n.edit);
        const std::string problem = NotesProblem(lines, n.key);
        refuse(problem);
        *n.count = 0;
        // Refused notes are not copied. Too many lines is one of the refusals, and copying them
        // would write past kMaxNotes.
        if (!problem.empty())
            continue;
        // The count goes up with each line and ends as the number of notes in use; entries behind
        // it may keep older text.
        for (const QString& line : lines)
            n.lines[(*n.count)++] = ToSjis(line);
    }
    return problems;
}

// Runs two steps that can each fail, checking and then writing. After either failure the user is
// told and the window stays open with its fields untouched, so that OK can be pressed again.
void SettingsWindow::saveSettings()
{
    Definitions def;
    const std::string problems = collect(def);
    if (!problems.empty()) {
        CurrentDialogs().ShowMessage("次の設定は保存できません。直してからもう一度「OK」を押してください。\n\n" +
                                     problems);
        return;
    }
    const DefinitionsSave save = SaveDefinitions(m_definitionsPath, def);
    if (save.Result != DefinitionsSaved::Saved) {
        CurrentDialogs().ShowMessage(DefinitionsSaveText(save));
        return;
    }
    // Reached only after a good save; it ends exec in ShowModal with Accepted.
    accept();
}
