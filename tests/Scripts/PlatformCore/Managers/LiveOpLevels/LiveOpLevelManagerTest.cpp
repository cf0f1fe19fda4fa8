/*
 * Runs a LiveOpLevelManager end to end: two listeners on the bus name the levels, a local HTTP
 * backend serves levels and statistics, and a temporary folder holds the cache. A test shapes the
 * world first, through the leagues and journeys fields or the server's hooks, then calls Start,
 * which builds a manager and pumps the loop until it is initialized and idle. Results are read
 * back from the manager, by bus requests, from the cache files and from the server's request
 * counts. A second Start in one test plays a restart, since the manager is replaced while the
 * server and the folder stay.
 */
#include "Scripts/PlatformCore/Managers/LiveOpLevels/LiveOpLevelManager.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Scripts/PlatformCore/Managers/GameManager.h"
#include "Scripts/PlatformCore/Managers/LiveOpLevels/LiveopLevelDataLocalService.h"
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using TGDataAccess::Models::ZIB::ZIBLevelSettings;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Settings::LevelDataSettingsBase;
using ZiBPlatform::Managers::LevelData;
using ZiBPlatform::Managers::LiveOpLevelData;
using ZiBPlatform::Managers::LiveopLevelDataLocalService;
using ZiBPlatform::Managers::LiveOpLevelManager;
using Routes = Platform::Backend::BackendRoutes;
using Ids = std::vector<std::string>;

namespace {

// The manager over the stand-in's live-op fixture (levels lo-hard-001, lo-hard-002, lo-journey-001 with two
// puzzles each), a fresh persistent-data folder, and the leagues' and journeys' answers as small handlers.
class LiveOpLevelManagerTest : public CoreTests::CoreTestFixture {
protected:
    // The listeners registered here read the fixture's fields when a request arrives, not now, so
    // a test can still change leagues or journeys before its Start, or between two Starts.
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        // The thread that runs the test also pumps the loop, so it is the one registered as the
        // engine thread.
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("player-1"));
        settings = std::make_shared<LevelDataSettingsBase>();
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
               [this] { return Value(settings); });
        // An empty optional answers with an empty Value, which stands for a provider that has no
        // answer at all; that differs from a provider answering with an empty list.
        Answer(CoreEvents::LiveopLeague::Request_LiveOpLevels,
               [this] { return leagues ? Value(*leagues) : Value(); });
        Answer(CoreEvents::Journey::Request_LiveOpLevels,
               [this] { return journeys ? Value(*journeys) : Value(); });
    }

    // Takes things down in reverse order of use: the manager goes before the loop, server and
    // folder it works with. The null check serves tests that drop the manager themselves or do not
    // create one.
    void TearDown() override {
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        App().Shutdown();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }

    // Registers a handler under this fixture as owner. The answer functor is copied into the
    // handler and called afresh for every request; the request's arguments are ignored.
    template <class F>
    void Answer(VIDazedize::Managers::EventKey key, F answer) {
        Bus().SetRequestListener(key, RequestHandler(this, std::string(key.Text()),
                                                     [answer](const ArgsPtr&) { return answer(); }));
    }

    // Starts a new manager, disposing the previous one first so that two do not serve the bus
    // together. The cache folder is left alone, so whatever the earlier manager wrote is there for
    // the new one. A failed ASSERT leaves this helper but not the calling test.
    void Start() {
        if (manager) {
            manager->Dispose();
        }
        manager = std::make_shared<LiveOpLevelManager>();
        manager->StartInitializing();
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); })) << Log().Dump();
        Settle();
    }

    // Waits until the background fetches and cache writes have finished (a retry's wait does not count).
    void Settle() {
        EXPECT_TRUE(Pump([this] { return manager->IsIdle(); })) << Log().Dump();
    }

    // A fixture with these levels ("<id>" with puzzles "<id>-p0" and so on) and a statistic per puzzle.
    static std::string Fixture(const std::vector<std::pair<std::string, int>>& levels, int number = 7) {
        std::string list;
        std::string stats;
        for (const auto& [id, puzzles] : levels) {
            std::string puzzleList;
            for (int i = 0; i < puzzles; ++i) {
                const std::string puzzleId = id + "-p" + std::to_string(i);
                // PuzzleData is JSON inside a JSON string. The raw literal keeps the backslashes,
                // so the parsed field holds the text {"Screws":[]}.
                puzzleList += (i ? "," : "") + std::string(R"({"Id":")") + puzzleId +
                              R"(","Name":"b","PuzzleData":"{\"Screws\":[]}"})";
                // The statistics of all levels share one flat list, so the comma depends on
                // whether the list is still empty and not on i, which restarts at 0 for each
                // level. With {"a", 2}, {"b", 1} the list holds a-p0, a-p1, b-p0.
                stats += (stats.empty() ? "" : ",") + std::string(R"({"Id":")") + puzzleId + R"(","Avg":3})";
            }
            list += (list.empty() ? "" : ",") + std::string(R"({"Id":")") + id + R"(","LevelNumber":)" +
                    std::to_string(number) + R"(,"ZIBPuzzlesSettings":[)" + puzzleList + "]}";
        }
        return R"({"Levels":[)" + list + R"(],"PuzzleStats":[)" + stats + "]}";
    }

    // Keeps the manager's order, so comparisons with this result check the order of the levels as
    // well as their presence.
    Ids LevelIds() const {
        Ids ids;
        for (const auto& level : manager->LiveOpLevelSettings()) {
            ids.push_back(level->Id);
        }
        return ids;
    }

    // Asks over the bus as the gameplay would, and pumps until the answer is complete. An answer
    // that carries no LevelData becomes nullopt, which is how the tests see an unknown or refused
    // level.
    std::optional<LevelData> Play(const std::string& id) {
        auto answer = Bus().AsyncRequest(CoreEvents::LiveopLevels::Request_LiveOpLevelData, Args::Of(id));
        EXPECT_TRUE(Pump([&answer] { return answer.IsCompleted(); })) << Log().Dump();
        const Platform::Value value = answer.Result();
        if (const auto* level = value.Peek<LevelData>()) {
            return *level;
        }
        return std::nullopt;
    }

    // Dereferences the optional path, so it may be used just with ids the service accepts; ids
    // expected to be refused go to LevelDataCacheFilePath directly.
    static std::string CacheFile(const std::string& liveop, const std::string& level) {
        return *LiveopLevelDataLocalService::LevelDataCacheFilePath(liveop, level);
    }

    // The counts belong to the server, which outlives each manager, so they add up over several
    // Starts: a test compares with a count taken earlier or expects the sum.
    int LevelCalls() const { return server.RequestCount(Routes::LiveOpLevelSettings); }
    int StatsCalls() const { return server.RequestCount(Routes::LiveOpPuzzleStats); }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Backend::BackendServer server;
    std::shared_ptr<LevelDataSettingsBase> settings;
    // Both providers name lo-hard-002, so the four default entries stand for three distinct
    // levels.
    std::optional<std::vector<LiveOpLevelData>> leagues =
        std::vector<LiveOpLevelData>{{"L1", "lo-hard-001"}, {"L1", "lo-hard-002"}};
    std::optional<std::vector<LiveOpLevelData>> journeys =
        std::vector<LiveOpLevelData>{{"J1", "lo-hard-002"}, {"J1", "lo-journey-001"}};
    std::shared_ptr<LiveOpLevelManager> manager;
};

TEST_F(LiveOpLevelManagerTest, JoinsTheProvidersFetchesCachesAndAnswersTheThreeRequests) {
    Start();
    // The leagues' levels come first, then what the journeys add; the shared lo-hard-002 appears
    // once, at the league's place.
    EXPECT_EQ(LevelIds(), (Ids{"lo-hard-001", "lo-hard-002", "lo-journey-001"}));
    // One call carries all three ids; the levels are not fetched one by one.
    EXPECT_EQ(LevelCalls(), 1);
    EXPECT_EQ(StatsCalls(), 1);
    // The level both name keeps the league's live-op id, which names its file.
    EXPECT_TRUE(Files::Exists(CacheFile("L1", "lo-hard-002")));
    EXPECT_TRUE(Files::Exists(CacheFile("J1", "lo-journey-001")));

    auto level = Play("lo-hard-002");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Id, "lo-hard-002");
    ASSERT_EQ(level->Gameboards.size(), 2u);
    EXPECT_EQ(level->Gameboards[0].Name, "lo-hard-002 A");
    EXPECT_EQ(level->Gameboards[1].AllowedTime, 110);
    EXPECT_FALSE(Play("no-such-level"));

    // An unknown id is left out and a repeated one is answered each time: of the three ids asked,
    // "x" gives nothing and lo-journey-001 gives two entries.
    auto group = Bus().Request<std::vector<LiveOpLevelManager::LevelPtr>>(
        CoreEvents::LiveopLeague::Request_LiveOpLevelDataGroup, Ids{"lo-journey-001", "x", "lo-journey-001"});
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[1]->Id, "lo-journey-001");
    // The request takes level ids but answers per puzzle: lo-hard-001 has two puzzles and "x"
    // none, hence two statistics.
    auto stats = Bus().Request<std::vector<LiveOpLevelManager::Statistics>>(
        CoreEvents::LiveopLeague::Request_LiveOpPuzzleStats, Ids{"x", "lo-hard-001"});
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].Id, "lo-hard-001-p0");
    EXPECT_EQ(stats[1].Avg, 41);
}

TEST_F(LiveOpLevelManagerTest, NoProviderAnswerCompletesWithNothing) {
    leagues.reset();
    journeys.reset();
    Start();
    EXPECT_TRUE(LevelIds().empty());
    // Counts cannot be negative, so a sum of zero proves that neither route was called.
    EXPECT_EQ(LevelCalls() + StatsCalls(), 0);
    EXPECT_FALSE(Play("lo-hard-001"));
}

TEST_F(LiveOpLevelManagerTest, ASecondStartReadsTheCacheWithEveryFieldAndStillFetchesStatistics) {
    Start();
    // Taken before the second Start, which disposes this manager. Comparing the serialized text
    // covers every field the serializer writes, without listing them.
    const std::string written = JsonSerializer::Serialize(*manager->LiveOpLevelSettings()[0]);
    Start();
    ASSERT_EQ(LevelIds(), (Ids{"lo-hard-001", "lo-hard-002", "lo-journey-001"}));
    // One statistics call per start: cached levels do not spare the second one.
    EXPECT_EQ(StatsCalls(), 2);
    // MinUserLevel 5, the versions, the share code and the status come back as written.
    EXPECT_EQ(JsonSerializer::Serialize(*manager->LiveOpLevelSettings()[0]), written);
    EXPECT_EQ(manager->LiveOpLevelSettings()[0]->MinUserLevel, 5);
    EXPECT_EQ(manager->LiveOpLevelSettings()[0]->LevelShareCode, "SC-lo-hard-001");
}

TEST_F(LiveOpLevelManagerTest, ANewerBackendLevelReplacesTheCachedOne) {
    Start();
    std::string fixture = PackagedAssets::ReadAllText("backend/liveoplevels.json");
    auto at = fixture.find("\"Title\": \"Live-op lo-hard-001\"");
    ASSERT_NE(at, std::string::npos);
    fixture.replace(at, std::string("\"Title\": \"Live-op lo-hard-001\"").size(), "\"Title\": \"Renamed\"");
    // Searches backwards from the title, so it finds the nearest stamp before it. That stamp lies
    // ahead of the title, so the title's replacement by a shorter text has not moved it. The stamp
    // is 20 characters long, and so is the new one.
    auto stamp = fixture.rfind("2024-05-01T09:00:00Z", at);
    fixture.replace(stamp, 20, "2024-06-01T09:00:00Z");
    server.SetLiveOpLevelsFixture(fixture);
    Start();
    // Start may return with the cached levels while the newer one is still being fetched. The
    // refresh has to end first, and Settle then waits for the cache write, or the file read below
    // could still hold the old title.
    ASSERT_TRUE(Pump([this] { return !manager->IsRefreshing(); })) << Log().Dump();
    Settle();
    EXPECT_EQ(manager->LiveOpLevelSettings()[0]->Title, "Renamed");
    auto reread =
        LiveopLevelDataLocalService::ReadCacheText(Files::ReadAllText(CacheFile("L1", "lo-hard-001")));
    EXPECT_EQ(reread->Title, "Renamed");
    // An unchanged level keeps its record.
    EXPECT_EQ(manager->LiveOpLevelSettings()[1]->Title, "Live-op lo-hard-002");
}

// Each route fails in a pass of its own, so a failure of the statistics alone is covered as well
// as one of the levels.
TEST_F(LiveOpLevelManagerTest, FailedCallsNeverBlockStartAndAreTriedAgainInTheBackground) {
    for (const char* route : {Routes::LiveOpLevelSettings, Routes::LiveOpPuzzleStats}) {
        SCOPED_TRACE(route);
        server.ResetHooks();
        server.ForceStatus(route, 500);
        Start();
        EXPECT_TRUE(manager->IsInitialized());
        EXPECT_TRUE(manager->IsRefreshing());
        // The backend must be healthy again before the clock jumps, or the retry would meet the
        // same 500.
        server.ResetHooks();
        // The retry waits on the loop's unscaled clock: jump it past the first delay.
        AdvanceSeconds(LiveOpLevelManager::RetryDelaySeconds + 1);
        ASSERT_TRUE(Pump([this] { return !manager->IsRefreshing(); })) << Log().Dump();
        EXPECT_EQ(LevelIds().size(), 3u);
        EXPECT_FALSE(manager->PuzzleStatistics().empty());
        ASSERT_TRUE(Play("lo-journey-001"));
        // The next pass must begin as the first did: the manager is disposed before its cache is
        // deleted, and without cached levels the next three must come from the backend again.
        manager->Dispose();
        manager.reset();
        std::filesystem::remove_all(LiveopLevelDataLocalService::CacheDirectory());
    }
}

TEST_F(LiveOpLevelManagerTest, ADisposedManagerHearsNothingOfItsCallInFlight) {
    server.ForceNeverAnswer(Routes::LiveOpLevelSettings, true);
    manager = std::make_shared<LiveOpLevelManager>();
    manager->StartInitializing();
    // Waits until the request has reached the server, so that Dispose really meets a call in
    // flight and not one still to be sent.
    ASSERT_TRUE(Pump([this] { return LevelCalls() == 1; })) << Log().Dump();
    // The restart: the managers go first, then every call is aborted.
    manager->Dispose();
    VIDazedize::Network::Networking::Instance().Dispose();
    // Gives the aborted call's completion a chance to arrive; a disposed manager that still
    // handled it would be expected to log an error.
    RunFrames(2);
    EXPECT_EQ(0u, Log().Count(Platform::LogType::Error)) << Log().Dump();
    manager.reset();
}

TEST_F(LiveOpLevelManagerTest, UnsafeIdsAreRefusedForFilesButThePathsStayInTheFolder) {
    // The pairs cover a parent path in either id, a slash, an empty id, a space and a dot.
    for (const auto& [liveop, level] : std::vector<std::pair<std::string, std::string>>{
             {"L1", "../escape"}, {"..", "a"}, {"L1", "a/b"}, {"L1", ""}, {"L 1", "a"}, {"L1", "a.json"}}) {
        EXPECT_FALSE(LiveopLevelDataLocalService::LevelDataCacheFilePath(liveop, level)) << liveop << level;
    }
    // Letters of both cases, digits, underscore and hyphen are accepted, and the file lies
    // directly in the cache directory.
    EXPECT_EQ(std::filesystem::path(CacheFile("L_1-x", "a_B-9")).parent_path(),
              std::filesystem::path(LiveopLevelDataLocalService::CacheDirectory()));
}

TEST_F(LiveOpLevelManagerTest, IdsInTheUrlsArePercentEncoded) {
    leagues = std::vector<LiveOpLevelData>{{"L1", "lo-hard-001"}, {"L1", "a b&c=d,e"}};
    journeys.reset();
    Start();
    // The comma between the ids stays literal as the separator, while the one inside the second id
    // becomes %2C; unencoded, the list would read as three ids, and the & would end the parameter.
    EXPECT_EQ(server.LastQueryString(Routes::LiveOpLevelSettings), "ids=lo-hard-001,a%20b%26c%3Dd%2Ce");
    EXPECT_EQ(LevelIds(), (Ids{"lo-hard-001"}));
    // The refused id made no file.
    EXPECT_EQ(Files::GetFiles(LiveopLevelDataLocalService::CacheDirectory()).size(), 1u);
}

TEST_F(LiveOpLevelManagerTest, IdsCompareWithoutRegardToCase) {
    server.SetLiveOpLevelsFixture(Fixture({{"Lo-Mixed-001", 2}}));
    // The leagues lower-case their ids; the journey names the same level in capitals.
    leagues = std::vector<LiveOpLevelData>{{"L1", "lo-mixed-001"}};
    journeys = std::vector<LiveOpLevelData>{{"J1", "LO-MIXED-001"}};
    Start();
    // Three spellings give one level, listed under the backend's own spelling and not under a
    // provider's.
    EXPECT_EQ(LevelIds(), (Ids{"Lo-Mixed-001"}));
    auto level = Play("lo-mixed-001");
    ASSERT_TRUE(level) << Log().Dump();
    EXPECT_EQ(level->LevelNumber, 7);
    auto group = Bus().Request<std::vector<LiveOpLevelManager::LevelPtr>>(
        CoreEvents::LiveopLeague::Request_LiveOpLevelDataGroup, Ids{"lo-mixed-001"});
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0]->LevelNumber, 7);
    auto stats = Bus().Request<std::vector<LiveOpLevelManager::Statistics>>(
        CoreEvents::LiveopLeague::Request_LiveOpPuzzleStats, Ids{"lo-mixed-001"});
    EXPECT_EQ(stats.size(), 2u);

    // The next start reads its file, whatever the case of the ids: the backend is not needed for it.
    server.ForceStatus(Routes::LiveOpLevelSettings, 500);
    Start();
    EXPECT_EQ(LevelIds(), (Ids{"Lo-Mixed-001"}));
}

TEST_F(LiveOpLevelManagerTest, CacheNamesOfDifferentIdPairsNeverMeet) {
    // Hyphens are allowed inside ids, so joining the two with a hyphen would give a-b-c for both
    // pairs, and one level would overwrite the other's file.
    EXPECT_NE(CacheFile("a-b", "c"), CacheFile("a", "b-c"));
    EXPECT_EQ(CacheFile("L1", "Lo-Mixed"), CacheFile("l1", "lo-mixed")) << "one level, one file";
}

TEST_F(LiveOpLevelManagerTest, ALevelWithoutPuzzlesIsNoLevelFromTheBackendOrFromTheCache) {
    server.SetLiveOpLevelsFixture(Fixture({{"lo-empty", 0}, {"lo-full", 1}}));
    leagues = std::vector<LiveOpLevelData>{{"L1", "lo-empty"}, {"L1", "lo-full"}};
    journeys.reset();
    Start();
    EXPECT_FALSE(Play("lo-empty")) << "a level without boards would stall the gameplay";
    EXPECT_TRUE(Play("lo-full"));

    // A cached level without puzzles is read as no level and fetched again.
    const int calls = LevelCalls();
    Files::CreateDirectory(LiveopLevelDataLocalService::CacheDirectory());
    Files::WriteAllText(CacheFile("L1", "lo-full"),
                        R"({"Id":"lo-full","LevelNumber":7,"ZIBPuzzlesSettings":[]})");
    Start();
    EXPECT_EQ(LevelCalls(), calls + 1);
    EXPECT_TRUE(Play("lo-full"));
}

TEST_F(LiveOpLevelManagerTest, AHangingBackendHoldsTheStartNoLongerThanOneTimeOutForBothCalls) {
    Start();                              // caches the three levels
    leagues->push_back({"L1", "lo-new"}); // one level still to fetch, beside the cached levels' statistics
    const int levelCalls = LevelCalls();
    const int statsCalls = StatsCalls();
    server.ForceNeverAnswer(Routes::LiveOpLevelSettings, true);
    server.ForceNeverAnswer(Routes::LiveOpPuzzleStats, true);
    // Start cannot be used here, since it pumps until the manager is initialized, and the test has
    // to look at the time before that.
    manager->Dispose();
    manager = std::make_shared<LiveOpLevelManager>();
    manager->StartInitializing();
    // Neither call gets an answer, so calls made one after the other would stop at the first;
    // seeing both counts rise proves they run side by side.
    ASSERT_TRUE(Pump([&] { return LevelCalls() > levelCalls && StatsCalls() > statsCalls; }))
        << "both calls are under way at once";
    EXPECT_FALSE(manager->IsInitialized());
    AdvanceSeconds(LiveOpLevelManager::StartTimeoutSeconds / 2);
    EXPECT_FALSE(manager->IsInitialized());
    // Together with the first half the clock is now one second past a single time-out. Two
    // time-outs in a row would still hold the start at this point.
    AdvanceSeconds(LiveOpLevelManager::StartTimeoutSeconds / 2 + 1);
    EXPECT_TRUE(RunUntil([&] { return manager->IsInitialized(); }, 10));
    EXPECT_LE(LiveOpLevelManager::StartTimeoutSeconds,
              VIDazedize::Network::APICallDto::DefaultTimeoutDuration)
        << "no longer than a level page";
    // Three and not four: lo-new was never answered, and the cached levels do not wait for it.
    EXPECT_EQ(LevelIds().size(), 3u) << "the cached levels serve";
    EXPECT_TRUE(manager->IsRefreshing()) << "what did not come is asked again later";
    server.ReleaseHeldRequests();
}

} // namespace

// An offline start with a league that names live-op levels: the manager's start completes with what it has
// (nothing cached yet), so the loading state moves on and the player reaches the lobby.
TEST_F(LiveOpLevelManagerTest, AnOfflineStartWithLeagueLiveOpLevelsReachesTheLobby) {
    Platform::HttpClient::ResetForTests();
    // SetUp has already started the server, so it is stopped here to make the manager's calls
    // fail.
    server.Stop();
    auto record = std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
    // The handler holds its own shared pointer to the record, so the record lives as long as the
    // listener does.
    Answer(CoreEvents::PersistentUserData::Request_GetPUDObject, [record] { return Value(record); });
    auto game = std::make_shared<ZiBPlatform::Managers::GameManager>();
    game->StartInitializing();
    // The game manager is already running, so it goes through its loading while the levels fail to
    // arrive. Start itself asserts that initialization completes without a backend.
    Start();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(manager->IsRefreshing()) << "the levels are asked for again in the background";

    // Nothing shows a loading bar or splash screen in this test, so their completion is announced
    // by hand for the loading state.
    Bus().Trigger(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
    Bus().Trigger(CoreEvents::Bootstrap::Trigger_SplashScreenFinishedShowing);
    // The cast gives null for any other state, so the loop runs on until the current state really
    // is the lobby.
    EXPECT_TRUE(RunUntil([&game] {
        return std::dynamic_pointer_cast<ZiBPlatform::States::LobbyState>(game->CurrentGameState()) !=
               nullptr;
    })) << Log().Dump();
    // TearDown knows just the level manager, so the test disposes the game manager itself, while
    // the loop and bus are still up.
    game->Dispose();
}
