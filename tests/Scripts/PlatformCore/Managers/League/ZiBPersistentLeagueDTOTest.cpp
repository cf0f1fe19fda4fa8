/*
 * Checks how a record with seven league slots is written to and read from JSON, and how the
 * message bus hands such a record out. Slot turns an index into a member and League builds a
 * recognisable league, so a loop can fill and check slots by number. That index ties kSlots, Slot
 * and, shifted by one, the live-ops table together: a reordered slot has to move in each of them.
 * The plain tests need only the serializer, while the bus test takes its bus from the core fixture
 * and answers the request with its own listener.
 */
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentLeagueDTO.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentPassportDTO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using TGDataAccess::Models::League::LeagueDefinition;
using TGDataAccess::Models::League::LeagueInstance;
using TGDataAccess::Models::League::LeagueInstanceUser;
using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using ZiBPlatform::ZiBPersistentLeagueDTO;
using ZiBPlatform::ZiBPersistentPassportDTO;

namespace {

// The slots in the file's key order.
const std::vector<std::string> kSlots = {
    "LeagueData",
    "HardChallengeLeagueData",
    "EnviromentChallengeLeagueData",
    "TravelChallengeLeagueData",
    "LiveOpsMode4Challenge",
    "LiveOpsMode5Challenge",
    "LiveOpsMode6Challenge",
};

// Returns a reference to the member itself, so assigning to Slot(record, 3) replaces
// TravelChallengeLeagueData in that record. The array must keep the order of kSlots, because
// failures are labelled with kSlots[index]. The index is not checked and has to stay within 0 to
// 6.
std::shared_ptr<LeagueInstance>& Slot(ZiBPersistentLeagueDTO& record, size_t index) {
    std::shared_ptr<LeagueInstance>* slots[] = {&record.LeagueData,
                                                &record.HardChallengeLeagueData,
                                                &record.EnviromentChallengeLeagueData,
                                                &record.TravelChallengeLeagueData,
                                                &record.LiveOpsMode4Challenge,
                                                &record.LiveOpsMode5Challenge,
                                                &record.LiveOpsMode6Challenge};
    return *slots[index];
}

// Derives the id, the definition's level and the player's score from the level, so a league that
// lands in the wrong slot shows in several fields. A level with the numeric value 120 would give
// the id "league-120" and, by integer division, a score of 12.
std::shared_ptr<LeagueInstance> League(LeagueLevel level) {
    auto league = std::make_shared<LeagueInstance>();
    league->Id = "league-" + std::to_string(static_cast<int>(level));
    league->LeagueDefinition = std::make_shared<LeagueDefinition>();
    league->LeagueDefinition->Level = level;
    auto player = std::make_shared<LeagueInstanceUser>();
    player->Id = "me";
    player->S = static_cast<int>(level) / 10;
    player->Ll = level;
    league->Users.push_back(player);
    return league;
}

TEST(ZiBPersistentLeagueDTOTest, AFreshRecordHoldsNoLeagueInAnySlot) {
    const std::string text = JsonSerializer::Serialize(ZiBPersistentLeagueDTO());
    std::string expected = "{";
    for (const auto& slot : kSlots) {
        // Only the first slot finds the bare "{" of length 1 and gets no comma before its key. The
        // text grows as {"LeagueData":null,"HardChallengeLeagueData":null and so on, which also
        // pins the key order.
        expected += (expected.size() > 1 ? ",\"" : "\"") + slot + "\":null";
    }
    EXPECT_EQ(expected + "}", text);

    // Missing keys, an empty text and explicit nulls have to give the same result: a record whose
    // slots are null.
    for (const std::string& stored : {std::string("{}"), std::string(""), text}) {
        SCOPED_TRACE(stored);
        auto read = JsonSerializer::Deserialize<ZiBPersistentLeagueDTO>(stored);
        for (size_t i = 0; i < kSlots.size(); ++i) {
            EXPECT_EQ(nullptr, Slot(read, i)) << kSlots[i];
        }
    }
}

TEST(ZiBPersistentLeagueDTOTest, EachLiveOpSlotReadsBackWithItsOwnLeague) {
    const std::vector<std::pair<size_t, LeagueLevel>> liveOps = {
        {1, LeagueLevel::LiveOpsHardChallenge},   {2, LeagueLevel::LiveOpsEnvironmentsChallenge},
        {3, LeagueLevel::LiveOpsTravelChallenge}, {4, LeagueLevel::LiveOpsMode4Challenge},
        {5, LeagueLevel::LiveOpsMode5Challenge},  {6, LeagueLevel::LiveOpsMode6Challenge},
    };
    // All six together, and each alone, so a slot never picks up its neighbour's league.
    std::vector<std::vector<size_t>> fills = {{1, 2, 3, 4, 5, 6}};
    // Adds the six single fills {1} to {6}, which makes seven rounds with the full one. Slot 0 is
    // in none of them, so it has to read back as null each time.
    for (size_t i = 1; i <= 6; ++i) {
        fills.push_back({i});
    }
    for (const auto& fill : fills) {
        ZiBPersistentLeagueDTO record;
        for (size_t slot : fill) {
            // The live-ops table starts at slot 1, hence the shift: slot 4 takes liveOps[3], the
            // LiveOpsMode4Challenge level.
            Slot(record, slot) = League(liveOps[slot - 1].second);
        }
        const std::string text = JsonSerializer::Serialize(record);
        SCOPED_TRACE(text.substr(0, 200));
        auto back = JsonSerializer::Deserialize<ZiBPersistentLeagueDTO>(text);
        // Writing the read record again must give the same text, which covers written fields that
        // are not compared one by one below.
        EXPECT_EQ(text, JsonSerializer::Serialize(back));
        for (size_t i = 0; i < kSlots.size(); ++i) {
            const bool filled = std::find(fill.begin(), fill.end(), i) != fill.end();
            if (!filled) {
                EXPECT_EQ(nullptr, Slot(back, i)) << kSlots[i];
                continue;
            }
            // Slot 0 has already left the loop through the unfilled branch, so i - 1 cannot wrap
            // around here.
            const LeagueLevel level = liveOps[i - 1].second;
            // The ASSERT checks end the test at a null pointer, before the lines after them
            // dereference it.
            ASSERT_NE(nullptr, Slot(back, i)) << kSlots[i];
            EXPECT_EQ("league-" + std::to_string(static_cast<int>(level)), Slot(back, i)->Id);
            ASSERT_NE(nullptr, Slot(back, i)->LeagueDefinition);
            EXPECT_EQ(level, Slot(back, i)->LeagueDefinition->Level);
            ASSERT_NE(nullptr, Slot(back, i)->GetLeagueInstancePlayer("me"));
            EXPECT_EQ(static_cast<int>(level) / 10, Slot(back, i)->GetLeagueInstancePlayer("me")->S);
        }
    }
}

TEST(ZiBPersistentLeagueDTOTest, ASaveWritesTheLatestStateOfTheHeldLeague) {
    ZiBPersistentLeagueDTO record;
    auto weekly = League(LeagueLevel::Gold);
    record.LeagueData = weekly; // the weekly service keeps the same object
    // Changed after the assignment on purpose: the record shares the league instead of copying it,
    // so the save has to show 321 and not the score League derived from the level.
    weekly->Users[0]->S = 321;

    auto back = JsonSerializer::Deserialize<ZiBPersistentLeagueDTO>(JsonSerializer::Serialize(record));
    ASSERT_NE(nullptr, back.LeagueData);
    EXPECT_EQ(321, back.LeagueData->Users[0]->S);
    EXPECT_EQ(nullptr, back.HardChallengeLeagueData);

    // An award clears the slot: the file then holds no weekly league.
    record.LeagueData = nullptr;
    EXPECT_EQ(
        nullptr,
        JsonSerializer::Deserialize<ZiBPersistentLeagueDTO>(JsonSerializer::Serialize(record)).LeagueData);
}

class ZiBPersistentLeagueDTOBusTest : public CoreTests::CoreTestFixture {};

// One request key can return different record types. The caller names the type it expects, and the
// bus has to turn the stored base pointer back into that type without copying the object.
TEST_F(ZiBPersistentLeagueDTOBusTest, TheGroupRecordIsHandedOutByReferenceAsAnObject) {
    auto leagues = std::make_shared<ZiBPersistentLeagueDTO>();
    auto passport = std::make_shared<ZiBPersistentPassportDTO>();
    bool askForLeagues = true;
    // The persistent-data manager answers every group as the base object it stores.
    Bus().SetRequestListener(CoreEvents::PersistentUserData::Request_GetZibPersistentObject,
                             RequestHandler([&](const ArgsPtr&) {
                                 // Both branches wrap a pointer to the base Object, so the
                                 // concrete type is not visible in the pointer type the listener
                                 // hands over. The flag is captured by reference, which lets the
                                 // test switch the answer later without a new listener.
                                 return askForLeagues ? Value(std::shared_ptr<Object>(leagues))
                                                      : Value(std::shared_ptr<Object>(passport));
                             }));

    auto asLeagues = Bus().Request<std::shared_ptr<ZiBPersistentLeagueDTO>>(
        CoreEvents::PersistentUserData::Request_GetZibPersistentObject);
    // The same address proves that no copy was made. The write through asLeagues that follows must
    // therefore be visible through leagues.
    ASSERT_EQ(leagues.get(), asLeagues.get());
    asLeagues->LiveOpsMode5Challenge = League(LeagueLevel::LiveOpsMode5Challenge);
    EXPECT_NE(nullptr, leagues->LiveOpsMode5Challenge);
    EXPECT_EQ("ZiBPlatform.ZiBPersistentLeagueDTO", asLeagues->TypeName());

    // From here the same listener answers with the passport record, and the request asks for that
    // type instead.
    askForLeagues = false;
    auto asPassport = Bus().Request<std::shared_ptr<ZiBPersistentPassportDTO>>(
        CoreEvents::PersistentUserData::Request_GetZibPersistentObject);
    EXPECT_EQ(passport.get(), asPassport.get());
    EXPECT_EQ("ZiBPlatform.ZiBPersistentPassportDTO", asPassport->TypeName());
}

} // namespace
