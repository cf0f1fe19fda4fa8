/*
 * Feeds JSON text to the serializer as a list of level records and checks the typed result field
 * by field: which members keep their defaults, how enumerations, versions and decimals are read,
 * and when a list counts as absent. One test builds a puzzle record directly to see that its time
 * stamps come from the current clock source. That shared clock source is the only state a test
 * changes, and the test puts it back itself.
 */
#include "Scripts/PlatformCore/Managers/Models/ZIBLevelSettings.h"

#include "Platform/Runtime/ClockSource.h"

#include <gtest/gtest.h>

using namespace ZiBPlatform::Managers::Models;
using Platform::JsonSerializer;

namespace {

TEST(ZIBLevelSettingsTest, MissingMembersKeepTheirDefaults) {
    // The bare null after the record keeps its slot as an empty pointer, so the list has two
    // entries and a reader must check a pointer before following it.
    auto levels = JsonSerializer::Deserialize<std::vector<std::shared_ptr<ZIBLevelSettings>>>(
        R"([{"Id":"L1","LevelNumber":3,"ZIBLevelStatus":3,"MinVersion":"1.2",
             "ZIBPuzzlesSettings":[{"InLevelIndex":1,"PuzzleData":"{}","PuzzleDifficulty":0.5}],
             "PostGameBonusModes":[{"Name":"x"}]}, null])");
    ASSERT_EQ(2u, levels.size());
    EXPECT_EQ(nullptr, levels[1]);
    const auto& level = *levels[0];
    EXPECT_EQ("L1", level.Id);
    EXPECT_EQ(3, level.LevelNumber);
    // MinUserLevel, IsActive and MaxVersion do not occur in the text, so the record must still
    // hold what it was built with: 1, true and no value.
    EXPECT_EQ(1, level.MinUserLevel);
    EXPECT_TRUE(level.IsActive);
    EXPECT_EQ(ZIBApprovalStatus::Published, level.ZIBLevelStatus);
    EXPECT_EQ(Platform::Version(1, 2), level.MinVersion.value());
    EXPECT_FALSE(level.MaxVersion.has_value());
    ASSERT_EQ(1u, level.ZIBPuzzlesSettings->size());
    const auto& puzzle = *(*level.ZIBPuzzlesSettings)[0];
    EXPECT_EQ(120, puzzle.AllowedTime);
    EXPECT_EQ(ZIBApprovalStatus::InDesign, puzzle.ZIBPuzzleStatus);
    EXPECT_EQ("{}", puzzle.PuzzleData);
    EXPECT_EQ(Platform::Decimal::Parse("0.5"), puzzle.PuzzleDifficulty);
    ASSERT_EQ(1u, level.PostGameBonusModes->size());
    // The JSON object carries only a name, so this type is the default one.
    EXPECT_EQ(PostGameBonusModeType::WinningMultiplierPostGameMode,
              (*level.PostGameBonusModes)[0]->PostGameBonusModeType);
}

TEST(ZIBLevelSettingsTest, ANewRecordIsStampedWithTheCurrentTime) {
    auto now = Platform::DateTime(2026, 3, 4, 5, 6, 7, Platform::DateTimeKind::Utc);
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(now));
    ZIBPuzzleSettings puzzle;
    // The stamps are taken while the record is built, so the clock can be restored before the
    // checks and the fixed time does not reach later tests.
    Platform::ClockSource::Reset();
    EXPECT_EQ(now, puzzle.Created);
    EXPECT_EQ(now, puzzle.LastUpdated);
    EXPECT_EQ(Platform::DateTimeKind::Utc, puzzle.Created.Kind());
}

} // namespace

namespace {

// The game's twin reads the same wire form by the same rules.
TEST(ZIBLevelSettingsTest, TheWireRulesOfTheGamesRecords) {
    // Member names match without regard to case, so "levelNUMBER" fills LevelNumber, and a member
    // the record does not have is passed over without failing the read.
    auto levels = JsonSerializer::Deserialize<std::vector<std::shared_ptr<ZIBLevelSettings>>>(
        R"([{"levelNUMBER":9,"IsActive":null,"MinUserLevel":null,"Unknown":[1],"zibLevelStatus":2,)"
        R"("Created":"2024-05-06T07:08:09.1234567Z","ZIBPuzzlesSettings":[{"EnvModifiers":[1,2],"AllowedTime":null,)"
        R"("PuzzleDifficulty":1234567890123456789.123456789,"PuzzleData":"{\"Screws\":[{\"Position\":{\"x\":1,\"y\":2}}]}"}]},)"
        R"({"LevelNumber":10,"ZIBPuzzlesSettings":[]},{"LevelNumber":11}])");
    ASSERT_EQ(3u, levels.size());
    const auto& level = *levels[0];
    EXPECT_EQ(9, level.LevelNumber);
    EXPECT_TRUE(level.IsActive) << "a null keeps the default";
    EXPECT_EQ(1, level.MinUserLevel);
    EXPECT_EQ(ZIBApprovalStatus::Approved, level.ZIBLevelStatus);
    // All seven fractional digits must survive the round trip; a reader that stopped at
    // milliseconds would give back .123 only.
    EXPECT_EQ("2024-05-06T07:08:09.1234567Z", level.Created.ToString("O"));
    const auto& puzzle = *level.ZIBPuzzlesSettings->at(0);
    EXPECT_EQ(120, puzzle.AllowedTime);
    // The number has 28 significant digits, more than a double can hold, so it must go into the
    // decimal without passing through floating point.
    EXPECT_EQ("1234567890123456789.123456789", puzzle.PuzzleDifficulty.ToString());
    // PuzzleData is a string that happens to contain JSON: its escapes are resolved, but its
    // content is left as text.
    EXPECT_EQ(R"({"Screws":[{"Position":{"x":1,"y":2}}]})", puzzle.PuzzleData);
    EXPECT_TRUE(levels[1]->ZIBPuzzlesSettings.has_value() && levels[1]->ZIBPuzzlesSettings->empty());
    EXPECT_FALSE(levels[2]->ZIBPuzzlesSettings.has_value()) << "no list is not an empty list";
}

} // namespace
