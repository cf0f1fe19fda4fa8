/*
 * Checks the text that numbers turn into, through NumberFormat::Format, Decimal::ToString,
 * ToRoundTripString and Composite. Most tests run a table of values, formats and expected texts
 * through one loop, and the value and format are streamed into the failure message because all
 * rows share one assertion. The tables are split by value type since the rounding rule depends on
 * it: 0.125 as a double gives 0.12 with F2 but 0.13 with the custom 0.00, while the decimal 1.25
 * gives 1.3 with F1. No state passes between tests, so their order does not matter.
 */
#include "Platform/Runtime/NumberFormat.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Runtime/Version.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace Platform;

namespace {

// A row of the double tables. Integer and decimal rows have types of their own, because a double
// cannot hold every long long exactly and cannot keep the trailing zero of a decimal such as 1.50.
struct Case {
    double value;
    const char* format;
    const char* text;
};

// ---- integers ----

TEST(NumberFormatTest, IntegerStandardFormats) {
    struct IntCase {
        // Every row is a long long, so the table covers only that width; narrower and unsigned
        // arguments are checked after the loop.
        long long value;
        const char* format;
        const char* text;
    };
    // The precision of D counts digits and not the sign, so -5 with D3 is -005. Commas right after
    // the last integer digit place each divide by 1000: 1500000 with "0,,.0M" becomes 1.5 and
    // prints 1.5M. A lone # prints nothing for zero, while a 0 place forces a digit. In a format
    // with sections, the second takes negative values without their minus sign, and the third
    // takes zero.
    for (const IntCase& c : {
             IntCase{5, "D2", "05"},
             IntCase{-5, "D3", "-005"},
             IntCase{1234, "D", "1234"},
             IntCase{0, "D2", "00"},
             IntCase{1234, "", "1234"},
             IntCase{-1234, "G", "-1234"},
             IntCase{255, "X", "FF"},
             IntCase{255, "x4", "00ff"},
             IntCase{1234567, "N0", "1,234,567"},
             IntCase{1234567, "N", "1,234,567.00"},
             IntCase{-1234, "N1", "-1,234.0"},
             IntCase{1234, "F", "1234.00"},
             IntCase{1234, "F0", "1234"},
             IntCase{1, "P", "100.00 %"},
             IntCase{12345, "E2", "1.23E+004"},
             IntCase{12355, "E2", "1.24E+004"},
             IntCase{123456789, "G5", "1.2346E+08"},
             IntCase{5, "00", "05"},
             IntCase{1234567, "#,##0", "1,234,567"},
             IntCase{0, "#,##0", "0"},
             IntCase{0, "#", ""},
             IntCase{42, "0.00", "42.00"},
             IntCase{-42, "0;(0)", "(42)"},
             IntCase{0, "0;-0;'zero'", "zero"},
             IntCase{1234567, "0,,", "1"},
             IntCase{1500000, "0,,.0M", "1.5M"},
             IntCase{5, "'x'0", "x5"},
             IntCase{5, "\\#0", "#5"},
         }) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.text) << c.value << " " << c.format;
    }
    // The width of "X" for a negative value is the type's.
    EXPECT_EQ(NumberFormat::Format(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(NumberFormat::Format(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    // Without the cast the argument would be an int and print eight digits.
    EXPECT_EQ(NumberFormat::Format(static_cast<std::int16_t>(-1), "X"), "FFFF");
    // This value does not fit in a signed 64-bit integer, so a detour through one would print -1.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<std::uint64_t>::max(), "N0"),
              "18,446,744,073,709,551,615");
    // The magnitude 9223372036854775808 is one more than int64 can hold, so the digits cannot be
    // had by simply negating the value.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// ---- floating point ----

TEST(NumberFormatTest, DoubleGeneralIsTheShortestRoundTripText) {
    // Without a precision, small and large values switch to an exponent: 0.0001 stays plain but
    // 1.5e-5 does not, and 1e15 stays plain but 1e17 does not. With a precision, the switch comes
    // once the exponent reaches it: 1234.5678 has exponent 3, so G3 gives 1.23E+03, while
    // 0.000123456 with G3 stays plain. The case of the format letter carries over to the E.
    for (const Case& c : {
             // NaN and the infinities print as words whatever the format asks for, so "0.00" still
             // gives -Infinity.
             Case{0.1, "", "0.1"},
             Case{1.0 / 3.0, "G", "0.3333333333333333"},
             Case{-60.0, "G", "-60"},
             Case{1e15, "G", "1000000000000000"},
             Case{1e17, "G", "1E+17"},
             Case{123456789012345680.0, "G", "1.2345678901234568E+17"},
             Case{1.5e-5, "G", "1.5E-05"},
             Case{0.0001, "G", "0.0001"},
             Case{-0.0, "G", "-0"},
             Case{std::numeric_limits<double>::max(), "G", "1.7976931348623157E+308"},
             Case{std::numeric_limits<double>::denorm_min(), "G", "5E-324"},
             Case{0.1, "R", "0.1"},
             Case{1e-7, "g", "1e-07"},
             Case{1234.5678, "G3", "1.23E+03"},
             Case{0.000123456, "G3", "0.000123"},
             Case{std::nan(""), "F2", "NaN"},
             Case{std::numeric_limits<double>::infinity(), "", "Infinity"},
             Case{-std::numeric_limits<double>::infinity(), "0.00", "-Infinity"},
         }) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.text) << c.value << " " << c.format;
    }
}

TEST(NumberFormatTest, DoubleFixedFormatsRoundTheExactBinaryValue) {
    for (const Case& c : {
             // 1.005 and 2.675 lie just below their midpoints.
             Case{1.005, "F2", "1.00"},
             Case{2.675, "F2", "2.67"},
             // Exact binary midpoints go to the even digit, as the managed runtime's standard formats do.
             Case{0.125, "F2", "0.12"},
             Case{0.375, "F2", "0.38"},
             Case{2.5, "F0", "2"},
             Case{3.5, "F0", "4"},
             Case{0.5, "F0", "0"},
             Case{-1234.5, "N0", "-1,234"},
             Case{0.006, "F2", "0.01"},
             Case{-0.001, "F2", "-0.00"},
             Case{1234.5, "F", "1234.50"},
             Case{1e20, "F0", "100000000000000000000"},
             Case{0.1, "F20", "0.10000000000000000555"},
             Case{1234567.891, "N2", "1,234,567.89"},
             Case{0.5, "P", "50.00 %"},
             Case{0.12345, "P1", "12.3 %"},
             Case{-0.5, "P0", "-50 %"},
             Case{1234.5678, "E2", "1.23E+003"},
             Case{0.0, "E", "0.000000E+000"},
             Case{-1.5, "e1", "-1.5e+000"},
         }) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.text) << c.value << " " << c.format;
    }
}

// Cutting to fifteen significant digits first hides binary noise: 0.1 + 0.2 is 0.30000000000000004
// in its shortest text, but prints 0.3 even with sixteen optional places. The second rounding then
// takes midpoints away from zero, so 2.5 with "0" is 3, where F0 gives 2.
TEST(NumberFormatTest, DoubleCustomFormatsTakeFifteenDigitsThenRoundHalfUp) {
    // In a custom exponent, "E+0" always shows the sign, while "e0" and "E-00" show it only when
    // negative; the zeros set the least number of exponent digits. A # before the point drops a
    // zero integer part, so 0.5 with "#.#" is .5.
    for (const Case& c : {
             Case{1.5, "0.##", "1.5"},
             Case{1.0, "0.##", "1"},
             Case{1.256, "0.##", "1.26"},
             Case{0.125, "0.00", "0.13"},
             Case{2.5, "0", "3"},
             Case{0.0, "0.#", "0"},
             Case{0.1 + 0.2, "0.################", "0.3"},
             Case{1234567.891, "#,##0.00", "1,234,567.89"},
             Case{-0.001, "0.00", "-0.00"},
             Case{0.75, "0%", "75%"},
             Case{12.3, "000.000", "012.300"},
             Case{1234.5, "0.0E+0", "1.2E+3"},
             Case{1234.0, "0.00e0", "1.23e3"},
             Case{0.00012, "0.0E-00", "1.2E-04"},
             Case{-5.5, "0.0;(0.0)", "(5.5)"},
             Case{7.0, "#.#", "7"},
             Case{0.5, "#.#", ".5"},
         }) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.text) << c.value << " " << c.format;
    }
}

TEST(NumberFormatTest, FloatUsesItsOwnShortestTextAndSevenCustomDigits) {
    // The f suffix matters: 0.1f widened to double would have the shortest text
    // 0.10000000149011612.
    EXPECT_EQ(NumberFormat::Format(0.1f), "0.1");
    EXPECT_EQ(NumberFormat::Format(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(NumberFormat::Format(16777216.0f), "16777216");
    EXPECT_EQ(NumberFormat::Format(1e10f), "1E+10");
    EXPECT_EQ(NumberFormat::Format(0.1f, "F2"), "0.10");
    EXPECT_EQ(NumberFormat::Format(1.1f, "0.##########"), "1.1");
    // The nearest float is about 3.1415927; seven significant digits of it are 3.141593, although
    // the format has room for nine decimals.
    EXPECT_EQ(NumberFormat::Format(3.14159265f, "0.#########"), "3.141593");
}

// ---- decimals ----

TEST(NumberFormatTest, DecimalFormatsRoundHalfAwayFromZeroOnTheExactDigits) {
    struct DecimalCase {
        // Kept as text so that Parse sees the exact digits and the trailing zeros, which a double
        // literal would lose.
        const char* value;
        const char* format;
        const char* text;
    };
    // A decimal remembers its scale, so 1.50 keeps its zero under G, and 0.00000123 prints without
    // an exponent. Unlike a double, it prints no minus sign on a zero result, whether it was -0.00
    // to begin with or -0.001 rounded by F2. Because 1.005 is held exactly, it is a true midpoint
    // and rounds up to 1.01; the double 1.005 gives 1.00.
    for (const DecimalCase& c : {
             DecimalCase{"1.50", "", "1.50"},
             DecimalCase{"1.50", "G", "1.50"},
             DecimalCase{"0.00000123", "G", "0.00000123"},
             DecimalCase{"-0.00", "G", "0.00"},
             DecimalCase{"1234.5", "G3", "1.23E+03"},
             DecimalCase{"1234.5", "E3", "1.235E+003"},
             DecimalCase{"1.25", "F1", "1.3"},
             DecimalCase{"2.5", "F0", "3"},
             DecimalCase{"-2.5", "F0", "-3"},
             DecimalCase{"-0.001", "F2", "0.00"},
             DecimalCase{"1.5", "F3", "1.500"},
             DecimalCase{"1234567.891", "N2", "1,234,567.89"},
             DecimalCase{"0.5", "P0", "50 %"},
             DecimalCase{"1.5", "0.##", "1.5"},
             DecimalCase{"1.005", "0.00", "1.01"},
             DecimalCase{"-0.001", "0.00", "0.00"},
             DecimalCase{"79228162514264337593543950335", "N0", "79,228,162,514,264,337,593,543,950,335"},
         }) {
        EXPECT_EQ(Decimal::Parse(c.value).ToString(c.format), c.text) << c.value << " " << c.format;
    }
}

TEST(NumberFormatTest, FormatStringsAValueTypeCannotTakeThrow) {
    // D and X work on integers only and R on floating point only, so a format string is judged
    // together with the type: 5 with D2 prints 05, but 1.5 with D throws.
    EXPECT_THROW(NumberFormat::Format(1.5, "D"), FormatException);
    EXPECT_THROW(NumberFormat::Format(1.5, "X2"), FormatException);
    EXPECT_THROW(NumberFormat::Format(1.5, "Q"), FormatException);
    EXPECT_THROW(NumberFormat::Format(5, "R"), FormatException);
    // A decimal is refused D even when its value is whole.
    EXPECT_THROW(Decimal(5).ToString("D2"), FormatException);
    // A precision past what any text needs is refused instead of allocated.
    EXPECT_THROW(NumberFormat::Format(5, "D1000000"), FormatException);
    // A letter followed by something else is a custom format, printed literally.
    EXPECT_EQ(NumberFormat::Format(5, "F2x"), "F2x");
}

// ---- round-trip text and composite formats ----

TEST(NumberFormatTest, RoundTripStringsReadBackAndAlwaysShowAFraction) {
    struct RoundTripCase {
        double value;
        const char* text;
    };
    // A whole value gains ".0" unless the text already has an exponent: 100.0, but 1e+20. The
    // exponent is written with a small e here, while Format with G writes 1E+17.
    for (const RoundTripCase& c : {
             RoundTripCase{1.0, "1.0"},
             RoundTripCase{0.1, "0.1"},
             RoundTripCase{100.0, "100.0"},
             RoundTripCase{-0.0, "-0.0"},
             RoundTripCase{1e20, "1e+20"},
             RoundTripCase{0.1 + 0.2, "0.30000000000000004"},
             RoundTripCase{std::nan(""), "NaN"},
             RoundTripCase{-std::numeric_limits<double>::infinity(), "-Infinity"},
         }) {
        EXPECT_EQ(NumberFormat::ToRoundTripString(c.value), c.text);
    }
    EXPECT_EQ(NumberFormat::ToRoundTripString(1.5f), "1.5");
    // The float text is found at float precision; digits taken at double precision would not stop
    // at 0.1.
    EXPECT_EQ(NumberFormat::ToRoundTripString(0.1f), "0.1");
    EXPECT_EQ(NumberFormat::ToRoundTripString(3.0f), "3.0");
}

TEST(NumberFormatTest, CompositeFormatsEachItemWithItsOwnFormat) {
    EXPECT_EQ(NumberFormat::Composite("{0:D2}:{1:D2}", 5, 7), "05:07");
    EXPECT_EQ(NumberFormat::Composite("{0:0.##} {1}", 1.5, "kg"), "1.5 kg");
    EXPECT_EQ(NumberFormat::Composite("{0:N0} coins, {1:P0}", 1234567, 0.25f), "1,234,567 coins, 25 %");
    // Items may use the same argument more than once, each with its own format, so one decimal
    // prints as 2.50 and then 2.5.
    EXPECT_EQ(NumberFormat::Composite("{0} {0:F1} {1}", Decimal::Parse("2.50"), std::string("x")),
              "2.50 2.5 x");
    // Doubled braces print as single ones and start no item, so the first {0} in the result is
    // literal text.
    EXPECT_EQ(NumberFormat::Composite("{{0}} {0}", true), "{0} True");
    // The number after the comma is a minimum width: positive aligns right and negative aligns
    // left, so 42 gets three blanks before or after it.
    EXPECT_EQ(NumberFormat::Composite("[{0,5}][{0,-5}]", 42), "[   42][42   ]");
    EXPECT_EQ(NumberFormat::Composite("no items"), "no items");
    // The text after an item's colon goes by the rules of that argument's type: "N" means 32 bare
    // digits for the Guid here, but grouped digits for a number.
    EXPECT_EQ(NumberFormat::Composite("{0:c} {1:yyyy-MM-dd} {2:N} {3}", TimeSpan(1, 2, 3),
                                      DateTime(2024, 1, 2), Guid::Empty, Version(1, 2)),
              "01:02:03 2024-01-02 00000000000000000000000000000000 1.2");
    // With one argument given, {1} is out of range. The others break the syntax: an item left
    // open, a lone closing brace, a blank before the index, braces inside a format, an index that
    // is no number, and a comma without a width.
    for (const char* bad : {"{1}", "{0", "}", "{ 0}", "{0:{}}", "{x}", "{0,}"}) {
        EXPECT_THROW(NumberFormat::Composite(bad, 1), FormatException) << bad;
    }
}

} // namespace
