// おこづかい日: with a payday set, the window offers each month whose payday
// has come and that is neither paid nor skipped, at the start and whenever
// today passes a payday while it is open. 入れる enters the allowance into
// the income row on that month's payday as a typed amount; undoing it counts
// the month as not paid again (payday.csv keeps each step).
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/book/book.h"
#include "core/history/book_change.h"
#include "core/payday/payday.h"
#include "platform/qt/qt_text.h"
#include "ui/main_window/main_window.h"

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// How often the window looks whether today has changed.
constexpr int kDayLookMs = 60 * 1000;

enum class PaydayAnswer { Pay, Later, Skip };

PaydayAnswer AskPayday(QWidget* parent, const QString& question)
{
    QMessageBox box(parent);
    box.setObjectName("paydayQuestion");
    box.setWindowTitle(Text("おこづかい日"));
    box.setIcon(QMessageBox::Question);
    box.setText(question);
    QPushButton* pay = box.addButton(Text("入れる"), QMessageBox::AcceptRole);
    pay->setObjectName("payButton");
    QPushButton* later = box.addButton(Text("あとで"), QMessageBox::RejectRole);
    later->setObjectName("laterButton");
    QPushButton* skip = box.addButton(Text("この月は入れない"), QMessageBox::DestructiveRole);
    skip->setObjectName("skipButton");
    box.setDefaultButton(pay);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == pay)
        return PaydayAnswer::Pay;
    return box.clickedButton() == skip ? PaydayAnswer::Skip : PaydayAnswer::Later;
}

void TellUnrecorded(QWidget* parent, LineAppended appended)
{
    if (appended != LineAppended::Appended)
        QMessageBox::information(parent, Text("おこづかい日"),
                                 Text("payday.csv に書けませんでした。次に起動したとき、もう一度聞きます。"));
}

} // namespace

void MainWindow::createPaydayControls()
{
    m_paydayTimer = new QTimer(this);
    m_paydayTimer->setObjectName("paydayTimer");
    m_paydayTimer->setInterval(kDayLookMs);
    connect(m_paydayTimer, &QTimer::timeout, this, [this] {
        if (TodayNumber() != m_paydaysOfferedOn)
            offerPaydays();
    });
    m_paydayTimer->start();
    // Once the window shows (the event loop runs).
    QTimer::singleShot(0, this, &MainWindow::offerPaydays);
}

void MainWindow::offerPaydays()
{
    const std::optional<int32_t> payday = m_book.definitions.Payday;
    if (!payday || m_offeringPaydays || m_ending)
        return;
    m_offeringPaydays = true;
    m_paydaysOfferedOn = TodayNumber();
    const std::string folder = m_book.Folder();
    for (const MonthNumber month : MonthsToOffer(*payday, m_paydaysOfferedOn, ReadPaydayRecords(folder))) {
        const SummaryAllowance amount = PaydayAmount(m_book, month);
        const PaydayAnswer answer = AskPayday(
            this, FromUtf8(PaydayQuestion(month, amount, m_book.definitions.HelperPageEnabled)));
        if (answer == PaydayAnswer::Later)
            break;
        if (answer == PaydayAnswer::Skip) {
            TellUnrecorded(this, AppendPaydayRecord(folder, {month, PaydayState::Skipped, 0}));
            continue;
        }
        const int64_t total = amount.Total();
        // Undone, the month is not paid (and offered again); made again, paid.
        auto afterStep = [this, folder, month, total](ChangeSide side) {
            const PaydayState state = side == ChangeSide::Before ? PaydayState::Unpaid : PaydayState::Paid;
            TellUnrecorded(this, AppendPaydayRecord(folder, {month, state, total}));
        };
        if (total < INT32_MIN || total > INT32_MAX ||
            !enterIntoDay(PaydayDate(month, *payday), 0, static_cast<int32_t>(total), afterStep))
            break;
        TellUnrecorded(this, AppendPaydayRecord(folder, {month, PaydayState::Paid, total}));
    }
    m_offeringPaydays = false;
}
