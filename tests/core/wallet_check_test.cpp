// The wallet check's figures, its words, the log line's bytes worked out by
// hand, the log file's growth and the ふめい金 row.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/book/definitions.h"
#include "core/settings/definitions_writer.h"
#include "core/wallet/wallet_check.h"
#include "platform/sjis.h"
#include "support/temp_folder.h"

namespace {

struct CountCase {
    const char* name;
    // Number of notes and coins, from the largest value down: 10000, 5000, 2000, 1000, 500, 100,
    // 50, 10, 5, 1. Index 3 is therefore the 1000 yen note.
    MoneyCounts counts;
    int64_t total;
};

TEST(WalletCountsTest, TotalsOfTheCounts)
{
    // For the coins row the sum is 2 × 500 + 3 × 100 + 50 + 4 × 10 + 5 + 7 = 1402.
    const CountCase cases[] = {
        {"nothing", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"one of each", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 18666},
        {"only coins", {0, 0, 0, 0, 2, 3, 1, 4, 1, 7}, 1402},
        {"only notes", {2, 1, 1, 3, 0, 0, 0, 0, 0, 0}, 30000},
        {"the largest field values", {9999, 0, 0, 0, 0, 0, 0, 0, 0, 9999}, 99999999},
        {"a child's wallet", {0, 0, 0, 1, 1, 2, 0, 3, 0, 4}, 1734},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(CountedTotal(c.counts), c.total) << c.name;
}

TEST(WalletCountsTest, DifferenceInAChildsWords)
{
    // The difference is counted money minus savings, so a negative one means money is missing. The
    // words carry the direction and the amount is shown without its sign.
    const struct {
        const char* name;
        int64_t difference;
        const char* text;
    } cases[] = {
        {"the same", 0, "ぴったり！"},         {"fifty yen missing", -50, "¥50 たりない"},
        {"thirty yen more", 30, "¥30 おおい"}, {"grouped digits", -12340, "¥12,340 たりない"},
        {"one yen more", 1, "¥1 おおい"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DifferenceText(c.difference), c.text) << c.name;
}

// Builds a check whose Counted always agrees with its counts. Tests that need another day or time
// overwrite those fields afterwards, which leaves the sums intact.
WalletCheck Check(MoneyCounts counts, int64_t savings)
{
    WalletCheck check;
    check.Date = 20261216;
    // Hours times 100 plus minutes, so 905 is five past nine.
    check.Time = 905;
    check.Counts = counts;
    check.Counted = CountedTotal(counts);
    check.Savings = savings;
    return check;
}

TEST(WalletCountsTest, UnknownMoneyPutsTheSavingsRight)
{
    // A shortfall is spending, a surplus a negative spending: afterwards the
    // savings are what was counted.
    EXPECT_EQ(UnknownMoneyAmount(Check({0, 0, 0, 0, 1, 4, 1, 0, 0, 0}, 1000)), 50);
    // 1000 + 3 × 10 = 1030 counted, so a spending of -30 raises the savings to 1030.
    EXPECT_EQ(UnknownMoneyAmount(Check({0, 0, 0, 1, 0, 0, 0, 3, 0, 0}, 1000)), -30);
    EXPECT_EQ(UnknownMoneyAmount(Check({0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, 1000)), 0);
}

TEST(WalletLogTest, LineBytesWorkedOutByHand)
{
    EXPECT_EQ(WalletHeaderLine(), "date,time,10000,5000,2000,1000,500,100,50,10,5,1,counted,savings,difference\r\n");
    // The time is padded to two digits for the hour, and the line ends in CR LF like the header.
    EXPECT_EQ(WalletLine(Check({0, 0, 0, 0, 1, 4, 1, 0, 0, 0}, 1000)),
              "2026-12-16,09:05,0,0,0,0,1,4,1,0,0,0,950,1000,-50\r\n");
    // Savings may be below zero: 10000 + 2000 + 30 = 12030 counted, and 12030 - (-200) = 12230.
    WalletCheck surplus = Check({1, 0, 1, 0, 0, 0, 0, 3, 0, 0}, -200);
    surplus.Date = 19510101;
    surplus.Time = 2359;
    EXPECT_EQ(WalletLine(surplus), "1951-01-01,23:59,1,0,1,0,0,0,0,3,0,0,12030,-200,12230\r\n");
}

class WalletFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a log written by one test is not seen by
    // the next.
    TempFolder folder;
};

TEST_F(WalletFileTest, FirstCheckWritesTheHeaderLaterOnesAppend)
{
    ASSERT_EQ(AppendWalletCheck(folder.Path(), Check({0, 0, 0, 0, 1, 4, 1, 0, 0, 0}, 1000)), LineAppended::Appended);
    WalletCheck second = Check({0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, 950);
    second.Time = 1830;
    ASSERT_EQ(AppendWalletCheck(folder.Path(), second), LineAppended::Appended);
    // The header stands once, at the top: the second append found a log and added only its own
    // line.
    EXPECT_EQ(folder.Read("wallet.csv"),
              "date,time,10000,5000,2000,1000,500,100,50,10,5,1,counted,savings,difference\r\n"
              "2026-12-16,09:05,0,0,0,0,1,4,1,0,0,0,950,1000,-50\r\n"
              "2026-12-16,18:30,0,0,0,1,0,0,0,0,0,0,1000,950,50\r\n");
    // Reads the same file back, so writer and reader must agree on the column order and the time
    // format.
    const std::vector<WalletCheck> checks = ReadWalletChecks(folder.Path());
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[1].Time, 1830);
    EXPECT_EQ(checks[1].Counts[3], 1);
    EXPECT_EQ(checks[1].Difference(), 50);
}

TEST_F(WalletFileTest, AnEditedLogIsKeptAndItsOddLinesSkipped)
{
    // Edited by hand: no line end at its end, a note, a line cut short, LF only.
    folder.Write("wallet.csv",
                 "date,time,10000,5000,2000,1000,500,100,50,10,5,1,counted,savings,difference\n"
                 "my note\n"
                 "2026-12-01,07:00,0,0,0,0,0,0\n"
                 "2026-12-02,07:00,0,0,0,0,0,1,0,0,0,0,100,100,0");
    // The log's last line has no line end. The append must supply one first, or the new check
    // would run on into the old line and both would be lost to the reader.
    ASSERT_EQ(AppendWalletCheck(folder.Path(), Check({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0)), LineAppended::Appended);
    // The old lines keep their LF ends and the note stays; only the missing CR LF and the new line
    // are added.
    EXPECT_EQ(folder.Read("wallet.csv"),
              "date,time,10000,5000,2000,1000,500,100,50,10,5,1,counted,savings,difference\n"
              "my note\n"
              "2026-12-01,07:00,0,0,0,0,0,0\n"
              "2026-12-02,07:00,0,0,0,0,0,1,0,0,0,0,100,100,0\r\n"
              "2026-12-16,09:05,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    const std::vector<WalletCheck> checks = ReadWalletChecks(folder.Path());
    // Header, note and the line cut short are passed over, which leaves the edited check and the
    // appended one.
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].Date, 20261202);
    EXPECT_EQ(checks[0].Counted, 100);
}

TEST_F(WalletFileTest, LinesThatAreNoCheckAreSkipped)
{
    // Each bad line breaks one rule alone. In the fourth the sums agree, -100 - 0 = -100, so only
    // the negative count can rule it out.
    folder.Write("wallet.csv",
                 "2026-12-02,07:00,0,0,0,0,0,1,0,0,0,0,100,90,0\r\n"     // difference does not add up
                 "2026-13-02,07:00,0,0,0,0,0,1,0,0,0,0,100,100,0\r\n"    // month 13
                 "2026-12-02,7:00,0,0,0,0,0,1,0,0,0,0,100,100,0\r\n"     // time without its 0
                 "2026-12-02,07:00,0,0,0,0,0,-1,0,0,0,0,-100,0,-100\r\n" // a negative count
                 "2026-12-03,07:00,0,0,0,0,0,1,0,0,0,0,100,150,-50\r\n");
    const std::vector<WalletCheck> checks = ReadWalletChecks(folder.Path());
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].Date, 20261203);
}

TEST_F(WalletFileTest, AnUnreadableLogIsNeverReplaced)
{
    ASSERT_EQ(::mkdir((folder / "wallet.csv").c_str(), 0755), 0); // a folder at the log's name
    // A log that exists but cannot be read is told apart from no log at all, where a new file with
    // a header would be started.
    EXPECT_EQ(AppendWalletCheck(folder.Path(), Check({}, 0)), LineAppended::NotReadable);
    EXPECT_TRUE(ReadWalletChecks(folder.Path()).empty());
}

TEST_F(WalletFileTest, LatestCheckOfADay)
{
    // The first two share date and time, so only their place in the list can decide: the later
    // one, with savings of 10, must win.
    std::vector<WalletCheck> checks = {Check({}, 0), Check({}, 10), Check({}, 20)};
    checks[2].Date = 20261217;
    EXPECT_EQ(LatestCheckOn(checks, 20261216)->Savings, 10);
    EXPECT_EQ(LatestCheckOn(checks, 20261217)->Savings, 20);
    EXPECT_FALSE(LatestCheckOn(checks, 20261215));
    // Here the hour has no leading zero, unlike in the log line.
    EXPECT_EQ(WalletCheckSummary(Check({0, 0, 0, 0, 1, 4, 1, 0, 0, 0}, 1000)),
              "財布チェック 9:05 かぞえたお金 ¥950 ちょきん ¥1,000 ¥50 たりない");
}

// Builds definitions with the given names on page 0, stored in Shift_JIS. Names start at row 1, as
// row 0 is not an item row, so two names give a RowCount of 3.
Definitions Items(std::initializer_list<const char*> names)
{
    Definitions def;
    def.RowCount[0] = 1;
    for (const char* name : names)
        def.ItemNames[0][def.RowCount[0]++] = Utf8ToSjis(name);
    return def;
}

TEST(UnknownMoneyRowTest, FoundNamedOrChosen)
{
    const struct {
        const char* name;
        Definitions def;
        // Rows expected before anything is added: the first that bears the name, and the first an
        // item could take, which is an empty one or the next after the last. No value means there
        // is none.
        std::optional<int> named, free;
    } cases[] = {
        {"no items", Items({}), std::nullopt, 1},
        {"after the named items", Items({"おかし", "本"}), std::nullopt, 3},
        {"named already", Items({"おかし", "ふめい金", "本"}), 2, 4},
        {"named twice: the first", Items({"ふめい金", "ふめい金"}), 1, 3},
        {"an empty name is free", Items({"おかし", "", "本"}), std::nullopt, 2},
        {"all nine named", Items({"1", "2", "3", "4", "5", "6", "7", "8", "9"}), std::nullopt, std::nullopt},
        {"a name that only begins so", Items({"ふめい金2"}), std::nullopt, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnknownMoneyRow(c.def), c.named) << c.name;
        EXPECT_EQ(FirstFreeItemRow(c.def), c.free) << c.name;
        const Definitions named = WithUnknownMoneyRow(c.def);
        if (c.free) {
            // The free row is filled even if the name is there already. With the name in row 2 and
            // row 4 free, row 4 gets it as well, yet the search still finds row 2.
            EXPECT_EQ(UnknownMoneyRow(named), c.named ? c.named : c.free) << c.name;
            EXPECT_EQ(named.ItemNames[0][*c.free], "\x82\xD3\x82\xDF\x82\xA2\x8B\xE0") << c.name;
            // The count grows only when the free row lies past the end: two items go from 3 to 4,
            // while filling the empty row 2 among three items leaves it at 4.
            EXPECT_EQ(named.RowCount[0], std::max(c.def.RowCount[0], *c.free + 1)) << c.name;
        } else {
            // With all nine rows named nothing may be overwritten, so the definitions come back
            // unchanged.
            EXPECT_TRUE(SameDefinitions(named, c.def)) << c.name;
        }
    }
}

} // namespace
