/*
 * Runs the service that downloads pages of level settings against a local backend and checks what
 * it asks for, returns and reports. The fixture starts the backend, signs in a player and collects
 * analytics events and breadcrumbs from the bus, while Page pumps a request to completion and
 * hands back its task. The JSON builders at the top produce the answers that tests give the
 * backend through its hooks. The settings object is shared with the service, so a test can
 * redirect the next request by changing the endpoint, and has to put it back before a later
 * request relies on it.
 */
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataCloudService.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Net/RawHttpServer.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace Platform;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Settings::BuildConfiguration;
using VIDazedize::Settings::LevelDataSettingsBase;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Managers::LevelDataCloudService;
using Routes = Platform::Backend::BackendRoutes;

namespace {

// The smallest board the tests use as a good one: two screw holes, one piece with one hole, one
// screw and one effect. Later checks depend on these contents, such as the two ScrewHoles and
// effect 2 being read as Earthquake.
constexpr const char* kBoard =
    R"({"ScrewHoles":[{"Id":0,"Position":{"x":0,"y":0}},{"Id":1,"Position":{"x":-2,"y":4}}],)"
    R"("PhysicsPieces":[{"AddressableID":"Pieces/Box","Position":{"x":0.6,"y":0},"PhysicsPieceHoles":[{"Position":{"x":-0.6,"y":0}}]}],)"
    R"("Screws":[{"Position":{"x":0,"y":0}}],"EnvironmentalEffects":[2]})";

// A puzzle object with the board as JSON text inside the JSON.
std::string Puzzle(int levelNumber, int inLevelIndex, const std::string& name,
                   const std::string& board = kBoard) {
    // Dump quotes and escapes the board, so PuzzleData becomes a JSON string and even a broken
    // board such as "{not a board" leaves the surrounding page valid. The name goes in unescaped
    // and must not contain quotes or backslashes.
    return R"({"LevelNumber":)" + std::to_string(levelNumber) + R"(,"InLevelIndex":)" +
           std::to_string(inLevelIndex) + R"(,"Name":")" + name + R"(","PuzzleData":)" +
           Platform::JsonValue(board).Dump() + "}";
}

// Empty puzzles leave the key out, so LevelObject(20, "") gives {"LevelNumber":20}, while "[]"
// writes an empty list. The tests need both forms.
std::string LevelObject(int number, const std::string& puzzles) {
    return R"({"LevelNumber":)" + std::to_string(number) +
           (puzzles.empty() ? "" : ",\"ZIBPuzzlesSettings\":" + puzzles) + "}";
}

// One completed-request event in typed form. The -1 defaults are values that no check expects, so
// a property that could not be read does not pass for a real one.
struct Analytics {
    bool hasFailed = false;
    float duration = -1;
    int levelCount = -1;
};

// Gives each test a fresh service, a running backend and empty event lists.
class LevelDataCloudServiceTest : public CoreTests::CoreTestFixture {
protected:
    // The order matters: the base fixture comes first, and the backend must be running before the
    // settings are pointed at it and a token is issued. The token is set after the networking
    // singleton is reset, so nothing from an earlier test is left in its place.
    void SetUp() override {
        CoreTestFixture::SetUp();
        CoreTests::StartLocalBackend(server);
        CoreTests::UseTestLevelSettings(server);
        // The test body runs on this thread and also pumps the requests, so it is registered as
        // the engine thread.
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        // The backend reads the user from this token; the paging test later expects "player-1"
        // there.
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("player-1"));
        settings = std::make_shared<LevelDataSettingsBase>();
        service = std::make_unique<LevelDataCloudService>(settings);
        Bus().AddEventListener(CoreEvents::Analytics::Trigger_AnalyticEvent,
                               EventListener(this, "analytics", [this](const ArgsPtr& args) {
                                   auto name = Extensions::GetNextArg<std::string>(args);
                                   auto properties = Extensions::GetNextArgAndDispose<PropertyLogList>(args);
                                   // Other analytic events pass through the same trigger and are
                                   // dropped here, so the list counts only completed level
                                   // requests.
                                   if (name !=
                                       CoreAnalyticEvents::LevelData::GetLevelSettingsRequestComplete) {
                                       return;
                                   }
                                   // A failed ASSERT leaves just this lambda. No entry is added
                                   // then, and the test's own check on the number of events fails
                                   // as well.
                                   ASSERT_EQ(3u, properties.size());
                                   EXPECT_EQ("HasFailed", properties[0].PropertyName);
                                   EXPECT_EQ("RequestDuration", properties[1].PropertyName);
                                   EXPECT_EQ("LevelCount", properties[2].PropertyName);
                                   Analytics entry;
                                   EXPECT_TRUE(properties[0].PropertyValue.TryGet(entry.hasFailed));
                                   EXPECT_TRUE(properties[1].PropertyValue.TryGet(entry.duration));
                                   EXPECT_TRUE(properties[2].PropertyValue.TryGet(entry.levelCount));
                                   analytics.push_back(entry);
                               }));
        Bus().AddEventListener(CoreEvents::Crash::Trigger_SendLogMessage,
                               EventListener(this, "breadcrumb", [this](const ArgsPtr& args) {
                                   breadcrumbs.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                               }));
    }

    // Undoes SetUp in reverse: the service goes before the backend it talks to, and the base
    // fixture goes last.
    void TearDown() override {
        service.reset();
        CoreTests::StopLocalBackend(server);
        CoreTestFixture::TearDown();
    }

    // Runs the page request to its end.
    Task<LevelDataCloudService::LevelDataList> Page(int currentLevel, int lastLoadedLevel, int pageSize,
                                                    std::optional<DateTime> lastChecked = std::nullopt) {
        auto task =
            service->GetCloudLevels("1.0.0", "Default", currentLevel, lastLoadedLevel, pageSize, lastChecked);
        // Pumps until the task has completed, whether it succeeded or faulted. Callers must look
        // at the state before they ask for Result or Exception.
        EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }));
        return task;
    }

    // Reduces a page to its level numbers in the order returned, so one comparison checks content
    // and sorting together.
    static std::vector<int> Numbers(const LevelDataCloudService::LevelDataList& levels) {
        std::vector<int> numbers;
        for (const auto& level : levels) {
            numbers.push_back(level->LevelNumber);
        }
        return numbers;
    }

    Platform::Backend::BackendServer server;
    // The service holds this same object, so a new endpoint written here counts for the next
    // request without building the service again.
    std::shared_ptr<LevelDataSettingsBase> settings;
    std::unique_ptr<LevelDataCloudService> service;
    std::vector<Analytics> analytics;
    std::vector<std::string> breadcrumbs;
};

// Compares whole addresses, so the parameter order, the encoding and the leaving out of unset
// values are checked together.
TEST_F(LevelDataCloudServiceTest, TheQueryHoldsItsValuesInOrderEncoded) {
    BuildConfiguration configuration;
    configuration.BackendBaseAddress = "https://backend.example";
    BuildConfiguration::SetCurrent(configuration);
    // A tick is 100 nanoseconds, so 1234567 ticks add .1234567 seconds, the seven digits expected
    // at the end of lastChecked.
    const auto utc = DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc).AddTicks(1234567);
    struct Case {
        int currentLevel, lastLoadedLevel, pageSize;
        std::optional<DateTime> lastChecked;
        std::string query;
    };
    // Encoding works on the UTF-8 bytes: the plus sign becomes %2B, a space %20, and the two bytes
    // of the accented letter %C3%A9.
    const std::string head =
        "https://backend.example/be/zib/levelsettings?userVersion=1.2.0-rc%2B1&userStartTheme="
        "Rock%20%26%20Roll%2F%C3%A9";
    // A lastLoadedLevel or pageSize of zero or below is left out, as is a missing date. The fourth
    // case shows that a date of unspecified kind is taken as UTC and not shifted, and the last
    // that a date without a fraction is still written with seven digits.
    const std::vector<Case> cases = {
        {7, 0, 3, std::nullopt, "&userCurrentLevel=7&pageSize=3"},
        {8, 9, 0, utc, "&userCurrentLevel=8&lastLoadedLevel=9&lastChecked=2024-05-06T07%3A08%3A09.1234567Z"},
        {8, -1, -5, std::nullopt, "&userCurrentLevel=8"},
        {1, 2, 1, DateTime::SpecifyKind(utc, DateTimeKind::Unspecified),
         "&userCurrentLevel=1&lastLoadedLevel=2&pageSize=1&lastChecked=2024-05-06T07%3A08%3A09.1234567Z"},
        {1, 0, 0, DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc),
         "&userCurrentLevel=1&lastChecked=2024-01-01T00%3A00%3A00.0000000Z"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.query);
        EXPECT_EQ(head + testCase.query,
                  service->LevelSettingsUrl("1.2.0-rc+1", "Rock & Roll/\xC3\xA9", testCase.currentLevel,
                                            testCase.lastLoadedLevel, testCase.pageSize,
                                            testCase.lastChecked));
    }

    // A local time goes as its UTC instant.
    ClockSource::SetCurrent(std::make_shared<FixedClockSource>(DateTime::UnixEpoch, TimeSpan::FromHours(2)));
    // With the clock two hours ahead, the local value reads 09:08:09 and has to be turned back to
    // 07:08:09. This function returns plain colons; their encoding as %3A belongs to building the
    // address.
    EXPECT_EQ("2024-05-06T07:08:09.1234567Z", LevelDataCloudService::LastCheckedText(utc.ToLocalTime()));
    // The clock source is global, so the fixed one has to be removed before other code reads the
    // time.
    ClockSource::Reset();

    // An endpoint the server gave as a whole address is used as it is.
    settings->GetLevelSettingsEndpoint = "https://levels.example/v2/levels";
    // The configured base address is not put in front, but the query is still added. Both zeros
    // and the missing date leave only three parameters.
    EXPECT_EQ("https://levels.example/v2/levels?userVersion=1&userStartTheme=A&userCurrentLevel=3",
              service->LevelSettingsUrl("1", "A", 3, 0, 0, std::nullopt));
}

TEST_F(LevelDataCloudServiceTest, PagesThroughTheBackendAndConvertsTheBoards) {
    auto first = Page(1, 0, 3);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    // The last loaded level was 0, so the first page is asked for without lastLoadedLevel and
    // starts at the current level.
    EXPECT_EQ("userVersion=1.0.0&userStartTheme=Default&userCurrentLevel=1&pageSize=3",
              server.LastQueryString(Routes::LevelSettings));
    const auto levels = first.Result();
    ASSERT_EQ((std::vector<int>{1, 2, 3}), Numbers(levels));
    EXPECT_FALSE(levels[0]->Id.has_value());
    ASSERT_EQ(1u, levels[0]->Gameboards.size());
    const auto& board = levels[0]->Gameboards[0];
    EXPECT_EQ("Level 1 A", board.Name);
    EXPECT_EQ(90, board.AllowedTime);
    EXPECT_EQ(1, board.FormatVersion);
    EXPECT_EQ("1.1", board.PuzzleDifficulty.ToString()) << "the decimal as written";
    EXPECT_FALSE(board.Screws.empty());
    EXPECT_FALSE(board.PhysicsPieces.empty());
    ASSERT_EQ(2u, levels[2]->Gameboards.size()) << "level 3 has two puzzles";
    EXPECT_EQ("Level 3 B", levels[2]->Gameboards[1].Name);
    EXPECT_TRUE(levels[2]->Gameboards[1].Themed);
    EXPECT_EQ(150, levels[2]->Gameboards[1].AllowedTime);

    ASSERT_EQ(1u, analytics.size());
    EXPECT_FALSE(analytics[0].hasFailed);
    EXPECT_EQ(3, analytics[0].levelCount);
    EXPECT_GE(analytics[0].duration, 0.0f);
    // One line is written for the request and one for its result. The missing date leaves the
    // first line ending in a space after "lastChecked".
    ASSERT_EQ(2u, breadcrumbs.size());
    EXPECT_EQ(
        "GetCloudLevels userVersion 1.0.0 startTheme Default currentLevel 1 lastLoadedLevel 0 pageSize 3 "
        "lastChecked ",
        breadcrumbs[0]);
    EXPECT_EQ("GetCloudLevels cloudLevelData.Count 3, cloudLevelData [1, 2, 3]", breadcrumbs[1]);

    // The rest of the level set, page by page from the last level loaded, until a page comes back empty.
    std::vector<int> all = Numbers(levels);
    // The limit of ten ends the loop even if an empty page never comes. With full pages of four it
    // takes three requests: levels 4 to 7, levels 8 to 11, then the empty page.
    for (int pages = 0; pages < 10; ++pages) {
        // Asks from the last number collected, so a page that repeated or skipped a level would
        // show in the final list.
        auto next = Page(1, all.back(), 4, DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc));
        ASSERT_TRUE(next.IsCompletedSuccessfully());
        const auto numbers = Numbers(next.Result());
        if (numbers.empty()) {
            break;
        }
        all.insert(all.end(), numbers.begin(), numbers.end());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), all) << "level 12 needs a newer client";
    EXPECT_FALSE(analytics.back().hasFailed);
    EXPECT_EQ(0, analytics.back().levelCount) << "an empty page is an answer";
    EXPECT_EQ("player-1", server.LastUserId(Routes::LevelSettings));
}

TEST_F(LevelDataCloudServiceTest, SortsLevelsKeepsPuzzleOrderAndLeavesOutBrokenLevels) {
    // Seven entries, of which two survive. Level 20 has no puzzle key, 13 has an empty list, 21
    // has one good and one unreadable board, and 22 has an array where a board object belongs. A
    // single broken board is enough to drop its whole level.
    const std::string answer =
        "[" + LevelObject(14, "[" + Puzzle(14, 0, "fourteen") + "]") + ",null," +
        LevelObject(12, "[" + Puzzle(5, 1, "listed first") + "," + Puzzle(5, 0, "listed second") + "," +
                            Puzzle(4, 2, "lower number") + "]") +
        "," + LevelObject(20, "") + "," + LevelObject(13, "[]") + "," +
        LevelObject(21, "[" + Puzzle(21, 0, "fine") + "," + Puzzle(21, 4, "broken", "{not a board") + "]") +
        "," + LevelObject(22, "[" + Puzzle(22, 0, "array", "[]") + "]") + "]";
    server.SetLevelSettingsResponse(answer);
    auto page = Page(12, 0, 0);
    ASSERT_TRUE(page.IsCompletedSuccessfully());
    const auto levels = page.Result();
    ASSERT_EQ((std::vector<int>{12, 14}), Numbers(levels)) << "13 has no boards: no level";
    ASSERT_EQ(3u, levels[0]->Gameboards.size());
    // Boards are ordered by the puzzle's own LevelNumber, so 4 comes before the two with 5.
    // InLevelIndex plays no part: the board with index 1 stays ahead of the one with index 0
    // because it was listed first.
    EXPECT_EQ("lower number", levels[0]->Gameboards[0].Name);
    EXPECT_EQ("listed first", levels[0]->Gameboards[1].Name) << "equal numbers keep the backend's order";
    EXPECT_EQ("listed second", levels[0]->Gameboards[2].Name);
    EXPECT_EQ(
        std::vector<ZiBPlatform::Gameplay::EnvironmentalEffect::EffectNames>{
            ZiBPlatform::Gameplay::EnvironmentalEffect::EffectNames::Earthquake},
        levels[0]->Gameboards[0].EnvironmentalEffects);

    ASSERT_EQ(1u, analytics.size());
    EXPECT_EQ(7, analytics[0].levelCount) << "null entries count";
    // The two reports count differently: analytics gives the seven entries received, the
    // breadcrumb the two levels that were kept. The breadcrumb also shows them in the backend's
    // order, whereas the result is sorted as 12, 14.
    EXPECT_EQ("GetCloudLevels cloudLevelData.Count 2, cloudLevelData [14, 12]", breadcrumbs.back());
    EXPECT_TRUE(
        Log().Contains(LogType::Error, "An exception occurred while adding new LevelData. LevelNumber 13."));
    EXPECT_TRUE(
        Log().Contains(LogType::Error, "An exception occurred while adding new LevelData. LevelNumber 20."));
    // A broken board leaves two log lines, one naming its index within the level and one for the
    // level lost with it.
    EXPECT_TRUE(Log().Contains(LogType::Error,
                               "An exception occurred while adding new GameboardModel. InLevelIndex 4."));
    EXPECT_TRUE(
        Log().Contains(LogType::Error, "An exception occurred while adding new LevelData. LevelNumber 21."));
    EXPECT_TRUE(
        Log().Contains(LogType::Error, "An exception occurred while adding new LevelData. LevelNumber 22."));
    EXPECT_FALSE(Log().Contains(LogType::Error, "{not a board")) << "no payload in the log";
}

// Whatever goes wrong, the caller gets one and the same message in a SystemException, and one
// analytics event marks the failure.
TEST_F(LevelDataCloudServiceTest, AFailedPageIsReportedAndRaised) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The cases cover a refused request, an unreadable or empty body, JSON that parses but is not
    // a list of level objects, a missing sign-in and a connection that cannot be made.
    const std::vector<Case> cases = {
        {"error status", [&] { server.ForceStatus(Routes::LevelSettings, 500); }},
        {"not JSON", [&] { server.ForceGarbage(Routes::LevelSettings, true); }},
        {"empty body", [&] { server.ForceEmptyAnswer(Routes::LevelSettings, true); }},
        {"JSON null", [&] { server.SetLevelSettingsResponse("null"); }},
        {"not a list", [&] { server.SetLevelSettingsResponse(R"({"LevelNumber":1})"); }},
        {"a list of the wrong things", [&] { server.SetLevelSettingsResponse("[1,2]"); }},
        {"no token", [&] { server.RevokeTokens(); }},
        {"no connection",
         [&] { settings->GetLevelSettingsEndpoint = "https://127.0.0.1:1/be/zib/levelsettings"; }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case starts from a backend without the previous case's forced answer, and with an
        // empty event list so that exactly one event can be expected.
        server.ResetHooks();
        CoreTests::UseTestLevelSettings(server);
        analytics.clear();
        testCase.arrange();
        auto page = Page(3, 0, 3);
        ASSERT_TRUE(page.IsFaulted());
        try {
            // Rethrowing is the way to look inside the stored exception. One of another type would
            // escape the catch and fail the test.
            std::rethrow_exception(page.Exception());
        } catch (const SystemException& e) {
            EXPECT_STREQ(LevelDataCloudService::FailedToDownloadMessage, e.what());
        }
        ASSERT_EQ(1u, analytics.size());
        EXPECT_TRUE(analytics[0].hasFailed);
        // An empty page also reports zero levels, so hasFailed is what tells the two apart.
        EXPECT_EQ(0, analytics[0].levelCount);
        // A default-built settings object supplies the usual endpoint again, so a case that
        // redirects requests does not affect later ones.
        settings->GetLevelSettingsEndpoint = LevelDataSettingsBase().GetLevelSettingsEndpoint;
    }
}

// Accepted level numbers run from 1 to 1000000, both ends included. The list holds both ends,
// values just outside them and the largest 32-bit integer, and a bad number drops its own level
// without failing the page.
TEST_F(LevelDataCloudServiceTest, LevelNumbersOutsideTheAcceptedRangeAreLeftOut) {
    // The number is passed as text so that null can be put in its place. The puzzle inside is the
    // same good one each time, which leaves the level number as the only reason for dropping a
    // level.
    const auto level = [](const std::string& number) {
        return R"({"LevelNumber":)" + number + R"(,"ZIBPuzzlesSettings":[)" + Puzzle(1, 0, "p") + "]}";
    };
    server.SetLevelSettingsResponse("[" + level("2147483647") + "," + level("0") + "," + level("-3") + "," +
                                    level("null") + "," + level("1000001") + "," + level("1") + "," +
                                    level("1000000") + "]");
    auto page = Page(1, 0, 0);
    ASSERT_TRUE(page.IsCompletedSuccessfully()) << Log().Dump();
    EXPECT_EQ((std::vector<int>{1, 1000000}), Numbers(page.Result()));
    // The null entry is not in this list; its absence is checked through the result alone. The
    // full stop after the number keeps a longer number with the same first digits from matching.
    for (const char* number : {"2147483647", "0", "-3", "1000001"}) {
        EXPECT_TRUE(Log().Contains(
            LogType::Error,
            std::string("An exception occurred while adding new LevelData. LevelNumber ") + number + "."))
            << number;
    }
}

// Tests both limits, level count and byte size, exactly at the limit and one above it. A page over
// a limit is not cut down to fit: the whole request fails.
TEST_F(LevelDataCloudServiceTest, APageBeyondItsLimitsIsRefusedWholeWithALogLine) {
    // The title is padding made of one-byte characters, so titleBytes adds exactly that many bytes
    // to each level and leaves the boards as they are.
    const auto levels = [](size_t count, size_t titleBytes) {
        std::string body = "[";
        for (size_t i = 0; i < count; ++i) {
            const int number = static_cast<int>(i) + 1;
            body += (i ? "," : "") + std::string(R"({"LevelNumber":)") + std::to_string(number) +
                    R"(,"Title":")" + std::string(titleBytes, 't') + R"(","ZIBPuzzlesSettings":[)" +
                    Puzzle(number, 0, "p") + "]}";
        }
        return body + "]";
    };
    // One level padded to exactly `size` bytes.
    const auto sized = [&levels](size_t size) { return levels(1, size - levels(1, 0).size()); };
    // How the body travels: complete from the backend, held up by the backend before its end, or
    // in chunks from a separate raw server.
    enum class Sent { Whole, Stalling, InChunks };
    struct Case {
        const char* name;
        std::string body;
        const char* logLine; // none: the page is taken
        size_t levelCount = 0;
        Sent sent = Sent::Whole;
    };
    // Too many bytes stop the transfer itself, at the page's limit: a page that stalls short of its end is
    // refused before its time-out, and one sent in chunks (no length announced) as it passes the limit.
    const std::vector<Case> cases = {
        {"levels at the limit", levels(LevelDataCloudService::MaxPageLevels, 0), nullptr,
         LevelDataCloudService::MaxPageLevels},
        {"one level too many", levels(LevelDataCloudService::MaxPageLevels + 1, 0),
         "Refused a level settings page of 101 levels"},
        {"bytes at the limit", sized(LevelDataCloudService::MaxPageBytes), nullptr, 1},
        {"one byte too many", sized(LevelDataCloudService::MaxPageBytes + 1), "Response body too large"},
        {"one byte too many, stalling", sized(LevelDataCloudService::MaxPageBytes + 1),
         "Response body too large", 0, Sent::Stalling},
        {"one byte too many, in chunks", sized(LevelDataCloudService::MaxPageBytes + 1),
         "Response body too large", 0, Sent::InChunks},
        {"bytes at the limit, in chunks", sized(LevelDataCloudService::MaxPageBytes), nullptr, 1,
         Sent::InChunks},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Several cases expect the same log text, so a line left from the case before would hide a
        // missing one.
        Log().Clear();
        analytics.clear();
        // Declared outside the branch so that the raw server lives until the request below has
        // finished.
        std::unique_ptr<NetTests::RawHttpServer> raw;
        if (testCase.sent == Sent::InChunks) {
            raw = std::make_unique<NetTests::RawHttpServer>(NetTests::ChunkedAnswer(testCase.body));
            settings->GetLevelSettingsEndpoint = raw->Url("/be/zib/levelsettings");
        }
        // Set in each round, so the rounds after the stalling case go back to a normal answer.
        server.ForceBrokenAnswer(Routes::LevelSettings, testCase.sent == Sent::Stalling
                                                            ? Platform::Backend::BrokenAnswer::Stall
                                                            : Platform::Backend::BrokenAnswer::None);
        server.SetLevelSettingsResponse(testCase.body);
        auto page = Page(1, 0, 0);
        // Restored before the checks, because the branch for accepted pages leaves the round early
        // with continue.
        settings->GetLevelSettingsEndpoint = LevelDataSettingsBase().GetLevelSettingsEndpoint;
        // An accepted page must still hold its full number of levels: 100 for the count limit,
        // which the refusal text for 101 confirms, and one for the padded page.
        if (!testCase.logLine) {
            ASSERT_TRUE(page.IsCompletedSuccessfully()) << Log().Dump();
            EXPECT_EQ(testCase.levelCount, page.Result().size());
            continue;
        }
        ASSERT_TRUE(page.IsFaulted());
        EXPECT_TRUE(Log().Contains(LogType::Error, testCase.logLine)) << Log().Dump();
        ASSERT_EQ(1u, analytics.size());
        EXPECT_TRUE(analytics[0].hasFailed);
    }
    server.ForceBrokenAnswer(Routes::LevelSettings, Platform::Backend::BrokenAnswer::None);
}

TEST_F(LevelDataCloudServiceTest, ADelayedPageStillArrives) {
    // The answer cannot be there on the first pass, so this shows that pumping carries a waiting
    // request to its end.
    server.ForceDelay(Routes::LevelSettings, std::chrono::milliseconds(50));
    auto page = Page(5, 0, 1);
    ASSERT_TRUE(page.IsCompletedSuccessfully());
    EXPECT_EQ((std::vector<int>{5}), Numbers(page.Result()));
}

// Calls the conversion directly, without a request. Errors that a page download logs and skips
// level by level reach the caller here as exceptions.
TEST_F(LevelDataCloudServiceTest, CreateLevelDataFailsForALevelWithoutBoards) {
    auto read = [](const std::string& json) {
        return JsonSerializer::Deserialize<ZiBPlatform::Managers::Models::ZIBLevelSettings>(json);
    };
    // The good case comes first, so the failures below can be put down to the one thing each of
    // them changes.
    auto level = LevelDataCloudService::CreateLevelData(read(LevelObject(4, "[" + Puzzle(4, 0, "a") + "]")));
    EXPECT_EQ(4, level.LevelNumber);
    ASSERT_EQ(1u, level.Gameboards.size());
    EXPECT_EQ(2u, level.Gameboards[0].ScrewHoles.size());

    // No puzzle key, an empty list and, further down, level number 0 are refused even though the
    // JSON itself is well formed.
    EXPECT_ANY_THROW(LevelDataCloudService::CreateLevelData(read(LevelObject(4, ""))));
    EXPECT_ANY_THROW(LevelDataCloudService::CreateLevelData(read(LevelObject(4, "[]"))));
    EXPECT_ANY_THROW(
        LevelDataCloudService::CreateLevelData(read(LevelObject(0, "[" + Puzzle(4, 0, "a") + "]"))));
    // An empty board text counts as a broken board. It is logged under its InLevelIndex of 3 and,
    // being the only board, takes the level with it.
    EXPECT_ANY_THROW(
        LevelDataCloudService::CreateLevelData(read(LevelObject(4, "[" + Puzzle(4, 3, "x", "") + "]"))));
    EXPECT_TRUE(Log().Contains(LogType::Error,
                               "An exception occurred while adding new GameboardModel. InLevelIndex 3."));
    // A null in the puzzle list makes the level fail too, unlike a null in the page's level list,
    // which is passed over.
    EXPECT_ANY_THROW(LevelDataCloudService::CreateLevelData(read(LevelObject(4, "[null]"))));
}

} // namespace
