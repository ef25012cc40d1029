#pragma once
// The wallet check window (財布チェック): one count field per note and coin,
// largest first, the counted total, the savings and the difference as they
// are typed, and the last checks. 記録する (Return) logs the check in
// wallet.csv and has the difference put right in the ふめい金 row of today's
// allowance page; Escape closes and writes nothing. Made on first use by the
// main window, which enters the amount (so it is undone and saved as a typed
// amount is).

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

#include "core/wallet/wallet_check.h"

class Book;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class WalletWindow : public QDialog {
    Q_OBJECT
public:
    // Enters `amount` into `row` of today's allowance page through the same
    // commit as a typed amount; false when it was not entered (the user
    // chose to stay in a year that could not be saved, an overflow).
    using EnterAmount = std::function<bool(int row, int32_t amount)>;

    WalletWindow(Book& book, EnterAmount enterAmount, QWidget* parent = nullptr);

    // Empty counts, the savings as of today and the log read afresh, the
    // focus in the ¥10,000 field; then shown window-modal.
    void Open();

signals:
    // mqvdef.txt was written (a row named ふめい金): the main window takes
    // the definitions up again.
    void definitionsChanged();

private slots:
    void updateTotals();
    // Logs the check and has the difference entered; closes when done.
    void record();

private:
    void createControls();
    void showRecentChecks();
    MoneyCounts typedCounts() const;
    // The row the difference goes into: the row named ふめい金, or the one the
    // user names so or chooses now; nullopt when the user gave up.
    std::optional<int> unknownMoneyRow();
    std::optional<int> chooseRow();

    Book& m_book;
    EnterAmount m_enterAmount;
    int64_t m_savings = 0;

    std::array<QLineEdit*, kMoneyKinds> m_countEdits = {};
    std::array<QLabel*, kMoneyKinds> m_subtotals = {};
    QLabel* m_countedLabel = nullptr;
    QLabel* m_savingsLabel = nullptr;
    QLabel* m_differenceLabel = nullptr;
    QTreeWidget* m_recentChecks = nullptr;
    QPushButton* m_recordButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
