/*
 * Pins the JSON contract of a property filter in both directions. Writing is compared with exact
 * text, so member names, their order and the defaults are all part of the contract. Reading is
 * more lenient than writing: a condition may come as a name in another letter case or as a number.
 * Input that is neither must fail with an error that names the member.
 */
#include "TGDataAccess/Models/PropertyConditionFilter.h"
#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Platform::JsonSerializationException;
using Platform::JsonSerializer;
using TGDataAccess::Models::FilterCondition;
using TGDataAccess::Models::PropertyConditionFilter;

namespace {

// The whole text is compared, so renaming, reordering or adding a member breaks this test. A group
// of -1 means no group.
TEST(PropertyConditionFilterTest, ANewFilterHasNoGroupAndDecimalValues) {
    EXPECT_EQ(R"({"Property":"","Condition":"gt","Value":"","ValueType":"decimal","Group":-1})",
              JsonSerializer::Serialize(PropertyConditionFilter()));
}

TEST(PropertyConditionFilterTest, TheConditionTravelsAsItsName) {
    const std::vector<std::pair<FilterCondition, std::string>> names = {
        {FilterCondition::gt, "gt"},         {FilterCondition::gte, "gte"}, {FilterCondition::lt, "lt"},
        {FilterCondition::lte, "lte"},       {FilterCondition::eq, "eq"},   {FilterCondition::ne, "ne"},
        {FilterCondition::inlist, "inlist"},
    };
    // Each name goes through a full cycle: object to text, text to object, and that object to text
    // again.
    for (const auto& [condition, name] : names) {
        SCOPED_TRACE(name);
        PropertyConditionFilter filter;
        filter.Property = "gamelevelfe";
        filter.Condition = condition;
        filter.Value = "12";
        filter.ValueType = "int";
        filter.Group = 2;
        const std::string text = JsonSerializer::Serialize(filter);
        // The name is spliced in between quotes that belong to the two raw strings, so gte gives
        // "Condition":"gte".
        EXPECT_EQ(R"({"Property":"gamelevelfe","Condition":")" + name +
                      R"(","Value":"12","ValueType":"int","Group":2})",
                  text);
        const auto back = JsonSerializer::Deserialize<PropertyConditionFilter>(text);
        EXPECT_EQ(condition, back.Condition);
        // Comparing the second text with the first also covers the members that are not checked
        // one by one.
        EXPECT_EQ(text, JsonSerializer::Serialize(back));
    }
}

TEST(PropertyConditionFilterTest, ReadsTheConditionFromANameInAnyCaseOrFromANumber) {
    // The names carry their own JSON quotes and the numbers have none, so both token kinds reach
    // the reader. Numbers 5 and 6 must stay ne and inlist, or input that uses numbers changes its
    // meaning.
    const std::vector<std::pair<std::string, FilterCondition>> cases = {
        {R"("InList")", FilterCondition::inlist},
        {R"("GTE")", FilterCondition::gte},
        {"6", FilterCondition::inlist},
        {"5", FilterCondition::ne},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        const auto filter = JsonSerializer::Deserialize<PropertyConditionFilter>(R"({"Condition":)" + json +
                                                                                 R"(,"Value":"a"})");
        EXPECT_EQ(expected, filter.Condition);
        // The input leaves these two members out, so the values set at construction must survive
        // the read.
        EXPECT_EQ("decimal", filter.ValueType);
        EXPECT_EQ(-1, filter.Group);
    }
}

TEST(PropertyConditionFilterTest, AnUnknownConditionIsAnErrorAtItsPath) {
    // An unknown name, a boolean and a fraction: none of them may be rounded or mapped to some
    // condition.
    for (const std::string json : {R"("between")", "true", "1.5"}) {
        SCOPED_TRACE(json);
        try {
            JsonSerializer::Deserialize<PropertyConditionFilter>(R"({"Condition":)" + json + "}");
            // Reached only when the read returned normally, which would otherwise let the test
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const JsonSerializationException& e) {
            EXPECT_EQ("Condition", e.Path()) << e.what();
        }
    }
}

TEST(PropertyConditionFilterTest, AValueWithoutANameIsWrittenAsItsNumber) {
    PropertyConditionFilter filter;
    // 9 has no enumerator here, so the writer has no name to use and must fall back to the bare
    // number.
    filter.Condition = static_cast<FilterCondition>(9);
    const std::string text = JsonSerializer::Serialize(filter);
    // The comma closes the searched number, so 9 cannot match the start of a longer one such as
    // 90.
    EXPECT_NE(std::string::npos, text.find(R"("Condition":9,)")) << text;
    EXPECT_EQ(9, static_cast<int>(JsonSerializer::Deserialize<PropertyConditionFilter>(text).Condition));
}

} // namespace
