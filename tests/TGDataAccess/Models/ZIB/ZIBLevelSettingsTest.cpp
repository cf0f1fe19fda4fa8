/*
 * Pins the JSON rules for puzzle levels and the records around them: defaults, key matching,
 * enumerations, exact decimals, dates, versions and values of the wrong shape. The main test is a
 * table in which each entry pairs one JSON object with a check. Its loop wraps the object in an
 * array, reads it as a list of levels and hands the first one to the check. The later tests cover
 * live-op levels, statistics, the game board and power-ups, and the last writes levels out and
 * reads them back.
 */
#include "TGDataAccess/Models/ZIB/ZIBLevelSettings.h"

#include "Platform/Json/JsonException.h"
#include "Platform/Runtime/ClockSource.h"
#include "TGDataAccess/Models/ZIB/ZIBGameSettings.h"
#include "TGDataAccess/Models/ZIB/ZIBLevelSettingsLiveOps.h"
#include "TGDataAccess/Models/ZIB/ZIBPowerUp.h"
#include "TGDataAccess/Models/ZIB/ZIBPuzzleStatistics.h"

#include <functional>
#include <gtest/gtest.h>

using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::Decimal;
using Platform::JsonSerializer;
using namespace TGDataAccess::Models::ZIB;

namespace {

using Levels = std::vector<std::shared_ptr<ZIBLevelSettings>>;

// For levels whose first puzzle is present. The checks are EXPECT because ASSERT needs a function
// returning void, so a failed one is reported but does not stop the dereference. The reference
// points into the level and must not outlive it.
const ZIBPuzzleSettings& FirstPuzzle(const ZIBLevelSettings& level) {
    EXPECT_TRUE(level.ZIBPuzzlesSettings.has_value());
    EXPECT_FALSE(level.ZIBPuzzlesSettings->empty());
    EXPECT_TRUE(level.ZIBPuzzlesSettings->front());
    return *level.ZIBPuzzlesSettings->front();
}

struct ReadCase {
    const char* name;
    const char* json; // one level object
    // Receives the level that was read from json. A fatal ASSERT inside it leaves only the check,
    // and the loop goes on to the next case.
    std::function<void(const ZIBLevelSettings&)> check;
};

TEST(ZIBLevelSettingsTest, TheWireRules) {
    const std::vector<ReadCase> cases = {
        {"missing keys keep the defaults", R"({})",
         [](const ZIBLevelSettings& level) {
             EXPECT_TRUE(level.IsActive);
             EXPECT_EQ(1, level.MinUserLevel);
             EXPECT_EQ(0, level.LevelNumber);
             EXPECT_EQ(ZIBApprovalStatus::InDesign, level.ZIBLevelStatus);
             EXPECT_FALSE(level.ZIBPuzzlesSettings.has_value()) << "a missing array stays absent";
             EXPECT_FALSE(level.PostGameBonusModes.has_value());
             EXPECT_FALSE(level.MinVersion.has_value());
             EXPECT_EQ(nullptr, level.UnlockInfo);
         }},
        {"keys match in any letter case",
         R"({"levelnumber":7,"ISACTIVE":false,"zibPuzzlesSettings":[{"allowedtime":30}]})",
         [](const ZIBLevelSettings& level) {
             EXPECT_EQ(7, level.LevelNumber);
             EXPECT_FALSE(level.IsActive);
             // Matching without letter case also holds inside nested objects: "allowedtime" fills
             // AllowedTime of the puzzle.
             EXPECT_EQ(30, FirstPuzzle(level).AllowedTime);
         }},
        {"unknown keys are ignored",
         R"({"LevelNumber":2,"Surprise":{"a":[1,2]},"ZIBPuzzlesSettings":[{"Nope":1}]})",
         [](const ZIBLevelSettings& level) {
             EXPECT_EQ(2, level.LevelNumber);
             // The puzzle was given only an unknown key, so it exists and its time is the default
             // of 120.
             EXPECT_EQ(120, FirstPuzzle(level).AllowedTime);
         }},
        {"null values keep the defaults",
         R"({"IsActive":null,"MinUserLevel":null,"Title":null,"ZIBPuzzlesSettings":[{"AllowedTime":null,"PuzzleDifficulty":null}]})",
         [](const ZIBLevelSettings& level) {
             EXPECT_TRUE(level.IsActive);
             EXPECT_EQ(1, level.MinUserLevel);
             EXPECT_EQ(120, FirstPuzzle(level).AllowedTime);
             // A null decimal ends up as zero and not as an error.
             EXPECT_EQ(Decimal(0), FirstPuzzle(level).PuzzleDifficulty);
         }},
        {"enumerations travel as numbers",
         R"({"ZIBLevelStatus":3,"ZIBPuzzlesSettings":[{"ZIBPuzzleStatus":1,"EnvModifiers":[1,3]}]})",
         [](const ZIBLevelSettings& level) {
             EXPECT_EQ(ZIBApprovalStatus::Published, level.ZIBLevelStatus);
             EXPECT_EQ(ZIBApprovalStatus::InReview, FirstPuzzle(level).ZIBPuzzleStatus);
             // The numbers 1 and 3 become Wind and Gravity, in the order in which they were sent.
             EXPECT_EQ((std::vector<EffectNames>{EffectNames::Wind, EffectNames::Gravity}),
                       FirstPuzzle(level).EnvModifiers.value());
         }},
        {"decimals keep every digit",
         R"({"ZIBPuzzlesSettings":[{"PuzzleDifficulty":0.1000000000000000000000000001}]})",
         [](const ZIBLevelSettings& level) {
             // A double holds about 17 significant digits and would lose the final 1, so the
             // number must reach the decimal without passing through a double.
             EXPECT_EQ("0.1000000000000000000000000001", FirstPuzzle(level).PuzzleDifficulty.ToString());
         }},
        {"dates with Z and seven fraction digits",
         R"({"Created":"2024-05-06T07:08:09.1234567Z","LastUpdated":"2024-05-06T07:08:09Z"})",
         [](const ZIBLevelSettings& level) {
             EXPECT_EQ(DateTimeKind::Utc, level.Created.Kind());
             // A tick is 100 nanoseconds, so the fraction .1234567 of a second is exactly 1234567
             // ticks on top of the whole second.
             EXPECT_EQ(DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc).Ticks() + 1234567,
                       level.Created.Ticks());
             EXPECT_EQ("2024-05-06T07:08:09.1234567Z", level.Created.ToString("O"));
             EXPECT_EQ(DateTimeKind::Utc, level.LastUpdated.Kind());
         }},
        {"versions of two to four parts", R"({"MinVersion":"1.2","MaxVersion":"3.4.5.6"})",
         [](const ZIBLevelSettings& level) {
             EXPECT_EQ(Platform::Version(1, 2), level.MinVersion.value());
             EXPECT_EQ(Platform::Version(3, 4, 5, 6), level.MaxVersion.value());
         }},
        {"the board stays text and the unlock info an object",
         R"({"ZIBPuzzlesSettings":[{"PuzzleData":"{\"ScrewHoles\":[]}"}],"UnlockInfo":{"unlockAnimationName":"Gate","UnlockAnimationPriority":4}})",
         [](const ZIBLevelSettings& level) {
             // PuzzleData is itself JSON inside a string. Reading removes the escapes but does not
             // parse the content, so the field holds the inner text as it was.
             EXPECT_EQ(R"({"ScrewHoles":[]})", FirstPuzzle(level).PuzzleData);
             ASSERT_TRUE(level.UnlockInfo);
             EXPECT_EQ("Gate", level.UnlockInfo->UnlockAnimationName);
             EXPECT_EQ(4, level.UnlockInfo->UnlockAnimationPriority);
         }},
        {"an empty array is not a missing one",
         R"({"ZIBPuzzlesSettings":[],"PostGameBonusModes":[{"Name":"x2","Extra":[1]}]})",
         [](const ZIBLevelSettings& level) {
             ASSERT_TRUE(level.ZIBPuzzlesSettings.has_value());
             EXPECT_TRUE(level.ZIBPuzzlesSettings->empty());
             ASSERT_EQ(1u, level.PostGameBonusModes->size());
             // The member "Extra" must survive. Unlike the typed records, which drop unknown keys,
             // a bonus mode is kept as raw JSON.
             EXPECT_EQ(R"({"Name":"x2","Extra":[1]})", level.PostGameBonusModes->front().Dump())
                 << "the bonus modes are carried whole";
         }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The added null makes each case also check that an empty entry keeps its place in the
        // list: two entries are read and the second is a null pointer.
        auto levels = JsonSerializer::Deserialize<Levels>(std::string("[") + testCase.json + ",null]");
        ASSERT_EQ(2u, levels.size());
        EXPECT_EQ(nullptr, levels[1]) << "a null entry reads as no record";
        ASSERT_TRUE(levels[0]);
        testCase.check(*levels[0]);
    }
}

TEST(ZIBLevelSettingsTest, ValuesOfTheWrongShapeAreRejected) {
    // In order: text for a number, an object for an array, a version of one part, text that is no
    // date, a single object where a list is expected, and a fraction for a whole number. Each must
    // throw, not fall back to the default.
    for (const char* json :
         {R"([{"LevelNumber":"seven"}])", R"([{"ZIBPuzzlesSettings":{}}])", R"([{"MinVersion":"1"}])",
          R"([{"Created":"yesterday"}])", R"({"LevelNumber":1})", R"([{"LevelNumber":1.5}])"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(JsonSerializer::Deserialize<Levels>(json), Platform::JsonException);
    }
}

TEST(ZIBLevelSettingsTest, ALiveOpLevelReadsAsALevel) {
    auto level = JsonSerializer::Deserialize<ZIBLevelSettingsLiveOps>(
        R"({"Id":"live-1","levelNumber":4,"ZIBPuzzlesSettings":[{"Id":"p1"}]})");
    EXPECT_EQ("live-1", level.Id);
    EXPECT_EQ(4, level.LevelNumber);
    // Passing the live-op level to FirstPuzzle also shows that it can be used wherever a
    // ZIBLevelSettings is expected.
    EXPECT_EQ("p1", FirstPuzzle(level).Id);
    EXPECT_TRUE(level.IsActive);
}

TEST(ZIBLevelSettingsTest, StatisticsAndSharedModelsRead) {
    // "avg" in lower case must fill Avg, and the unknown "Other" must be skipped. The four numbers
    // differ, so that a mix-up between fields would show.
    auto stats = JsonSerializer::Deserialize<std::vector<ZIBPuzzleStatistics>>(
        R"([{"Id":"p1","avg":40,"Median":35,"Internal":50,"Recommended":45,"Other":1}])");
    ASSERT_EQ(1u, stats.size());
    EXPECT_EQ("p1", stats[0].Id);
    EXPECT_EQ(40, stats[0].Avg);
    EXPECT_EQ(35, stats[0].Median);
    EXPECT_EQ(50, stats[0].Internal);
    EXPECT_EQ(45, stats[0].Recommended);

    auto settings = JsonSerializer::Deserialize<ZIBGameSettings>(
        R"({"ZIBGameBoard":{"MaxX":3,"MaxY":2,"ZIBGameBoardPoints":[{"Position":{"x":1,"y":2},"IsHole":true,)"
        R"("Islocked":true,"ZIBGameBoardPointElements":[{"Hindex":1,"BoardPointElementID":"b","AssetLookupKey":"k"}]}]}})");
    ASSERT_TRUE(settings.ZIBGameBoard);
    EXPECT_EQ(3, settings.ZIBGameBoard->MaxX);
    // The points are an optional list of pointers, hence both the arrow and the star. The
    // reference stays valid as long as settings does.
    const auto& point = *settings.ZIBGameBoard->ZIBGameBoardPoints->at(0);
    EXPECT_EQ(2, point.Position->y);
    EXPECT_TRUE(point.IsHole);
    EXPECT_TRUE(point.Islocked);
    // HasBolt was not sent and stays false, next to two flags that were sent as true.
    EXPECT_FALSE(point.HasBolt);
    EXPECT_EQ("k", point.ZIBGameBoardPointElements->at(0)->AssetLookupKey);
}

TEST(ZIBLevelSettingsTest, APowerUpBuiltWithoutJsonHasItsDefaults) {
    ZIBPowerUp powerUp;
    // The text is compared, not the value, so the default has to carry one decimal: "1" would fail
    // although it is equal.
    EXPECT_EQ("1.0", powerUp.Cost.ToString());
    EXPECT_EQ(TGDataAccess::Models::CurrencyType::TicketsMajor, powerUp.CurrencyType);
    EXPECT_EQ(1, powerUp.PowerupValue);
    EXPECT_EQ(3, powerUp.MaxAllowed);
    EXPECT_EQ(TGDataAccess::Models::Platform::Both, powerUp.Platform);
    EXPECT_FALSE(powerUp.IncrementalCosts.has_value());

    auto read = JsonSerializer::Deserialize<ZIBPowerUp>(
        R"({"PowerupType":-1,"CurrencyType":61,"Platform":2,"IncrementalCosts":[1.50,2]})");
    // Enumeration values may be negative: -1 is a real power-up, Echo, and not a mark for a
    // missing one.
    EXPECT_EQ(TGDataAccess::Models::PowerupType::Echo, read.PowerupType);
    EXPECT_EQ(TGDataAccess::Models::CurrencyType::PachinkoBallsGold, read.CurrencyType);
    EXPECT_EQ(TGDataAccess::Models::Platform::iOS, read.Platform);
    EXPECT_EQ("1.50", read.IncrementalCosts->at(0).ToString());
    EXPECT_EQ("1.0", read.Cost.ToString()) << "a missing key keeps the default";
}

TEST(ZIBLevelSettingsTest, ALevelWrittenAndReadAgainIsTheSame) {
    const std::string text =
        R"([{"Id":"L1","LevelNumber":3,"ZIBLevelStatus":2,"MinVersion":"1.2.3",)"
        R"("ZIBPuzzlesSettings":[{"Id":"P1","PuzzleDifficulty":2.50,"EnvModifiers":[2],"PuzzleData":"{}"}],)"
        R"("Created":"2024-05-06T07:08:09.1234567Z","LastUpdated":"2024-05-06T07:08:09Z"}])";
    auto first = JsonSerializer::Deserialize<Levels>(text);
    const std::string written = JsonSerializer::Serialize(first);
    // The first written text is the reference, so the input need not list its members in the order
    // in which they are written.
    EXPECT_EQ(written, JsonSerializer::Serialize(JsonSerializer::Deserialize<Levels>(written)));
    // The comparison above would also pass if both writings lost the same detail. These two
    // searches make sure that the trailing zero and the seven fraction digits got through the
    // first reading.
    EXPECT_NE(std::string::npos, written.find(R"("PuzzleDifficulty":2.50)"));
    EXPECT_NE(std::string::npos, written.find(R"("Created":"2024-05-06T07:08:09.1234567Z")"));
}

} // namespace
