/*
 * Exercises Decimal construction, arithmetic, comparison, rounding, conversion and parsing, mostly
 * by comparing printed text, because equality ignores the scale while text shows it. The D helper
 * turns literals into values through Parse, so a parsing failure can also surface in tests of
 * other operations. The larger tests walk a local table of Case rows and then check single edge
 * cases and exceptions. Tests keep their values in locals and depend on no order among themselves.
 */
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/RangeExceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>

using namespace Platform;

namespace {

// Uses Parse's default styles, which refuse exponents, and keeps the scale as written: D("1.50")
// and D("1.5") are equal but print differently.
Decimal D(const char* text) {
    return Decimal::Parse(text);
}

// ---- construction and text ----

TEST(DecimalTest, TextKeepsTheScaleAndDropsTheSignOfZero) {
    struct Case {
        Decimal value;
        const char* text;
    };
    // Each row names Case explicitly so that the braced list deduces an initializer_list the loop
    // can walk. The five-argument rows pass low, middle and high words, sign and scale: 150 with a
    // negative sign and scale 2 prints -1.50.
    for (const Case& c : {
             Case{Decimal(0), "0"},
             Case{Decimal(-5), "-5"},
             Case{Decimal(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
             Case{Decimal(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
             Case{Decimal(1, 0, 0, false, 2), "0.01"},
             Case{Decimal(150, 0, 0, true, 2), "-1.50"},
             Case{Decimal(0, 0, 0, true, 2), "0.00"},
             Case{Decimal(1, 0, 0, false, 28), "0.0000000000000000000000000001"},
             Case{Decimal::MaxValue, "79228162514264337593543950335"},
             Case{Decimal::MinValue, "-79228162514264337593543950335"},
             Case{Decimal::MinusOne, "-1"},
         }) {
        EXPECT_EQ(c.value.ToString(), c.text);
    }
    // The row with scale 28 above is the largest accepted; one more must throw rather than be
    // clamped.
    EXPECT_THROW(Decimal(1, 0, 0, false, 29), ArgumentOutOfRangeException);
}

// The limit counts significant digits, not decimals. The double sum 0.1 + 0.2 lies slightly above
// 0.3, and the excess falls past the fifteenth digit. For 1234567890123456789 the first fifteen
// digits round up to 123456789012346 and zeros fill the rest.
TEST(DecimalTest, FromDoubleKeepsFifteenSignificantDigitsAndFromFloatSeven) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {
             Case{0.1, "0.1"},
             Case{0.1 + 0.2, "0.3"},
             Case{1.5, "1.5"},
             Case{-2.0, "-2"},
             Case{123.456, "123.456"},
             Case{1.0 / 3.0, "0.333333333333333"},
             Case{2.0 / 3.0, "0.666666666666667"},
             Case{1e20, "100000000000000000000"},
             Case{1234567890123456789.0, "1234567890123460000"},
             Case{1e-28, "0.0000000000000000000000000001"},
             Case{1e-30, "0"},
             Case{-0.0, "0"},
         }) {
        EXPECT_EQ(Decimal(c.value).ToString(), c.text) << c.value;
    }
    EXPECT_EQ(Decimal(0.1f).ToString(), "0.1");
    EXPECT_EQ(Decimal(1.1f).ToString(), "1.1");
    EXPECT_EQ(Decimal(3.14159265f).ToString(), "3.141593");
    // Eight digits are one too many for a float: 1677721|6 rounds to 1677722 and a zero is
    // appended, even though the float holds the integer exactly.
    EXPECT_EQ(Decimal(16777216.0f).ToString(), "16777220");
    EXPECT_THROW(Decimal(std::nan("")), OverflowException);
    EXPECT_THROW(Decimal(1e30), OverflowException);
    // Braces matter here: with parentheses and an empty argument list, the statement could be read
    // as a declaration of the function infinity instead of a construction.
    EXPECT_THROW(Decimal{std::numeric_limits<float>::infinity()}, OverflowException);
}

// ---- arithmetic ----

TEST(DecimalTest, ArithmeticKeepsTheScalesTheManagedRuntimeKeeps) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* result;
    };
    // Sums take the larger scale, so 1 - 1.00 gives 0.00, and products add the scales, so -1.5 *
    // -2 gives 3.0. An exact quotient gets as many decimals as it needs, but 1.00 / 1 keeps its
    // two. A remainder takes the dividend's sign. A dividend smaller than the divisor comes back
    // with its own scale, as in 1.5 % 2.00, while 2.5 % 2.00 uses the larger one and gives 0.50.
    for (const Case& c : {
             Case{"1.50", '+', "1", "2.50"},    Case{"0.1", '+', "0.2", "0.3"},
             Case{"1", '-', "1.00", "0.00"},    Case{"-1", '+', "1", "0"},
             Case{"1.50", '*', "2", "3.00"},    Case{"0.5", '*', "0.5", "0.25"},
             Case{"-1.5", '*', "-2", "3.0"},    Case{"10", '/', "4", "2.5"},
             Case{"1.00", '/', "1", "1.00"},    Case{"1", '/', "1.00", "1"},
             Case{"100", '/', "0.01", "10000"}, Case{"1", '/', "8", "0.125"},
             Case{"-7", '/', "2", "-3.5"},      Case{"7", '%', "3", "1"},
             Case{"-7", '%', "3", "-1"},        Case{"5.5", '%', "2", "1.5"},
             Case{"1.5", '%', "2.00", "1.5"},   Case{"2.5", '%', "2.00", "0.50"},
             Case{"6", '%', "-4", "2"},
         }) {
        Decimal a = D(c.a), b = D(c.b);
        // The last arm catches every character not matched before it, so a row with a new operator
        // needs its own arm or it would be computed as a remainder.
        Decimal r = c.op == '+'   ? a + b
                    : c.op == '-' ? a - b
                    : c.op == '*' ? a * b
                    : c.op == '/' ? a / b
                                  : a % b;
        EXPECT_EQ(r.ToString(), c.result) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(DecimalTest, InexactResultsRoundHalfToEvenAtTwentyEightToTwentyNineDigits) {
    EXPECT_EQ((D("1") / D("3")).ToString(), "0.3333333333333333333333333333");
    EXPECT_EQ((D("2") / D("3")).ToString(), "0.6666666666666666666666666667");
    EXPECT_EQ((D("10") / D("3")).ToString(), "3.3333333333333333333333333333");
    // Two limits apply: at most 28 decimals, and a coefficient below 2^96, about 7.9e28. With 28
    // decimals 33.33... would need a coefficient of about 3.3e29, so it stops at 27, whereas 10 /
    // 3 still fits with 28.
    EXPECT_EQ((D("100") / D("3")).ToString(), "33.333333333333333333333333333");
    EXPECT_EQ((D("1") / D("7")).ToString(), "0.1428571428571428571428571429");
    EXPECT_EQ((D("1.1111111111111111111111111111") * D("1.1111111111111111111111111111")).ToString(),
              "1.2345679012345679012345679012");
    // 1e-32 keeps the largest scale there is.
    EXPECT_EQ((D("0.0000000000000001") * D("0.0000000000000001")).ToString(),
              "0.0000000000000000000000000000");
    // Stays exact, since the coefficient is unchanged and just the scale grows to 1.
    EXPECT_EQ((Decimal::MaxValue * D("0.1")).ToString(), "7922816251426433759354395033.5");
    // A sum past 96 bits gives up its fraction, the half going to the even neighbour.
    EXPECT_EQ((Decimal::MaxValue - D("0.5")).ToString(), "79228162514264337593543950334");
    EXPECT_EQ((Decimal::MaxValue + D("0.4")).ToString(), "79228162514264337593543950335");
    // An exact sum would need 57 digits, so the small operand is rounded away entirely.
    EXPECT_EQ((D("10000000000000000000000000000") + D("0.0000000000000000000000000001")).ToString(),
              "10000000000000000000000000000");
}

TEST(DecimalTest, OverflowAndDivisionByZeroThrow) {
    EXPECT_THROW(Decimal::MaxValue + Decimal::One, OverflowException);
    // The exact sum ends in 335.5, a tie whose even neighbour ends in 336. That is 2^96, one past
    // the maximum, so rounding itself overflows, while adding 0.4 in the previous test rounds down
    // and fits.
    EXPECT_THROW(Decimal::MaxValue + D("0.5"), OverflowException);
    EXPECT_THROW(Decimal::MinValue - Decimal::One, OverflowException);
    EXPECT_THROW(Decimal::MaxValue * Decimal(2), OverflowException);
    EXPECT_THROW(Decimal::MaxValue / D("0.5"), OverflowException);
    EXPECT_THROW(Decimal(1) / Decimal(0), DivideByZeroException);
    // A zero divisor is recognised whatever its scale.
    EXPECT_THROW(Decimal(1) % D("0.00"), DivideByZeroException);
    // Both are arithmetic errors of the managed runtime's kind.
    EXPECT_THROW(Decimal(1) / Decimal(0), SystemException);
}

TEST(DecimalTest, EqualValuesCompareAndHashAlikeWhateverTheirScale) {
    EXPECT_EQ(D("1.0"), D("1.00"));
    EXPECT_EQ(D("0"), D("-0.000"));
    EXPECT_LT(D("0.1"), D("0.2"));
    EXPECT_LT(D("-1"), D("0.5"));
    // Coefficients can't be compared before the scales are aligned: here they are 15 and 149999,
    // yet the first value is the larger.
    EXPECT_GT(D("1.5"), D("1.49999"));
    EXPECT_LT(D("-1.5"), D("-1.49999"));
    EXPECT_EQ(Decimal::Compare(Decimal::MinValue, Decimal::MaxValue), -1);
    EXPECT_EQ(-D("2.5"), D("-2.5"));
    // Equal values must hash alike, or the unordered_set below could keep 1.5 and 1.50 as separate
    // entries. Its four inputs hold two distinct values.
    EXPECT_EQ(D("1.0").GetHashCode(), D("1.00").GetHashCode());
    EXPECT_EQ(D("0").GetHashCode(), D("-0.00").GetHashCode());
    std::unordered_set<Decimal> set{D("1.5"), D("1.50"), D("-0"), D("0.0")};
    EXPECT_EQ(set.size(), 2u);
}

// ---- rounding ----

TEST(DecimalTest, RoundingModesAndTheScaleOfTheResult) {
    struct Case {
        const char* value;
        int decimals;
        MidpointRounding mode;
        const char* result;
    };
    // Rounding can lower the scale but doesn't raise it: 1.20 to five places stays 1.20, while
    // 1.2000 to two drops to 1.20. Just an exact tie consults the mode: 1.245 goes to 1.24 under
    // ToEven, but 1.2451 is past the half and goes to 1.25.
    for (const Case& c : {
             Case{"2.5", 0, MidpointRounding::ToEven, "2"},
             Case{"3.5", 0, MidpointRounding::ToEven, "4"},
             Case{"2.5", 0, MidpointRounding::AwayFromZero, "3"},
             Case{"-2.5", 0, MidpointRounding::AwayFromZero, "-3"},
             Case{"-2.5", 0, MidpointRounding::ToEven, "-2"},
             Case{"1.2345", 2, MidpointRounding::ToEven, "1.23"},
             Case{"1.235", 2, MidpointRounding::ToEven, "1.24"},
             Case{"1.245", 2, MidpointRounding::ToEven, "1.24"},
             Case{"1.2451", 2, MidpointRounding::ToEven, "1.25"},
             Case{"1.245", 2, MidpointRounding::AwayFromZero, "1.25"},
             Case{"1.20", 5, MidpointRounding::ToEven, "1.20"},
             Case{"1.2000", 2, MidpointRounding::ToEven, "1.20"},
         }) {
        EXPECT_EQ(Decimal::Round(D(c.value), c.decimals, c.mode).ToString(), c.result)
            << c.value << " to " << c.decimals;
    }
    // Calls Round with its defaults, which must mean zero decimals and ties to even; away from
    // zero would give 1.
    EXPECT_EQ(Decimal::Round(D("0.5")).ToString(), "0");
    EXPECT_EQ(Decimal::Truncate(D("-1.7")).ToString(), "-1");
    EXPECT_EQ(Decimal::Floor(D("-1.2")).ToString(), "-2");
    EXPECT_EQ(Decimal::Floor(D("1.9")).ToString(), "1");
    EXPECT_EQ(Decimal::Ceiling(D("1.2")).ToString(), "2");
    EXPECT_EQ(Decimal::Ceiling(D("-1.2")).ToString(), "-1");
    EXPECT_EQ(Decimal::Abs(D("-3.5")).ToString(), "3.5");
    // The number of decimals is checked even though the value 1 has no fraction to round.
    EXPECT_THROW(Decimal::Round(D("1"), 29), ArgumentOutOfRangeException);
    EXPECT_THROW(Decimal::Round(D("1"), -1), ArgumentOutOfRangeException);
}

// ---- conversions ----

TEST(DecimalTest, ConversionsTruncateAndCheckTheRange) {
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-1.23456789").ToDouble(), -1.23456789);
    // MaxValue is 2^96 - 1, which a double can't hold exactly; the nearest double is 2^96, the
    // value this literal also converts to.
    EXPECT_EQ(static_cast<double>(Decimal::MaxValue), 7.922816251426434e28);
    EXPECT_EQ(D("-2.9").ToInt32(), -2);
    // The range is checked after the fraction is cut off, so 2147483647.9 fits and 2147483648
    // doesn't. The same order lets -0.5 become an unsigned 0 below, while -1 throws.
    EXPECT_EQ(D("2147483647.9").ToInt32(), 2147483647);
    EXPECT_EQ(D("-2147483648.9").ToInt32(), -2147483647 - 1);
    EXPECT_THROW(D("2147483648").ToInt32(), OverflowException);
    EXPECT_EQ(D("-9223372036854775808").ToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(D("9223372036854775808").ToInt64(), OverflowException);
    EXPECT_EQ(static_cast<std::int64_t>(D("12345678901.99")), 12345678901);
    EXPECT_EQ(D("-0.5").ToUInt64(), 0u);
    EXPECT_THROW(D("-1").ToUInt64(), OverflowException);
    // The words are low, middle, high and flags. The coefficient is 15; in the flags the top bit
    // is the sign and the scale, 1, starts at bit 16. The outer parentheses keep the macro from
    // splitting the braced list at its commas.
    EXPECT_EQ(D("-1.5").GetBits(),
              (std::array<std::int32_t, 4>{15, 0, 0, static_cast<std::int32_t>(0x80010000)}));
}

// ---- parsing ----

TEST(DecimalTest, ParseKeepsTheDigitsScaleAndRoundsPastTwentyNineDigits) {
    struct Case {
        const char* text;
        NumberStyles styles;
        const char* result;
    };
    const auto number = NumberStyles::Number;
    const auto json = NumberStyles::Float;
    // An exponent shifts the scale: 1.500e1 goes from scale 3 to 2 and prints 15.00, and -2E+2
    // would go below zero, so zeros are appended instead. Digits past the 28th decimal round half
    // to even: a final 5 after ...0 drops, after ...1 it gives ...2, and any nonzero digit further
    // on breaks the tie upward.
    for (const Case& c : {
             Case{"-12.340", number, "-12.340"},
             Case{"  42  ", number, "42"},
             Case{"+1.5", number, "1.5"},
             Case{"1,234.5", number, "1234.5"},
             Case{"5-", number, "-5"},
             Case{".5", number, "0.5"},
             Case{"5.", number, "5"},
             Case{"0.000", number, "0.000"},
             Case{"-0", number, "0"},
             Case{"007.10", number, "7.10"},
             Case{"1.5E-3", json, "0.0015"},
             Case{"1.50E2", json, "150"},
             Case{"1.500e1", json, "15.00"},
             Case{"-2E+2", json, "-200"},
             Case{"79228162514264337593543950335", number, "79228162514264337593543950335"},
             Case{"0.00000000000000000000000000001", number, "0.0000000000000000000000000000"},
             Case{"0.00000000000000000000000000005", number, "0.0000000000000000000000000000"},
             Case{"0.00000000000000000000000000006", number, "0.0000000000000000000000000001"},
             Case{"1.00000000000000000000000000005", number, "1.0000000000000000000000000000"},
             Case{"1.00000000000000000000000000015", number, "1.0000000000000000000000000002"},
             Case{"1.000000000000000000000000000050000001", number, "1.0000000000000000000000000001"},
         }) {
        EXPECT_EQ(Decimal::Parse(c.text, c.styles).ToString(), c.result) << c.text;
    }
    EXPECT_EQ(D("-12.340").Scale(), 3);
}

TEST(DecimalTest, ParseRejectsWhatTheStylesDoNotAllow) {
    using namespace std::string_view_literals;
    // The sv suffix keeps embedded NULs in the length, so "1\0" arrives as two characters; as a
    // plain C string it would end at the NUL and parse as 1.
    for (std::string_view bad : {""sv, " "sv, "abc"sv, "1.2.3"sv, "1e5"sv, "--1"sv, "1 2"sv, ",5"sv, "0x10"sv,
                                 "1.5E"sv, "1\0"sv, "1.5\0"sv, "\0"sv, "-\0"sv, "1,\0"sv}) {
        const std::string shown(bad);
        // Starts at 7 so that the check for Zero proves a failed TryParse overwrites its output.
        Decimal result = D("7");
        EXPECT_FALSE(Decimal::TryParse(bad, result)) << shown;
        EXPECT_EQ(result, Decimal::Zero);
        EXPECT_THROW(Decimal::Parse(bad), FormatException) << shown;
    }
    // The exponent is one past the 32-bit signed maximum, yet the text is well formed, so it must
    // report overflow rather than a format error. Its negative counterpart below underflows to
    // zero at scale 28.
    EXPECT_THROW(Decimal::Parse("1E2147483648", NumberStyles::Float), OverflowException);
    EXPECT_EQ(Decimal::Parse("1E-2147483649", NumberStyles::Float).ToString(),
              "0.0000000000000000000000000000");
    EXPECT_THROW(Decimal::Parse("1,5", NumberStyles::Float), FormatException);
    EXPECT_THROW(Decimal::Parse("79228162514264337593543950336"), OverflowException);
    // The trailing .5 is a tie that rounds up to the even 2^96, which is out of range.
    EXPECT_THROW(Decimal::Parse("79228162514264337593543950335.5"), OverflowException);
    EXPECT_THROW(Decimal::Parse("1E29", NumberStyles::Float), OverflowException);
    Decimal result;
    // TryParse reports overflow through its return value as well, not by throwing.
    EXPECT_FALSE(Decimal::TryParse("1E400", result, NumberStyles::Float));
}

TEST(DecimalTest, TextRoundTripsThroughParse) {
    for (const char* text : {"0", "0.00", "-1.50", "123456789.123456789", "79228162514264337593543950335",
                             "-0.0000000000000000000000000001", "3.1415926535897932384626433833"}) {
        Decimal d = D(text);
        // Compares raw words because == would accept a changed scale, such as 0.00 coming back as
        // 0.
        EXPECT_EQ(D(d.ToString().c_str()).GetBits(), d.GetBits()) << text;
    }
}

} // namespace
