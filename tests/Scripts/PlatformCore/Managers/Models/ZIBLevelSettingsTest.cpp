#include "Scripts/PlatformCore/Managers/Models/ZIBLevelSettings.h"

#include "Platform/Runtime/ClockSource.h"

#include <gtest/gtest.h>

using namespace ZiBPlatform::Managers::Models;
using Platform::JsonSerializer;

namespace {

TEST(ZIBLevelSettingsTest, MissingMembersKeepTheirDefaults) {
    auto levels = JsonSerializer::Deserialize<std::vector<std::shared_ptr<ZIBLevelSettings>>>(
        R"([{"Id":"L1","LevelNumber":3,"ZIBLevelStatus":3,"MinVersion":"1.2",
             "ZIBPuzzlesSettings":[{"InLevelIndex":1,"PuzzleData":"{}","PuzzleDifficulty":0.5}],
             "PostGameBonusModes":[{"Name":"x"}]}, null])");
    ASSERT_EQ(2u, levels.size());
    EXPECT_EQ(nullptr, levels[1]);
    const auto& level = *levels[0];
    EXPECT_EQ("L1", level.Id);
    EXPECT_EQ(3, level.LevelNumber);
    EXPECT_EQ(1, level.MinUserLevel);
    EXPECT_TRUE(level.IsActive);
    EXPECT_EQ(ZIBApprovalStatus::Published, level.ZIBLevelStatus);
    EXPECT_EQ(Platform::Version(1, 2), level.MinVersion.value());
    EXPECT_FALSE(level.MaxVersion.has_value());
    ASSERT_EQ(1u, level.ZIBPuzzlesSettings.size());
    const auto& puzzle = *level.ZIBPuzzlesSettings[0];
    EXPECT_EQ(120, puzzle.AllowedTime);
    EXPECT_EQ(ZIBApprovalStatus::InDesign, puzzle.ZIBPuzzleStatus);
    EXPECT_EQ("{}", puzzle.PuzzleData);
    EXPECT_EQ(Platform::Decimal::Parse("0.5"), puzzle.PuzzleDifficulty);
    ASSERT_EQ(1u, level.PostGameBonusModes.size());
    EXPECT_EQ(PostGameBonusModeType::WinningMultiplierPostGameMode,
              level.PostGameBonusModes[0]->PostGameBonusModeType);
}

TEST(ZIBLevelSettingsTest, ANewRecordIsStampedWithTheCurrentTime) {
    auto now = Platform::DateTime(2026, 3, 4, 5, 6, 7, Platform::DateTimeKind::Utc);
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(now));
    ZIBPuzzleSettings puzzle;
    Platform::ClockSource::Reset();
    EXPECT_EQ(now, puzzle.Created);
    EXPECT_EQ(now, puzzle.LastUpdated);
    EXPECT_EQ(Platform::DateTimeKind::Utc, puzzle.Created.Kind());
}

} // namespace
