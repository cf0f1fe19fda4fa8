#include "Platform/Runtime/Text.h"
#include "Platform/Json/JsonValue.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace Platform;

namespace {

TEST(TextTest, HexDigitValueReadsBothCasesAndRefusesTheRest) {
    const struct {
        char c;
        int value;
    } cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},  {'g', -1},   {'G', -1},
                 {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {' ', -1}, {'\0', -1}, {'\xC3', -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.value, Text::HexDigitValue(c.c)) << static_cast<int>(c.c);
    }
}

TEST(TextTest, TrimTakesTheGivenWhiteSpaceFromBothEndsOnly) {
    const struct {
        std::string_view text;
        std::string_view set;
        std::string_view trimmed;
    } cases[] = {
        {"  a b \t", Text::WhiteSpace, "a b"},
        {"\v\f\r\n a \n", Text::WhiteSpace, "a"},
        {" \t\r\n", Text::WhiteSpace, ""},
        {"", Text::WhiteSpace, ""},
        {"a", Text::WhiteSpace, "a"},
        {"\xC2\xA0"
         "a",
         Text::WhiteSpace,
         "\xC2\xA0"
         "a"},
        // The settings set leaves vertical tab and form feed in place.
        {"\v a \f", Text::LineWhiteSpace, "\v a \f"},
        {"\r\n\t a\tb \r\n", Text::LineWhiteSpace, "a\tb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.trimmed, Text::Trim(c.text, c.set)) << c.text;
    }
    EXPECT_EQ("x", Text::Trim("\f x \v"));
    for (char c = 1; c < 127; ++c) {
        EXPECT_EQ(Text::WhiteSpace.find(c) != std::string_view::npos, Text::IsWhiteSpace(c))
            << static_cast<int>(c);
    }
}

TEST(TextTest, EqualsIgnoreCaseFoldsAsciiLettersOnly) {
    EXPECT_TRUE(Text::EqualsIgnoreCase("True", "tRUE"));
    EXPECT_TRUE(Text::EqualsIgnoreCase("", ""));
    EXPECT_TRUE(Text::EqualsIgnoreCase("a-Z_9", "A-z_9"));
    EXPECT_FALSE(Text::EqualsIgnoreCase("true", "true "));
    EXPECT_FALSE(Text::EqualsIgnoreCase("[", "{")); // 0x5B and 0x7B differ by the case bit but are no letters
    EXPECT_FALSE(Text::EqualsIgnoreCase("\xC3\x84", "\xC3\xA4")); // no folding beyond ASCII
    EXPECT_EQ('a', Text::ToLowerAscii('A'));
    EXPECT_EQ('@', Text::ToLowerAscii('@'));
    // The JSON readers' name still reaches the same comparison.
    EXPECT_TRUE(Platform::EqualsIgnoreCase("Name", "nAME"));
}

} // namespace
