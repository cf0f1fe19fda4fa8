/*
 * Checks how GameplaySettingsBase fills its fields from server keys, and what remains when a key
 * is absent or cannot be parsed. Read builds the settings from a category holding just the given
 * keys. The three comma lists are parsed in one block, triggers first, then boulders, then combo
 * targets, and an error there ends the block but not the reads that follow it. ListErrors counts
 * the log line that such an error leaves.
 */
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Settings/SettingsTestData.h"

#include <gtest/gtest.h>

using namespace Platform;
using SettingsTests::Server;
using ZiBPlatform::Core::Settings::GameplaySettingsBase;

namespace {

const std::vector<int> DefaultTriggers = {500, 400, 800, 400, 400};
const std::vector<std::string> DefaultBoulders = {"Boulder0",        "Boulder1",        "Boulder2",
                                                  "Boulder3",        "Boulder4",        "Boulder_Plank",
                                                  "Boulder_Sparkle", "Boulder_Triangle"};
const std::vector<int> DefaultComboTargets = {2, 3, 4, 5};

class GameplaySettingsBaseTest : public CoreTests::CoreTestFixture {
protected:
    static GameplaySettingsBase Read(const SettingsTests::Keys& keys) {
        return GameplaySettingsBase(Server("ZiBGameplaySettings", keys));
    }
    // The message names the triggers, but it is logged for a failure in any of the three lists:
    // the ComboTargets text "7,,8" is counted here too.
    size_t ListErrors() { return Log().Count(LogType::Error, "Error parsing EarthquakeBoulderTriggers"); }
};

TEST_F(GameplaySettingsBaseTest, AbsentCategoryEqualsTheBuiltInObject) {
    GameplaySettingsBase builtIn;
    GameplaySettingsBase absent(SettingsTests::ServerWithoutCategory());

    // Both objects go through the same checks, so a default that differs between the plain
    // constructor and the one given a server without the category shows up.
    for (const auto* settings : {&builtIn, &absent}) {
        EXPECT_EQ(DefaultTriggers, settings->EarthquakeBoulderTriggers);
        EXPECT_EQ(DefaultBoulders, settings->EarthquakeBoulderList);
        EXPECT_EQ(DefaultComboTargets, settings->ComboTargets);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        EXPECT_EQ((std::vector<int>{3, 2, 1}), settings->PowerupLightingTargetLayerRandomWeights);
        EXPECT_EQ(750, settings->ComboResetTimeMS);
        EXPECT_FLOAT_EQ(1.2f, settings->IntervalToCheckOutOfMoves);
        EXPECT_FLOAT_EQ(30.0f, settings->ShowSkipLevelAdDelaySeconds);
        EXPECT_FALSE(settings->InvertGravityOnReplayMode);
        EXPECT_EQ(10, settings->ShowEnviromentEveryLevel);
        EXPECT_EQ(4, settings->BouldersAtLevel100);
    }
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(GameplaySettingsBaseTest, KeysOutsideTheListsAreRead) {
    // The weights are sent as a JSON array with brackets, unlike the three lists, which are plain
    // comma text.
    auto settings = Read({{"InvertGravityOnReplayMode", "true"},
                          {"WindStrengthMax", "4.5"},
                          {"ComboResetTimeMS", "900"},
                          {"MaxAutoTouchDistance", "0.75"},
                          {"PowerupLightingTargetLayerRandomWeights", "[5, 1]"},
                          {"BouldersAtLevel0", "9"}});
    EXPECT_TRUE(settings.InvertGravityOnReplayMode);
    EXPECT_FLOAT_EQ(4.5f, settings.WindStrengthMax);
    EXPECT_EQ(900, settings.ComboResetTimeMS);
    EXPECT_FLOAT_EQ(0.75f, settings.MaxAutoTouchDistance);
    EXPECT_EQ((std::vector<int>{5, 1}), settings.PowerupLightingTargetLayerRandomWeights);
    // Not a server key.
    EXPECT_EQ(1, settings.BouldersAtLevel0);
    // Lists not sent are parsed from their built-in texts.
    EXPECT_EQ(DefaultTriggers, settings.EarthquakeBoulderTriggers);
    EXPECT_EQ(DefaultBoulders, settings.EarthquakeBoulderList);
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(GameplaySettingsBaseTest, CommaLists) {
    // Spaces around an entry are dropped for names and numbers alike: " 100 ,-5" gives 100 and -5,
    // and the second name comes out as "Boulder1" without its leading space.
    auto spaced =
        Read({{"EarthquakeBoulderList", "Boulder0, Boulder1"}, {"EarthquakeBoulderTriggers", " 100 ,-5"}});
    EXPECT_EQ((std::vector<std::string>{"Boulder0", "Boulder1"}), spaced.EarthquakeBoulderList);
    EXPECT_EQ((std::vector<int>{100, -5}), spaced.EarthquakeBoulderTriggers);

    // An empty entry is a valid name, so "A,,B" gives three entries. In a list of numbers the same
    // gap is an error, as the case table in the next test shows.
    auto emptyNames = Read({{"EarthquakeBoulderList", "A,,B"}});
    EXPECT_EQ((std::vector<std::string>{"A", "", "B"}), emptyNames.EarthquakeBoulderList);

    auto combos = Read({{"ComboTargets", "3,6"}});
    EXPECT_EQ(DefaultTriggers, combos.EarthquakeBoulderTriggers);
    EXPECT_EQ((std::vector<int>{3, 6}), combos.ComboTargets);
    // The raw text stays readable beside the list parsed from it.
    EXPECT_EQ("3,6", combos._comboTargets);
    EXPECT_EQ(0u, ListErrors()) << Log().Dump();
}

// Each row sends one bad text and expects the lists parsed before it to be filled, while the
// failing one and the boulders after it stay empty. With triggers of "500,x" the 500 is not kept
// either: triggers and boulders are both empty.
TEST_F(GameplaySettingsBaseTest, AnErrorInTheListsSkipsTheRestOfTheBlock) {
    struct Case {
        SettingsTests::Keys keys;
        std::vector<int> triggers;
        std::vector<std::string> boulders;
    };
    // The number 99999999999 fails because it does not fit a 32-bit int, whose largest value is
    // 2147483647.
    const std::vector<Case> cases = {
        // a trailing comma leaves an empty entry
        {{{"EarthquakeBoulderTriggers", "500,400,"}, {"ComboTargets", "7,8"}}, {}, {}},
        {{{"EarthquakeBoulderTriggers", "500,x"}, {"ComboTargets", "7,8"}}, {}, {}},
        {{{"EarthquakeBoulderTriggers", "99999999999"}, {"ComboTargets", "7,8"}}, {}, {}},
        // a key sent with the empty text is an absent text
        {{{"EarthquakeBoulderTriggers", ""}, {"ComboTargets", "7,8"}}, {}, {}},
        {{{"EarthquakeBoulderList", ""}, {"ComboTargets", "7,8"}}, DefaultTriggers, {}},
        {{{"ComboTargets", "7,,8"}}, DefaultTriggers, DefaultBoulders},
    };
    for (const auto& c : cases) {
        Log().Clear();
        // The row is const, so the extra key goes into a copy. It is read outside the block and
        // proves that the constructor carried on after the error.
        auto keys = c.keys;
        keys.emplace_back("ComboResetTimeMS", "300");
        auto settings = Read(keys);
        EXPECT_EQ(c.triggers, settings.EarthquakeBoulderTriggers) << c.keys.front().second;
        EXPECT_EQ(c.boulders, settings.EarthquakeBoulderList) << c.keys.front().second;
        // The combo targets come last and keep their defaults in every row, even where a valid
        // "7,8" was sent, because the block had ended before reaching them.
        EXPECT_EQ(DefaultComboTargets, settings.ComboTargets) << c.keys.front().second;
        EXPECT_EQ(1u, ListErrors()) << Log().Dump();
        // The reads after the block still happen.
        EXPECT_EQ(300, settings.ComboResetTimeMS);
    }
}

TEST_F(GameplaySettingsBaseTest, BadRandomWeightsAreLoggedAndTheDefaultStays) {
    auto settings = Read({{"PowerupLightingTargetLayerRandomWeights", "3,2,1"}});
    // The text sent holds the same numbers as the default, so it is the error checked next that
    // shows the text was rejected for lacking its brackets.
    EXPECT_EQ((std::vector<int>{3, 2, 1}), settings.PowerupLightingTargetLayerRandomWeights);
    EXPECT_EQ(1u, Log().Count(LogType::Error,
                              "An exception occurred on key PowerupLightingTargetLayerRandomWeights"))
        << Log().Dump();
}

TEST_F(GameplaySettingsBaseTest, ListErrorLineNamesTheCategoryClass) {
    // The settings object is dropped at once; the test needs just the log line that its
    // construction leaves.
    Read({{"EarthquakeBoulderTriggers", "1,a"}});
    auto errors = Log().Records(LogType::Error);
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ("GameplaySettingsBase", errors[0].callerType);
    EXPECT_NE(std::string::npos,
              errors[0].message.find("Error parsing EarthquakeBoulderTriggersPlatform.FormatException"))
        << errors[0].message;
}

} // namespace
