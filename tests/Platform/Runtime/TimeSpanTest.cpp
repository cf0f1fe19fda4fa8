/*
 * Checks how TimeSpan is built from parts and doubles, how it calculates, and how it is written
 * and read as text. Everything rests on a signed 64-bit count of ticks, 10,000 to the millisecond,
 * so many cases sit at MinValue and MaxValue, whose magnitudes differ by one tick. Formatting and
 * parsing are tied together: what ToString writes by default, with g or with G, Parse must turn
 * back into the same value. The kind of exception matters as well, since malformed text, values
 * out of range and NaN are reported differently.
 */
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/RangeExceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <string_view>

using namespace Platform;

namespace {

TEST(TimeSpanTest, ConstructorsAndComponentsCarryTheSign) {
    TimeSpan t(1, 2, 3, 4, 5);
    EXPECT_EQ(t.Ticks(), ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 5);
    // Parts are cut toward zero and each carries the sign, so -90 minutes is -1 hour and -30
    // minutes, not -2 hours and 30.
    TimeSpan negative(0, -90, 0);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_EQ(TimeSpan(25, 0, 0).Days(), 1);
    EXPECT_DOUBLE_EQ(TimeSpan(1, 12, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(1, 12, 0, 0).TotalHours(), 36.0);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 0, 1, 500).TotalSeconds(), 1.5);
    // Dividing the ticks gives 922337203685477.5807, but the result is held to the whole
    // millisecond.
    EXPECT_DOUBLE_EQ(TimeSpan::MaxValue.TotalMilliseconds(), 922337203685477.0);
    EXPECT_THROW(TimeSpan(INT_MAX, INT_MAX, INT_MAX), ArgumentOutOfRangeException);
    // The longest span has 10675199 whole days, so this is one day too many.
    EXPECT_THROW(TimeSpan(10675200, 0, 0, 0), ArgumentOutOfRangeException);
    EXPECT_EQ(TimeSpan::TicksPerDay, 864000000000LL);
}

TEST(TimeSpanTest, FromDoubleTruncatesToWholeTicks) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15000000);
    // This is 12345.6 ticks, and the fraction is dropped instead of rounded.
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.23456).Ticks(), 12345);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromMinutes(-1.5).Ticks(), -900000000);
    EXPECT_EQ(TimeSpan::FromHours(2).Ticks(), 2 * TimeSpan::TicksPerHour);
    EXPECT_EQ(TimeSpan::FromDays(0.5).Ticks(), TimeSpan::TicksPerDay / 2);
    EXPECT_EQ(TimeSpan::FromTicks(7).Ticks(), 7);
    // The first double past the range still means MaxValue.
    EXPECT_EQ(TimeSpan::FromMilliseconds(922337203685477.5807), TimeSpan::MaxValue);
    EXPECT_THROW(TimeSpan::FromDays(1e10), OverflowException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
    EXPECT_THROW(TimeSpan::FromSeconds(INFINITY), OverflowException);
}

TEST(TimeSpanTest, ArithmeticChecksTheRange) {
    TimeSpan a(1, 0, 0);
    TimeSpan b(0, 30, 0);
    EXPECT_EQ(a + b, TimeSpan(1, 30, 0));
    EXPECT_EQ(a - b, TimeSpan(0, 30, 0));
    EXPECT_EQ(-a, TimeSpan(-1, 0, 0));
    EXPECT_EQ((b - a).Duration(), b);
    EXPECT_LT(b, a);
    EXPECT_EQ(TimeSpan::Compare(a, b), 1);
    EXPECT_EQ(TimeSpan(3) * 2.5, TimeSpan(8)); // 7.5 ticks: half to even
    // Half a tick is a midpoint and goes to the even 0. Multiplying rounds, unlike the From
    // functions, which truncate.
    EXPECT_EQ(TimeSpan(1) * 0.5, TimeSpan(0));
    EXPECT_EQ(a / 4.0, TimeSpan(0, 15, 0));
    EXPECT_DOUBLE_EQ(a / b, 2.0);
    TimeSpan c = a;
    c += b;
    c -= a;
    EXPECT_EQ(c, b);
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), OverflowException);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), OverflowException);
    // The lowest value has no positive counterpart, so negating it and taking its Duration both
    // overflow.
    EXPECT_THROW(-TimeSpan::MinValue, OverflowException);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), OverflowException);
    // The quotient is infinite and counts as out of range, while NaN is a bad argument.
    EXPECT_THROW(a / 0.0, OverflowException);
    EXPECT_THROW(a * std::nan(""), ArgumentException);
}

TEST(TimeSpanTest, StandardTexts) {
    struct Case {
        TimeSpan value;
        const char* format;
        const char* text;
    };
    // The c form leaves out zero days and a zero fraction, but otherwise writes all seven fraction
    // digits. The g form leaves hours unpadded and trims trailing zeros, so 500 ms is ".5". The G
    // form always writes the days and seven digits.
    for (const Case& c : {
             Case{TimeSpan::Zero, "c", "00:00:00"},
             Case{TimeSpan(1, 2, 3), "c", "01:02:03"},
             Case{TimeSpan(1, 2, 3, 4, 5), "c", "1.02:03:04.0050000"},
             Case{-TimeSpan(1, 2, 3), "c", "-01:02:03"},
             Case{TimeSpan(1), "c", "00:00:00.0000001"},
             Case{TimeSpan::MaxValue, "c", "10675199.02:48:05.4775807"},
             Case{TimeSpan::MinValue, "c", "-10675199.02:48:05.4775808"},
             Case{TimeSpan(1, 2, 3), "t", "01:02:03"},
             Case{TimeSpan(1, 2, 3), "g", "1:02:03"},
             Case{TimeSpan(1, 2, 3, 4, 500), "g", "1:2:03:04.5"},
             Case{-TimeSpan(1, 2, 3), "g", "-1:02:03"},
             Case{TimeSpan(1, 2, 3), "G", "0:01:02:03.0000000"},
             Case{TimeSpan(1, 2, 3, 4, 5), "G", "1:02:03:04.0050000"},
         }) {
        EXPECT_EQ(c.value.ToString(c.format), c.text) << c.format;
    }
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
}

TEST(TimeSpanTest, CustomTextsPrintMagnitudesAndNeedEscapedLiterals) {
    struct Case {
        TimeSpan value;
        const char* format;
        const char* text;
    };
    const TimeSpan t(1, 2, 3, 4, 5);
    // The percent sign makes a single letter a custom format, where a bare one would be a standard
    // format. Fractions are cut and not rounded: 5 ms with ff is 00. FFF drops trailing zeros but
    // not the escaped point before it, which leaves "04.". No sign is printed, so a caller has to
    // add it for negative values.
    for (const Case& c : {
             Case{t, R"(d\.hh\:mm\:ss)", "1.02:03:04"},
             Case{t, R"(hh\:mm)", "02:03"},
             Case{t, "%h", "2"},
             Case{t, "mm':'ss", "03:04"},
             Case{t, R"(ss\.fff)", "04.005"},
             Case{t, R"(ss\.ff)", "04.00"},
             Case{TimeSpan(0, 0, 4), R"(ss\.FFF)", "04."},
             Case{t, "dddd", "0001"},
             Case{t, "\"day \"d", "day 1"},
             Case{-TimeSpan(1, 2, 3), R"(hh\:mm)", "01:02"},
         }) {
        EXPECT_EQ(c.value.ToString(c.format), c.text) << c.format;
    }
    // These fail for too many repeats of a letter, an unknown letter, a colon without escape, an
    // open quote, a backslash with nothing after it, or a doubled percent sign.
    for (const char* bad : {"hhh", "x", "hh:mm", "ffffffff", "'abc", "hh\\", "%%", "ddddddddd"}) {
        EXPECT_THROW(t.ToString(bad), FormatException) << bad;
    }
}

TEST(TimeSpanTest, ParseReadsTheInvariantForms) {
    struct Case {
        const char* text;
        TimeSpan value;
    };
    // The number of parts decides their meaning: "5" is days, "1:02" is hours and minutes, and
    // four parts joined by colons start with days. A leading minus applies to the whole value.
    for (const Case& c : {
             Case{"01:02:03", TimeSpan(1, 2, 3)},
             Case{"1:2:3", TimeSpan(1, 2, 3)},
             Case{"1.02:03:04.5", TimeSpan(1, 2, 3, 4, 500)},
             Case{"  -1:02  ", -TimeSpan(1, 2, 0)},
             Case{"5", TimeSpan(5, 0, 0, 0)},
             Case{"1.02:03", TimeSpan(1, 2, 3, 0)},
             Case{"1:02:03:04", TimeSpan(1, 2, 3, 4)},
             Case{"1:02:03:04.0050000", TimeSpan(1, 2, 3, 4, 5)},
             Case{"00:00:00.0000001", TimeSpan(1)},
             Case{"10675199.02:48:05.4775807", TimeSpan::MaxValue},
             Case{"-10675199.02:48:05.4775808", TimeSpan::MinValue},
         }) {
        EXPECT_EQ(TimeSpan::Parse(c.text), c.value) << c.text;
    }
    for (TimeSpan t :
         {TimeSpan(1, 2, 3, 4, 5), -TimeSpan(0, 0, 0, 59, 999), TimeSpan(123456789), TimeSpan::Zero}) {
        EXPECT_EQ(TimeSpan::Parse(t.ToString()), t);
        EXPECT_EQ(TimeSpan::Parse(t.ToString("g")), t);
        EXPECT_EQ(TimeSpan::Parse(t.ToString("G")), t);
    }
}

TEST(TimeSpanTest, ParseTellsShapeErrorsFromRangeErrors) {
    using namespace std::string_view_literals;
    // The sv suffix keeps embedded null characters in the length. As a plain C string, "1:02\0"
    // would end early and parse as 1:02.
    for (std::string_view bad : {""sv, "abc"sv, "1:"sv, "1.2"sv, "1:2:3:4:5:6"sv, ":1"sv, "1::2"sv, "1:2 3"sv,
                                 "1:2:3."sv, "- 1"sv, "\0"sv, "1:02\0"sv, "1:02:03.5\0"sv, "\01:02"sv}) {
        const std::string shown(bad);
        // Starts at a nonzero value to show that a failed TryParse sets the result to zero.
        TimeSpan result(5);
        EXPECT_FALSE(TimeSpan::TryParse(bad, result)) << shown;
        EXPECT_EQ(result, TimeSpan::Zero);
        EXPECT_THROW(TimeSpan::Parse(bad), FormatException) << shown;
    }
    // The shape is right but a part is too large, such as hour 24 or an eighth fraction digit. The
    // text ending in 4775808 fits only with a minus sign, as MinValue.
    for (const char* bad :
         {"24:00", "00:60", "00:00:60", "1:2:3.12345678", "10675200", "10675199.02:48:05.4775808",
          "99999999999999999999", "1:2:3.00000000000000000001", "-9223372036854775808"}) {
        TimeSpan result;
        EXPECT_FALSE(TimeSpan::TryParse(bad, result)) << bad;
        EXPECT_THROW(TimeSpan::Parse(bad), OverflowException) << bad;
    }
}

} // namespace
