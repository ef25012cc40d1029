#pragma once
// The wallet check (財布チェック): the money in the wallet counted coin by
// coin and note by note, compared with the savings, and the log of the
// checks in the book's wallet.csv. A difference is put right on the
// allowance page in the row named ふめい金 (money gone or come without being
// written down).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/book/calendar.h"
#include "platform/atomic_file.h"

struct Definitions;

// The notes and coins, largest first.
constexpr int kMoneyKinds = 10;
constexpr std::array<int32_t, kMoneyKinds> kMoneyValues = {10000, 5000, 2000, 1000, 500, 100, 50, 10, 5, 1};

// How many of each of kMoneyValues, in its order.
using MoneyCounts = std::array<int64_t, kMoneyKinds>;

// The yen that `counts` come to.
int64_t CountedTotal(const MoneyCounts& counts);

// One check as the log keeps it.
struct WalletCheck {
    DateNumber Date = 0; // yyyymmdd
    TimeNumber Time = 0; // hhmm
    MoneyCounts Counts = {};
    int64_t Counted = 0; // CountedTotal(Counts)
    int64_t Savings = 0; // the savings the count was compared with
    // Counted - Savings: below 0 money is missing, above 0 there is more.
    int64_t Difference() const { return Counted - Savings; }
};

// The difference in the words the window and `show` use (UTF-8):
// "ぴったり！", "¥50 たりない" (less counted than saved), "¥30 おおい".
std::string DifferenceText(int64_t difference);

// The amount that puts the allowance page right: Savings - Counted, entered
// into the ふめい金 row as spending (a shortfall) or a negative spending (a
// surplus), after which the savings are what was counted.
int64_t UnknownMoneyAmount(const WalletCheck& check);

// The log's name in the book folder. The Windows version ignores it.
constexpr char kWalletFileName[] = "wallet.csv";
// A log this large is no log of this program (about 15,000 years of checks).
constexpr size_t kWalletFileLimit = 64 * 1024 * 1024;

// The log's first line (ASCII, CR LF):
// "date,time,10000,5000,2000,1000,500,100,50,10,5,1,counted,savings,difference".
std::string WalletHeaderLine();
// One check as a line of the log (ASCII, CR LF): "2026-12-16,09:05," the ten
// counts, the counted total, the savings and the difference, in plain digits
// with "-" before a negative number.
std::string WalletLine(const WalletCheck& check);

// Appends `check` to the log in `folder` (ending in '/') with
// AppendLineAtomically (a new log starts with the header line), so a kill
// or a full disk leaves the old log or the new one.
LineAppended AppendWalletCheck(const std::string& folder, const WalletCheck& check);

// The checks the log in `folder` holds, in the file's order. Lines that are
// no check (the header, a line cut short, text) are skipped; a missing or
// unreadable log holds none.
std::vector<WalletCheck> ReadWalletChecks(const std::string& folder);

// The last of `checks` made on `date`.
std::optional<WalletCheck> LatestCheckOn(const std::vector<WalletCheck>& checks, DateNumber date);

// A check's line in `show` (UTF-8, no line end):
// "財布チェック 9:05 かぞえたお金 ¥950 ちょきん ¥1,000 ¥50 たりない".
std::string WalletCheckSummary(const WalletCheck& check);

// The allowance page's row (1-9) that is named ふめい金, the first when
// several are; nullopt when none is.
std::optional<int> UnknownMoneyRow(const Definitions& def);
// The first spending row (1-9) that no name is given to yet; nullopt when
// all nine are named.
std::optional<int> FirstFreeItemRow(const Definitions& def);
// `def` with the first free spending row named ふめい金 (the rows before it
// keep their names). Unchanged when FirstFreeItemRow is nullopt.
Definitions WithUnknownMoneyRow(Definitions def);
// ふめい金 in Shift_JIS, as item names are kept.
std::string UnknownMoneyName();
