/*
 * Compares the money a child counts in the wallet with the savings in the book, and turns the gap
 * into a logged check plus an amount on today's page. Open() takes the savings once into
 * m_savings; after that, a change in a count field runs updateTotals(), which recomputes the sums
 * from the field texts. record() rebuilds the check from the same texts and the same m_savings, so
 * what is logged matches what is shown. A difference first needs a row and a successful
 * m_enterAmount call; only then is the check appended and the window closed.
 */
#include "ui/wallet_window/wallet_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/book/amount_text.h"
#include "core/book/book.h"
#include "core/savings/savings.h"
#include "core/settings/definitions_writer.h"
#include "ui/texts/settings_texts.h"
#include "platform/qt/qt_text.h"
#include "ui/widgets/ui_fonts.h"

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString Yen(int64_t amount)
{
    return FromUtf8(YenText(amount));
}

// What each note and coin is called, in the order of kMoneyValues.
const char* const kMoneyNames[kMoneyKinds] = {"1万円さつ", "5千円さつ", "2千円さつ", "千円さつ", "500円玉",
                                              "100円玉",   "50円玉",    "10円玉",    "5円玉",    "1円玉"};

// The last checks the window lists.
constexpr int kRecentChecks = 8;

// A count of one kind: up to 4 digits, nothing else.
constexpr int kCountDigits = 4;

} // namespace

// The controls must exist before the connections, since updateTotals() writes to labels that
// createControls() makes. The sums stay blank here; Open() fills them, so it has to be called to
// show the window, not plain show() or open().
WalletWindow::WalletWindow(Book& book, EnterAmount enterAmount, QWidget* parent)
    : QDialog(parent), m_book(book), m_enterAmount(std::move(enterAmount))
{
    setObjectName("walletWindow");
    createControls();
    for (QLineEdit* edit : m_countEdits)
        connect(edit, &QLineEdit::textChanged, this, &WalletWindow::updateTotals);
    connect(m_recordButton, &QPushButton::clicked, this, &WalletWindow::record);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void WalletWindow::createControls()
{
    setWindowTitle(Text("財布チェック"));
    // CustomizeWindowHint turns off the platform's default title bar buttons, so just the title
    // and the close button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(DesignFont(12));
    // Light like the main window, whatever the desktop's colours.
    setPalette(QApplication::style()->standardPalette());

    auto* explanation = new QLabel(Text("おさいふの お金を かぞえて、まい数を 入れてね。"), this);
    explanation->setObjectName("explanation");
    explanation->setTextFormat(Qt::PlainText);

    auto* counts = new QGridLayout;
    counts->setHorizontalSpacing(10);
    counts->setVerticalSpacing(3);
    // One validator serves all the fields. The lower bound of 0 lets a field be emptied again,
    // which typedCounts() reads as no pieces.
    const auto* digits = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kCountDigits)), this);
    for (int kind = 0; kind < kMoneyKinds; ++kind) {
        const QString value = Yen(kMoneyValues[kind]);
        const QString name = Text(kMoneyNames[kind]);
        auto* label = new QLabel(value + Text("（") + name + Text("）"), this);
        // The object names carry the value and not the position, so the field for the 500 yen coin
        // is "count500" wherever it stands in the grid.
        label->setObjectName(QStringLiteral("moneyName%1").arg(kMoneyValues[kind]));
        label->setTextFormat(Qt::PlainText);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("count%1").arg(kMoneyValues[kind]));
        edit->setAccessibleName(name + Text("の数"));
        edit->setToolTip(name + Text("が 何まい あるか"));
        edit->setValidator(digits);
        edit->setMaxLength(kCountDigits);
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(60);
        label->setBuddy(edit);
        auto* subtotal = new QLabel(Yen(0), this);
        subtotal->setObjectName(QStringLiteral("subtotal%1").arg(kMoneyValues[kind]));
        subtotal->setTextFormat(Qt::PlainText);
        subtotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        subtotal->setMinimumWidth(90);
        counts->addWidget(label, kind, 0);
        counts->addWidget(edit, kind, 1);
        counts->addWidget(subtotal, kind, 2);
        // Fields and subtotals share the index of kMoneyValues; typedCounts() and updateTotals()
        // depend on this to pair a count with its value.
        m_countEdits[kind] = edit;
        m_subtotals[kind] = subtotal;
    }

    // The sums start without text and are told apart by name for a screen reader; updateTotals()
    // later sets the caption and the amount as one string.
    auto makeSum = [this](const char* objectName, const char* accessible) {
        auto* label = new QLabel(this);
        label->setObjectName(objectName);
        label->setAccessibleName(Text(accessible));
        label->setTextFormat(Qt::PlainText);
        label->setFont(DesignFont(14));
        return label;
    };
    m_countedLabel = makeSum("countedLabel", "かぞえたお金");
    m_savingsLabel = makeSum("savingsLabel", "ちょきん");
    m_differenceLabel = makeSum("differenceLabel", "くらべると");

    m_recordButton = new QPushButton(Text("記録する"), this);
    m_recordButton->setObjectName("recordButton");
    m_recordButton->setAccessibleName(Text("記録する"));
    m_recordButton->setToolTip(Text("チェックを記録して、ちがいを「ふめい金」に書きます (Enter)"));
    // As the default button it is pressed by Return while a count field has the focus.
    m_recordButton->setDefault(true);
    m_recordButton->setAutoDefault(true);
    m_closeButton = new QPushButton(Text("とじる"), this);
    m_closeButton->setObjectName("closeButton");
    m_closeButton->setAccessibleName(Text("とじる"));
    m_closeButton->setToolTip(Text("何も書かずに とじます (Esc)"));
    // Without auto-default, this button does not become the default when it gets the focus, so
    // Return does not turn into closing.
    m_closeButton->setAutoDefault(false);

    auto* recentCaption = new QLabel(Text("これまでのチェック"), this);
    recentCaption->setObjectName("recentCaption");
    m_recentChecks = new QTreeWidget(this);
    m_recentChecks->setObjectName("recentChecks");
    m_recentChecks->setAccessibleName(Text("これまでのチェック"));
    m_recentChecks->setRootIsDecorated(false);
    m_recentChecks->setColumnCount(3);
    m_recentChecks->setHeaderLabels({Text("日づけ"), Text("かぞえたお金"), Text("ちがい")});
    m_recentChecks->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_recentChecks->setMinimumWidth(300);
    recentCaption->setBuddy(m_recentChecks);

    auto* left = new QVBoxLayout;
    left->addWidget(explanation);
    left->addLayout(counts);
    left->addSpacing(6);
    left->addWidget(m_countedLabel);
    left->addWidget(m_savingsLabel);
    left->addWidget(m_differenceLabel);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(recentCaption);
    right->addWidget(m_recentChecks, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_recordButton);
    buttons->addWidget(m_closeButton);
    right->addLayout(buttons);
    // Built on the window itself, this becomes its top layout; the nested layouts reach the window
    // through it and are owned by it.
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(left);
    whole->addSpacing(12);
    whole->addLayout(right, 1);

    // Tab goes down the fields, then to the buttons and the list.
    for (int kind = 1; kind < kMoneyKinds; ++kind)
        setTabOrder(m_countEdits[kind - 1], m_countEdits[kind]);
    // The loop above chains the count fields from top to bottom; these calls continue from the
    // last of them, so a new control needs its own link here.
    setTabOrder(m_countEdits[kMoneyKinds - 1], m_recordButton);
    setTabOrder(m_recordButton, m_closeButton);
    setTabOrder(m_closeButton, m_recentChecks);
}

void WalletWindow::Open()
{
    for (QLineEdit* edit : m_countEdits) {
        // Clearing a field that still holds text would run updateTotals() with the savings of the
        // last opening. The signals are held back and the totals are computed once below.
        QSignalBlocker block(edit);
        edit->clear();
    }
    // Must come before updateTotals(), which subtracts it. The figure is then kept while the
    // window is open, and record() logs this same value.
    m_savings = SavingsToday(m_book);
    updateTotals();
    showRecentChecks();
    m_countEdits[0]->setFocus();
    // QDialog::open() returns at once, so the result of the window is acted on in record() and not
    // here.
    open();
    activateWindow();
    m_countEdits[0]->setFocus();
}

// An empty field converts to 0, so the user need only fill in the kinds that are there. With four
// digits at most, a count lies between 0 and 9999.
MoneyCounts WalletWindow::typedCounts() const
{
    MoneyCounts counts = {};
    for (int kind = 0; kind < kMoneyKinds; ++kind)
        counts[kind] = m_countEdits[kind]->text().toLongLong();
    return counts;
}

void WalletWindow::updateTotals()
{
    // Everything is worked out anew from the texts, with no running sum to keep in step. A 3 in
    // the 500 yen field shows a subtotal of 1500 yen.
    const MoneyCounts counts = typedCounts();
    for (int kind = 0; kind < kMoneyKinds; ++kind)
        m_subtotals[kind]->setText(Yen(counts[kind] * kMoneyValues[kind]));
    const int64_t counted = CountedTotal(counts);
    m_countedLabel->setText(Text("かぞえたお金　") + Yen(counted));
    m_savingsLabel->setText(Text("ちょきん　　　") + Yen(m_savings));
    // Counted minus savings: 1200 counted against 1500 saved gives -300, and a positive result
    // means more money in the wallet than in the book.
    m_differenceLabel->setText(FromUtf8(DifferenceText(counted - m_savings)));
}

void WalletWindow::showRecentChecks()
{
    m_recentChecks->clear();
    const std::vector<WalletCheck> checks = ReadWalletChecks(m_book.Folder());
    // The log is read oldest first, so the tail is what counts. With 11 checks, first is 3 and the
    // loop shows indexes 10 down to 3; with 5 it is 0 and all are shown. The loop tests before it
    // decrements, so an empty log does not wrap the unsigned index.
    const size_t first = checks.size() > kRecentChecks ? checks.size() - kRecentChecks : 0;
    // Newest first.
    for (size_t i = checks.size(); i-- > first;) {
        const WalletCheck& check = checks[i];
        auto* item = new QTreeWidgetItem(m_recentChecks);
        // Both numbers are split by decimal places: the last two digits of Date are the day, the
        // two before them the month, the rest the year. A Time of 905 becomes 9:05; only the
        // minutes are padded to two digits.
        item->setText(0,
                      QStringLiteral("%1/%2/%3 %4:%5")
                          .arg(check.Date / 10000)
                          .arg(check.Date / 100 % 100)
                          .arg(check.Date % 100)
                          .arg(check.Time / 100)
                          .arg(check.Time % 100, 2, 10, QLatin1Char('0')));
        item->setText(1, Yen(check.Counted));
        item->setText(2, FromUtf8(DifferenceText(check.Difference())));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Lets the user pick any of rows 1 to 9, named or not; row 0 is not offered. This gives the row
// for the present check only and changes no definitions.
std::optional<int> WalletWindow::chooseRow()
{
    const Definitions& def = m_book.definitions;
    QStringList rows;
    for (int row = 1; row < 10; ++row) {
        // The row count is tested before the name is read, so rows past the defined ones get an
        // empty name and show the placeholder.
        const QString name = row < def.RowCount[0] ? FromSjis(def.ItemNames[0][row]) : QString();
        rows << QStringLiteral("%1: ").arg(row) + (name.isEmpty() ? Text("（名前なし）") : name);
    }
    QInputDialog choice(this);
    choice.setObjectName("rowChoice");
    choice.setWindowTitle(Text("ふめい金を書く行"));
    choice.setLabelText(Text("ちがいの金額を書く行をえらんでください"));
    choice.setComboBoxItems(rows);
    choice.setOkButtonText(Text("この行に書く"));
    choice.setCancelButtonText(Text("やめる"));
    if (choice.exec() != QDialog::Accepted)
        return std::nullopt;
    // The number in front makes each entry unique, even among unnamed rows, so the text leads back
    // to one position. The first entry is at index 0 and stands for row 1, hence the 1 added.
    return rows.indexOf(choice.textValue()) + 1;
}

// Tries the least troublesome way first: a row already named is used without asking. Otherwise the
// user may name the free row, pick a row by hand or give up, and giving up returns nullopt, on
// which record() stops.
std::optional<int> WalletWindow::unknownMoneyRow()
{
    if (const std::optional<int> row = UnknownMoneyRow(m_book.definitions))
        return row;
    const std::optional<int> free = FirstFreeItemRow(m_book.definitions);
    QMessageBox question(this);
    question.setObjectName("unknownMoneyQuestion");
    question.setWindowTitle(Text("財布チェック"));
    question.setIcon(QMessageBox::Question);
    question.setText(Text("ちがいを書く「ふめい金」の行がありません。"));
    // Stays null when no row is free. The dialog then offers only choosing and cancelling, and the
    // tests below rely on the null to tell the cases apart.
    QPushButton* name = nullptr;
    if (free) {
        question.setInformativeText(Text("%1行目を「ふめい金」にしますか？").arg(*free));
        name = question.addButton(Text("%1行目を「ふめい金」にする").arg(*free), QMessageBox::AcceptRole);
        name->setObjectName("nameRowButton");
    }
    QPushButton* choose = question.addButton(Text("行をえらぶ…"), QMessageBox::ActionRole);
    choose->setObjectName("chooseRowButton");
    QPushButton* cancel = question.addButton(Text("やめる"), QMessageBox::RejectRole);
    cancel->setObjectName("cancelButton");
    question.setDefaultButton(name ? name : choose);
    question.exec();
    if (question.clickedButton() == choose)
        return chooseRow();
    // Reached for cancelling as well as for closing the box with Escape; both count as giving up.
    if (!name || question.clickedButton() != name)
        return std::nullopt;

    // The changed definitions go to the file before anything else happens. If the save fails, the
    // user is told why, no signal is sent and no row is returned, so record() enters and logs
    // nothing.
    const DefinitionsSave save = SaveDefinitions(m_book.FilePath(kDefinitionsFileName),
                                                 WithUnknownMoneyRow(m_book.definitions));
    if (save.Result != DefinitionsSaved::Saved) {
        QMessageBox::information(this, Text("財布チェック"), FromUtf8(DefinitionsSaveText(save)));
        return std::nullopt;
    }
    // Sent before the row is returned, so a directly connected receiver has taken up the new
    // definitions by the time record() enters an amount into that row.
    emit definitionsChanged();
    return free;
}

// The order matters: the row is settled, then the amount entered, then the check logged. Giving up
// or being refused in the first two steps leaves wallet.csv untouched and the window open with the
// counts still in it.
void WalletWindow::record()
{
    WalletCheck check;
    check.Date = TodayNumber();
    check.Time = NowTimeNumber();
    check.Counts = typedCounts();
    check.Counted = CountedTotal(check.Counts);
    check.Savings = m_savings;
    const int64_t amount = UnknownMoneyAmount(check);
    // When the wallet and the book agree there is nothing to enter, so no row is asked for and the
    // check is simply logged.
    if (amount != 0) {
        const std::optional<int> row = unknownMoneyRow();
        if (!row)
            return;
        // Beyond a day's limit the commit itself refuses (and says so).
        const auto entered = static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX));
        if (!m_enterAmount(*row, entered))
            return;
    }
    // Only an appended line leads on to accept(). Either failure gives its own message and
    // returns, which keeps the window and the typed counts.
    switch (AppendWalletCheck(m_book.Folder(), check)) {
    case LineAppended::Appended:
        break;
    case LineAppended::NotReadable:
        QMessageBox::information(this, Text("財布チェック"),
                                 Text("wallet.csv が読めないので、チェックを記録できませんでした。"));
        return;
    case LineAppended::NotWritten:
        QMessageBox::information(this, Text("財布チェック"),
                                 Text("wallet.csv に書けなかったので、チェックを記録できませんでした。"));
        return;
    }
    accept();
}
