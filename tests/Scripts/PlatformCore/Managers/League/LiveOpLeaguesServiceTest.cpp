/*
 * Takes live-op leagues through their whole life over the bus: a medallion press with JSON text
 * joins a league, a finished level moves it on, its end brings up a popup, and the claim empties
 * its slot. Joining runs over several frames, so each test pumps until Held gives a league before
 * it touches one. Configurations are replaced before Start where a test needs its own, and Restart
 * shows what survives in the save groups. Several tests change the held league directly, which
 * works because the bus hands out the live object.
 */
#include "Scripts/PlatformCore/Managers/League/LeaguesManagerFixture.h"

namespace LeagueManagerTests {
namespace {

using Keys = CoreEvents::LiveopLeague;
using ZiBPlatform::LiveOpLeaguesService;

// In the JSON of presses and configurations this level is written as 200.
constexpr LeagueLevel Hard = LeagueLevel::LiveOpsHardChallenge;

// Null while nothing is held for the level. The event manager is reached through its instance
// because a free function has no access to the fixture's Bus.
std::shared_ptr<LeagueInstance> Held(LeagueLevel level = Hard) {
    return VIDazedize::Managers::EventManager::Instance().Request<std::shared_ptr<LeagueInstance>>(
        Keys::Request_LiveOpLeague, level);
}

// The text is sent as it is, so tests can also pass something that is not valid JSON.
void Press(const std::string& json) {
    VIDazedize::Managers::EventManager::Instance().Trigger(Keys::Trigger_MedallionPressed, json);
}

// A medallion press joins the open hard challenge and pushes its popup under its allowed name.
TEST_F(LeaguesManagerTest, AMedallionPressJoinsTheHardChallengeAndOpensItsPopup) {
    Start();
    Press(R"({"LeagueType":200,"CrmContent":"hard-medallion"})");
    // Sent before any frame has run, so the join begun by the first press is still under way.
    Press(R"({"LeagueType":200,"CrmContent":"hard-medallion"})");
    ASSERT_TRUE(Pump([&] { return !popups.empty(); })) << Log().Dump();
    // Gives a second popup the time to appear before they are counted.
    RunFrames(3);
    ASSERT_EQ(1u, popups.size()) << "two quick presses open one popup";
    EXPECT_EQ("HardModeCrmPopup", popups[0].name);
    EXPECT_EQ(30, popups[0].dto->Priority);
    EXPECT_EQ("LiveopLeague", popups[0].dto->ContextId);
    auto league = Held();
    ASSERT_TRUE(league);
    // The 20 users include the player.
    EXPECT_EQ(20u, league->Users.size());
    EXPECT_EQ("hard-challenge-open", league->LeagueDefinition->Id);
    // The CrmContent of the press is remembered under the level of its league.
    EXPECT_EQ("hard-medallion", manager->LiveOps()->CrmLeagueCache().at(Hard));
    // With no level finished yet, the next one is the first in the list and the progress is 0.
    EXPECT_EQ("lo-hard-001", Bus().Request<std::string>(Keys::Request_NextLevelIDForLeague, Hard));
    EXPECT_FLOAT_EQ(0.0f, Bus().Request<float>(Keys::Request_LiveOpCompletionProgress, Hard));
    // Two updates bring the league into its file, where its id can be found.
    Frames(2);
    EXPECT_NE(std::string::npos, FileText("LOComp.json").find(league->Id));

    // The level list names each id once, for the held league's configuration.
    const auto levels =
        Bus().Request<std::vector<ZiBPlatform::Managers::LiveOpLevelData>>(Keys::Request_LiveOpLevels);
    // Two levels for the one held league, and both carry the id of its configuration.
    ASSERT_EQ(2u, levels.size());
    EXPECT_EQ("hard-challenge-open", levels[0].LiveopID);
    EXPECT_EQ("lo-hard-002", levels[1].LevelID);
}

// Server content never names a popup or a league type freely.
TEST_F(LeaguesManagerTest, AnUnlistedPopupNameOrALeagueTypeOutsideTheLiveOpsPushesNothing) {
    // The configuration is complete and open apart from its popup name, so the name alone decides
    // that nothing is pushed.
    server.Leagues().SetConfigsResponse(std::string(
        R"([{"Id":"odd","Level":200,"DurationType":4,"StartDate":"2024-01-01T00:00:00Z","EndDate":"2099-01-01T00:00:00Z",)"
        R"("InstanceMaxPlayers":5,"EligibilityFilters":[{"Condition":6,"Value":"a,b"}],)"
        R"("VisualLayout":{"MainIconAssetKey":"ShopPopup"}}])"));
    Start();
    Press(R"({"LeagueType":200})");
    // The join itself still goes through; only the popup is refused, with an error that names it.
    ASSERT_TRUE(Pump([&] { return Held() != nullptr; })) << Log().Dump();
    RunFrames(3);
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "ShopPopup"));
    // 30 and 206 are numbers but not accepted as live-op types. The other two texts give no press
    // information at all and account for the two errors counted below.
    for (const char* press : {R"({"LeagueType":30})", R"({"LeagueType":206})", "not json", "null"}) {
        SCOPED_TRACE(press);
        Press(press);
        RunFrames(2);
        EXPECT_TRUE(popups.empty());
    }
    EXPECT_EQ(1u, Log().Count(Platform::LogType::Error, "LeagueType 30"));
    EXPECT_EQ(2u, Log().Count(Platform::LogType::Error, "MedallionInfo is null"));
}

// A level counts for the first held league that lists it, here the second one held.
TEST_F(LeaguesManagerTest, ALevelCountsForTheLeagueThatListsIt) {
    // Two leagues that are open at the same time, with levels h1 and h2 in one and t1 and T2 in
    // the other.
    server.Leagues().SetConfigsResponse(std::string(
        R"([{"Id":"hard","Level":200,"DurationType":4,"StartDate":"2024-01-01T00:00:00Z","EndDate":"2099-01-01T00:00:00Z",)"
        R"("InstanceMaxPlayers":5,"EligibilityFilters":[{"Condition":6,"Value":"h1,h2"}],"VisualLayout":{"MainIconAssetKey":"HardModeCrmPopup"}},)"
        R"({"Id":"travel","Level":202,"DurationType":4,"StartDate":"2024-01-01T00:00:00Z","EndDate":"2099-01-01T00:00:00Z",)"
        R"("InstanceMaxPlayers":5,"EligibilityFilters":[{"Condition":6,"Value":"t1,T2"}],"VisualLayout":{"MainIconAssetKey":"HardModeCrmPopup"}}])"));
    Start();
    Press(R"({"LeagueType":200})");
    ASSERT_TRUE(Pump([&] { return Held() != nullptr; }));
    // The first press is finished, popup included, before the second one is sent, so the hard
    // challenge is held first.
    ASSERT_TRUE(Pump([&] { return !popups.empty(); }));
    Press(R"({"LeagueType":202})");
    ASSERT_TRUE(Pump([&] { return Held(LeagueLevel::LiveOpsTravelChallenge) != nullptr; }));
    const auto played = [](LeagueLevel level) {
        return Held(level)->GetLeagueInstancePlayer("player-1")->Gp;
    };
    // The finished level is sent as t2 while the configuration has T2, so the match must not
    // depend on case.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted, false, 1, 30.5f, std::string("t2"), false,
                  false);
    ASSERT_TRUE(Pump([&] { return played(LeagueLevel::LiveOpsTravelChallenge) == 1; })) << Log().Dump();
    EXPECT_EQ(0, played(Hard));
    // The id comes back in lower case, although the configuration writes T2. With one of two
    // levels done the progress is 1 / 2 = 0.5.
    EXPECT_EQ("t2", Bus().Request<std::string>(Keys::Request_NextLevelIDForLeague,
                                               LeagueLevel::LiveOpsTravelChallenge));
    EXPECT_FLOAT_EQ(0.5f, Bus().Request<float>(Keys::Request_LiveOpCompletionProgress,
                                               LeagueLevel::LiveOpsTravelChallenge));
    // A level no league lists changes nothing.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted, false, 1, 30.5f, std::string("zz"), false,
                  false);
    // Nothing is expected to change, so there is no condition to wait for and a few frames have to
    // do.
    RunFrames(3);
    EXPECT_EQ(1, played(LeagueLevel::LiveOpsTravelChallenge));
    EXPECT_EQ(0, played(Hard));
}

// The claim of an ended league pays its currencies once, answers every prize and empties the slot.
TEST_F(LeaguesManagerTest, TheClaimPaysCurrenciesOnlyAndEmptiesTheSlot) {
    Start();
    Press(R"({"LeagueType":200})");
    ASSERT_TRUE(Pump([&] { return Held() != nullptr; }));
    // Before the end date a claim answers without a value and must not empty the slot, since the
    // same league is used below.
    EXPECT_FALSE(Bus().Request<Platform::Value>(Keys::Request_ClaimLiveopPrize, Hard).HasValue())
        << "not ended yet";
    auto league = Held();
    // Ends the league through the live object and leaves the clock where it is.
    league->EndDate = clock->UtcNow().AddMinutes(-1);
    Bus().Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted, false, 1, 1.0f, std::string("none"), false,
                  false);
    // Make the player first so the first tier (coins and a chest) applies.
    auto row = league->GetLeagueInstancePlayer("player-1");
    // The claim takes the rank from the order of Users, so the row is moved to the front. The
    // local row pointer keeps it alive between erase and insert.
    league->Users.erase(std::find(league->Users.begin(), league->Users.end(), row));
    league->Users.insert(league->Users.begin(), row);
    // The first tier holds coins and a chest. Both are answered, but only the coins go out as a
    // balance increment, so there are two prizes and one payment.
    const auto prizes =
        Bus().Request<std::vector<TGDataAccess::Models::FeaturePrize>>(Keys::Request_ClaimLiveopPrize, Hard);
    ASSERT_EQ(2u, prizes.size());
    ASSERT_EQ(1u, paid.size());
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, paid[0].first);
    EXPECT_EQ(Platform::Decimal(1000), paid[0].second);
    // The id of the claimed league is noted in the record.
    EXPECT_EQ(1u, record->ALI.count(league->Id));
    EXPECT_FALSE(Held());
    Frames(2);
    // The local pointer still has the id, although the slot is empty and the league is gone from
    // the file.
    EXPECT_EQ(std::string::npos, FileText("LOComp.json").find(league->Id));
}

// The two start-up reconciliations: the served end date reaches a running league, and a league whose
// configuration was replaced ends at once.
TEST_F(LeaguesManagerTest, SavedLiveOpLeaguesAreReconciledWithTheServedConfigurations) {
    Start();
    Press(R"({"LeagueType":200})");
    ASSERT_TRUE(Pump([&] { return Held() != nullptr; }));
    const std::string id = Held()->Id;
    // An end date that differs from the served one. Restart saves it first, so the new manager
    // meets the difference when it loads the league.
    Held()->EndDate = Utc(2030, 1, 1);
    Restart();
    ASSERT_TRUE(Held());
    // The same id shows that the saved league was kept and corrected, not joined anew.
    EXPECT_EQ(id, Held()->Id);
    EXPECT_EQ(Utc(2099, 12, 31), Held()->EndDate);

    // No served configuration has this id, so for the next start the league's own configuration
    // counts as replaced.
    Held()->LeagueDefinition->Id = "an-older-configuration";
    Restart();
    // Exact equality works because the clock stands still until the test moves it.
    EXPECT_EQ(clock->UtcNow(), Held()->EndDate);
    popups.clear();
    // The league ended at the very instant of the restart, so the clock goes one minute on to be
    // past it when the lobby ping comes.
    clock->Advance(Platform::TimeSpan(0, 1, 0));
    Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyPing);
    ASSERT_TRUE(Pump([&] { return !popups.empty(); })) << Log().Dump();
    EXPECT_EQ("HardModeCrmPopup", popups[0].name);
}

// A served step length of 0 is worked out at the join (three days over two levels: 1620 minutes); a restart
// keeps it, so the opponents go on moving and the end applies every step.
TEST_F(LeaguesManagerTest, AComputedStepLengthSurvivesARestart) {
    server.Leagues().SetConfigsResponse(std::string(
        R"([{"Id":"timed","Level":200,"DurationType":4,"StartDate":"2025-01-15T00:00:00Z","EndDate":"2025-01-18T00:00:00Z",)"
        R"("InstanceMaxPlayers":20,"EligibilityFilters":[{"Condition":6,"Value":"t1,t2"}],)"
        R"("PerformanceRules":{"MinTopXGames":2,"RefreshNonPlayingIntervalMinutes":0},)"
        R"("VisualLayout":{"MainIconAssetKey":"HardModeCrmPopup"}}])"));
    // Read through the held league each time, because a restart replaces the object.
    const auto step = [] {
        return Held()->LeagueDefinition->PerformanceRules->RefreshNonPlayingIntervalMinutes;
    };
    Start();
    Press(R"({"LeagueType":200})");
    ASSERT_TRUE(Pump([&] { return Held() != nullptr; })) << Log().Dump();
    EXPECT_EQ(1620, step());
    EXPECT_EQ(2, Held()->ScoringStatus->MaxNonPlayingSteps);
    // The server still sends 0 at each start, which must not overwrite the computed value. The
    // second round shows that the value was also saved again after the first.
    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        Restart();
        ASSERT_TRUE(Held());
        EXPECT_EQ(1620, step());
    }
    // One hour after the league's end, so the ping finds it finished.
    clock->SetUtcNow(Utc(2025, 1, 18, 1));
    popups.clear();
    Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyPing);
    ASSERT_TRUE(Pump([&] { return !popups.empty(); })) << Log().Dump();
    // The last step done equals the maximum of 2 checked after the join.
    EXPECT_EQ(2, Held()->ScoringStatus->LastNonPlayingStepProcessed) << "every step done at the end";
}

} // namespace
} // namespace LeagueManagerTests
