/*
 * Checks the path of an amount from key press to ledger: which keys count, how each one changes
 * the pending amount, how tax is added and how the result is committed to a row of the day. The
 * first tests are tables over functions that need no book. The commit tests use a fresh book in a
 * temporary folder and a fixed clock, so the stamped date and time are known in advance. Amounts
 * stay within eight digits both while typing and after committing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/book/book.h"
#include "core/page/amount_entry.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace {

// The tax is cut to tenths before the mode rounds it, and the sign is put aside meanwhile. At rate
// 5, 199 gives 9.95, cut to 9.9: down adds 9 (208), half up and up add 10 (209). For 181 the tax
// is 9.05, cut to 9.0, so even rounding up adds just 9 and gives 190. Because the magnitude is
// rounded, -199 rounded down becomes -208, not -209.
TEST(AddTax, RoundingModesSignsAndRates)
{
    struct Case {
        const char* name;
        int rate;
        Amount amount;
        char mode;
        Amount expected;
    };
    const Case cases[] = {
        {"rate 5, 199 down", 5, 199, TaxRoundDownKey, 208},
        {"rate 5, 199 half up", 5, 199, TaxRoundHalfUpKey, 209},
        {"rate 5, 199 up", 5, 199, TaxRoundUpKey, 209},
        {"rate 5, 182 down", 5, 182, TaxRoundDownKey, 191},
        {"rate 5, 182 half up", 5, 182, TaxRoundHalfUpKey, 191},
        {"rate 5, 182 up", 5, 182, TaxRoundUpKey, 192},
        {"hundredths dropped before rounding up", 5, 181, TaxRoundUpKey, 190},
        {"hundredths dropped before rounding half up", 5, 181, TaxRoundHalfUpKey, 190},
        {"negative amount, down", 5, -199, TaxRoundDownKey, -208},
        {"negative amount, half up", 5, -199, TaxRoundHalfUpKey, -209},
        {"negative amount, up", 5, -199, TaxRoundUpKey, -209},
        {"zero stays zero", 5, 0, TaxRoundHalfUpKey, 0},
        {"rate 8 on 1,000", 8, 1000, TaxRoundHalfUpKey, 1080},
        {"rate 0 leaves the amount", 0, 1234, TaxRoundUpKey, 1234},
        {"a negative rate acts like its magnitude", -5, 199, TaxRoundDownKey, 208},
        {"an unknown mode gives 0", 5, 199, '#', 0},
        {"beyond 32 bits stops at the limit", 100, 2000000000, TaxRoundDownKey, std::numeric_limits<Amount>::max()},
        {"beyond 32 bits, negative", 100, -2000000000, TaxRoundDownKey, std::numeric_limits<Amount>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddTax(c.amount, c.mode, c.rate), c.expected);
    }
}

// A digit is appended on the side of the sign, so -12 and `3` give -123. An amount that already
// has eight digits ignores further digits instead of dropping old ones. Zero has no sign to
// remember, so a minus typed before the first digit has no effect. Backspace divides by ten toward
// zero: -123 becomes -12 and -5 becomes 0.
TEST(ApplyEditKey, DigitsMinusAndBackspace)
{
    struct Case {
        const char* name;
        Amount pending;
        char key;
        Amount expected;
    };
    const Case cases[] = {
        {"first digit", 0, '1', 1},
        {"next digit", 12, '3', 123},
        {"eighth digit", 9999999, '9', 99999999},
        {"8-digit limit", 10000000, '5', 10000000},
        {"8-digit limit, negative", -10000000, '5', -10000000},
        {"digits extend a negative amount", -12, '3', -123},
        {"zero after minus stays positive", 0, '7', 7},
        {"minus on zero", 0, MinusKey, 0},
        {"minus negates", 5, MinusKey, -5},
        {"minus negates back", -5, MinusKey, 5},
        {"backspace drops the last digit", 123, BackspaceKey, 12},
        {"backspace truncates toward zero", -123, BackspaceKey, -12},
        {"backspace on one negative digit", -5, BackspaceKey, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ApplyEditKey(c.pending, c.key), c.expected);
    }
}

TEST(EntryKeys, OnlyDigitsSignsAndTheThreeTaxKeys)
{
    // Backspace and carriage return count as entry keys too, next to the digits, the minus and the
    // tax keys `$`, `%` and `&`.
    for (char key : std::string("0123456789-$%&\b\r"))
        EXPECT_TRUE(IsEntryKey(key)) << int(key);
    for (char key : std::string("aZ+.,# \t\x1b\x16"))
        EXPECT_FALSE(IsEntryKey(key)) << int(key);
    // Bytes from 0x80 up are negative where char is signed, so a range check or table lookup on
    // the key has to cope with them.
    EXPECT_FALSE(IsEntryKey('\x82')) << "half of a double-byte character";
    EXPECT_FALSE(IsEntryKey('\xA0'));
}

TEST(EntryKeys, PendingAmountIsTheFieldTextReadBack)
{
    // The doubled backslash is one character in the text, the mark in front of an amount. The mark
    // and the commas are skipped when reading back.
    EXPECT_EQ(PendingAmount("\\0"), 0);
    EXPECT_EQ(PendingAmount("\\1,234"), 1234);
    EXPECT_EQ(PendingAmount("\\-99,999,999"), -99999999);
}

TEST(EntryKeys, UpAndDownWrapAround)
{
    // A day has ten rows, 0 to 9, and moving past either end comes out at the other.
    EXPECT_EQ(RowAbove(0), 9);
    EXPECT_EQ(RowAbove(5), 4);
    EXPECT_EQ(RowBelow(9), 0);
    EXPECT_EQ(RowBelow(0), 1);
}

// 27 August 2001 on the chores page of a fresh book, entered on 5 September at 9:05.
class CommitAmountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetWorkingDate(book.date, 20010827);
        book.date.CurrentPage = ChoresPage;
    }
    // Days are counted from 0 within the year: 212 days come before 1 August 2001, so 27 August is
    // index 212 + 26 = 238.
    DayRecord& Day() { return book.year.Ledger[ChoresPage][238]; }

    // The folder must be declared before the book, which is built from its path and has to be
    // destroyed first.
    TempFolder folder;
    // Deliberately another day than the working date, so a stamp taken from the day in view
    // instead of the clock would show.
    FakeClock clock{2001, 9, 5, 9, 5};
    Book book{folder.Path()};
};

// The limit applies to the sum, not to the amount entered: 1 + 99,999,999 is nine digits and is
// refused, while 0 + 99,999,999 passes.
TEST_F(CommitAmountTest, LimitsOfADayAmount)
{
    struct Case {
        const char* name;
        int32_t base;
        Amount amount;
        bool accepted;
    };
    const Case cases[] = {
        {"up to the limit", 0, 99999999, true},
        {"one past the limit", 1, 99999999, false},
        {"down to the negative limit", 0, -99999999, true},
        {"one past the negative limit", -99999999, -1, false},
        {"a subtraction", 700, -500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Day().Amounts[4] = c.base;
        // Cleared for every row because an accepted row leaves its stamp behind; otherwise the
        // check that a refusal stamps nothing would see the earlier date.
        Day().EntryDates[4] = 0;
        EXPECT_EQ(CommitAmount(book, 4, c.amount), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(Day().Amounts[4], c.base + c.amount);
        } else {
            // Refused: the window beeps and says so (tests/gui).
            EXPECT_EQ(Day().Amounts[4], c.base);
            EXPECT_EQ(Day().EntryDates[4], 0);
        }
    }
}

TEST_F(CommitAmountTest, StampsTheRowOfThePageInViewWithNow)
{
    Day().Amounts[2] = 40;
    // Committing 0 is accepted and still stamps the row, although the amount does not change.
    EXPECT_TRUE(CommitAmount(book, 2, 0));
    EXPECT_EQ(Day().Amounts[2], 40) << "Enter on 0 keeps the amount";
    EXPECT_EQ(Day().EntryDates[2], 20010905);
    // The time is hour * 100 + minute, so 9:05 is 905.
    EXPECT_EQ(Day().EntryTimes[2], 905);
    EXPECT_EQ(book.year.Ledger[AllowancePage][238].EntryDates[2], 0) << "the other page is untouched";
}

} // namespace
