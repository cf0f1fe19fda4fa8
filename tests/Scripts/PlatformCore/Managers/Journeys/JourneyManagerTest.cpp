/*
 * Runs the journey manager and the pachinko manager against a local backend and a set of bus
 * handlers, then checks what they leave in the saved record, the balances, the popups and the
 * analytics log. Each test first shapes its inputs, which are the record, the network time and the
 * backend's journey answer, and then starts the managers, since saved progress is weighed against
 * the configuration during start-up. Afterwards the tests act as the game would, through bus
 * requests and triggers, with a few direct reads from the managers. Restarting is the main tool:
 * whatever has to survive must pass through the serialized record, while the handlers' balances
 * and popup logs carry over untouched.
 */
#include "Scripts/PlatformCore/Managers/Journeys/JourneyManager.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Networking/Networking.h"
#include "Core/Support/LocalBackend.h"
#include "JourneyTestBus.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/JourneyRoutes.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"
#include "Scripts/PlatformCore/Managers/Pachinko/PachinkoManager.h"
#include "Support/TempDataFolder.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

using TGDataAccess::Models::FeaturePrize;
using TGDataAccess::Models::PachinkoGameMode;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Analytics::FindProperty;
using VIDazedize::Managers::Analytics::PropertyValueText;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::JourneySaveData;
using ZiBPlatform::JourneyManager;
using ZiBPlatform::Managers::PachinkoManager;

// The ids have to match the backend's journey data. Silver comes before gold there, and several
// expectations rely on that order.
constexpr const char* Running = "journey-wonderland";
constexpr const char* Ended = "journey-autumn";
constexpr const char* Silver = "journey-wonderland-silver";
constexpr const char* Gold = "journey-wonderland-gold";

// Both managers over the backend stand-in's journey fixture: a running five-level journey with a silver
// Accumulative and a gold Reset machine, and an ended one still listed. A restart disposes both and starts
// new ones over the saved record as written and read back.
class JourneyManagerTest : public CoreTests::CoreTestFixture {
protected:
    // The order matters: the backend runs before it issues the token, and the token is set after
    // the networking reset so that it belongs to the state the test will use. The handlers are
    // installed before a test can call Start(), because the managers ask for record, settings and
    // time over the bus.
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("player-1"));
        // The settings object is handed out as a shared pointer, so the managers see this path
        // when they ask for the settings during Start().
        neighbours.journeySettings->JourneyConfigURL = "/be/journey/multi";
        neighbours.Install();
    }
    // The managers go first, while the bus handlers, the application and the backend they may
    // still talk to exist. The data folder is removed after the backend has stopped.
    void TearDown() override {
        Stop();
        App().Shutdown();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }
    // Disposes in the reverse of the start order, as the journey manager depends on the pachinko
    // manager. The null checks let it run in a test that has not started anything yet. The
    // pointers stay set until Start() replaces them.
    void Stop() {
        if (journeys) {
            journeys->Dispose();
        }
        if (pachinko) {
            pachinko->Dispose();
        }
    }
    // Builds new managers each time, so no in-memory state carries over from the previous pair;
    // the dependency is declared before the journey manager begins initializing.
    void Start() {
        pachinko = std::make_shared<PachinkoManager>();
        journeys = std::make_shared<JourneyManager>();
        pachinko->StartInitializing();
        journeys->DependsOn({pachinko});
        journeys->StartInitializing();
        // A fatal assertion inside a helper leaves just this helper, not the calling test, so
        // after a failed start the test's own expectations still run and may fail as well. The
        // dumped log shows the cause.
        ASSERT_TRUE(Pump([this] { return journeys->IsInitialized(); })) << Log().Dump();
    }
    // Also serves as a first start, since Stop() skips managers that do not exist. The analytics
    // and set-balance logs are emptied so that later expectations see the new start alone;
    // balances, popups and CRM popups are kept, and a test clears those itself where it matters.
    void Restart() {
        Stop();
        // The object is overwritten in place, so the shared pointer the bus answers with stays the
        // same. References obtained from Progress() before this point must not be used afterwards,
        // because the entries they referred to are replaced.
        const auto text = Platform::JsonSerializer::Serialize(*neighbours.record);
        *neighbours.record =
            Platform::JsonSerializer::Deserialize<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO>(
                text);
        neighbours.analytics.clear();
        neighbours.setBalances.clear();
        Start();
    }
    // Uses at() so that a missing entry fails the test; operator[] would quietly create the very
    // progress some tests expect to be absent.
    JourneySaveData& Progress(const char* id = Running) { return neighbours.record->JSD.at(id); }
    // Returns nullopt when the answer holds no prize list, which is how a refused claim is told
    // apart from one that paid. Tests can therefore use the result as a plain condition and still
    // count the prizes.
    std::optional<std::vector<FeaturePrize>> Claim(const char* id = Running) {
        Platform::Value answer;
        Bus().Request(CoreEvents::Journey::Request_ClaimPrize, answer, Platform::Args::Of(std::string(id)));
        if (const auto* prizes = answer.Peek<std::vector<FeaturePrize>>()) {
            return *prizes;
        }
        return std::nullopt;
    }
    // Works like Claim() but asks for the grand prize, which has its own request and its own
    // conditions: the levels must be won and the prize still unpaid.
    std::optional<std::vector<FeaturePrize>> ClaimJackpot(const char* id = Running) {
        Platform::Value answer;
        Bus().Request(CoreEvents::Journey::Request_ClaimJackpotPrize, answer,
                      Platform::Args::Of(std::string(id)));
        if (const auto* prizes = answer.Peek<std::vector<FeaturePrize>>()) {
            return *prizes;
        }
        return std::nullopt;
    }
    // Stands for the game reporting a won level. An empty level id stands for a popup being
    // closed, which completes nothing but still makes the manager decide what to show next.
    void Complete(const std::string& level, const char* id = Running) {
        Bus().Trigger(CoreEvents::Journey::Trigger_LevelCompleted, std::string(id), level);
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    JourneyTests::JourneyTestBus neighbours;
    std::shared_ptr<PachinkoManager> pachinko;
    std::shared_ptr<JourneyManager> journeys;
};

TEST_F(JourneyManagerTest, RegistersTheFixtureAndOnlyTheRunningJourneysProgressAndMachines) {
    Start();
    EXPECT_EQ(1, server.RequestCount(Platform::Backend::JourneyRoutes::Journeys));
    EXPECT_EQ((std::vector<std::string>{Running, Ended}), journeys->RegisteredIds());
    auto levels = Bus().Request<std::vector<ZiBPlatform::Managers::LiveOpLevelData>>(
        CoreEvents::Journey::Request_LiveOpLevels);
    // Five levels of the running journey are followed by the single one of the ended journey, so
    // index 4 is the last running level and index 5 the ended one. The size is asserted fatally
    // because the lines below index into the list.
    ASSERT_EQ(6u, levels.size());
    EXPECT_EQ(Running, levels[0].LiveopID);
    EXPECT_EQ("lo-journey-001", levels[0].LevelID);
    EXPECT_EQ("lo-journey-005", levels[4].LevelID);
    EXPECT_EQ(Ended, levels[5].LiveopID);
    EXPECT_EQ((std::vector<std::string>{Silver, Gold}), Progress().PK);
    EXPECT_EQ(Running, Progress().JID);
    EXPECT_EQ(0u, neighbours.record->JSD.count(Ended)) << "an ended journey gets no new entry";
    EXPECT_EQ(2u, neighbours.record->PMD.size());
    EXPECT_EQ(2u, pachinko->PachinkoConfigs().size());
    auto journey = Bus().Request<JourneyManager::JourneyPtr>(CoreEvents::Journey::Request_JourneyFromID,
                                                             std::string(Ended));
    ASSERT_TRUE(journey) << "an ended journey still resolves";
    EXPECT_EQ("Pebbo in Autumn", journey->ThemeDisplayName);
    // The ended journey had no saved progress, so there was nothing to end and no event is due. An
    // unknown id answers level 0 in the check that follows.
    EXPECT_TRUE(neighbours.Named("AnalyticsEvent.Journey.JourneyEnded").empty());
    EXPECT_EQ(0,
              Bus().Request<int>(CoreEvents::Journey::Request_CurrentJourneyLevel, std::string("unknown")));
}

TEST_F(JourneyManagerTest, MachineProgressSurvivesARestartOnlyForAnAccumulativeMachine) {
    Start();
    for (const char* id : {Silver, Gold}) {
        auto machine = Bus().Request<std::shared_ptr<PachinkoGameMode>>(
            CoreEvents::Pachinko::Request_GameConfigFromID, std::string(id));
        ASSERT_TRUE(machine);
        // Both machines get the same progress, 7 in bucket 1, so a difference after the restart
        // can come from nothing but the kind of machine.
        Bus().Trigger(CoreEvents::Pachinko::Trigger_SetPachinkoLandingZoneProgress, machine, 1, 7);
    }
    Restart();
    EXPECT_EQ((std::map<int, int>{{1, 7}}), neighbours.record->PMD.at(Silver).PP);
    // The gold machine keeps its entry, as at() requires, but the entry comes back empty. The
    // silver one still holds 7 under key 1.
    EXPECT_TRUE(neighbours.record->PMD.at(Gold).PP.empty());
    // The second start registers the same machines against a record that already names them, so
    // adding without a check would give four ids here.
    EXPECT_EQ((std::vector<std::string>{Silver, Gold}), Progress().PK) << "machines are listed once";
}

TEST_F(JourneyManagerTest, AJourneyPastItsEndEndsAtTheFirstStartAfterItOnly) {
    Start();
    // Gives the ended event a recognisable value: the 3 has to travel through the saved record and
    // come out as the text of LevelReached.
    Progress().JL = 3;
    neighbours.balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(12);
    neighbours.balances[CurrencyType::PachinkoBallsGold] = Platform::Decimal(4);
    neighbours.now = Platform::DateTime(2100, 1, 1, 0, 0, 0, Platform::DateTimeKind::Utc);
    // The journey is still in the configuration, but the network time now lies past its end, so
    // this start reports the event, drops the journey and machine entries and sets both ball
    // balances to zero.
    Restart();
    const auto ended = neighbours.Named("AnalyticsEvent.Journey.JourneyEnded");
    ASSERT_EQ(1u, ended.size());
    EXPECT_EQ(Running, PropertyValueText(FindProperty(ended[0]->properties, "JourneyID")->PropertyValue));
    EXPECT_EQ("3", PropertyValueText(FindProperty(ended[0]->properties, "LevelReached")->PropertyValue));
    EXPECT_EQ(0u, neighbours.record->JSD.count(Running));
    EXPECT_TRUE(neighbours.record->PMD.empty());
    ASSERT_EQ(2u, neighbours.setBalances.size());
    EXPECT_EQ(CurrencyType::PachinkoBallsSilver, neighbours.setBalances[0].first);
    EXPECT_EQ(CurrencyType::PachinkoBallsGold, neighbours.setBalances[1].first);
    EXPECT_EQ(Platform::Decimal(0), neighbours.balances[CurrencyType::PachinkoBallsGold]);
    // New silver balls after the ending must be left alone. The handlers keep balances across a
    // restart, so a second clearing would show up as an entry in setBalances.
    neighbours.balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(5);
    Restart();
    // With the journey's entry gone, the next start finds nothing to end, and a journey past its
    // end gets no new entry either. It can still be looked up by id, as the last check shows.
    EXPECT_TRUE(neighbours.Named("AnalyticsEvent.Journey.JourneyEnded").empty());
    EXPECT_TRUE(neighbours.setBalances.empty());
    EXPECT_TRUE(neighbours.record->JSD.empty());
    EXPECT_TRUE(neighbours.record->PMD.empty());
    EXPECT_TRUE(Bus().Request<JourneyManager::JourneyPtr>(CoreEvents::Journey::Request_JourneyFromID,
                                                          std::string(Running)));
}

// West of UTC a journey whose end is given with its offset runs until that instant: read as device-local
// time it would count as ended hours early at start-up, and its progress would be cleared.
TEST_F(JourneyManagerTest, AnEndGivenWithAnOffsetWestOfUtcIsNotReachedEarly) {
    auto clock = std::make_shared<Platform::FixedClockSource>(
        Platform::DateTime(2026, 6, 1, 14, 0, 0, Platform::DateTimeKind::Utc));
    clock->SetLocalUtcOffset(Platform::TimeSpan::FromHours(-5));
    Platform::ClockSource::SetCurrent(clock);
    // A local guard puts the default clock back even when an ASSERT returns from the test early.
    // Without it the fixed clock would leak into the tests that run later in the same process.
    struct ResetClock {
        ~ResetClock() { Platform::ClockSource::Reset(); }
    } resetClock;
    // The managers get the network time from the bus handler, so it is set to the same instant as
    // the clock, 14:00Z. Dropping the offset would turn the end into 12:00, which is before that.
    neighbours.now = clock->UtcNow();
    // 12:00 at UTC-5 is 17:00Z, three hours ahead.
    server.Journeys().SetResponse(R"({"Journeys":[{"Id":"west","EndDate":"2026-06-01T12:00:00-05:00"}]})");
    JourneySaveData saved;
    saved.JID = "west";
    saved.JL = 2;
    // Progress has to exist before the start, since an early ending would be visible through its
    // removal and the event.
    neighbours.record->JSD["west"] = saved;
    Start();
    EXPECT_TRUE(neighbours.Named("AnalyticsEvent.Journey.JourneyEnded").empty());
    ASSERT_EQ(1u, neighbours.record->JSD.count("west"));
    EXPECT_EQ(2, Progress("west").JL);
    // One second past 17:00Z. The fixed clock still stands at 14:00Z, so the ending follows the
    // network time and not the device clock.
    neighbours.now = Platform::DateTime(2026, 6, 1, 17, 0, 1, Platform::DateTimeKind::Utc);
    Restart();
    EXPECT_EQ(1u, neighbours.Named("AnalyticsEvent.Journey.JourneyEnded").size());
    EXPECT_EQ(0u, neighbours.record->JSD.count("west"));
}

TEST_F(JourneyManagerTest, EndingKeepsTheBallsARunningJourneysMachineTakes) {
    // Saved while the autumn journey ran; its machine took silver balls, as the running journey's does.
    JourneySaveData autumn;
    autumn.JID = Ended;
    autumn.JL = 1;
    autumn.PK = {"journey-autumn-silver"};
    // The entry is placed directly in the record because a start creates none for an ended
    // journey. The machine's own progress is added too, to show that it is removed along with the
    // journey.
    neighbours.record->JSD[Ended] = autumn;
    neighbours.record->PMD["journey-autumn-silver"].PP[0] = 2;
    // A journey that left the configuration, without machines.
    JourneySaveData gone;
    gone.JID = "journey-gone";
    neighbours.record->JSD["journey-gone"] = gone;
    Start();
    // One event is for the autumn journey, which is listed but past its end, and one for the
    // journey the configuration no longer lists. Being absent from a configuration that was read
    // counts as ended.
    EXPECT_EQ(2u, neighbours.Named("AnalyticsEvent.Journey.JourneyEnded").size());
    // Both journeys' machines take silver balls, and the running journey still needs them, so the
    // ending must not set that balance. Clearing by currency without this check would cost the
    // player usable balls.
    EXPECT_TRUE(neighbours.setBalances.empty());
    EXPECT_EQ(0u, neighbours.record->PMD.count("journey-autumn-silver"));
    // Two saved entries were removed and the start added one for the running journey, which leaves
    // a single entry.
    EXPECT_EQ(1u, neighbours.record->JSD.size());
}

TEST_F(JourneyManagerTest, UnusableConfigurationsNeverStopTheStart) {
    JourneySaveData kept;
    kept.JID = "kept";
    kept.JL = 2;
    neighbours.record->JSD["kept"] = kept;
    struct Case {
        const char* name;
        std::string body;
        size_t registered;
    };
    // The last column counts what may be registered: ids a, a and b give 2 because the repeat is
    // dropped, and a null element plus an element without an id leave just c, which gives 1. A bad
    // element must not take its neighbours down with it.
    const Case cases[] = {
        {"not JSON", "<html>", 0},
        {"no Journeys member", R"({"Other":[]})", 0},
        {"a repeated id",
         R"({"Journeys":[{"Id":"a","Title":"first"},{"Id":"a","Title":"second"},{"Id":"b"}]})", 2},
        {"a journey without id", R"({"Journeys":[null,{"Title":"no id"},{"Id":"c"}]})", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Journeys().SetResponse(c.body);
        // Nothing has been started on the first pass, so this is a plain start there. Start()
        // itself asserts that initialization finishes for every body, and the count is checked
        // after that.
        Restart();
        EXPECT_EQ(c.registered, journeys->RegisteredIds().size());
    }
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Journey id listed twice, the first one stays: a"));
    server.Journeys().SetResponse(R"({"Journeys":[{"Id":"a","Title":"first"},{"Id":"a","Title":"second"}]})");
    Restart();
    // The titles differ so that the surviving duplicate can be recognised: the earlier element
    // wins.
    EXPECT_EQ("first", journeys->GetJourney("a")->Title);
}

// The counterpart to a journey that is missing from a readable configuration, which does end. When
// the request yields no configuration, absence proves nothing, so the entry stays and no event is
// sent.
TEST_F(JourneyManagerTest, AFailedAnswerLeavesTheSavedProgressAlone) {
    JourneySaveData kept;
    kept.JID = "kept";
    neighbours.record->JSD["kept"] = kept;
    server.Journeys().SetResponse("");
    Start();
    EXPECT_EQ(1u, neighbours.record->JSD.count("kept"));
    EXPECT_TRUE(neighbours.Named("AnalyticsEvent.Journey.JourneyEnded").empty());
}

TEST_F(JourneyManagerTest, AModeOfTypeTwoWithoutBucketsIsNoMachine) {
    // Three modes separate the two conditions: m1 has the type but no buckets, m2 has buckets but
    // no type, and m3 has both. The far end date keeps the journey running at the handlers'
    // default time, so its machines do get registered.
    server.Journeys().SetResponse(
        R"({"Journeys":[{"Id":"a","EndDate":"2099-01-01T00:00:00Z","AdditionalGameModes":[
        {"Id":"m1","PostGameBonusModeType":2},{"Id":"m2","PachinkoBuckets":[]},{"Id":"m3","PostGameBonusModeType":2,
        "PachinkoBuckets":[]}]}]})");
    Start();
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "cannot convert mode into pachinkoGame"));
    // Both conditions are needed, which leaves m3. The error logged above is for a mode that
    // claims the type but was not read as a machine.
    EXPECT_EQ((std::vector<std::string>{"m3"}), Progress("a").PK);
}

TEST_F(JourneyManagerTest, LevelCompletionAdvancesOnlyOnTheNextLevel) {
    Start();
    Progress().JL = 2;
    struct Case {
        const char* name;
        std::string level;
        int jl;
        bool pending;
    };
    // The cases build on each other and must stay in this order. The first moves JL from 2 to 3,
    // and the others then check that a repeat, an older level, one two steps ahead and an unknown
    // id leave it at 3.
    const Case cases[] = {
        {"level 3 at JL 2", "lo-journey-003", 3, true},     {"level 3 again", "lo-journey-003", 3, true},
        {"a replay of level 1", "lo-journey-001", 3, true}, {"a level ahead", "lo-journey-005", 3, true},
        {"an unknown level", "elsewhere", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        neighbours.crmPopups.clear();
        Complete(c.level);
        EXPECT_EQ(c.jl, Progress().JL);
        EXPECT_EQ(c.pending, Progress().PP);
        // The journey popup is requested after each completion, whether or not it advanced. The
        // log is cleared per case, so exactly one entry is expected.
        EXPECT_EQ((std::vector<std::string>{Running}), neighbours.crmPopups);
    }
    EXPECT_TRUE(neighbours.popups.empty());
    // For an unknown journey no popup can open, so the manager reports it as closed instead.
    // Anything waiting for that signal would otherwise hang.
    Complete("x", "unknown");
    EXPECT_EQ(1, neighbours.crmPopupClosed);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "journey not found for ID: unknown"));
    // The same signal is sent when the CRM side finds no popup for the id, which brings the count
    // from 1 to 2.
    Bus().Trigger(CoreEvents::CRM::Trigger_NoCRMPopupWithEntityIDFound, std::string(Running));
    EXPECT_EQ(2, neighbours.crmPopupClosed);
}

TEST_F(JourneyManagerTest, PrizesArePaidOnceAndTheGrandPrizeAfterTheLastLevel) {
    Start();
    EXPECT_FALSE(Claim()) << "nothing pending";
    Complete("lo-journey-001");
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Journey::Request_IsPrizeReadyToClaim, std::string(Running)));
    const auto first = Claim();
    ASSERT_TRUE(first);
    EXPECT_EQ(1u, first->size());
    // The level is still completed, but its prize is no longer pending. Checking the level alone
    // would pay again; the balance of 10 below confirms a single payment.
    EXPECT_FALSE(Claim()) << "a second claim pays nothing";
    EXPECT_EQ(Platform::Decimal(10), neighbours.balances[CurrencyType::PachinkoBallsSilver]);
    const auto earnt = neighbours.Named("AnalyticsEvent.Journey.LevelRewardEarnt");
    // The entries point into the analytics log, so they are read here, before the next claim adds
    // an event and may move the log's storage.
    ASSERT_EQ(1u, earnt.size());
    ASSERT_EQ(2u, earnt[0]->properties.size());
    EXPECT_EQ("PachinkoBallsSilver", earnt[0]->properties[1].PropertyName);

    // The format pads to three digits, so level 2 becomes lo-journey-002. Each prize is claimed
    // before the next level is completed.
    for (int level = 2; level <= 4; ++level) {
        Complete(fmt::format("lo-journey-{0:03}", level));
        ASSERT_TRUE(Claim());
    }
    // Four of the five levels are won at this point, one short of what the grand prize needs.
    EXPECT_FALSE(ClaimJackpot()) << "levels remain";
    neighbours.popups.clear();
    Complete("lo-journey-005");
    EXPECT_EQ((std::vector<std::string>{"PachinkoJourneyCompletedPopup"}), neighbours.popups);
    // The last level's own prize and the grand prize are separate claims, so winning the final
    // level leaves two payments open.
    ASSERT_TRUE(Claim());
    const auto grand = ClaimJackpot();
    ASSERT_TRUE(grand);
    EXPECT_EQ(2u, grand->size());
    EXPECT_TRUE(Progress().C);
    EXPECT_FALSE(ClaimJackpot()) << "paid once";
    // The coins paid over the whole run add up to 1250, so a prize paid twice or left out would
    // change the sum.
    EXPECT_EQ(Platform::Decimal(1000 + 100 + 150), neighbours.balances[CurrencyType::PlayMoneyCoins]);
    EXPECT_EQ(1u, neighbours.Named("AnalyticsEvent.Journey.GrandPrizeRewardEarnt").size());
    // The completed popup's closing: the grand prize is paid, so the journey popup shows.
    neighbours.crmPopups.clear();
    neighbours.popups.clear();
    Complete("");
    EXPECT_EQ((std::vector<std::string>{Running}), neighbours.crmPopups);
    EXPECT_TRUE(neighbours.popups.empty());
}

// The grand prize is paid by the completed popup, which only a won level opened: a kill or quit after the
// last level, before the claim, left it unpaid for good. A lobby entry (a start's first among them) now
// offers it for every journey whose levels are all won and whose prize is unpaid, once per popup.
TEST_F(JourneyManagerTest, AFinishedUnpaidJourneyOffersItsGrandPrizeAtTheNextLobbyEntry) {
    Start();
    // Clears the popup log first and returns it by value, so each result holds just the popups of
    // that one entry and is not altered by later calls.
    const auto enterTheLobby = [this] {
        neighbours.popups.clear();
        Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyEntered);
        return neighbours.popups;
    };
    const std::vector<std::string> offered{"PachinkoJourneyCompletedPopup"};
    struct Case {
        const char* name;
        int jl;
        bool paid;
        bool offer;
    };
    const Case cases[] = {
        {"levels remain", 4, false, false},
        {"all won, unpaid", 5, false, true},
        {"all won and paid", 5, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is changed before the restart, so the new manager meets these values as saved
        // progress, the way it would after the game had been closed.
        Progress().JL = c.jl;
        Progress().C = c.paid;
        Restart();
        EXPECT_EQ(c.offer ? offered : std::vector<std::string>{}, enterTheLobby());
        Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyExited);
    }

    // Killed with the last level won and its prize pending: the next start's lobby offers the popup; while
    // it is up another entry does not push a second one.
    Progress().JL = 4;
    Progress().C = false;
    // The last case's lobby entry left the popup log empty, so the single popup seen next comes
    // from this completed level.
    Complete("lo-journey-005");
    EXPECT_EQ(offered, neighbours.popups) << "the won level's own offer";
    // The new manager does not know that the popup was open before, while the record still holds
    // the won levels and the unpaid prizes. That is why the next lobby entry offers it again.
    Restart();
    EXPECT_EQ(offered, enterTheLobby());
    EXPECT_TRUE(enterTheLobby().empty()) << "the popup is up";
    // Its claim pays both prizes; closing it shows the journey popup, and no later entry offers it again.
    ASSERT_TRUE(Claim());
    // The level prize claimed just before was earned ahead of the restart, so pending prizes
    // survive it as well. Once this second claim is paid, the condition for offering the popup is
    // gone.
    ASSERT_TRUE(ClaimJackpot());
    Complete("");
    EXPECT_TRUE(enterTheLobby().empty());
    // Repeats the check with a new manager, to show that it is the saved payment and not the
    // memory of a shown popup that stops the offer.
    Restart();
    EXPECT_TRUE(enterTheLobby().empty());
}

} // namespace
