/*
 * Checks how the leagues manager takes in the served configurations, when it lets weekly leagues
 * run, and what it answers about positions, opponents and analytics. Most tests set the server's
 * answers or the record, call Start, act through the bus or the manager, and pump frames until the
 * asynchronous part is done. Configurations are fetched during Start, so they have to be set
 * before it, while opponents are fetched by each GeneratePlayerList call and can be changed in
 * between. The log is part of the result: refused input is expected to leave an error.
 */
#include "Scripts/PlatformCore/Managers/League/LeaguesManagerFixture.h"

#include "Platform/Backend/LeagueRoutes.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Storage/PackagedAssets.h"
#include "TGDataAccess/Models/League/LeagueGroups.h"

#include <nlohmann/json.hpp>
#include <set>

namespace LeagueManagerTests {
namespace {

using TGDataAccess::Models::League::LeagueDefinition;
using ZiBPlatform::Managers::LeagueAdditionalLeaderboardInfo;

// A league with a definition but no users or dates. That is enough for the leaderboard lookup,
// which is given the position and doesn't have to work it out.
std::shared_ptr<LeagueInstance> LeagueOf(std::shared_ptr<LeagueDefinition> definition) {
    auto league = std::make_shared<LeagueInstance>();
    league->LeagueDefinition = std::move(definition);
    return league;
}

// The counts belong to the configurations the backend serves by default, so adding or removing one
// there changes the numbers here.
TEST_F(LeaguesManagerTest, TheServedConfigurationsAreKeptAndTheGroupsAnswered) {
    Start();
    // One fetch serves both the weekly and the live-op side.
    EXPECT_EQ(1, server.RequestCount(Platform::Backend::LeagueRoutes::Configs));
    EXPECT_EQ(10u, manager->LeagueData().size());
    EXPECT_TRUE(manager->Weekly());
    EXPECT_TRUE(manager->LiveOps());
    using TGDataAccess::Models::League::LeagueGroups;
    const auto weekly = Bus().Request<LeaguesManager::DefinitionList>(CoreEvents::League::Request_Leagues,
                                                                      LeagueGroups::Weekly);
    EXPECT_EQ(6u, weekly.size());
    const auto tutorial = Bus().Request<LeaguesManager::DefinitionList>(CoreEvents::League::Request_Leagues,
                                                                        LeagueGroups::Tutorial);
    // Stops the test on a wrong size, because the next lines index into the list. Their order
    // matters too: Starter comes before Rookie.
    ASSERT_EQ(2u, tutorial.size());
    EXPECT_EQ(LeagueLevel::Starter, tutorial[0]->Level);
    EXPECT_EQ(LeagueLevel::Rookie, tutorial[1]->Level);
    // The hard challenge that starts later is found by the list, not by the open lookup.
    EXPECT_EQ("hard-challenge-open", manager->FindLeagueByID(LeagueLevel::LiveOpsHardChallenge)->Id);
    EXPECT_EQ(2u, manager->FindAllLeagueByID(LeagueLevel::LiveOpsHardChallenge).size());
    EXPECT_FALSE(manager->FindLeagueByID(LeagueLevel::LiveOpsMode6Challenge));
}

// When weekly leagues run: the fetch and the A/B value decide, for every reader of the settings.
TEST_F(LeaguesManagerTest, WeeklyLeaguesAreOffWithoutConfigurationsOrWhenTheTestSaysDisabled) {
    // Without a configs value the server gives its default answer. clAfter is the level expected
    // in the record once the manager has started.
    struct Case {
        const char* name;
        std::optional<std::string> configs;
        std::string ab;
        bool weekly;
        LeagueLevel clAfter;
    };
    // An empty array is a valid answer that holds no definitions: weekly leagues stay on, but no
    // definition has Bronze, so CL falls back to Starter. An object in place of the array counts
    // as no configurations, which turns weekly leagues off and leaves CL alone.
    const std::vector<Case> cases = {
        {"served, enabled", std::nullopt, "Enabled", true, LeagueLevel::Bronze},
        {"A/B Disabled", std::nullopt, "Disabled", false, LeagueLevel::Bronze},
        {"A/B disabled in lower case is not the value", std::nullopt, "disabled", true, LeagueLevel::Bronze},
        {"body is no array", std::string(R"({"Level":30})"), "Enabled", false, LeagueLevel::Bronze},
        {"empty array resets CL", std::string("[]"), "Enabled", true, LeagueLevel::Starter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager writes to both the record and the settings, so they are set again for each
        // case. Otherwise the false left by the Disabled case would still be there in the
        // lower-case one, which expects true.
        record->CL = LeagueLevel::Bronze;
        settings->IsLeaguesEnabled = true;
        abValue = c.ab;
        // Has to come before Start, which fetches the configurations.
        server.Leagues().SetConfigsResponse(c.configs);
        Start();
        EXPECT_EQ(c.weekly, manager->Weekly() != nullptr);
        EXPECT_EQ(c.weekly, settings->IsLeaguesEnabled);
        // Live-op leagues do not depend on the weekly switch and are there in each case, even when
        // the configurations could not be read.
        EXPECT_TRUE(manager->LiveOps());
        EXPECT_EQ(c.clAfter, record->CL);
        // The weekly request has a handler only while weekly leagues run. Going from the first
        // case to the second, this also shows that Dispose removed the earlier handler.
        EXPECT_EQ(c.weekly ? 1u : 0u,
                  Bus().HandlerCount(CoreEvents::WeeklyLeague::Request_IsUserInWeeklyLeague));
        // Only the manager is dropped. The save groups stay, and the next Start builds a new
        // manager over them.
        manager->Dispose();
        manager.reset();
    }
}

TEST_F(LeaguesManagerTest, ASavedLevelNoConfigurationCarriesFallsBackToTheLadderStart) {
    // No served definition has level 35. It is set before Start because the saved level is checked
    // against the configurations at start-up, and the correction is written to the record itself.
    record->CL = static_cast<LeagueLevel>(35);
    Start();
    EXPECT_EQ(LeagueLevel::Starter, record->CL);
}

// Definitions that cannot run never reach the lookups.
TEST_F(LeaguesManagerTest, UnrunnableDefinitionsAreDroppedOnReceipt) {
    // Four entries fail: a league for one player, a negative share, two shares that add up to 101
    // (50 + 51), and the null. With 50 + 10 the sum stays at 60 and the entry is kept.
    const auto read = LeaguesManager::ReadConfigs(
        R"([{"Id":"ok","Level":40},{"Id":"one","Level":40,"InstanceMaxPlayers":1},)"
        R"({"Id":"neg","Level":40,"PerformanceRules":{"GravitateToTopPercent":-1}},)"
        R"({"Id":"over","Level":40,"PerformanceRules":{"GravitateToTopPercent":50,"GravitateToUserPercent":51}},)"
        R"({"Id":"full","Level":40,"PerformanceRules":{"GravitateToTopPercent":50,"GravitateToUserPercent":10}},null])");
    // Bad entries do not make the whole read fail; the good ones are still returned, in their
    // served order.
    ASSERT_TRUE(read);
    std::vector<std::string> ids;
    for (const auto& d : *read) {
        ids.push_back(d->Id);
    }
    EXPECT_EQ((std::vector<std::string>{"ok", "full"}), ids);
    // One error for each dropped entry, the null included.
    EXPECT_EQ(4u, Log().Count(Platform::LogType::Error, "Dropped"));
    // Text that is not JSON gives no list at all, which is different from a list that ended up
    // empty.
    EXPECT_FALSE(LeaguesManager::ReadConfigs("not json"));
}

// Every visit builds, sorts and saves the whole board: a served size above the bound is refused on receipt,
// and the refusal names the limit, not the served value.
TEST_F(LeaguesManagerTest, ALeagueSizeAboveTheLimitIsRefusedOnReceipt) {
    // The size is kept as text so that it can be placed in the JSON and searched for in the log.
    struct Case {
        const char* players;
        bool kept;
    };
    // The case with 1000 has to stay first. The log keeps growing over the loop and each refusal
    // names the limit of 1000, so after one refusal the search for that text would find it.
    const std::vector<Case> cases = {
        {"1000", true}, {"1001", false}, {"100000", false}, {"2147483647", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        const auto read = LeaguesManager::ReadConfigs(
            std::string(R"([{"Id":"big","Level":40,"InstanceMaxPlayers":)") + c.players + "}]");
        ASSERT_TRUE(read);
        // The limit itself is still allowed. A refused entry leaves an empty list, not a failed
        // read.
        EXPECT_EQ(c.kept ? 1u : 0u, read->size());
        EXPECT_FALSE(Log().Contains(Platform::LogType::Error, c.players)) << "the served value is not logged";
    }
    EXPECT_EQ(3u, Log().Count(Platform::LogType::Error, "above the limit of 1000"));
}

// The prize tier and the zones of a position.
TEST_F(LeaguesManagerTest, APositionGetsItsTierAndZones) {
    Start();
    auto definition = std::make_shared<LeagueDefinition>();
    definition->InstanceMaxPlayers = 30;
    definition->PromoteTopCount = 5;
    definition->RelegateBottomCount = 5;
    // Three tiers that start at positions 1, 2 and 4 and pay 100, 200 and 400, so the amount tells
    // which tier was chosen.
    for (const int min : {1, 2, 4}) {
        TGDataAccess::Models::PositionalFeaturePrize tier;
        tier.MinPosition = min;
        tier.Prizes = std::vector<TGDataAccess::Models::FeaturePrize>{
            {Platform::Decimal(min * 100), TGDataAccess::Models::FeaturePrizeType::Coins}};
        definition->Prizes.push_back(tier);
    }
    // The league shares the definition, so the change to it near the end of the test reaches this
    // league as well.
    const auto league = LeagueOf(definition);
    struct Case {
        int position;
        int tierValue; // 0: none
        bool promoted;
        bool relegated;
    };
    // The tier is the one with the highest start not above the position: 3 lies between 2 and 4
    // and gets 200. Promotion covers positions up to 5, and relegation begins after 30 - 5 = 25,
    // so 25 is in neither zone and 26 is relegated. Position 0 has no tier but still counts as
    // promoted.
    const std::vector<Case> cases = {{0, 0, true, false},    {1, 100, true, false},  {3, 200, true, false},
                                     {5, 400, true, false},  {6, 400, false, false}, {25, 400, false, false},
                                     {26, 400, false, true}, {30, 400, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const auto info = manager->GetLeaderboardInfoForUser(league, "player-1", c.position);
        // Without a matching tier Prizes holds no value, as opposed to an empty list.
        EXPECT_EQ(c.tierValue != 0, info->Prizes.has_value());
        if (info->Prizes) {
            EXPECT_EQ(Platform::Decimal(c.tierValue), (*info->Prizes)[0].Value);
        }
        EXPECT_EQ(c.promoted, info->IsInPromotionZone);
        EXPECT_EQ(c.relegated, info->IsInRelegationZone);
        EXPECT_TRUE(info->IsPlayer);
        EXPECT_EQ(c.position, info->Position);
    }
    // IsPlayer depends on the id being that of the logged-in user, whatever the position.
    EXPECT_FALSE(manager->GetLeaderboardInfoForUser(league, "op-1", 3)->IsPlayer);
    // Without a league the answer is still an object, with its position left at 0.
    EXPECT_EQ(0, manager->GetLeaderboardInfoForUser(nullptr, "player-1", 3)->Position);
    // A small league can be in both zones.
    definition->InstanceMaxPlayers = 6;
    // With 6 players relegation begins after 6 - 5 = 1 while promotion still goes up to 5, so
    // position 3 lies in both.
    const auto both = manager->GetLeaderboardInfoForUser(league, "player-1", 3);
    EXPECT_TRUE(both->IsInPromotionZone && both->IsInRelegationZone);
}

// Missing opponents are made up, with names, avatars and ids of their own.
TEST_F(LeaguesManagerTest, ShortOrMissingOpponentListsAreFilledUp) {
    Start();
    // Four avatars mean that made-up players get a number from 0 to 3.
    userData->UserAvatarsCount = 4;
    struct Case {
        const char* name;
        std::optional<std::string> members;
        // Served players come first in the list, so from this index on each player has to be a
        // made-up one.
        size_t fromBackend;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"3 of 29", std::string(R"([{"Id":"a","UserName":"A"},{"Id":"b"},{"Id":"c"}])"), 3, "3/30"},
        {"no list", std::string(R"({"Id":"a"})"), 0, "Exception in GeneratePlayerList"},
        {"all served", std::nullopt, 29, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Leagues().SetOpponents(c.members);
        // 29 is the number of opponents wanted, and the list has to reach it whatever the backend
        // sends.
        auto task = manager->GeneratePlayerList(29);
        ASSERT_TRUE(Pump([&] { return task.IsCompleted(); }));
        const auto [ok, players] = task.Result();
        // The call reports success even when the backend's list could not be read, because the
        // made-up players take its place.
        EXPECT_TRUE(ok);
        ASSERT_EQ(29u, players.size());
        std::set<std::string> ids;
        for (size_t i = 0; i < players.size(); ++i) {
            ids.insert(players[i].Id);
            if (i >= c.fromBackend) {
                EXPECT_EQ(36u, players[i].Id.size());
                // The name is Player, six characters, and a number of four digits, ten in all. The
                // length is asserted first because the next line cuts the name at six and converts
                // the rest.
                ASSERT_EQ(10u, players[i].UserName.size()) << players[i].UserName;
                const int number = std::stoi(players[i].UserName.substr(6));
                // Both ends are included: Player1000 and Player9998 are valid names, Player9999 is
                // not.
                EXPECT_TRUE(players[i].UserName.rfind("Player", 0) == 0 && number >= 1000 && number <= 9998);
                EXPECT_TRUE(players[i].Avatar >= 0 && players[i].Avatar < 4);
                // The last frame colour is left out: with five colours the frame would be 0 to 3.
                EXPECT_TRUE(players[i].AvatarFrame >= 0 &&
                            players[i].AvatarFrame < static_cast<int>(userData->UserFrameColors.size()) - 1);
            }
        }
        // A set drops duplicates, so 29 entries mean that no id occurs twice, served and made-up
        // ones together.
        EXPECT_EQ(29u, ids.size());
        if (c.logged) {
            EXPECT_TRUE(Log().Contains(Platform::LogType::Error, c.logged)) << Log().Dump();
        }
    }
}

// The records keep text members as text: a null one is written back empty.
nlohmann::json TextNullsAsWritten(nlohmann::json read, const nlohmann::json& written) {
    if (read.is_null() && written.is_string() && written.get_ref<const std::string&>().empty()) {
        return written;
    }
    // A key missing on the written side is left as it is, so a lost member still shows up as a
    // difference.
    if (read.is_object() && written.is_object()) {
        for (auto& [key, value] : read.items()) {
            if (written.contains(key)) {
                value = TextNullsAsWritten(value, written[key]);
            }
        }
    } else if (read.is_array() && written.is_array() && read.size() == written.size()) {
        // Arrays are paired by index, which makes sense only for equal lengths. Others are left
        // alone and compare as different.
        for (size_t i = 0; i < read.size(); ++i) {
            read[i] = TextNullsAsWritten(read[i], written[i]);
        }
    }
    return read;
}

// The stand-in's first fifty opponents are whole backend records: each reads into the data library's record
// with every member kept, as the JSON written back from it shows.
TEST_F(LeaguesManagerTest, FiftyWholeOpponentRecordsReadWithEveryMember) {
    Start();
    // Without a value the server goes back to its own list of opponents.
    server.Leagues().SetOpponents(std::nullopt);
    auto task = manager->GeneratePlayerList(50);
    ASSERT_TRUE(Pump([&] { return task.IsCompleted(); }));
    const auto& [ok, players] = task.Result();
    ASSERT_TRUE(ok);
    ASSERT_EQ(50u, players.size());
    // The same packaged file is read directly and used as the expected value. Players and file
    // entries are compared by index, so the file needs at least fifty entries and the manager has
    // to keep their order.
    const auto fixture = nlohmann::json::parse(
        Platform::PackagedAssets::ReadAllText(Platform::Backend::LeagueRoutes::OpponentsFixturePath));
    ASSERT_TRUE(fixture.is_array());
    for (size_t i = 0; i < players.size(); ++i) {
        SCOPED_TRACE(fixture[i].value("Id", ""));
        const auto written = nlohmann::json::parse(Platform::JsonSerializer::Serialize(players[i]));
        // Compares whole objects, so a member that was lost, added or changed fails here. On
        // failure the difference is printed as a JSON patch.
        EXPECT_EQ(TextNullsAsWritten(fixture[i], written), written)
            << nlohmann::json::diff(fixture[i], written).dump();
    }
    // Covers the start-up as well: not one error may have been logged since the test began.
    EXPECT_EQ(0u, Log().Count(Platform::LogType::Error)) << Log().Dump();
}

TEST_F(LeaguesManagerTest, TheOpponentRouteRefusesAmountsOutsideOneTo999) {
    Start();
    // Covers the values just outside both ends, a negative number, plain text, no text, and a
    // number with a letter after it.
    for (const char* amount : {"0", "1000", "-1", "abc", "", "5x"}) {
        SCOPED_TRACE(amount);
        server.Leagues().SetOpponents(std::nullopt);
        // This address has no {0} in it, so the route receives the amount under test and not the 3
        // that is asked for below.
        settings->LeagueOpponentsURL = std::string("/be/user/opponents?amount=") + amount;
        auto task = manager->GeneratePlayerList(3);
        ASSERT_TRUE(Pump([&] { return task.IsCompleted(); }));
        // Refused: the whole list is made up.
        for (const auto& player : task.Result().second) {
            // Served ids begin with opponent-, and rfind with position 0 tests for that beginning.
            // A made-up id never has it.
            EXPECT_EQ(0u, player.Id.rfind("opponent-", 0) == 0 ? 1u : 0u);
        }
    }
    // With the placeholder back, the amount asked for goes into the address, and 999 is the
    // highest the route accepts.
    settings->LeagueOpponentsURL = "/be/user/opponents?amount={0}";
    auto task = manager->GeneratePlayerList(999);
    ASSERT_TRUE(Pump([&] { return task.IsCompleted(); }));
    // Served ids count from 1 in list order, so index 119 holds number 120.
    EXPECT_EQ("opponent-120", task.Result().second[119].Id);
}

// The level sent with the request is None, so the league has to be found through the level in the
// row.
TEST_F(LeaguesManagerTest, TheInfoRequestFindsTheLeagueOfTheRowsLevel) {
    Start();
    Join();
    auto row = Current()->GetLeagueInstancePlayer("player-1");
    auto info = Bus().Request<std::shared_ptr<LeagueAdditionalLeaderboardInfo>>(
        CoreEvents::League::Request_AdditionalLeaderboardInfoForUser, row, 1, LeagueLevel::None);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IsPlayer);
    ASSERT_TRUE(info->Prizes);
    // The row belongs to the running league, so this changes live data. No Gold league is held,
    // and the request then gives an empty answer and logs an error instead of falling back to the
    // running one.
    row->Ll = LeagueLevel::Gold;
    EXPECT_FALSE(Bus().Request<std::shared_ptr<LeagueAdditionalLeaderboardInfo>>(
        CoreEvents::League::Request_AdditionalLeaderboardInfoForUser, row, 1, LeagueLevel::None));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Additional info not found for Gold"));
}

TEST_F(LeaguesManagerTest, TheJoinedPlayedAndEndedAnalyticsCarryTheirProperties) {
    std::vector<std::pair<std::string, VIDazedize::Managers::Analytics::PropertyLogList>> events;
    Listen(CoreEvents::Analytics::Trigger_AnalyticEvent, [&events](const Platform::ArgsPtr& args) {
        using VIDazedize::Utils::Extensions;
        auto name = Extensions::GetNextArg<std::string>(args);
        auto properties =
            Extensions::GetNextArgAndDispose<VIDazedize::Managers::Analytics::PropertyLogList>(args);
        // Other analytics events are passed over, so the indexes used below count league events
        // only.
        if (name.rfind("AnalyticsEvent.League.", 0) == 0) {
            events.emplace_back(std::move(name), std::move(properties));
        }
    });
    record->IFWL = false;
    Start();
    Join();
    // Finishing a level gives the played event. It arrives some frames later, which is why the
    // next line waits until two events are there.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted, false, 5, 10.0f, std::string("x"), false,
                  true);
    ASSERT_TRUE(Pump([&] { return events.size() >= 2; }));
    // The league can be ended only after its end date, so the clock is moved one minute past it
    // before the trigger.
    clock->SetUtcNow(Current()->EndDate.AddMinutes(1));
    Bus().Trigger(CoreEvents::WeeklyLeague::Trigger_EndCurrentWeeklyLeague, 1);
    // The ended event is expected as soon as the claim returns, with no frames in between.
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::WeeklyLeague::Request_ClaimRewardAndEndWeeklyLeague));
    ASSERT_EQ(3u, events.size());
    // Takes out the names alone. Comparing them as a list checks their order as well as their
    // presence.
    const auto names = [](const VIDazedize::Managers::Analytics::PropertyLogList& list) {
        std::vector<std::string> out;
        for (const auto& p : list) {
            out.push_back(p.PropertyName);
        }
        return out;
    };
    EXPECT_EQ("AnalyticsEvent.League.LeagueJoined", events[0].first);
    EXPECT_EQ((std::vector<std::string>{"instanceID", "type", "endDate", "mapLevel", "isReplayMode",
                                        "replayModeRank"}),
              names(events[0].second));
    EXPECT_EQ("AnalyticsEvent.League.LeaguePlayed", events[1].first);
    EXPECT_EQ((std::vector<std::string>{"instanceID", "start", "end", "type", "position", "score", "score2"}),
              names(events[1].second));
    EXPECT_EQ("AnalyticsEvent.League.LeagueEnded", events[2].first);
    // The prizes follow the fixed properties under their own names, here Coins and ChestStandard,
    // so this list depends on the prize tier the player reached.
    EXPECT_EQ(
        (std::vector<std::string>{"instanceID", "type", "outcome", "mapLevel", "position", "score", "score2",
                                  "gamesPlayed", "isReplayMode", "replayModeRank", "Coins", "ChestStandard"}),
        names(events[2].second));
    // Index 2 is the outcome. Peek gives a null pointer when the value is of another type, so this
    // is asserted before it is dereferenced.
    ASSERT_TRUE(events[2].second[2].PropertyValue.Peek<std::string>());
    EXPECT_EQ("p", *events[2].second[2].PropertyValue.Peek<std::string>());
}

} // namespace
} // namespace LeagueManagerTests
