/*
 * Drives the level data manager from start to answer against a local backend, real cache files and
 * stored preferences. A level is looked for in memory, then in its cache file, then in a page from
 * the backend, and at last among the built-in levels, which the fixture answers over the bus.
 * Tests steer the backend with forced statuses, delays or fixed pages, and tell the source of a
 * level by its id, the request count and the log. The cursor, meaning the last loaded level and
 * the last-checked time, decides what later pages ask for and has to survive restarts but not
 * theme changes. Background work is settled before most checks, because look-ahead pages and cache
 * writes go on after a request is answered.
 */
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataManager.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Networking/Networking.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Prefs.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataLocalService.h"
#include "Support/RawFiles.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Settings::LevelDataSettingsBase;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::LevelData;
using ZiBPlatform::Managers::LevelDataManager;
using Routes = Platform::Backend::BackendRoutes;

namespace {

using Numbers = std::vector<int>;

// The level data manager over the backend stand-in (12 levels; 3 for the start theme "Paris"), a fresh
// persistent-data folder, and small answers for what the game manager, the theme manager and the built-in
// levels would say. Built-in levels are told apart by their id "builtin-N"; the backend's travel levels
// have none. A 1.0 client sees the stand-in's levels 1 to 11 (level 12 wants a newer version).
class LevelDataManagerTest : public CoreTests::CoreTestFixture {
protected:
    // Everything the manager may ask for while it initialises is put up here; the tests create the
    // manager themselves, so they can change settings, theme or backend first.
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        CoreTests::UseTestLevelSettings(server);
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        // Networking is one shared instance, so state left by an earlier test is cleared before
        // this test's token is set.
        VIDazedize::Network::Networking::Instance().ResetForTests();
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("player-1"));
        settings = std::make_shared<LevelDataSettingsBase>();
        theme = MakeTheme("theme-default", "Default");
        // Hands out the shared settings object itself, so a change a test makes to it before Start
        // is what the manager sees.
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
               [this] { return Value(settings); });
        // Reads the member at the time of the request. A test that assigns a new theme changes the
        // answer from then on, and a null theme is answered with an empty value.
        Answer(ZiBPlatformEvents::Theme::Request_StartThemeData,
               [this] { return theme ? Value(theme) : Value(); });
        Answer(CoreEvents::Game::Request_CurrentGameLevel, [this] { return Value(currentLevel); });
        Answer(ZiBPlatformEvents::Game::Request_GetIsFullTestModeActive, [this] { return Value(fullTest); });
        Answer(ZiBPlatformEvents::Game::Request_GetReplayModeStateChanged, [] { return Value(false); });
        Bus().SetRequestListener(ZiBPlatformEvents::LevelManager::Request_LocalLevelDataFromIndex,
                                 RequestHandler(this, "builtin", [this](const ArgsPtr& args) {
                                     const int number = Extensions::GetNextArgAndDispose<int>(args);
                                     // Records the number of each request, so a test can prove
                                     // that the built-in levels were asked, or were not.
                                     builtinAsked.push_back(number);
                                     return Value(BuiltIn(number));
                                 }));
    }

    void TearDown() override {
        // Null after a test that has already let go of the manager.
        if (manager) {
            manager->Dispose();
            manager.reset();
        }
        // The pool ends before the backend stops and the folder goes, so no worker is left using
        // either of them.
        App().Shutdown();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }

    // Registers an answer that ignores the arguments of the request. It is evaluated anew per
    // request, so the callbacks can return the present value of a member.
    template <class F>
    void Answer(VIDazedize::Managers::EventKey key, F answer) {
        Bus().SetRequestListener(key, RequestHandler(this, std::string(key.Text()),
                                                     [answer](const ArgsPtr&) { return answer(); }));
    }

    static std::shared_ptr<TGDataAccess::Models::Theme> MakeTheme(std::string id, std::string key) {
        auto made = std::make_shared<TGDataAccess::Models::Theme>();
        made->Id = std::move(id);
        made->Key = std::move(key);
        return made;
    }

    // Answers whatever number it is asked for, so the last resort never comes up empty in these
    // tests. The number is taken by value, which keeps it alive in the coroutine's frame.
    static Task<Value> BuiltIn(int number) {
        LevelData level;
        level.Id = "builtin-" + std::to_string(number);
        level.LevelNumber = number;
        co_return Value(std::move(level));
    }

    // A start of the manager, as at a start of the game.
    void Start() {
        // A second call stands for a restart: the old manager leaves the bus before the new one
        // starts, while cache files and stored preferences stay.
        if (manager) {
            manager->Dispose();
        }
        manager = std::make_shared<LevelDataManager>();
        manager->StartInitializing();
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); })) << Log().Dump();
        Settle();
    }

    // Waits until background page requests, cache writes and clean-ups have finished.
    void Settle() {
        // Needs a manager, so it can't be used before Start.
        EXPECT_TRUE(Pump([this] { return manager->IsIdle(); })) << Log().Dump();
    }

    std::optional<LevelData> Request(int number) {
        auto answer =
            Bus().AsyncRequest(ZiBPlatformEvents::LevelManager::Request_LevelDataFromIndex, Args::Of(number));
        EXPECT_TRUE(Pump([&answer] { return answer.IsCompleted(); })) << Log().Dump();
        // Peek gives a pointer into the value, so the value is held in a local until the level has
        // been copied out.
        const Value value = answer.Result();
        if (const auto* level = value.Peek<LevelData>()) {
            return *level;
        }
        return std::nullopt;
    }

    // The tests take the first number as the lowest and the last as the highest, which relies on
    // the dictionary being walked in ascending order.
    Numbers InMemory() const {
        Numbers numbers;
        for (const auto& [number, level] : manager->LevelDataDictionary()) {
            numbers.push_back(number);
        }
        return numbers;
    }

    // Counts what reached the backend, including a request that is never answered.
    int Pages() const { return server.RequestCount(Routes::LevelSettings); }
    std::string LastQuery() const { return server.LastQueryString(Routes::LevelSettings); }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Backend::BackendServer server;
    std::shared_ptr<LevelDataSettingsBase> settings;
    std::shared_ptr<TGDataAccess::Models::Theme> theme;
    int currentLevel = 1;
    bool fullTest = false;
    std::vector<int> builtinAsked;
    std::shared_ptr<LevelDataManager> manager;
};

// A plain substring search: "pageSize=1" would also match "pageSize=10".
bool Has(const std::string& query, const char* parameter) {
    return query.find(parameter) != std::string::npos;
}

} // namespace

TEST_F(LevelDataManagerTest, ADisposedManagerHearsNothingOfItsPageInFlight) {
    // Start can't be used here, because it waits for an initialisation that needs the page to end.
    server.ForceNeverAnswer(Routes::LevelSettings, true);
    manager = std::make_shared<LevelDataManager>();
    manager->StartInitializing();
    ASSERT_TRUE(Pump([this] { return Pages() == 1; })) << Log().Dump();
    // The restart: the managers go first, then every call is aborted.
    manager->Dispose();
    VIDazedize::Network::Networking::Instance().Dispose();
    RunFrames(2);
    // Aborting the call makes the page fail, but the disposed manager must neither react to that
    // nor log it.
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
    manager.reset();
}

TEST_F(LevelDataManagerTest, AFirstRunPagesThreeLevelsWithoutTheCursorAndCachesThem) {
    Start();
    ASSERT_GE(Pages(), 1);
    // The first page: the current level, 3 levels, nothing of a cursor (none is stored yet).
    EXPECT_TRUE(Has(LastQuery(), "userCurrentLevel=1")) << LastQuery();
    EXPECT_TRUE(Has(LastQuery(), "pageSize=3")) << LastQuery();
    EXPECT_FALSE(Has(LastQuery(), "lastLoadedLevel")) << LastQuery();
    EXPECT_FALSE(Has(LastQuery(), "lastChecked")) << LastQuery();
    EXPECT_EQ((Numbers{1, 2, 3}), InMemory());
    // The cursor points at the last level of the page.
    EXPECT_EQ(3, manager->LoadLevelDataLastLoadedLevelNumber());
    const auto first = Request(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(1, first->LevelNumber);
    // The backend's travel levels carry no id while the built-in ones do, so a missing id rules
    // out the fallback.
    EXPECT_FALSE(first->Id) << "from memory: the backend's level";
    EXPECT_TRUE(builtinAsked.empty());
    Settle();
    // The cache holds what the pages brought.
    const auto cached = manager->LocalService()->LevelDataCacheFilePath(2);
    EXPECT_TRUE(Files::Exists(cached)) << cached;
}

TEST_F(LevelDataManagerTest, ALevelComesFromMemoryThenItsCacheFileThenAPageThenTheBuiltInLevels) {
    Start(); // levels 1..3 and the look-ahead's pages in memory and in the cache
    Settle();

    // Memory.
    const auto fromMemory = Request(2);
    ASSERT_TRUE(fromMemory);
    EXPECT_FALSE(fromMemory->Id);
    Settle(); // its look-ahead pages and caches the rest

    // The cache file: a new start on the same folder with the backend down reads levels 1..3 back.
    server.ForceStatus(Routes::LevelSettings, 500);
    Start();
    // Memory is new with the new manager and the backend answers 500, so these three can have come
    // from the cache files alone.
    EXPECT_EQ((Numbers{1, 2, 3}), InMemory()) << "the cache's first levels, the page having failed";
    Log().Clear();
    const auto fromCache = manager->InnerGetLevelData(5);
    ASSERT_TRUE(Pump([&] { return fromCache.IsCompleted(); }));
    ASSERT_TRUE(fromCache.Result()) << Log().Dump();
    EXPECT_EQ(5, fromCache.Result()->LevelNumber);
    // A cached level and a paged one both lack an id, so the log line is what identifies the cache
    // as the source.
    EXPECT_TRUE(Log().Contains(LogType::Error, "Level Data found in levelDataLocalService")) << Log().Dump();
    EXPECT_EQ((Numbers{1, 2, 3}), InMemory()) << "a level read from one cache file stays out of memory";

    // A page: a level neither in memory nor cached.
    server.ResetHooks();
    CoreTests::UseTestLevelSettings(server);
    const int pagesBefore = Pages();
    // An earlier look-ahead may have cached level 11. With the file still there the cache would
    // answer and no page would be asked for.
    Files::Delete(manager->LocalService()->LevelDataCacheFilePath(11));
    const auto page = manager->InnerGetLevelData(11);
    ASSERT_TRUE(Pump([&] { return page.IsCompleted(); }));
    ASSERT_TRUE(page.Result()) << Log().Dump();
    EXPECT_EQ(11, page.Result()->LevelNumber);
    EXPECT_FALSE(page.Result()->Id);
    // Exactly one request, for the one missing level: it starts at 11 and has a page size of 1.
    EXPECT_EQ(pagesBefore + 1, Pages());
    EXPECT_TRUE(Has(LastQuery(), "userCurrentLevel=11")) << LastQuery();
    EXPECT_TRUE(Has(LastQuery(), "pageSize=1")) << LastQuery();

    // The built-in levels: a level the backend does not have.
    const auto missing = Request(40);
    ASSERT_TRUE(missing);
    EXPECT_EQ(std::optional<std::string>("builtin-40"), missing->Id);
    // The built-in levels are asked just now for the first time; the earlier steps got by without
    // them.
    EXPECT_EQ((std::vector<int>{40}), builtinAsked);
    EXPECT_TRUE(Log().Contains(LogType::Error, "Cannot Retrieve Level from Cloud service, using Fallback."));
}

TEST_F(LevelDataManagerTest, TheMemoryWindowAndTheLookAhead) {
    Start();
    // The look-ahead fills memory from the pages up to the backend's last level.
    for (int n = 1; n <= 8; ++n) {
        ASSERT_TRUE(Request(n));
        // Lets the look-ahead of this request finish before the next one, so memory grows step by
        // step and the count of pages stays predictable.
        Settle();
    }
    ASSERT_TRUE(Request(10));
    const auto memory = InMemory();
    ASSERT_FALSE(memory.empty());
    EXPECT_EQ(5, memory.front()) << "levels below 10 - 5 go, level 5 stays";

    EXPECT_EQ(11, memory.back()) << "the backend's last level";

    // Enough levels beyond the request (7 and 8, 9, 10): no look-ahead, so no page.
    Settle();
    const int pages = Pages();
    ASSERT_TRUE(Request(7));
    Settle();
    EXPECT_EQ(pages, Pages());
    // Too few beyond it (11 is the last): a look-ahead asks for a page after it, with the cursor.
    ASSERT_TRUE(Request(10));
    Settle();
    EXPECT_EQ(pages + 1, Pages());
    EXPECT_TRUE(Has(LastQuery(), "userCurrentLevel=11")) << LastQuery();
    EXPECT_TRUE(Has(LastQuery(), "lastLoadedLevel=11")) << LastQuery();
    EXPECT_TRUE(Has(LastQuery(), "lastChecked=")) << LastQuery();
}

namespace {
// One answered page, and where the cursor should stand after it.
struct CursorCase {
    const char* name;
    Numbers page;
    int cursor; // -1: unchanged
};
class LevelDataManagerCursorTest : public LevelDataManagerTest,
                                   public ::testing::WithParamInterface<CursorCase> {};

// A page of levels with one small board each.
std::string PageOf(const Numbers& numbers) {
    std::string body = "[";
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The comma goes before each entry but the first, so an empty list becomes "[]".
        body += (i ? "," : "") + std::string(R"({"LevelNumber":)") + std::to_string(numbers[i]) +
                R"(,"ZIBPuzzlesSettings":[{"Name":"b","PuzzleData":"{\"Screws\":[]}"}]})";
    }
    return body + "]";
}
} // namespace

TEST_P(LevelDataManagerCursorTest, APageSetsTheCursorToTheEndOfItsFirstUnbrokenRun) {
    Start();
    // None of the pages contains a 7, so a cursor that stays put can't be mistaken for one that
    // was set.
    manager->SetLoadLevelDataLastLoadedLevelNumber(7);
    const auto before = manager->LoadLevelDataLastChecked();
    server.SetLevelSettingsResponse(PageOf(GetParam().page));
    auto page = manager->GetCloudLevels(12, false, 0);
    ASSERT_TRUE(Pump([&] { return page.IsCompleted(); }));
    ASSERT_TRUE(page.IsCompletedSuccessfully()) << Log().Dump();
    // 12, 13, 14, 17 ends at 14, before the gap. In 12, 12, 13, 15 the repeat does not break the
    // run, which ends at 13. An empty page has no run and leaves 7 in place.
    EXPECT_EQ(GetParam().cursor < 0 ? 7 : GetParam().cursor, manager->LoadLevelDataLastLoadedLevelNumber());
    EXPECT_GT(manager->LoadLevelDataLastChecked(), before)
        << "every answered page moves the last-checked time";
    EXPECT_EQ(DateTimeKind::Utc, manager->LoadLevelDataLastChecked().Kind());
}

// The case names become part of the test names, which should hold letters and digits alone.
INSTANTIATE_TEST_SUITE_P(Pages, LevelDataManagerCursorTest,
                         ::testing::Values(CursorCase{"Gap", {12, 13, 14, 17}, 14},
                                           CursorCase{"Repeat", {12, 12, 13, 15}, 13},
                                           CursorCase{"One", {20}, 20}, CursorCase{"Empty", {}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelDataManagerTest, AnOfflineFirstStartPlaysTheBuiltInLevelAndTheNextStartPagesAgain) {
    server.ForceStatus(Routes::LevelSettings, 503);
    Start();
    // Just the level to be played now is fetched from the built-in levels, not a whole page of
    // them.
    EXPECT_EQ((Numbers{1}), InMemory());
    EXPECT_EQ((std::vector<int>{1}), builtinAsked);
    EXPECT_TRUE(Log().Contains(
        LogType::Error, "Not enough levels loaded for the first run. Requesting from the local manager..."));
    const auto level = Request(1);
    ASSERT_TRUE(level);
    EXPECT_EQ(std::optional<std::string>("builtin-1"), level->Id);
    // With the cursor still at 0, the next start asks from the beginning instead of skipping
    // levels it never received.
    EXPECT_EQ(0, manager->LoadLevelDataLastLoadedLevelNumber()) << "a failed page moves no cursor";

    server.ResetHooks();

    CoreTests::UseTestLevelSettings(server);
    const int pages = Pages();
    Start();
    EXPECT_GT(Pages(), pages);
    const auto paged = Request(1);
    ASSERT_TRUE(paged);
    // The built-in level of the offline start must not linger and hide the backend's level 1.
    EXPECT_FALSE(paged->Id) << "the backend's level";
    EXPECT_EQ(3, manager->LoadLevelDataLastLoadedLevelNumber());
}

TEST_F(LevelDataManagerTest, WithCloudLevelsOffEveryRequestGoesToTheBuiltInLevels) {
    // Set before Start, since the test expects not even the first page to be requested.
    settings->IsCloudLevelDataEnabled = false;
    Start();
    EXPECT_EQ(0, Pages());
    const auto level = Request(4);
    ASSERT_TRUE(level);
    EXPECT_EQ(std::optional<std::string>("builtin-4"), level->Id);
    // Built-in levels are passed through without being kept, unlike the one that fills in at an
    // offline first start.
    EXPECT_TRUE(InMemory().empty());
}

TEST_F(LevelDataManagerTest, AStartThemeChangeEmptiesMemoryResetsTheCursorAndNeverServesTheOldThemesLevels) {
    Start();
    Settle();
    // Makes sure there is a cursor to reset; otherwise the checks on the query below would prove
    // nothing.
    ASSERT_GT(manager->LoadLevelDataLastLoadedLevelNumber(), 0);
    // The member changes before the announcement, so a manager that asks for the start theme
    // meanwhile also hears of the new one.
    theme = MakeTheme("theme-paris", "Paris");
    auto change = Bus().AsyncRequestNoParam(ZiBPlatformEvents::Theme::Request_StartThemeHasChangedTask,
                                            Args::Of(theme));
    ASSERT_TRUE(Pump([&] { return change.IsCompleted(); })) << Log().Dump();
    EXPECT_TRUE(Has(LastQuery(), "userStartTheme=Paris")) << LastQuery();
    // Sending the old theme's cursor could make the backend leave out levels that the new theme
    // has not received yet, so the first page after the change goes without it.
    EXPECT_FALSE(Has(LastQuery(), "lastLoadedLevel")) << LastQuery();
    EXPECT_FALSE(Has(LastQuery(), "lastChecked")) << LastQuery();
    EXPECT_EQ((Numbers{1, 2, 3}), InMemory()) << "the Paris levels only";
    Settle();

    // Level 5 exists for the old theme, in its cache folder, but not for Paris: the built-in level answers.
    server.ForceStatus(Routes::LevelSettings, 500);
    const auto level = Request(5);
    ASSERT_TRUE(level);
    EXPECT_EQ(std::optional<std::string>("builtin-5"), level->Id);
}

TEST_F(LevelDataManagerTest, TheLastCheckedTimeComesBackAsUtcAfterARestart) {
    Start();
    Settle();
    const auto stored = manager->LoadLevelDataLastChecked();
    // Rules out that the comparison after the restart merely matches two unset times.
    ASSERT_NE(DateTime::MinValue, stored);
    manager->Dispose();
    manager.reset();
    Prefs::ResetForTests(); // the prefs read from their file again
    Files::SetPersistentDataPath(folder->Path());
    // An answered page would move the last-checked time, so the backend has to fail for the stored
    // value to be seen unchanged.
    server.ForceStatus(Routes::LevelSettings, 500);
    Start();
    EXPECT_EQ(DateTimeKind::Utc, manager->LoadLevelDataLastChecked().Kind());
    EXPECT_EQ(stored, manager->LoadLevelDataLastChecked());
}

TEST_F(LevelDataManagerTest, APageOfTheOldThemeThatArrivesAfterTheChangeIsDropped) {
    Start();
    Settle();
    // The delay keeps the old theme's page on the way while the theme changes. It holds for the
    // route, so the Paris page is slowed as well and the two may finish in either order.
    server.ForceDelay(Routes::LevelSettings, std::chrono::milliseconds(300));
    auto oldPage = manager->GetCloudLevels(5, false, 3); // levels 5 to 7 of the old theme, still on the way
    theme = MakeTheme("theme-paris", "Paris");
    auto change = manager->OnStartThemeHasChanged(theme);
    ASSERT_TRUE(Pump([&] { return oldPage.IsCompleted() && change.IsCompleted(); })) << Log().Dump();
    // A page that arrives too late is no failure: its task succeeds with an empty list.
    ASSERT_TRUE(oldPage.IsCompletedSuccessfully());
    EXPECT_TRUE(oldPage.Result().empty());
    Settle();
    EXPECT_EQ((Numbers{1, 2, 3}), InMemory()) << "the Paris levels only";
    // The path now lies in the folder of the Paris theme, so this checks that the old level 5 was
    // not written there.
    EXPECT_FALSE(Files::Exists(manager->LocalService()->LevelDataCacheFilePath(5)));
}

TEST_F(LevelDataManagerTest, ALevelWithoutBoardsFromABackendPageIsNoLevelAndTheBuiltInLevelServes) {
    Start();
    // The level number is valid, but the list of boards is empty, which is what makes the entry no
    // level.
    server.SetLevelSettingsResponse(R"([{"LevelNumber":40,"ZIBPuzzlesSettings":[]}])");
    const auto level = Request(40);
    ASSERT_TRUE(level);
    EXPECT_EQ(std::optional<std::string>("builtin-40"), level->Id);
    Settle();
    // Refused levels don't reach the cache either, where they would be found again at the next
    // start.
    EXPECT_FALSE(Files::Exists(manager->LocalService()->LevelDataCacheFilePath(40)));
}

TEST_F(LevelDataManagerTest, LevelNumbersAndSettingsNearIntMaxNeitherOverflowNorStick) {
    constexpr int Top = std::numeric_limits<int>::max();
    settings->MinMemoryLoadedLevelsCount = Top; // as a test may set it; the server's value is clamped
    // 0 and INT_MAX lie just outside the accepted numbers, and the repeated INT_MAX has to be
    // refused both times.
    server.SetLevelSettingsResponse(PageOf({0, 1, 2, Top, Top}));
    Start();
    EXPECT_EQ((Numbers{1, 2}), InMemory()) << "levels 0 and INT_MAX are refused";
    // Refused entries don't count for the cursor either: it ends at 2, not at INT_MAX.
    EXPECT_EQ(2, manager->LoadLevelDataLastLoadedLevelNumber());
    Settle();
    EXPECT_FALSE(Files::Exists(manager->LocalService()->LevelDataCacheFilePath(0)));

    // Adding a look-ahead to such a number would pass the range of int, and a loop that runs up to
    // and including INT_MAX would never end.
    for (int number : {Top, Top - 1}) {
        SCOPED_TRACE(number);
        const auto level = Request(number);
        ASSERT_TRUE(level);
        EXPECT_EQ(std::optional<std::string>("builtin-" + std::to_string(number)), level->Id);
        // Returning from here shows that the look-ahead after such a request comes to an end.
        Settle();
    }
}

TEST_F(LevelDataManagerTest, APageKeepsOnlyTheLevelWindowInMemoryAndInTheCache) {
    Numbers forty;
    for (int n = 1; n <= 40; ++n) {
        forty.push_back(n);
    }
    // The same forty levels answer whatever is asked for, so it is up to the manager to cut the
    // page down.
    server.SetLevelSettingsResponse(PageOf(forty));
    Start();
    // The window is the sum of the three limits, and since the page starts at level 1, its size is
    // also the number of the last level kept.
    const int kept = LevelDataManager::OlderMemoryLevelsToRemove + LevelDataManager::MaxCachedLevelsToLoad +
                     settings->MinMemoryLoadedLevelsCount;
    // Fatal on a mismatch, so the line below reads the last number of a list whose size is known.
    ASSERT_EQ(static_cast<size_t>(kept), InMemory().size());
    EXPECT_EQ(kept, InMemory().back());
    // Were the cursor at 40, the levels that were dropped here would count as loaded and not be
    // asked for again.
    EXPECT_EQ(kept, manager->LoadLevelDataLastLoadedLevelNumber()) << "later pages bring the rest";
    EXPECT_EQ(static_cast<size_t>(kept),
              Files::GetFiles(manager->LocalService()->ThemeCacheDirectory()).size());
}

TEST_F(LevelDataManagerTest, APageBeyondTheLimitIsRefusedAndTheBuiltInLevelServes) {
    Numbers tooMany;
    // One level more than a page may hold, which is the smallest page that has to be refused.
    for (size_t n = 1; n <= ZiBPlatform::Managers::LevelDataCloudService::MaxPageLevels + 1; ++n) {
        tooMany.push_back(static_cast<int>(n));
    }
    server.SetLevelSettingsResponse(PageOf(tooMany));
    Start();
    EXPECT_TRUE(Log().Contains(LogType::Error, "Refused a level settings page of")) << Log().Dump();
    // The page is refused as a whole, not cut down to the limit, so level 1 has to come from the
    // built-in levels.
    EXPECT_EQ((std::vector<int>{1}), builtinAsked);
    EXPECT_EQ(0, manager->LoadLevelDataLastLoadedLevelNumber());
}

TEST_F(LevelDataManagerTest, AThemeChangeRemovesALinkInTheCacheButNotTheFilesItPointsAt) {
    Start();
    // A sibling of the data folder, named after it with "-out" added, so it lies outside whatever
    // the cache may delete.
    const std::filesystem::path outside =
        std::filesystem::path(folder->Path()).parent_path() /
        (std::filesystem::path(folder->Path()).filename().string() + "-out");
    std::filesystem::create_directories(outside);
    TestSupport::PutBytes((outside / "Level1.json").string(), "keep");
    const auto link = std::filesystem::path(ZiBPlatform::Managers::LevelDataLocalService::CacheDirectory()) /
                      "Theme-linked";
    // The cache folder exists by now, because Start has cached the first levels.
    std::filesystem::create_directory_symlink(outside, link);

    theme = MakeTheme("theme-paris", "Paris");
    auto change = manager->OnStartThemeHasChanged(theme);
    ASSERT_TRUE(Pump([&] { return change.IsCompleted(); })) << Log().Dump();
    Settle();
    // is_symlink looks at the link itself and does not follow it, so this holds whether or not the
    // target still exists.
    EXPECT_FALSE(std::filesystem::is_symlink(link)) << "the link goes, as a link";
    EXPECT_EQ("keep", TestSupport::RawBytes((outside / "Level1.json").string()));
    std::filesystem::remove_all(outside);
}
