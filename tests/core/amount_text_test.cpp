/*
 * Checks the two directions between an amount and its text: formatting with a leading backslash
 * and commas, and lenient parsing that picks out digits and a minus. A last test sends values
 * through both and expects them back unchanged.
 */
#include <gtest/gtest.h>

#include "core/book/amount_text.h"

TEST(FormatAmount, Table)
{
    struct Case {
        const char* name;
        int64_t value;
        const char* text;
    };
    // The most negative 64-bit value has no positive counterpart in the same type, so formatting
    // cannot simply negate it first.
    const Case cases[] = {
        {"zero", 0, "\\0"},
        {"one digit", 5, "\\5"},
        {"no comma below a thousand", 999, "\\999"},
        {"first comma", 1000, "\\1,000"},
        {"six digits", 100000, "\\100,000"},
        {"worked example", 39869245, "\\39,869,245"},
        {"negative", -1234, "\\-1,234"},
        {"8-digit limit", 99999999, "\\99,999,999"},
        {"negative 8-digit limit", -99999999, "\\-99,999,999"},
        {"beyond 32 bits", 3000000000LL, "\\3,000,000,000"},
        {"most negative 64-bit", INT64_MIN, "\\-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAmount(c.value), c.text) << c.name;
}

TEST(ParseAmount, Table)
{
    struct Case {
        const char* name;
        const char* text;
        int64_t value;
    };
    // A minus anywhere makes the whole amount negative, once: `12-3` is -123 and `--5` is -5.
    // Other bytes are skipped, and too many digits stop at the 64-bit maximum instead of wrapping.
    const Case cases[] = {
        {"amount text", "\\1,234", 1234},
        {"negative amount text", "\\-1,234", -1234},
        {"minus among the digits", "12-3", -123},
        {"two minus signs are one flag", "--5", -5},
        {"digits joined across a space", "1 2", 12},
        {"no digits", "abc", 0},
        {"empty", "", 0},
        {"line break ignored", "5\r\n", 5},
        {"percent sign", "5%", 5},
        {"yen suffix in Shift_JIS", "1,000\x89\x7E", 1000},
        {"too long saturates", "99999999999999999999999", INT64_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAmount(c.text), c.value) << c.name;
}

TEST(AmountText, RoundTripsOverTheWholeLedgerRange)
{
    // Dense near zero and the limits, then every 997th value across the range.
    auto check = [](int64_t v) { ASSERT_EQ(ParseAmount(FormatAmount(v)), v) << v; };
    for (int64_t v = -100000; v <= 100000; ++v)
        check(v);
    for (int64_t v = 99999999 - 100000; v <= 99999999; ++v) {
        check(v);
        check(-v);
    }
    // 997 shares no factor with 10, so the steps run through every last digit.
    for (int64_t v = -99999999; v <= 99999999; v += 997)
        check(v);
}
