/*
 * Reads a list of remote asset locations from JSON and writes a default one back, which fixes the
 * field names, their order and the defaults.
 */
#include "Core/Managers/Assets/RemoteAssetLocationsDTO.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"

#include <gtest/gtest.h>
#include <vector>

using VIDazedize::RemoteAssetLocationDTO;
using VIDazedize::Utils::JsonConvertCustom;

TEST(RemoteAssetLocationsDTOTest, ABackendListReadsByFieldNameAndKeepsTheDefaultPriority) {
    // The first entry spells two names with a small first letter and they still match. Its
    // priority of 0 differs from the default 1, so a value that was read can be told from one left
    // alone. The second entry's unknown field is ignored.
    const auto locations = JsonConvertCustom::DeserializeObject<std::vector<RemoteAssetLocationDTO>>(
        R"([{"isDeleted":true,"library":"Game","Tag":"t","Version":"3","URL":"cat/a.json","LoadingPriority":0},)"
        R"({"Library":"Shared","URL":"cat/b.json","Unknown":1,"LoadingPriority":null}])");
    ASSERT_EQ(2u, locations.size());
    EXPECT_TRUE(locations[0].IsDeleted);
    EXPECT_EQ("Game", locations[0].Library);
    EXPECT_EQ("t", locations[0].Tag);
    EXPECT_EQ("3", locations[0].Version);
    EXPECT_EQ("cat/a.json", locations[0].URL);
    EXPECT_EQ(0, locations[0].LoadingPriority);
    EXPECT_FALSE(locations[1].IsDeleted);
    EXPECT_EQ(1, locations[1].LoadingPriority) << "missing or null keeps the default";

    // A failed serialization turns into an empty string and so fails the comparison.
    EXPECT_EQ(R"({"IsDeleted":false,"Library":"","Tag":"","Version":"","URL":"","LoadingPriority":1})",
              JsonConvertCustom::SerializeObject(RemoteAssetLocationDTO{}).value_or(""));
}
