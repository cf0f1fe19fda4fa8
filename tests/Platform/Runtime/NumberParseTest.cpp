/*
 * Checks ParseNumber, which reads a whole text as one number and answers Ok, Overflow or Format.
 * The first test runs int through a table, and the second varies the white-space set and the
 * target type. The number comes back through a reference, so its content after a failure is
 * checked too.
 */
#include "Platform/Runtime/NumberParse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

using Platform::Text::NumberParse;
using Platform::Text::ParseNumber;

namespace {

TEST(NumberParseTest, AWholeTextIsOneSignedNumberOrNone) {
    // Shape is judged over the whole text before range: -99999999999 is Overflow, but 99999999999x
    // is Format although its digits are too large as well.
    const struct {
        std::string_view text;
        NumberParse result;
        int value;
    } cases[] = {
        {"5", NumberParse::Ok, 5},
        {" \t12\r\n", NumberParse::Ok, 12},
        {"+7", NumberParse::Ok, 7},
        {"-7", NumberParse::Ok, -7},
        {"  +0 ", NumberParse::Ok, 0},
        {"2147483647", NumberParse::Ok, 2147483647},
        {"-2147483648", NumberParse::Ok, -2147483647 - 1},
        {"2147483648", NumberParse::Overflow, 0},
        {"-99999999999", NumberParse::Overflow, 0},
        {"", NumberParse::Format, 0},
        {"   ", NumberParse::Format, 0},
        {"+", NumberParse::Format, 0},
        {"-", NumberParse::Format, 0},
        {"+-5", NumberParse::Format, 0},
        {"++5", NumberParse::Format, 0},
        {"--5", NumberParse::Format, 0},
        {"5x", NumberParse::Format, 0},
        {"5 5", NumberParse::Format, 0},
        {"99999999999x", NumberParse::Format, 0},
        {"0x10", NumberParse::Format, 0},
        {"1.5", NumberParse::Format, 0},
        {"\v5", NumberParse::Format, 0}, // outside the default set
    };
    for (const auto& c : cases) {
        // A failed parse must leave the variable alone, so -1 has to survive; the 0 in failing
        // rows is never compared.
        int value = -1;
        EXPECT_EQ(c.result, ParseNumber(c.text, value)) << c.text;
        EXPECT_EQ(c.result == NumberParse::Ok ? c.value : -1, value) << c.text;
    }
}

TEST(NumberParseTest, TheWhiteSpaceSetAndTheTypeDecideTheRest) {
    int whole = 0;
    EXPECT_EQ(NumberParse::Ok, ParseNumber("\v\f9\v", whole, Platform::Text::WhiteSpace));
    EXPECT_EQ(9, whole);
    std::uint8_t small = 0;
    EXPECT_EQ(NumberParse::Overflow, ParseNumber("256", small));
    // An unsigned target takes no minus sign at all, so this is a shape error and not a range
    // error.
    EXPECT_EQ(NumberParse::Format, ParseNumber("-1", small));
    double floating = 0;
    EXPECT_EQ(NumberParse::Ok, ParseNumber(" +1.5e2 ", floating));
    EXPECT_DOUBLE_EQ(150.0, floating);
    EXPECT_EQ(NumberParse::Format, ParseNumber("+-1.5", floating));
    EXPECT_EQ(NumberParse::Format, ParseNumber("1,5", floating));
}

} // namespace
