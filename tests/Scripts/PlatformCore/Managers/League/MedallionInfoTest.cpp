/*
 * Parses a MedallionInfo from JSON and writes it back, then parses an object with no fields to pin
 * the defaults.
 */
#include "Scripts/PlatformCore/Managers/League/MedallionInfo.h"
#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>

using Platform::JsonSerializer;
using TGDataAccess::Models::League::LeagueLevel;
using ZiBPlatform::MedallionInfo;

namespace {

TEST(MedallionInfoTest, ReadsTheMedallionArgumentWithTheLeagueAsItsNumber) {
    const auto info =
        JsonSerializer::Deserialize<MedallionInfo>(R"({"LeagueType":200,"CrmContent":"HardModeCrmPopup"})");
    EXPECT_EQ(LeagueLevel::LiveOpsHardChallenge, info.LeagueType);
    EXPECT_EQ("HardModeCrmPopup", info.CrmContent);
    // Exact text is compared, so renaming or reordering the keys, or writing the enum as a name,
    // fails here.
    EXPECT_EQ(R"({"LeagueType":200,"CrmContent":"HardModeCrmPopup"})", JsonSerializer::Serialize(info));

    const auto empty = JsonSerializer::Deserialize<MedallionInfo>("{}");
    EXPECT_EQ(LeagueLevel::None, empty.LeagueType);
    EXPECT_EQ("", empty.CrmContent);
}

} // namespace
