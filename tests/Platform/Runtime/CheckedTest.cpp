/*
 * Tests integer arithmetic and number conversions that return an empty optional instead of
 * overflowing, and a clamp that returns the nearest bound. The inputs sit on both sides of each
 * limit, so a check that is off by one fails here.
 */
#include "Platform/Runtime/Checked.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace Checked = Platform::Checked;

TEST(CheckedTest, OperationsGiveTheExactResultOrNone) {
    EXPECT_EQ(Checked::Add(INT_MAX - 1, 1), INT_MAX);
    EXPECT_FALSE(Checked::Add(INT_MAX, 1));
    EXPECT_FALSE(Checked::Add(INT_MIN, -1));
    EXPECT_EQ(Checked::Subtract(INT_MIN + 1, 1), INT_MIN);
    // The exact result, 5 + 2147483648, is above INT_MAX.
    EXPECT_FALSE(Checked::Subtract(5, INT_MIN));
    EXPECT_FALSE(Checked::Subtract(0u, 1u));
    // The product is just inside the range, while 46341 squared is 2147488281 and passes INT_MAX
    // by 4634.
    EXPECT_EQ(Checked::Multiply(-46341, 46340), -2147441940);
    EXPECT_FALSE(Checked::Multiply(46341, 46341));
    // The negation of INT_MIN would be 2147483648, one more than an int can hold.
    EXPECT_FALSE(Checked::Multiply(INT_MIN, -1));
    EXPECT_EQ(Checked::Multiply(LLONG_MIN, 1LL), LLONG_MIN);
}

TEST(CheckedTest, ConversionsRefuseWhatTheTargetCannotHold) {
    EXPECT_EQ(Checked::Convert<int>(2147483647LL), INT_MAX);
    EXPECT_FALSE(Checked::Convert<int>(2147483648LL));
    EXPECT_FALSE(Checked::Convert<int>(-2147483649LL));
    EXPECT_FALSE(Checked::Convert<unsigned>(-1));
    // This is 2^32 + 1; keeping just the low 32 bits would give a plausible 1.
    EXPECT_FALSE(Checked::Convert<int>(4294967297ULL));
    // Floating values truncate toward zero and must land inside the range.
    EXPECT_EQ(Checked::Convert<int>(2147483647.9), INT_MAX);
    EXPECT_FALSE(Checked::Convert<int>(2147483648.0));
    EXPECT_EQ(Checked::Convert<int>(-2147483648.9), INT_MIN);
    EXPECT_FALSE(Checked::Convert<int>(-2147483649.0));
    EXPECT_FALSE(Checked::Convert<long long>(9.3e18));
    EXPECT_FALSE(Checked::Convert<int>(std::nan("")));
    EXPECT_FALSE(Checked::Convert<int>(std::numeric_limits<double>::infinity()));
    // Truncation comes before the range check: -0.5 becomes 0, which an unsigned can hold, while
    // -1 is refused above.
    EXPECT_EQ(Checked::Convert<unsigned>(-0.5), 0u);
    // Into a narrower floating type: finite values must fit, NaN and infinities carry over.
    EXPECT_FALSE(Checked::Convert<float>(1e300));
    EXPECT_FALSE(Checked::Convert<float>(-1e300));
    EXPECT_EQ(Checked::Convert<float>(1.5), 1.5f);
    EXPECT_TRUE(std::isinf(*Checked::Convert<float>(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(*Checked::Convert<float>(std::nan(""))));
}

TEST(CheckedTest, ClampTakesTheBoundOnTheValuesSide) {
    // The low 32 bits of 2^40 are zero, so plain narrowing would give 0 instead of the bound.
    EXPECT_EQ(Checked::Clamp<int>(1LL << 40), INT_MAX);
    EXPECT_EQ(Checked::Clamp<int>(-(1LL << 40)), INT_MIN);
    EXPECT_EQ(Checked::Clamp<int>(1e300), INT_MAX);
    EXPECT_EQ(Checked::Clamp<int>(-1e300), INT_MIN);
    // NaN lies on neither side of the range, so it becomes 0.
    EXPECT_EQ(Checked::Clamp<int>(std::nan("")), 0);
    EXPECT_EQ(Checked::Clamp<int>(-7.9), -7);
    EXPECT_EQ(Checked::Clamp<unsigned>(-3), 0u);
}
