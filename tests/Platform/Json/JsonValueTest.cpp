/*
 * Checks how JsonValue parses, writes, looks up and copies JSON. Most cases feed a literal to
 * Parse and compare the result of Dump with exact text, which pins spacing, escapes, number form
 * and member order together. Each test builds its own values, so no state passes between them.
 */
#include "Platform/Json/JsonValue.h"
#include "Platform/Json/JsonException.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

TEST(JsonValueTest, TextRoundTripsCompactlyKeepingNumberTextAndMemberOrder) {
    // 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit integer, and 1.50 would lose
    // its last zero if numbers were kept only as doubles.
    const std::string text =
        R"({"b":1,"a":[true,null,"x"],"price":1.50,"big":18446744073709551615,"neg":-3,"e":1E-7})";
    auto json = JsonValue::Parse(text);
    EXPECT_EQ(text, json.Dump());
    EXPECT_EQ("1.50", json.Find("price")->NumberText());
    EXPECT_TRUE(json.Find("big")->IsUnsigned());
    EXPECT_EQ(-3, json.Find("neg")->AsInt64());
    EXPECT_EQ("b", json.Members()[0].name);
}

TEST(JsonValueTest, NumbersWrittenFromValuesAlwaysCarryADecimalPoint) {
    struct Case {
        JsonValue value;
        const char* text;
    };
    // 0.1f widened to double is about 0.100000001490116, so FromFloat must pick digits that suit a
    // float to give 0.1. Exponents carry a sign and at least two digits, integers stay without a
    // point, and NaN is written as a string because JSON has no number for it.
    const std::vector<Case> cases = {
        {JsonValue(1.0), "1.0"},
        {JsonValue(0.1), "0.1"},
        {JsonValue::FromFloat(0.1f), "0.1"},
        {JsonValue::FromFloat(3.0f), "3.0"},
        {JsonValue(1e21), "1.0E+21"},
        {JsonValue(-2.5e-8), "-2.5E-08"},
        {JsonValue(7), "7"},
        {JsonValue(std::nan("")), "\"NaN\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, c.value.Dump());
    }
}

TEST(JsonValueTest, StringsAreEscapedAndUnicodeIsKept) {
    // The space after \x01 is needed: a hex escape in C++ swallows every hex digit that follows
    // it.
    JsonValue value(std::string("quote\" slash\\ tab\t nl\n \x01 é \u2028"));
    EXPECT_EQ(R"("quote\" slash\\ tab\t nl\n \u0001 é \u2028")", value.Dump());
    EXPECT_EQ(value, JsonValue::Parse(value.Dump()));
    EXPECT_EQ("é", JsonValue::Parse(R"("\u00e9")").AsString());
}

TEST(JsonValueTest, IndentedFormUsesTwoSpacesPerLevel) {
    auto json = JsonValue::Parse(R"({"a":[1,2],"b":{},"c":[]})");
    EXPECT_EQ("{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": {},\n  \"c\": []\n}",
              json.Dump(Formatting::Indented));
    auto nested = JsonValue::Parse(R"([{"a":[{}]},2])");
    EXPECT_EQ("[\n  {\n    \"a\": [\n      {}\n    ]\n  },\n  2\n]", nested.Dump(Formatting::Indented));
}

TEST(JsonValueTest, LookupPrefersTheExactNameThenIgnoresCase) {
    // level comes first but Find("Level") must still give 2, so a loose match may not end the
    // search before the exact one is tried.
    auto json = JsonValue::Parse(R"({"level":1,"Level":2,"NAME":"n"})");
    EXPECT_EQ(2, json.Find("Level")->AsInt64());
    EXPECT_EQ(1, json.Find("level")->AsInt64());
    EXPECT_EQ("n", json.Find("Name")->AsString());
    EXPECT_EQ(nullptr, json.FindExact("Name"));
    EXPECT_EQ(nullptr, json.Find("missing"));
}

TEST(JsonValueTest, MalformedTextIsAReaderErrorAndCommentsAreAllowed) {
    for (const char* bad : {"{", "[1,", "{\"a\" 1}", "nul", "{\"a\":1}x", "'single'"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(JsonValue::Parse(bad), JsonReaderException);
    }
    EXPECT_EQ(1, JsonValue::Parse("/* c */ {\"a\":1} // end").Find("a")->AsInt64());
}

TEST(JsonValueTest, CopiesAreDeep) {
    auto original = JsonValue::Parse(R"({"list":[1]})");
    JsonValue copy = original;
    const_cast<JsonValue*>(copy.Find("list"))->Add(2);
    EXPECT_EQ(1u, original.Find("list")->Size());
    EXPECT_EQ(2u, copy.Find("list")->Size());
}
