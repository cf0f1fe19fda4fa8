/*
 * Checks how typed values are read out of a list of key and value texts. The tests share one
 * constant table, Settings, and look entries up by key, so a changed row can alter the result of
 * several tests. Two outcomes are pinned for text that cannot be converted: by default the
 * caller's fallback comes back, and with the last argument set to true an exception is thrown
 * instead. The generic and JSON readers are also tried on a single setting passed without a list.
 */
#include "TGDataAccess/Models/GenericAppSettingExtensions.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using TGDataAccess::Models::GenericAppSetting;
using TGDataAccess::Models::GenericAppSettingExtensions;

namespace {

GenericAppSetting Setting(std::string key, std::string value) {
    GenericAppSetting setting;
    setting.Key = std::move(key);
    setting.Value = std::move(value);
    return setting;
}

// The key "Name" is there twice on purpose: a lookup must return "first", the earlier entry. The
// blanks around 12 and TRUE test trimming, and 2147483648 is one more than a 32-bit int can hold.
const std::vector<GenericAppSetting> Settings = {
    Setting("Name", "first"),     Setting("Name", "second"),
    Setting("Count", " 12 "),     Setting("Bad", "12a"),
    Setting("Big", "2147483648"), Setting("Flag", " TRUE "),
    Setting("One", "1"),          Setting("Yes", "yes"),
    Setting("Price", "1.25"),     Setting("When", "2024-02-03T04:05:06"),
    Setting("Empty", ""),         Setting("List", "[\"a\",\"b\"]"),
    Setting("Broken", "[\"a\","), Setting("Ratio", "-0.5"),
};

TEST(GenericAppSettingExtensionsTest, StringValues) {
    EXPECT_EQ("first", GenericAppSettingExtensions::GetStringValue(Settings, "Name"));
    EXPECT_EQ("", GenericAppSettingExtensions::GetStringValue(Settings, "Missing"));
    EXPECT_EQ("fallback", GenericAppSettingExtensions::GetStringValue(Settings, "Missing", "fallback"));
    EXPECT_EQ("fallback", GenericAppSettingExtensions::GetStringValue(Settings, "Empty", "fallback"));
    // Keys match by exact case.
    EXPECT_EQ("fallback", GenericAppSettingExtensions::GetStringValue(Settings, "name", "fallback"));
}

// None of these getters throws on bad text. Each hands back its default, or zero or an unset date
// when the caller gives none.
TEST(GenericAppSettingExtensionsTest, TypedValuesFallBackToTheDefault) {
    struct IntCase {
        const char* key;
        int expected;
    };
    // The default is -1 because no row holds that number, so a fallback cannot be mistaken for a
    // parsed value. "12a" is rejected as a whole rather than read as 12.
    for (const auto& c :
         std::vector<IntCase>{{"Count", 12}, {"Bad", -1}, {"Big", -1}, {"Missing", -1}, {"Empty", -1}}) {
        EXPECT_EQ(c.expected, GenericAppSettingExtensions::GetIntValue(Settings, c.key, -1)) << c.key;
    }
    EXPECT_EQ(0, GenericAppSettingExtensions::GetIntValue(Settings, "Bad"));

    struct BoolCase {
        const char* key;
        bool defaultValue;
        bool expected;
    };
    // "One" is asked for with both defaults and the answer follows the default each time, which
    // shows that "1" is not taken as a boolean at all. "Flag" has the default false, so its true
    // can only come from the text, whatever its case and blanks.
    for (const auto& c : std::vector<BoolCase>{{"Flag", false, true},
                                               {"One", false, false},
                                               {"One", true, true},
                                               {"Yes", true, true},
                                               {"Missing", true, true}}) {
        EXPECT_EQ(c.expected, GenericAppSettingExtensions::GetBoolValue(Settings, c.key, c.defaultValue))
            << c.key;
    }

    EXPECT_EQ(Platform::Decimal::Parse("1.25"),
              GenericAppSettingExtensions::GetDecimalValue(Settings, "Price", Platform::Decimal::Zero));
    EXPECT_EQ(Platform::Decimal::One,
              GenericAppSettingExtensions::GetDecimalValue(Settings, "Yes", Platform::Decimal::One));
    EXPECT_EQ(Platform::DateTime(2024, 2, 3, 4, 5, 6),
              GenericAppSettingExtensions::GetDateTimeValue(Settings, "When"));
    // "first" is not a date, so the result equals a default-constructed DateTime.
    EXPECT_EQ(Platform::DateTime(), GenericAppSettingExtensions::GetDateTimeValue(Settings, "Name"));
}

TEST(GenericAppSettingExtensionsTest, GenericValues) {
    EXPECT_EQ(12, GenericAppSettingExtensions::GetGenericValue<int>(Settings, "Count"));
    EXPECT_EQ(7, GenericAppSettingExtensions::GetGenericValue<int>(Settings, "Missing", 7));
    EXPECT_DOUBLE_EQ(-0.5, GenericAppSettingExtensions::GetGenericValue<double>(Settings, "Ratio"));
    EXPECT_TRUE(GenericAppSettingExtensions::GetGenericValue<bool>(Settings, "Flag"));
    EXPECT_EQ(Platform::DateTime(2024, 2, 3, 4, 5, 6),
              GenericAppSettingExtensions::GetGenericValue<Platform::DateTime>(Settings, "When"));
    // Text has no failure: a missing key is the empty text, whatever the default.
    EXPECT_EQ("", GenericAppSettingExtensions::GetGenericValue<std::string>(Settings, "Missing", "fallback"));
    // Any text is valid as a string, so "12a" comes back as it is, although the same entry fails
    // as an int.
    EXPECT_EQ("12a", GenericAppSettingExtensions::GetGenericValue<std::string>(Settings, "Bad", "fallback"));

    // With the last argument true, the kind of exception tells the causes apart: malformed text, a
    // number out of range and a missing key each have their own type. The default 0 is then not
    // used.
    EXPECT_THROW(GenericAppSettingExtensions::GetGenericValue<int>(Settings, "Bad", 0, true),
                 Platform::FormatException);
    EXPECT_THROW(GenericAppSettingExtensions::GetGenericValue<int>(Settings, "Big", 0, true),
                 Platform::OverflowException);
    EXPECT_THROW(GenericAppSettingExtensions::GetGenericValue<int>(Settings, "Missing", 0, true),
                 Platform::NullReferenceException);
    EXPECT_THROW(GenericAppSettingExtensions::GetGenericValue<bool>(Settings, "Yes", false, true),
                 Platform::FormatException);

    // One setting: its own key, looked up on its own.
    EXPECT_EQ(12, GenericAppSettingExtensions::GetGenericValue<int>(Setting("Any", "12")));
    // The single-setting form has the same fallback: "x" is no int, so 3 is returned.
    EXPECT_EQ(3, GenericAppSettingExtensions::GetGenericValue<int>(Setting("Any", "x"), 3));
}

TEST(GenericAppSettingExtensionsTest, JsonValues) {
    using Names = std::optional<std::vector<std::string>>;
    // The extra parentheses keep the comma inside the braces from being read by the macro as a
    // separator between its arguments.
    EXPECT_EQ((Names{{"a", "b"}}),
              GenericAppSettingExtensions::GetObjectValueFromJson<Names>(Settings, "List"));
    // A missing key and cut-off JSON give the same result here, an optional without a value. Only
    // the throwing form below separates them.
    EXPECT_EQ(Names{}, GenericAppSettingExtensions::GetObjectValueFromJson<Names>(Settings, "Missing"));
    EXPECT_EQ(Names{}, GenericAppSettingExtensions::GetObjectValueFromJson<Names>(Settings, "Broken"));
    EXPECT_EQ((Names{{"x"}}),
              GenericAppSettingExtensions::GetObjectValueFromJson<Names>(Settings, "Broken", Names{{"x"}}));
    // Just the fact of a throw is checked for malformed JSON, not its type, while a missing key
    // must give ArgumentNullException.
    EXPECT_ANY_THROW(
        GenericAppSettingExtensions::GetObjectValueFromJson<Names>(Settings, "Broken", {}, true));
    EXPECT_THROW(GenericAppSettingExtensions::GetObjectValueFromJson<Names>(Settings, "Missing", {}, true),
                 Platform::ArgumentNullException);

    EXPECT_EQ(
        (std::vector<int>{1, 2}),
        GenericAppSettingExtensions::GetAsObjectValueFromJson<std::vector<int>>(Setting("Any", "[1,2]")));
    // Unclosed JSON yields the caller's default list, here the single element 9.
    EXPECT_EQ(std::vector<int>{9}, GenericAppSettingExtensions::GetAsObjectValueFromJson<std::vector<int>>(
                                       Setting("Any", "{"), {9}));
}

} // namespace
