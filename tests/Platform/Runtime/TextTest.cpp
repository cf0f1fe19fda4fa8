#include "Platform/Runtime/Text.h"
#include "Platform/Json/JsonText.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/TextCase.h"
#include "Platform/Runtime/Utf8Checks.h"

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

TEST(TextTest, CaseChangesTouchAsciiLettersOnlyAndBlankMeansOnlyTheSet) {
    const struct {
        std::string_view text;
        std::string_view lower;
        std::string_view upper;
    } cases[] = {
        {"", "", ""},
        {"WSS", "wss", "WSS"},
        {"MiXeD-09_z@[`{", "mixed-09_z@[`{", "MIXED-09_Z@[`{"},
        {"\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9", "\xC3\x89T\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.lower, Text::ToLowerAscii(c.text)) << c.text;
        EXPECT_EQ(c.upper, Text::ToUpperAscii(c.text)) << c.text;
    }
    EXPECT_TRUE(Text::IsBlank(""));
    EXPECT_TRUE(Text::IsBlank(" \t\v\f\r\n"));
    EXPECT_FALSE(Text::IsBlank(" a "));
    EXPECT_FALSE(Text::IsBlank("\v", Text::LineWhiteSpace));
    EXPECT_FALSE(Text::IsBlank("\xC2\xA0"));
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

// A cut never splits a character: it falls back to the start of the one it would cut, and a malformed
// byte counts as a character of its own.
TEST(Utf8Test, TruncateCutsOnCharacterBoundaries) {
    struct Case {
        std::string text;
        size_t max;
        std::string cut;
    };
    const std::string euro = "\xE2\x82\xAC";
    const std::string bolt = "\xF0\x9F\x94\xA9";
    for (const Case& c : {Case{"abc", 5, "abc"}, Case{"abc", 2, "ab"}, Case{"a" + euro, 1, "a"},
                          Case{"a" + euro, 2, "a"}, Case{"a" + euro, 3, "a"}, Case{"a" + euro, 4, "a" + euro},
                          Case{bolt + bolt, 7, bolt}, Case{"ab\x82\x82", 3, "ab\x82"},
                          Case{"a\xE2\x82", 2, "a\xE2"}, Case{"", 0, ""}, Case{euro, 0, ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.cut, Utf8::Truncate(c.text, c.max));
    }
    // 512 bytes of a text of two-byte letters ending on the split: the cut holds whole letters only.
    std::string letters = "x";
    for (int i = 0; i < 600; ++i) {
        letters += "\xC3\xA9";
    }
    const auto cut = Utf8::Truncate(letters, 512);
    EXPECT_EQ(511u, cut.size());
    EXPECT_TRUE(Utf8::IsValid(cut));
}

// Every JSON text written by hand or by the value tree goes through one writer, and it is well-formed
// UTF-8 whatever the text held.
TEST(JsonTextTest, TheWriterEscapesAndReplacesMalformedUtf8) {
    struct Case {
        std::string text;
        std::string json;
    };
    for (const Case& c :
         {Case{"plain", "\"plain\""}, Case{"q\"b\\", "\"q\\\"b\\\\\""},
          Case{"\n\r\t\b\f\x01", "\"\\n\\r\\t\\b\\f\\u0001\""},
          Case{"\xC3\xA9\xE2\x80\xA8", "\"\xC3\xA9\\u2028\""}, Case{"cut \xC3", "\"cut \xEF\xBF\xBD\""},
          Case{"\xFF\xFEok", "\"\xEF\xBF\xBD\xEF\xBF\xBDok\""},
          Case{"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
          Case{"\xEF\xBF\xBD kept", "\"\xEF\xBF\xBD kept\""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.json, JsonStringLiteral(c.text));
        EXPECT_EQ(c.json, JsonValue(c.text).Dump()) << "the value tree writes the same";
        EXPECT_TRUE(Utf8::IsValid(c.json));
    }
}

TEST(TextTest, ForLogKeepsPrintableTextAndReplacesControlCharacters) {
    EXPECT_EQ("plain text\twith\nlines", Text::ForLog("plain text\twith\nlines"));
    EXPECT_EQ("?[31m? ?? \xEF\xBF\xBD", Text::ForLog("\x1b[31m\x07 \r\x7f \xC3"));
    EXPECT_EQ("? \xC2\xA0", Text::ForLog("\xC2\x85 \xC2\xA0"));
}

} // namespace
