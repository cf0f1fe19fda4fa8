/*
 * Plays hard challenge levels through LiveOpGameState with the real game manager and engine, and
 * checks what is sent and answered on the bus on the way from entry to the lobby. The fixture adds
 * a league, a leaderboard row and a logged-in user to the shared live-op fixture, and writes into
 * the same journal as its base. The first test plays one level, moves on to a second without
 * leaving the state, and then closes the league popup. The second asks for a level the store does
 * not hold and expects an error and the lobby.
 */
#include "Scripts/PlatformCore/Managers/States/LiveOpGameState.h"
#include "Core/Managers/Auth/User.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/LiveOpStateFixture.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace LiveOpStateTests;
using TGDataAccess::Models::FilterCondition;
using TGDataAccess::Models::PropertyConditionFilter;
using TGDataAccess::Models::League::LeagueDefinition;
using TGDataAccess::Models::League::LeagueInstance;
using TGDataAccess::Models::League::LeagueInstanceUser;
using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Managers::Authentication::User;
using ZiBPlatform::States::LiveOpGameState;
using ZiBPlatform::States::PreviousLeagueData;
namespace Types = ZiBPlatform::States::GameStateTypes;
using Journal = std::vector<std::string>;

namespace {

// The hard challenge running with the live-op levels "lo-a" and "lo-b" (the built-in levels 1 and 2), the
// player "u-1" on its leaderboard, and the league service's completion written into the journal.
class LiveOpGameStateTest : public LiveOpStateFixture {
protected:
    void SetUp() override {
        LiveOpStateFixture::SetUp();
        // The store's listener looks ids up in this map at each request, so filling it after the
        // base SetUp is early enough.
        liveOpLevels = {{"lo-a", 1}, {"lo-b", 2}};
        league = std::make_shared<LeagueInstance>();
        league->LeagueDefinition = std::make_shared<LeagueDefinition>();
        league->LeagueDefinition->Id = "hard-def-7";
        league->LeagueDefinition->EligibilityFilters.push_back(
            PropertyConditionFilter{"level", FilterCondition::inlist, "lo-a,lo-b"});
        row = std::make_shared<LeagueInstanceUser>();
        row->Id = "u-1";
        row->S = 4;
        row->SS = 90;
        // The player's row stands second, behind a default one, so it has to be found by its id
        // and not by taking the first row.
        league->Users = {std::make_shared<LeagueInstanceUser>(), row};
        user = std::make_shared<User>();
        user->UserId = "u-1";
        using VIDazedize::Events::CoreEvents;
        Bus().SetRequestListener(CoreEvents::LiveopLeague::Request_LiveOpLeague,
                                 RequestHandler([this](const Platform::ArgsPtr& args) {
                                     const auto level = Extensions::GetNextArgAndDispose<LeagueLevel>(args);
                                     // Other league levels get an empty answer, so the state finds
                                     // its league only if it asks with the right one.
                                     return level == LeagueLevel::LiveOpsHardChallenge
                                                ? Platform::Value(league)
                                                : Platform::Value();
                                 }));
        Answer<std::shared_ptr<User>>(CoreEvents::Authentication::Request_LoggedUser,
                                      [this] { return user; });
        Bus().AddEventListener(CoreEvents::LiveopLeague::Trigger_LevelCompleted,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   const auto level = Extensions::GetNextArgAndDispose<LeagueLevel>(args);
                                   // The level is written as its enum number; LiveOpsHardChallenge
                                   // appears as 200 in the expected journal.
                                   journal.push_back("league completed " +
                                                     std::to_string(static_cast<int>(level)));
                               }));
    }

    // The snapshot the league's popup asks for: "S/SS" (and the index), or "none".
    std::string PreState() {
        // A null snapshot is a normal answer: the first test expects it until a puzzle has
        // started.
        const auto snapshot = Bus().Request<std::shared_ptr<PreviousLeagueData>>(
            VIDazedize::Events::CoreEvents::LiveopLeague::Request_LiveOpUserPreState);
        return snapshot ? std::to_string(snapshot->S) + "/" + std::to_string(snapshot->SS) + " at " +
                              std::to_string(snapshot->Index)
                        : "none";
    }

    std::shared_ptr<LeagueInstance> league;
    std::shared_ptr<LeagueInstanceUser> row;
    std::shared_ptr<User> user;
};

} // namespace

TEST_F(LiveOpGameStateTest, AHardChallengeLevelReportsItsLeagueAndTheNextLevelPlaysInTheSameVisit) {
    abValues["EndLevelFlow"] = "ReturnToLobby"; // no effect here
    Enter(std::make_shared<LiveOpGameState>("lo-a", LeagueLevel::LiveOpsHardChallenge));
    EXPECT_EQ("none", PreState()) << "no puzzle has started in this visit";
    ASSERT_TRUE(PlayingLevel(1));
    using Game = ZiBPlatformEvents::Game;
    EXPECT_EQ("LiveOpsHardChallenge", Bus().Request<std::string>(Game::Request_GameplayType));
    EXPECT_EQ("hard-def-7", Bus().Request<std::string>(Game::Request_GameplayTypeID));
    // The eligible list lo-a,lo-b has two entries, hence the target of 2.
    EXPECT_EQ(2, Bus().Request<int>(Game::Request_GameProgressTarget));
    EXPECT_FALSE(Bus().Request<bool>(Game::Request_IsFTUE));
    // Once the puzzle has started there is a snapshot with S 4 and SS 90 from the player's row.
    // The index is 0 although the row is second in Users.
    EXPECT_EQ("4/90 at 0", PreState());
    const auto firstEngine = engine;

    // The league service records the score as the level completes; the snapshot keeps the values before it.
    PlayBuiltInLevel(1);
    // PlayBuiltInLevel returns after the last recorded tap without waiting for the win, so the
    // completion has to be waited for here.
    ASSERT_TRUE(RunUntil([&] { return !JournalOf("league completed").empty(); }, 3000));
    // The row is changed in place, and it is the same object the league holds. The snapshot must
    // still read 4/90, which shows that it copied the numbers and did not just keep the row.
    row->S = 5;
    row->SS = 131;
    EXPECT_EQ("4/90 at 0", PreState());

    // The next level is asked for while the state is still running. The journal below shows the
    // interstitial attempt ahead of the load of lo-b, so the ad has to be completed before the
    // level can be played.
    Bus().Trigger(ZiBPlatformEvents::LobbyActions::Trigger_PlayLeagueLiveOpLevel, std::string("lo-b"),
                  LeagueLevel::LiveOpsHardChallenge);
    CompleteAd();
    ASSERT_TRUE(PlayingLevel(2));
    // A new snapshot belongs to the second level, so it now holds the values written after the
    // first one.
    EXPECT_EQ("5/131 at 0", PreState());
    // No helper called since Enter refreshes the engine handle, so PlayingLevel(2) above looked at
    // the first engine and found the second level in it.
    EXPECT_EQ(firstEngine, engine);

    // Only these entries matter for the order, so the journal is cut down to them. No prefix is
    // the start of another, which keeps an entry from being added twice.
    Journal flow;
    for (const auto& entry : journal) {
        for (const char* prefix :
             {"LevelStarted", "league completed", "crm ", "ad ", "load ", "crumb Play Level"}) {
            if (entry.rfind(prefix, 0) == 0) {
                flow.push_back(entry);
            }
        }
    }
    EXPECT_EQ(
        (Journal{"load lo-a", "LevelStarted_LiveOp level=1", "crumb Play Level lo-a[LiveOpsHardChallenge]",
                 "league completed 200", "crm LevelComplete", "ad unit-7", "load lo-b",
                 "LevelStarted_LiveOp level=2", "crumb Play Level lo-b[LiveOpsHardChallenge]"}),
        flow);
    // Two levels played in one visit count as a single LiveOpGameState with the manager.
    EXPECT_EQ(1, gameManager->StateCount(Types::LiveOpGameState));

    // Closing the league's popup: the live-op interstitial, then the lobby.
    TakeJournal();
    Bus().Trigger(VIDazedize::Events::CoreEvents::LiveopLeague::Trigger_CrmPopupClosed);
    // The journal was emptied just before, so the ad between the two levels is not counted. The
    // state stays current until this ad completes.
    EXPECT_EQ((Journal{"ad unit-7"}), JournalOf("ad "));
    EXPECT_EQ("LiveOpGameState", Current());
    CompleteAd();
    EXPECT_EQ("LobbyState", Current());
    EXPECT_EQ(0u, LiveEngines());
    // A listener left behind would keep reacting to the popup after the state is gone.
    EXPECT_EQ(0u, Bus().ListenerCount(VIDazedize::Events::CoreEvents::LiveopLeague::Trigger_CrmPopupClosed));
}

TEST_F(LiveOpGameStateTest, ALevelMissingFromTheLiveOpStoreReturnsToTheLobby) {
    // The id is not in liveOpLevels, so the load request yields a finished task with an empty
    // value and not a failed one.
    Enter(std::make_shared<LiveOpGameState>("lo-gone", LeagueLevel::LiveOpsHardChallenge));
    RunFrames(2);
    // The expected text ends right after the word Exception, so the check does not depend on how
    // the cause is worded.
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "Failed to load level for lo-gone[LiveOpsHardChallenge]. Exception: "))
        << Log().Dump();
    EXPECT_EQ("LobbyState", Current());
    EXPECT_EQ(0u, LiveEngines());
    // No level-started analytics may be sent for a level that did not load.
    EXPECT_TRUE(JournalOf("LevelStarted").empty());
}
