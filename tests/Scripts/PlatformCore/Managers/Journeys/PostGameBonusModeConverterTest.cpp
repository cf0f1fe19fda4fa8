/*
 * Checks how journey JSON becomes typed objects, above all how each bonus mode element is turned
 * into either the base class or the pachinko class. The helpers parse text with the converter's
 * settings, and one test leaves these out to show that the converter is what makes the difference.
 * The remaining tests cover defaults for missing members and the saved form of bucket progress.
 */
#include "Scripts/PlatformCore/Managers/Journeys/PostGameBonusModeConverter.h"
#include "Core/Managers/LocalSession/PachinkoSaveData.h"
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/PlatformCore/Managers/Journeys/JourneyGroup.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using TGDataAccess::Models::CurrencyType;
using TGDataAccess::Models::GameModeRank;
using TGDataAccess::Models::GameModeType;
using TGDataAccess::Models::PachinkoGameMode;
using TGDataAccess::Models::PostGameBonusModeType;
using TGDataAccess::Models::JourneyMode::Journey;
using VIDazedize::Managers::LocalSession::PachinkoSaveData;
using ZiBPlatform::JourneyGroup;
using ZiBPlatform::PostGameBonusModeConverter;

// The settings carry the converter, so a test that parses without this helper gets base-class
// modes.
JourneyGroup Read(const std::string& text) {
    return Platform::JsonSerializer::Deserialize<JourneyGroup>(
        text, PostGameBonusModeConverter::JourneySerializerSettings());
}

// Pastes the text between the brackets of the mode array, so a caller can pass several elements
// separated by commas. The journey is returned as a copy because the parsed group ends with this
// function.
Journey ReadModes(const std::string& modes) {
    auto group = Read(R"({"Journeys":[{"Id":"j1","AdditionalGameModes":[)" + modes + "]}]}");
    return *group.Journeys->at(0);
}

TEST(PostGameBonusModeConverterTest, PicksTheClassByTheExactBucketsMember) {
    struct Case {
        const char* name;
        std::string element;
        bool pachinko;
        PostGameBonusModeType type;
    };
    // The class depends on the PachinkoBuckets key being present, spelled exactly so, even when
    // its value is null. The type member has no say: type 2 with a lower-case key stays a base
    // object, and buckets without a type still give a machine that carries the default type.
    const Case cases[] = {
        {"buckets listed", R"({"Id":"m","PostGameBonusModeType":2,"PachinkoBuckets":[]})", true,
         PostGameBonusModeType::PachinkoGameMode},
        {"null buckets", R"({"Id":"m","PostGameBonusModeType":2,"PachinkoBuckets":null})", true,
         PostGameBonusModeType::PachinkoGameMode},
        {"lower-case first letter", R"({"Id":"m","PostGameBonusModeType":2,"pachinkoBuckets":[]})", false,
         PostGameBonusModeType::PachinkoGameMode},
        {"no type", R"({"Id":"m","PachinkoBuckets":[]})", true,
         PostGameBonusModeType::WinningMultiplierPostGameMode},
        {"multiplier mode", R"({"Id":"m","postGameBonusModeType":1,"WinningMultipliers":[[1,2]]})", false,
         PostGameBonusModeType::WinningMultiplierPostGameMode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto journey = ReadModes(c.element);
        ASSERT_EQ(1u, journey.AdditionalGameModes.size());
        const auto& mode = journey.AdditionalGameModes[0];
        ASSERT_NE(nullptr, mode);
        // Compares the outcome of the cast with the expected flag, so an object wrongly made a
        // machine fails just as a missing one does.
        EXPECT_EQ(c.pachinko, std::dynamic_pointer_cast<PachinkoGameMode>(mode) != nullptr);
        EXPECT_EQ(c.type, mode->PostGameBonusModeType);
        EXPECT_EQ("m", mode->Id);
    }
}

TEST(PostGameBonusModeConverterTest, ReadsAMachineWhole) {
    const auto journey =
        ReadModes(R"({"Id":"gold","postGameBonusModeType":2,"CurrencyType":61,"GameModeRank":1,
        "GameModeType":1,"PachinkoBuckets":[{"BucketIndex":1,"Weight":3,"NeedBallsToWin":10,
        "Prize":{"Value":200,"Type":30}},{"bucketIndex":0,"weight":0,"needBallsToWin":5}]}, null)");
    ASSERT_EQ(2u, journey.AdditionalGameModes.size());
    // A null element keeps its place as a null pointer and is not dropped, so code walking the
    // modes has to check each one.
    EXPECT_EQ(nullptr, journey.AdditionalGameModes[1]);
    const auto machine = std::dynamic_pointer_cast<PachinkoGameMode>(journey.AdditionalGameModes[0]);
    ASSERT_NE(nullptr, machine);
    EXPECT_EQ(CurrencyType::PachinkoBallsGold, machine->CurrencyType);
    EXPECT_EQ(GameModeRank::Gold, machine->GameModeRank);
    EXPECT_EQ(GameModeType::Reset, machine->GameModeType);
    ASSERT_EQ(2u, machine->PachinkoBuckets.size());
    // Buckets stay in the order of the JSON, here index 1 before index 0, so a position in the
    // list must not be taken for the bucket's index.
    EXPECT_EQ(1, machine->PachinkoBuckets[0].BucketIndex);
    EXPECT_EQ(3, machine->PachinkoBuckets[0].Weight);
    EXPECT_EQ("200", machine->PachinkoBuckets[0].Prize.Value.ToString());
    // The second bucket is written with lower-case first letters and is still read, unlike the key
    // that selects the class.
    EXPECT_EQ(5, machine->PachinkoBuckets[1].NeedBallsToWin);
}

// Without the settings the buckets key is not enough: the element is read as the declared base
// type and its buckets are lost, so code that needs machines must parse with the converter.
TEST(PostGameBonusModeConverterTest, WithoutTheConverterEveryElementIsTheBase) {
    const auto group = Platform::JsonSerializer::Deserialize<JourneyGroup>(
        R"({"Journeys":[{"AdditionalGameModes":[{"PachinkoBuckets":[]}]}]})");
    const auto& mode = group.Journeys->at(0)->AdditionalGameModes.at(0);
    EXPECT_EQ(nullptr, std::dynamic_pointer_cast<PachinkoGameMode>(mode));
}

TEST(JourneyModelTest, DefaultsAndMissingMembers) {
    const auto group =
        Read(R"({"Journeys":[{"Id":"j","EndDate":"2030-01-02T03:04:05Z","Levels":[{"LevelId":"a",
        "Level":1,"Prizes":[{"Value":3,"Type":60}]}],"GrandPrize":[{"Value":50,"Type":30}]}]})");
    const auto& journey = *group.Journeys->at(0);
    // The JSON names no theme, so these values are the model's own defaults.
    EXPECT_EQ("Wonderland", journey.Theme);
    EXPECT_EQ("Pebbo in Wonderland", journey.ThemeDisplayName);
    EXPECT_EQ("a", journey.Levels.at(0).LevelId);
    EXPECT_EQ(1u, journey.GrandPrize.size());
    EXPECT_EQ(2030, journey.EndDate.Year());
    // A missing list stays distinct from an empty one, so the optional has to be checked before it
    // is used.
    EXPECT_FALSE(Read("{}").Journeys.has_value());
}

TEST(PachinkoSaveDataTest, BucketKeysAreDecimalNamesAndReadBack) {
    PachinkoSaveData data;
    // Bucket 1 is left out on purpose: the gap must survive the round trip and not come back as a
    // zero entry.
    data.PP = {{0, 3}, {2, 7}};
    const auto text = Platform::JsonSerializer::Serialize(data);
    // JSON object names are strings, so the integer key 2 is written as "2" and has to be parsed
    // back into a number. Saved records depend on this exact form.
    EXPECT_EQ(R"({"PP":{"0":3,"2":7}})", text);
    const auto again = Platform::JsonSerializer::Deserialize<PachinkoSaveData>(text);
    EXPECT_EQ(data.PP, again.PP);
    EXPECT_EQ(0u, again.PP.count(1));
}

} // namespace
