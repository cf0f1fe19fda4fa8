/*
 * Checks that the game's user record keeps its JSON form, its defaults and its link to the
 * framework record it extends. A size check at compile time guards the list of fields; a table of
 * keys and default texts then drives the checks on a new record and on a filled one. The filled
 * record goes through the serializer in memory and later through the save service and its file.
 * Two bus tests show that framework code holding the base type still works on the very same
 * object.
 */
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LocalSession/FilledUserRecord.h"
#include "Core/Managers/LocalSession/PersistentUserIOService.h"
#include "Platform/Json/JsonSerializer.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO;

namespace {

// The game's members after the framework's, as a layout twin: a field added to the game record changes its
// size, and this fails until the field is in the record's JSON table and in this file's tables too.
struct GameRecordLayoutTwin : PersistentUserDataDTO,
                              VIDazedize::Managers::IABTestValuesHolder,
                              VIDazedize::Managers::LocalSession::IReplayModeLevelHolder,
                              VIDazedize::Managers::LocalSession::ICurrentLevelHolder {
    // Just the size of this struct is used. The members repeat the record's types in order,
    // because padding, and with it the size, depends on that order.
    int CurrentLevel, CurrentReplayModeLevel;
    bool IsReplayModeActive, HasSeenSnowFeatureFtuePopup, HasSeenIceFeatureFtuePopup;
    std::string OverrideSThmI;
    bool PPPCD, HSPPT;
    std::map<std::string, std::string> ABTV;
    std::optional<VIDazedize::Managers::Rewards::DailyRewardsResponse> BWSIP;
    std::map<std::string, std::string>& ABTestValues() override { return ABTV; }
    void SetCurrentReplayModeLevel(int level) override { CurrentReplayModeLevel = level; }
    int GetCurrentLevel() const override { return CurrentLevel; }
};
// Runs while compiling, so a mismatch stops the build before any test can run.
static_assert(sizeof(GameRecordLayoutTwin) == sizeof(ZiBPersistentUserDataDTO),
              "the game record has a field this test does not know: add it to JSON_FIELDS_DERIVED and here");

struct StoredDefault {
    const char* key;
    // The value as JSON text, so an empty string is written as two quote characters and an absent
    // reward as null.
    const char* json;
};
// The game's keys, stored after every framework key.
const std::vector<StoredDefault> kGameDefaults = {
    {"CurrentLevel", "1"},
    {"CurrentReplayModeLevel", "1"},
    {"IsReplayModeActive", "false"},
    {"HasSeenSnowFeatureFtuePopup", "false"},
    {"HasSeenIceFeatureFtuePopup", "false"},
    {"OverrideSThmI", R"("")"},
    {"PPPCD", "false"},
    {"HSPPT", "false"},
    {"ABTV", "{}"},
    {"BWSIP", "null"},
};

// Each game field needs a value other than its default in kGameDefaults. The read-back test
// asserts this, since a field left at its default would read back the same even if it were never
// stored.
ZiBPersistentUserDataDTO FilledGameRecord() {
    ZiBPersistentUserDataDTO r;
    CoreTests::FillUserRecord(r);
    r.CurrentLevel = 57;
    r.CurrentReplayModeLevel = 21;
    r.IsReplayModeActive = true;
    r.HasSeenSnowFeatureFtuePopup = true;
    r.HasSeenIceFeatureFtuePopup = true;
    r.OverrideSThmI = "Winter Wonderland";
    r.PPPCD = true;
    r.HSPPT = true;
    r.ABTV = {{"hard_levels", "variant_b"}, {"Ad Frequency", "control"}};
    // The optional has to hold a response before its members can be set through the arrow.
    r.BWSIP.emplace();
    r.BWSIP->IndexWon = 5;
    r.BWSIP->RewardCurrency = VIDazedize::Managers::Currencies::CurrencyType::TicketsMinor;
    r.BWSIP->RewardAmount = Decimal(12.5);
    // Framework fields with values of their own here, to show they travel with the game's.
    r.RMTC = 3;
    r.BWCAL = -1;
    // Given in UTC, so unlike the local session date it reads back with the same ticks and kind
    // and needs no adjustment in the comparison.
    r.CRDate = DateTime(2024, 12, 31, 23, 59, 59, DateTimeKind::Utc);
    return r;
}

} // namespace

TEST(ZiBPersistentUserDataDTOTest, ANewGameRecordStoresTheFrameworkKeysThenItsOwnWithTheirDefaults) {
    const JsonValue framework = JsonSerializer::ToJsonValue(PersistentUserDataDTO());
    const JsonValue json = JsonSerializer::ToJsonValue(ZiBPersistentUserDataDTO());
    const size_t inherited = framework.Members().size();
    // Equal counts rule out an extra key, which the two loops below would not notice. Asserted
    // rather than expected, because the loops index by these sizes.
    ASSERT_EQ(inherited + kGameDefaults.size(), json.Members().size());
    for (size_t i = 0; i < inherited; ++i) {
        SCOPED_TRACE(framework.Members()[i].name);
        EXPECT_EQ(framework.Members()[i].name, json.Members()[i].name);
        EXPECT_EQ(framework.Members()[i].value.Dump(), json.Members()[i].value.Dump());
    }
    for (size_t i = 0; i < kGameDefaults.size(); ++i) {
        SCOPED_TRACE(kGameDefaults[i].key);
        // The game's keys follow the inherited ones: "ABTV" is entry 8 of the table and so sits at
        // index inherited + 8.
        EXPECT_EQ(kGameDefaults[i].key, json.Members()[inherited + i].name);
        EXPECT_EQ(kGameDefaults[i].json, json.Members()[inherited + i].value.Dump());
    }

    // The same defaults in memory, including two inherited fields, without going through the
    // serializer.
    const ZiBPersistentUserDataDTO r;
    EXPECT_EQ(1, r.CurrentLevel);
    EXPECT_EQ(1, r.CurrentReplayModeLevel);
    EXPECT_EQ("", r.OverrideSThmI);
    EXPECT_TRUE(r.ABTV.empty());
    EXPECT_EQ(1, r.RMTC);
    EXPECT_EQ(DateTime::MaxValue, r.RAAD);
}

TEST(ZiBPersistentUserDataDTOTest, AFilledGameRecordReadsBackFieldForField) {
    const ZiBPersistentUserDataDTO filled = FilledGameRecord();
    const std::string text = JsonSerializer::Serialize(filled);

    // Every game field is away from its default in the written text.
    const JsonValue json = JsonValue::Parse(text);
    for (const auto& game : kGameDefaults) {
        SCOPED_TRACE(game.key);
        // The pointer is checked by an assertion first, as a missing key yields null and the next
        // line reads through it.
        const JsonValue* written = json.FindExact(game.key);
        ASSERT_NE(nullptr, written);
        EXPECT_NE(game.json, written->Dump());
    }

    const auto back = JsonSerializer::Deserialize<ZiBPersistentUserDataDTO>(text);
    // The local session date reads back as the same instant in UTC.
    ZiBPersistentUserDataDTO asRead = filled;
    asRead.LastSessionDate = filled.LastSessionDate.ToUniversalTime();
    // Comparing the serialized texts covers each stored field at once, and the checks below name
    // some fields so that a failure is easier to place.
    EXPECT_EQ(JsonSerializer::Serialize(asRead), JsonSerializer::Serialize(back));
    EXPECT_EQ(57, back.CurrentLevel);
    EXPECT_EQ("Winter Wonderland", back.OverrideSThmI);
    EXPECT_EQ(filled.ABTV, back.ABTV);
    ASSERT_TRUE(back.BWSIP.has_value());
    EXPECT_EQ(5, back.BWSIP->IndexWon);
    EXPECT_EQ(Decimal(12.5), back.BWSIP->RewardAmount);
    EXPECT_EQ(3, back.RMTC);
    // Ticks and kind are checked apart, so a time that is right but marked as local would still
    // fail.
    EXPECT_EQ(filled.CRDate.Ticks(), back.CRDate.Ticks());
    EXPECT_EQ(DateTimeKind::Utc, back.CRDate.Kind());
}

TEST(ZiBPersistentUserDataDTOTest, ReadingSkipsUnknownKeysAndRejectsAWrongType) {
    // "OldGameFlag" is no field of the record and is passed over. A key missing from the text
    // leaves its default, so the replay level stays 1.
    const auto read =
        JsonSerializer::Deserialize<ZiBPersistentUserDataDTO>(R"({"OldGameFlag":true,"CurrentLevel":9})");
    EXPECT_EQ(9, read.CurrentLevel);
    EXPECT_EQ(1, read.CurrentReplayModeLevel);

    try {
        JsonSerializer::Deserialize<ZiBPersistentUserDataDTO>(R"({"IsReplayModeActive":"maybe"})");
        // Reached when the read did not throw; without it a text that was wrongly accepted would
        // let the test pass.
        ADD_FAILURE() << "no error";
    } catch (const JsonSerializationException& e) {
        // The message has to name the path of the offending key, so that a damaged save can be
        // traced to its field.
        EXPECT_NE(std::string::npos, std::string(e.what()).find("Path 'IsReplayModeActive'")) << e.what();
    }
}

// Adds nothing of its own; it gives these tests the bus of the core fixture.
class ZiBPersistentUserDataDTOBusTest : public CoreTests::CoreTestFixture {};

TEST_F(ZiBPersistentUserDataDTOBusTest, TheSharedRecordIsHandedOutByReferenceAsTheFrameworkRecord) {
    auto shared = std::make_shared<ZiBPersistentUserDataDTO>();
    Bus().SetRequestListener(CoreEvents::PersistentUserData::Request_GetPUDObject,
                             RequestHandler([shared](const ArgsPtr&) { return Value(shared); }));

    // Asks for the base type although the listener returned the game type. The equal addresses
    // show that it is the same object, not a copy or a slice.
    auto asFramework = Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    ASSERT_EQ(shared.get(), asFramework.get());
    // Written through the framework pointer and read back below through the game pointer, which
    // works because both share one record.
    asFramework->TRADW = 4;
    auto asGame = Bus().Request<std::shared_ptr<ZiBPersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    ASSERT_NE(nullptr, asGame);
    EXPECT_EQ(4, asGame->TRADW);
    EXPECT_EQ("ZiBPlatform.PersistentData.ZiBPersistentUserDataDTO", asFramework->TypeName());
}

TEST_F(ZiBPersistentUserDataDTOBusTest, TheFrameworkReachesTheGamesABValuesThroughTheFrameworkRecord) {
    std::shared_ptr<PersistentUserDataDTO> record = std::make_shared<ZiBPersistentUserDataDTO>();
    // The framework record and the holder are separate bases of the game record, so the cast has
    // to go sideways through the real type at run time. It gives null for a record that does not
    // implement the holder.
    auto* holder = dynamic_cast<VIDazedize::Managers::IABTestValuesHolder*>(record.get());
    ASSERT_NE(nullptr, holder);
    // The holder returns its map by reference, so the new entry lands in the record's own ABTV
    // rather than in a copy.
    holder->ABTestValues()["Booster"] = "B";
    EXPECT_EQ("B", std::static_pointer_cast<ZiBPersistentUserDataDTO>(record)->ABTV.at("Booster"));
}

class ZiBPersistentUserDataDTOFileTest : public CoreTests::CoreTestFixture {
protected:
    // As a member it is constructed before SetUp runs and destroyed after TearDown, so it spans
    // the whole test.
    TestSupport::TempDataFolder data;
};

TEST_F(ZiBPersistentUserDataDTOFileTest, EveryFieldOfAFilledGameRecordRoundTripsThroughItsFile) {
    using Service = VIDazedize::Managers::LocalSession::PersistentUserIOService<ZiBPersistentUserDataDTO>;
    auto filled = std::make_shared<ZiBPersistentUserDataDTO>(FilledGameRecord());
    auto service = std::make_shared<Service>();
    auto save = service->SaveData(filled, Service::LatestSaveName);
    // The save is a task that completes while the loop is pumped, so its result is read after it
    // has finished.
    ASSERT_TRUE(Pump([&] { return save.IsCompleted(); }));
    ASSERT_TRUE(save.Result());

    // A second service does the loading, so the values cannot come from anything the saving one
    // holds in memory.
    auto load = std::make_shared<Service>()->LoadData();
    ASSERT_TRUE(Pump([&] { return load.IsCompleted(); }));
    auto back = load.Result();
    ASSERT_TRUE(back);
    // The local session date is written with its offset and reads back as the same instant in UTC.
    ZiBPersistentUserDataDTO asRead = *filled;
    asRead.LastSessionDate = filled->LastSessionDate.ToUniversalTime();
    EXPECT_EQ(JsonSerializer::Serialize(asRead), JsonSerializer::Serialize(*back));
    // Checks the instant and then its kind, because the shift to UTC is the one difference allowed
    // between what was saved and what comes back.
    EXPECT_EQ(asRead.LastSessionDate, back->LastSessionDate);
    EXPECT_EQ(DateTimeKind::Utc, back->LastSessionDate.Kind());
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
}
