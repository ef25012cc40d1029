// おこづかい日: the months offered on a day (across month and year ends, the
// first time, paid, skipped and taken-back months), what a payday pays (as
// the chores summary of the month before counts it, with and without the
// chores page, from another year's file, a leap February), payday.csv's
// bytes, and the faked-clock course of a book over three months.
#include <gtest/gtest.h>

#include "core/book/book.h"
#include "core/cli/book_reading.h"
#include "core/payday/payday.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace {

// The 500 is for tests that look only at which months are offered, where the sum plays no part.
PaydayRecord Paid(MonthNumber month, int64_t amount = 500)
{
    return {month, PaydayState::Paid, amount};
}
// A skipped month still gets a record, with amount 0, so that it counts as settled and is not
// offered again.
PaydayRecord Skipped(MonthNumber month)
{
    return {month, PaydayState::Skipped, 0};
}
// The amount taken back stays positive; the state alone tells this record from a payment.
PaydayRecord Unpaid(MonthNumber month, int64_t amount = 500)
{
    return {month, PaydayState::Unpaid, amount};
}

// A month number is the year times 100 plus the month, so adding 1 fails at the year's end: 202612
// + 1 is 202613, not 202701. A date number puts the day behind the month: 202702 * 100 + 28 =
// 20270228.
TEST(PaydayMonthsTest, MonthsAcrossTheYearsEnd)
{
    EXPECT_EQ(NextMonth(202612), 202701);
    EXPECT_EQ(NextMonth(202701), 202702);
    EXPECT_EQ(PreviousMonth(202701), 202612);
    EXPECT_EQ(PreviousMonth(202703), 202702);
    EXPECT_EQ(PaydayDate(202702, 28), 20270228);
}

// A month is due once its payday has come, and at most the two latest due months are offered,
// oldest first. With no records only the current month can be offered. A month's last record
// decides: Unpaid opens it again, a later Paid closes it. Payday 25 on 6 January 2027 leaves
// January out, so with October paid, November and December are offered.
TEST(PaydayMonthsTest, MonthsOffered)
{
    const struct {
        const char* name;
        // 28 is the last payday that works, as each month has that day; 29 offers nothing, even on
        // 29 February 2028.
        int32_t payday;
        DateNumber today;
        std::vector<PaydayRecord> records;
        std::vector<MonthNumber> offered;
    } cases[] = {
        {"first time, payday come", 1, 20270115, {}, {202701}},
        {"first time, on the payday itself", 15, 20270115, {}, {202701}},
        {"first time, payday not yet: no back pay", 20, 20270115, {}, {}},
        {"first time on 1 January, payday 1", 1, 20270101, {}, {202701}},
        {"paid this month", 1, 20270131, {Paid(202701)}, {}},
        {"next month's payday not yet", 10, 20270209, {Paid(202701)}, {}},
        {"next month's payday come", 10, 20270210, {Paid(202701)}, {202702}},
        {"two months on: both, oldest first", 1, 20270303, {Paid(202701)}, {202702, 202703}},
        {"many months on: the two latest", 1, 20270603, {Paid(202701)}, {202705, 202706}},
        {"across the year's end", 5, 20270106, {Paid(202611)}, {202612, 202701}},
        {"before the year's payday: December and November", 25, 20270106, {Paid(202610)}, {202611, 202612}},
        {"skipped months are not offered", 1, 20270303, {Paid(202701), Skipped(202702)}, {202703}},
        {"a taken-back payment is offered again", 1, 20270115, {Paid(202701), Unpaid(202701)}, {202701}},
        {"paid again after being taken back", 1, 20270115, {Paid(202701), Unpaid(202701), Paid(202701)}, {}},
        {"the months after a skipped one are due", 1, 20270203, {Skipped(202612)}, {202701, 202702}},
        {"nothing before the first record", 1, 20270215, {Paid(202702)}, {}},
        {"leap day today, payday 28", 28, 20280229, {Paid(202801)}, {202802}},
        {"payday out of range", 29, 20280229, {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthsToOffer(c.payday, c.today, c.records), c.offered) << c.name;
}

TEST(PaydayFileTest, LinesWorkedOutByHandAndReadBack)
{
    EXPECT_EQ(PaydayHeaderLine(), "month,state,amount\r\n");
    EXPECT_EQ(PaydayLine(Paid(202701, 650)), "2027-01,paid,650\r\n");
    EXPECT_EQ(PaydayLine(Skipped(202612)), "2026-12,skipped,0\r\n");
    EXPECT_EQ(PaydayLine(Unpaid(202701, 650)), "2027-01,unpaid,650\r\n");

    // The folder starts without payday.csv: the first append writes the header and its line, the
    // second its line alone.
    TempFolder folder;
    ASSERT_EQ(AppendPaydayRecord(folder.Path(), Paid(202701, 650)), LineAppended::Appended);
    ASSERT_EQ(AppendPaydayRecord(folder.Path(), Skipped(202702)), LineAppended::Appended);
    EXPECT_EQ(folder.Read("payday.csv"), "month,state,amount\r\n2027-01,paid,650\r\n2027-02,skipped,0\r\n");
    // Three lines must be passed over without stopping the read: month 13, a line with no fields,
    // and the unknown state "owed". The last line has no line end and must still count, which
    // makes three records with the two above.
    folder.Write("payday.csv",
                 folder.Read("payday.csv") + "2027-13,paid,1\r\nnote\r\n2027-03,owed,5\r\n2027-03,paid,5");
    const std::vector<PaydayRecord> records = ReadPaydayRecords(folder.Path());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Amount, 650);
    EXPECT_EQ(records[1].State, PaydayState::Skipped);
    EXPECT_EQ(records[2].Month, 202703);
}

class PaydayAmountTest : public ::testing::Test {
protected:
    // Members are built in this order, and the book needs the folder's path, so the folder has to
    // come first.
    TempFolder folder;
    FakeClock clock{2028, 3, 5};
    Book book{folder.Path()};

    void SetUp() override
    {
        ASSERT_TRUE(ReadBookAt(book, 20280305).empty());
        Definitions& def = book.definitions;
        def.BaseAllowance = 500;
        def.HelperPageEnabled = true;
        // Rows 0 and 1 are in use; an amount in a higher row must not count.
        def.RowCount[ChoresPage] = 2;
    }
};

TEST_F(PaydayAmountTest, TheSummarysFigureOfTheMonthBefore)
{
    // The ledger is indexed by day of the year from 0. In a leap year February is 31 to 59, so 60
    // is 1 March; in a common year 59 would be.
    LedgerPage& chores = book.year.Ledger[ChoresPage];
    chores[31].Amounts[0] = 100; // 1 February 2028
    chores[59].Amounts[1] = 50;  // 29 February 2028, a leap day
    chores[60].Amounts[1] = 70;  // 1 March: counts for April
    chores[40].Amounts[5] = 999; // a row not in use: the summary leaves it out
    // March pays for February: 100 + 50 = 150 earned, on top of the base of 500.
    const SummaryAllowance march = PaydayAmount(book, 202803);
    EXPECT_EQ(march.Base, 500);
    EXPECT_EQ(march.Earned, 150);
    EXPECT_EQ(march.Total(), 650);
    // The question names the month of the payday, not the month whose chores are counted. Its last
    // argument decides whether the earned part is spelled out.
    EXPECT_EQ(PaydayQuestion(202803, march, true),
              "3月のおこづかい ¥650（きほん ¥500 ＋ がんばった分 ¥150）を入れますか？");
    EXPECT_EQ(PaydayAmount(book, 202804).Earned, 70);

    book.definitions.HelperPageEnabled = false;
    const SummaryAllowance base = PaydayAmount(book, 202803);
    EXPECT_EQ(base.Total(), 500) << "the chores page off: the base alone";
    EXPECT_EQ(PaydayQuestion(202803, base, false), "3月のおこづかい ¥500（きほん ¥500）を入れますか？");
}

TEST_F(PaydayAmountTest, JanuaryCountsDecemberOfTheYearBeforeFromItsFile)
{
    WorkingYear last;
    // These paths lead to the 2027 files in the same folder, while the open book stays on 2028. In
    // a common year index 334 is 1 December (365 - 31).
    last.Paths = YearPathsOf(folder.Path(), 2027);
    last.Ledger[ChoresPage][334].Amounts[0] = 120; // 1 December 2027
    last.Ledger[ChoresPage][364].Amounts[1] = 30;  // 31 December 2027
    ASSERT_TRUE(SaveYear(last).empty());
    EXPECT_EQ(PaydayAmount(book, 202801).Earned, 150);
    EXPECT_EQ(PaydayAmount(book, 202801).Total(), 650);
    EXPECT_FALSE(folder.Exists("MQ_REC26.DAT")) << "a year never kept is not created";
    // December 2026 has no file, which counts as nothing earned and not as a failure.
    EXPECT_EQ(PaydayAmount(book, 202701).Earned, 0);
}

// Payday 1, the setting first seen on 15 January: January is offered once;
// on 3 March, February and March, each paid once; a payment taken back is
// offered again.
TEST(PaydayCourseTest, FirstSeenInJanuaryThenMarch)
{
    TempFolder folder;
    FakeClock clock{2027, 1, 15};
    // The file is read anew on each call, so each call behaves like a fresh start of the program;
    // nothing is remembered between calls but the records.
    auto offered = [&] { return MonthsToOffer(1, TodayNumber(), ReadPaydayRecords(folder.Path())); };
    auto pay = [&](MonthNumber month) { AppendPaydayRecord(folder.Path(), Paid(month)); };

    EXPECT_EQ(offered(), std::vector<MonthNumber>{202701});
    pay(202701);
    EXPECT_TRUE(offered().empty()) << "a second start the same day";
    clock.Set(2027, 1, 31);
    EXPECT_TRUE(offered().empty()) << "another day of January";

    clock.Set(2027, 3, 3);
    ASSERT_EQ(offered(), (std::vector<MonthNumber>{202702, 202703}));
    pay(202702);
    // Paying the older month leaves the newer one on offer, so two due months can be settled one
    // at a time.
    EXPECT_EQ(offered(), std::vector<MonthNumber>{202703});
    pay(202703);
    EXPECT_TRUE(offered().empty());

    // March's payment taken back (undo), then a restart.
    AppendPaydayRecord(folder.Path(), Unpaid(202703));
    EXPECT_EQ(offered(), std::vector<MonthNumber>{202703});
    pay(202703);
    EXPECT_TRUE(offered().empty());
    // Records are only added: the payment, its undoing and the second payment of March all stay,
    // in the order they happened.
    EXPECT_EQ(folder.Read("payday.csv"),
              "month,state,amount\r\n"
              "2027-01,paid,500\r\n"
              "2027-02,paid,500\r\n"
              "2027-03,paid,500\r\n"
              "2027-03,unpaid,500\r\n"
              "2027-03,paid,500\r\n");
}

} // namespace
