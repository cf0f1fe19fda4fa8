/*
 * Tests a theme's level arithmetic, level kinds, themed puzzles, starting-theme rules and JSON
 * form. Most cases build a Theme through the At helper or read one from a JSON literal, then ask
 * it questions by absolute level number, which the theme turns into a place counted from 1 within
 * its own range. ZIBThemeDTO is read from the same JSON or given the same values, so that the
 * points where the two agree, and the one where they count puzzles differently, are pinned side by
 * side. The tests share no state and can run in any order.
 */
#include "TGDataAccess/Models/Theme.h"

#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "TGDataAccess/DTOs/ZIBThemeDTO.h"
#include "TGDataAccess/Models/AssetBundleVersion.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using Platform::JsonSerializer;
using TGDataAccess::DTOs::ZIBThemeDTO;
using TGDataAccess::Models::AssetBundleVersion;
using TGDataAccess::Models::LevelTypeDescriptor;
using TGDataAccess::Models::Theme;

namespace {

// Only the index and the count are set, so the lists of kinds and multipliers keep their defaults
// of ten kinds and five multipliers, whatever count is passed.
Theme At(int index, int levelCount = 10) {
    Theme theme;
    theme.Index = index;
    theme.LevelCount = levelCount;
    return theme;
}

TEST(ThemeTest, AThemeWithoutLevelFieldsKeepsTheDefaultLevelsKindsAndMultipliers) {
    // The second text sends null for two of the fields, which must have the same effect as leaving
    // them out.
    for (const char* json :
         {R"({"Id":"t","Key":"london"})", R"({"Id":"t","LevelCount":null,"HardLevels":null})"}) {
        SCOPED_TRACE(json);
        const auto theme = JsonSerializer::Deserialize<Theme>(json);
        EXPECT_EQ(10, theme.LevelCount);
        using enum LevelTypeDescriptor;
        // The position in the list gives the level: entry 0 is the theme's level 1, so Travel is
        // level 6 and Boss is level 10.
        EXPECT_EQ((std::vector<LevelTypeDescriptor>{None, Themed, None, Themed, None, Travel, None, Hard,
                                                    None, Boss}),
                  theme.HardLevels);
        // These are places in the theme counted from 1, not list positions. They name the same
        // levels that have a kind other than None above.
        EXPECT_EQ((std::vector<int>{2, 4, 6, 8, 10}), theme.MultiplierLevels);
        EXPECT_FALSE(theme.PassportThemeEndPrizes) << "no prizes unless sent";
    }
    // A list that is sent replaces the default, also when empty.
    const auto sent = JsonSerializer::Deserialize<Theme>(R"({"HardLevels":[],"MultiplierLevels":[3]})");
    EXPECT_TRUE(sent.HardLevels.empty());
    // The one value sent stands alone. Adding it to the five defaults would give six entries.
    EXPECT_EQ((std::vector<int>{3}), sent.MultiplierLevels);
}

TEST(ThemeTest, ReadsAndWritesEveryFieldUnderItsName) {
    // HardLevels mixes a name and a number on purpose, since both forms must be readable within
    // one list.
    const std::string json =
        R"({"Id":"theme-rome","SchemeVer":2,"Key":"rome","Name":"Rome","Description":"d","IsActive":true,)"
        R"("MinVersion":"1.2","MaxVersion":"3.0.1","RoomBackgroundAssetLookupKey":"room",)"
        R"("BoardFrameAssetLookupKey":"frame","BoardBackgroundAssetLookupKey":"bg",)"
        R"("BoardBackgroundOffsets":[{"Alignment":2,"Offsets":{"x":-3,"y":7}}],"GridColours":["#FFF"],)"
        R"("AssetPrefix":"rome","LevelCount":12,"HardLevels":["Boss",5],"MultiplierLevels":[1],)"
        R"("ThemedLevels":[2],"ThemedLevelPuzzles":[2.0,4.1],"Index":3,)"
        R"("PassportThemeEndPrizes":[{"Value":12.5,"Type":30}],"PassportStampOrder":[2,1]})";
    const auto theme = JsonSerializer::Deserialize<Theme>(json);
    EXPECT_EQ("theme-rome", theme.Id);
    EXPECT_EQ(2, theme.SchemeVer);
    EXPECT_EQ("1.2", theme.MinVersion->ToString());
    ASSERT_TRUE(theme.BoardBackgroundOffsets);
    EXPECT_EQ(TGDataAccess::Models::Alignment::Bottom, theme.BoardBackgroundOffsets->at(0).Alignment);
    EXPECT_EQ(-3, theme.BoardBackgroundOffsets->at(0).Offsets.x);
    EXPECT_EQ((std::vector<LevelTypeDescriptor>{LevelTypeDescriptor::Boss, LevelTypeDescriptor::OLDHard}),
              theme.HardLevels);
    // The expected values are float literals because 4.1 has no exact binary form: the double 4.1
    // and the float 4.1f are different numbers.
    EXPECT_EQ((std::vector<float>{2.0f, 4.1f}), theme.ThemedLevelPuzzles);
    ASSERT_TRUE(theme.PassportThemeEndPrizes);
    EXPECT_EQ(TGDataAccess::Models::FeaturePrizeType::Coins, theme.PassportThemeEndPrizes->at(0).Type);

    // Written back, it reads the same again.
    const std::string written = JsonSerializer::Serialize(theme);
    // The comparison is with the first written text, not with the input, because writing changes
    // the form: the input's "Boss" comes out as 4.
    EXPECT_EQ(written, JsonSerializer::Serialize(JsonSerializer::Deserialize<Theme>(written)));
    // Kinds are written as numbers even when they were read by name, so "Boss" and 5 become 4 and
    // 5.
    EXPECT_NE(std::string::npos, written.find(R"("HardLevels":[4,5])")) << written;

    const auto twin = JsonSerializer::Deserialize<ZIBThemeDTO>(json);
    EXPECT_EQ("rome", twin.Key);
    EXPECT_EQ(12, twin.LevelCount);
    EXPECT_EQ(theme.ThemedLevelPuzzles, twin.ThemedLevelPuzzles);
}

// The first level is index * count + 1 and the last is (index + 1) * count. For index 3 and count
// 12 that gives 37 and 48. The theme's own count also stands for the themes before it, as no other
// record is asked.
TEST(ThemeTest, AbsoluteLevelNumbersFollowTheRecordsOwnIndexAndCount) {
    struct Case {
        int index, count, first, last;
    };
    for (const Case& c : std::vector<Case>{{0, 10, 1, 10}, {3, 12, 37, 48}, {2, 10, 21, 30}, {0, 1, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.index) + " x " + std::to_string(c.count));
        const Theme theme = At(c.index, c.count);
        EXPECT_EQ(std::make_pair(c.first, c.last), theme.AbsoluteLevelNumbersInTheme());
        EXPECT_TRUE(theme.IsLevelInTheme(c.first));
        EXPECT_TRUE(theme.IsLevelInTheme(c.last));
        // Both ends belong to the theme and their outer neighbours do not. For index 0 the lower
        // neighbour is level 0.
        EXPECT_FALSE(theme.IsLevelInTheme(c.first - 1));
        EXPECT_FALSE(theme.IsLevelInTheme(c.last + 1));
        // Places run from 1 to the count: with index 3 and count 12, level 37 is place 1 and level
        // 48 is place 12.
        EXPECT_EQ(1, theme.GetInThemeLevelNumber(c.first));
        EXPECT_EQ(c.count, theme.GetInThemeLevelNumber(c.last));
    }
    // Numbers that do not fit an int are an error, not a wrapped value.
    EXPECT_THROW(At(INT_MAX).AbsoluteLevelNumbersInTheme(), Platform::OverflowException);
    // The range has to be worked out before the level can be compared with it, so the overflow of
    // INT_MIN * 2 surfaces here too, even for a plain level such as 1.
    EXPECT_THROW(At(INT_MIN, 2).IsLevelInTheme(1), Platform::OverflowException);
}

TEST(ThemeTest, KindsAndMultipliersOfTheDefaultThemeAtIndexTwo) {
    const Theme theme = At(2);
    using enum LevelTypeDescriptor;
    // Each pair holds the kind and whether the reward can be multiplied. Level 28 is place 8, so
    // its kind is entry 7 of the default kinds, Hard, and it is multipliable because 8 is in the
    // default multipliers.
    const std::vector<std::pair<LevelTypeDescriptor, bool>> expected = {
        {None, false},  {Themed, true}, {None, false}, {Themed, true}, {None, false},
        {Travel, true}, {None, false},  {Hard, true},  {None, false},  {Boss, true}};
    for (int level = 21; level <= 30; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(expected[level - 21].first, theme.GetLevelDescriptor(level));
        EXPECT_EQ(expected[level - 21].second, theme.IsLevelRewardMultipliable(level));
    }
}

TEST(ThemeTest, AskingTheKindOfALevelOutsideTheKindsListIsAnError) {
    // LevelCount stays 10 while only two kinds are listed, so a level can lie inside the theme and
    // still have no kind.
    Theme shortList = At(0);
    shortList.HardLevels = {LevelTypeDescriptor::Hard, LevelTypeDescriptor::Boss};
    EXPECT_EQ(LevelTypeDescriptor::Boss, shortList.GetLevelDescriptor(2));
    const std::vector<std::pair<Theme, int>> outside = {
        {shortList, 3},  // in the theme's ten levels, past its two kinds
        {At(2), 20},     // before the theme
        {At(2), 31},     // after it
        {At(0), INT_MIN} // far before it
    };
    // The theme at index 0 has a range that fits an int, so even INT_MIN must be reported as an
    // argument out of range and not as an overflow.
    for (const auto& [theme, level] : outside) {
        SCOPED_TRACE(level);
        EXPECT_THROW(theme.GetLevelDescriptor(level), Platform::ArgumentOutOfRangeException);
    }
    ZIBThemeDTO twin;
    // With no kinds left, even level 1 must raise the error instead of reading the first entry of
    // an empty list.
    twin.HardLevels.clear();
    EXPECT_THROW(twin.GetLevelDescriptor(1), Platform::ArgumentOutOfRangeException);
}

// An entry's integer part is the place in the theme and its first decimal is the puzzle, so 4.1 is
// puzzle 1 of level 14 here. A puzzle of -1 asks about the level as a whole.
TEST(ThemeTest, ThemedPuzzlesOfTheRecordAndOfItsBackendTwin) {
    Theme theme = At(1); // levels 11 to 20
    theme.ThemedLevelPuzzles = {2.0f, 4.1f};
    ZIBThemeDTO twin;
    twin.Index = 1;
    twin.ThemedLevelPuzzles = theme.ThemedLevelPuzzles;
    struct Case {
        int level;
        int puzzle;
        bool themed;     // Theme: puzzle number from 1
        bool twinThemed; // ZIBThemeDTO: the same number as a puzzle index from 0
    };
    const std::vector<Case> cases = {
        {12, -1, true, true},  // the whole second level
        {12, 3, true, false},  // the record tests the level's integer part first; the twin does not
        {14, -1, true, true},  // an entry with integer part 4
        {14, 1, true, true},   // 4.1 itself (the twin's index 0)
        {14, 2, true, false},  // 4.1 makes every puzzle of level 4 themed for the record; the twin asks 4.2
        {13, 1, false, false}, // nothing at position 3
        {13, -1, false, false}, {21, -1, false, false}, // outside the theme
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "." + std::to_string(c.puzzle));
        EXPECT_EQ(c.themed, theme.IsLevelPuzzleThemed(c.level, c.puzzle));
        // The twin counts puzzles from 0, so the number is lowered by one. The -1 for the whole
        // level must pass unchanged, or it would become -2.
        EXPECT_EQ(c.twinThemed, twin.IsLevelPuzzleThemed(c.level, c.puzzle == -1 ? -1 : c.puzzle - 1));
    }
    // Place + puzzle / 10 is worked in single precision, as the entries are read.
    theme.ThemedLevelPuzzles = {7.3f};
    twin.ThemedLevelPuzzles = {7.3f};
    // Level 17 is place 7 and index 2 is puzzle 3, which gives 7.3 and matches the entry. Index 1
    // gives 7.2 and does not.
    EXPECT_TRUE(twin.IsLevelPuzzleThemed(17, 2));
    EXPECT_FALSE(twin.IsLevelPuzzleThemed(17, 1));
}

TEST(ThemeTest, StartingThemeNamesCompareWithoutLetterCase) {
    struct Case {
        const char* key;
        int index;
        const char* startingTheme;
        bool actual;
        bool isDefault;
    };
    // Both answers need the key to match the name, but the default one holds at index 0 and the
    // actual one at index 2. An empty name stands for london in the default answer only: london at
    // index 3 with an empty name is neither.
    const std::vector<Case> cases = {
        {"LONDON", 0, "", false, true},    // empty: london in any letter case, first in order
        {"london", 0, " \t", false, true}, // white space counts as empty
        {"london", 1, "", false, false},    {"paris", 0, "", false, false},
        {"paris", 0, "PARIS", false, true}, {"paris", 2, "Paris", true, false},
        {"paris", 2, "rome", false, false}, {"london", 3, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "@" + std::to_string(c.index) + " '" + c.startingTheme + "'");
        Theme theme = At(c.index);
        theme.Key = c.key;
        EXPECT_EQ(c.actual, theme.IsUserActualStartingTheme(c.startingTheme));
        EXPECT_EQ(c.isDefault, theme.IsDefaultGameStartingTheme(c.startingTheme));
        ZIBThemeDTO twin;
        twin.Key = c.key;
        twin.Index = c.index;
        // The twin must give the record's default answer in every case, blank names and mixed
        // letter case included.
        EXPECT_EQ(c.isDefault, twin.IsDefaultGameStartingTheme(c.startingTheme));
    }
}

TEST(ThemeTest, AnAssetBundleVersionReadsItsEnumerationsByNumberOrName) {
    const auto bundle = JsonSerializer::Deserialize<AssetBundleVersion>(
        R"({"Id":"b1","Library":"Game","Tag":"t","Version":"7","Url":"u","Platform":"Android","LoadingPriority":1})");
    EXPECT_EQ("b1", bundle.Id);
    EXPECT_EQ(TGDataAccess::Models::Platform::Android, bundle.Platform);
    EXPECT_EQ(TGDataAccess::Models::AssetBundleDownloadPriorities::Delayed, bundle.LoadingPriority);
    // A name that the enumeration lacks is an error. It does not fall back to a default priority.
    EXPECT_THROW(JsonSerializer::Deserialize<AssetBundleVersion>(R"({"LoadingPriority":"Soon"})"),
                 Platform::JsonException);
}

} // namespace
