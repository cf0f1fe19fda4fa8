/*
 * Checks how level settings are paged, first by calling LevelSettingsFixture directly and then
 * over HTTP against a running backend. The direct tests parse a fixture, read a query from a map
 * of parameters and compare the page with the level numbers expected. The route tests send the
 * same kind of query as a URL and also look at status codes, the token and what the backend
 * recorded. Both halves use kFixture and reduce a page to its numbers with Numbers. Hooks set on
 * the backend stay in force until they are cleared or reset, so their order within a test matters.
 */
#include "BackendRouteFixture.h"

#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/LevelSettingsFixture.h"
#include "Platform/Backend/ThemeRoutes.h"
#include "Platform/Net/Http.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/PackagedAssets.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

using Platform::HttpClient;
using Platform::WebRequest;
using Platform::WebRequestResult;
using Platform::Backend::BackendRoutes;
using Platform::Backend::BackendServer;
using Platform::Backend::LevelSettingsFixture;

namespace {

// Joins one level object as text. The extra part is appended as it is, so it must start with its
// own comma, and updated replaces the whole date member, name included. Level(5,
// R"(,"MinVersion":"2.0")") gives Id "l5", levelNumber 5, the April date and then MinVersion.
std::string Level(int number, const std::string& extra = {},
                  const std::string& updated = R"("LastUpdated":"2024-04-01T00:00:00Z")") {
    return R"({"Id":"l)" + std::to_string(number) + R"(","levelNumber":)" + std::to_string(number) + "," +
           updated + extra + "}";
}

// Levels 1 to 8; 5 needs version 2.0, 6 ended with 1.0, 3 changed on 1 June. "Rock & Roll" has two of its
// own.
const std::string kFixture = "{\"Levels\":[" + Level(2) + "," + Level(1) + "," +
                             Level(3, {}, R"("lastupdated":"2024-06-01T10:00:00.5Z")") + "," + Level(4) +
                             "," + Level(5, R"(,"MinVersion":"2.0")") + "," +
                             Level(6, R"(,"MaxVersion":"1.0")") + "," + Level(7) + "," + Level(8) +
                             "],\"Themes\":{\"Rock & Roll\":[" + Level(1) + "," + Level(2) + "]}}";

// Keeps the order of the page, so comparing the result checks sorting as well as content. It
// accepts both spellings of the number, since kFixture writes levelNumber and the packaged levels
// LevelNumber. A level with neither becomes -1, which no expected list holds.
std::vector<int> Numbers(const std::string& body) {
    std::vector<int> numbers;
    for (const auto& level : nlohmann::json::parse(body)) {
        numbers.push_back(level.value("levelNumber", level.value("LevelNumber", -1)));
    }
    return numbers;
}

// The parameters as a server hands them over: decoded, by name.
std::optional<LevelSettingsFixture::Query> Read(const std::map<std::string, std::string>& params,
                                                std::string& error) {
    // The lookup returns nullopt for a name that is absent and the value, even an empty one, for a
    // name that is present. ReadQuery needs that difference: a missing pageSize is accepted, an
    // empty one refused.
    return LevelSettingsFixture::ReadQuery(
        [&](std::string_view name) -> std::optional<std::string> {
            // The map compares std::string keys only, so the view has to be copied into a string
            // for the search.
            auto it = params.find(std::string(name));
            return it == params.end() ? std::nullopt : std::optional<std::string>(it->second);
        },
        error);
}

// kFixture lists level 2 before level 1 and spells one date member in lower case, so the expected
// pages also show that levels are sorted and that member names may differ in case.
TEST(LevelSettingsFixtureTest, PagesByLevelVersionThemeAndChange) {
    const auto fixture = LevelSettingsFixture::Parse(kFixture);
    struct Case {
        std::map<std::string, std::string> params;
        std::vector<int> expected;
    };
    // Version 1.4.0 lies between 1.0 and 2.0, so levels 5 and 6 both drop out unless a case
    // changes it. The theme "Any" has no list of its own in kFixture and gets the general levels.
    const std::map<std::string, std::string> base = {
        {"userVersion", "1.4.0"}, {"userStartTheme", "Any"}, {"userCurrentLevel", "1"}};
    // Copies base and overwrites or adds the given keys, so a case names only what differs and
    // base stays as it was for the next one.
    const auto with = [&](std::map<std::string, std::string> changes) {
        auto params = base;
        for (auto& [key, value] : changes) {
            params[key] = value;
        }
        return params;
    };
    // Without lastLoadedLevel a page starts at userCurrentLevel itself; with it, the page starts
    // after that level, so 3 with a page size of 2 gives 4 and 7. Filtered levels do not use up
    // the page size. Neither do changed ones: with lastLoadedLevel 4, page size 1 and lastChecked
    // in May, level 3, changed in June, comes in addition to 7. With lastChecked in July nothing
    // has changed since, and only 7 is left.
    const std::vector<Case> cases = {
        {with({{"pageSize", "3"}}), {1, 2, 3}},
        {with({{"userCurrentLevel", "4"}, {"pageSize", "3"}}), {4, 7, 8}}, // 5 too new, 6 too old
        {with({{"userVersion", "2.0"}, {"userCurrentLevel", "4"}, {"pageSize", "2"}}), {4, 5}},
        {with({{"lastLoadedLevel", "3"}, {"pageSize", "2"}}), {4, 7}},
        {with({{"lastLoadedLevel", "0"}, {"pageSize", "0"}}), {1, 2, 3, 4, 7, 8}}, // the default page size
        {with({{"userCurrentLevel", "9"}}), {}},
        {with({{"lastLoadedLevel", "4"}, {"pageSize", "1"}, {"lastChecked", "2024-05-01T00:00:00.0000000Z"}}),
         {3, 7}}, // level 3 changed since
        {with({{"lastLoadedLevel", "4"}, {"pageSize", "1"}, {"lastChecked", "2024-07-01T00:00:00Z"}}), {7}},
        {with({{"userStartTheme", "Rock & Roll"}}), {1, 2}},
    };
    for (const auto& testCase : cases) {
        std::string trace;
        for (const auto& [key, value] : testCase.params) {
            trace += key + "=" + value + " ";
        }
        SCOPED_TRACE(trace);
        std::string error;
        auto query = Read(testCase.params, error);
        // Has to stop the test here, because the next line dereferences the query.
        ASSERT_TRUE(query) << error;
        EXPECT_EQ(testCase.expected, Numbers(fixture.Page(*query)));
    }
}

TEST(LevelSettingsFixtureTest, RefusesMalformedQueriesAndFixtures) {
    // The first three queries each lack one required parameter: version, theme, then level. The
    // others have them all but carry one value that does not parse. "1x" shows that a number with
    // trailing characters is refused and not read as 1.
    const std::vector<std::map<std::string, std::string>> bad = {
        {{"userStartTheme", "A"}, {"userCurrentLevel", "1"}},
        {{"userVersion", "1.0"}, {"userCurrentLevel", "1"}},
        {{"userVersion", "1.0"}, {"userStartTheme", "A"}},
        {{"userVersion", "one"}, {"userStartTheme", "A"}, {"userCurrentLevel", "1"}},
        {{"userVersion", "1.0"}, {"userStartTheme", "A"}, {"userCurrentLevel", "1x"}},
        {{"userVersion", "1.0"}, {"userStartTheme", "A"}, {"userCurrentLevel", "1"}, {"pageSize", ""}},
        {{"userVersion", "1.0"},
         {"userStartTheme", "A"},
         {"userCurrentLevel", "1"},
         {"lastChecked", "yesterday"}},
    };
    for (const auto& params : bad) {
        std::string error;
        EXPECT_FALSE(Read(params, error));
        EXPECT_FALSE(error.empty());
    }
    // In turn: a root that is no object, text that is not JSON, Levels that is no array, a level
    // without a number, a version that does not parse, and Themes that is no object. All must
    // surface as ArgumentException, the broken JSON too, so a caller has one type to catch.
    for (const char* json : {"[]", "{", R"({"Levels":{}})", R"({"Levels":[{"Id":"x"}]})",
                             R"({"Levels":[{"LevelNumber":1,"MinVersion":"x"}]})", R"({"Themes":[]})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(LevelSettingsFixture::Parse(json), Platform::ArgumentException);
    }
}

TEST(LevelSettingsFixtureTest, ThePackagedFixtureServesEveryLevelOnce) {
    Platform::Backend::ThemeRoutes themes;
    themes.Load();
    // As the stand-in serves it: the packaged levels filled in.
    const auto fixture = LevelSettingsFixture::Parse(
        themes.WithStartThemeLevels(Platform::PackagedAssets::ReadAllText("backend/levelsettings.json")));
    std::string error;
    auto query = Read({{"userVersion", "1.0.0"},
                       {"userStartTheme", "Default"},
                       {"userCurrentLevel", "1"},
                       {"pageSize", "50"}},
                      error);
    ASSERT_TRUE(query);
    const auto numbers = Numbers(fixture.Page(*query));
    ASSERT_FALSE(numbers.empty());
    // The number of levels is left open, but position i must hold level i + 1. A page of 1, 2, 2
    // would fail at index 2, where 3 is expected.
    for (size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(static_cast<int>(i) + 1, numbers[i]) << "levels 1.. without gaps or repeats";
    }
}

class LevelSettingsRouteTest : public BackendTests::BackendRouteFixture {
protected:
    // The query goes into the URL unchanged, so callers must percent-encode values that need it.
    std::shared_ptr<WebRequest> Get(const std::string& query, bool withToken = true) {
        return GetPath("/be/zib/levelsettings?" + query, withToken);
    }
};

TEST_F(LevelSettingsRouteTest, ServesAPageToAPlayerWithAToken) {
    const std::string query = "userVersion=1.0.0&userStartTheme=Default&userCurrentLevel=2&pageSize=3";
    auto refused = Get(query, false);
    EXPECT_EQ(401, refused->responseCode());

    auto page = Get(query);
    ASSERT_EQ(WebRequestResult::Success, page->result()) << page->error();
    EXPECT_EQ(200, page->responseCode());
    EXPECT_EQ("application/json", page->GetResponseHeader("Content-Type"));
    const auto levels = nlohmann::json::parse(page->text());
    ASSERT_EQ(3u, levels.size());
    // The page begins with the player's current level, not the one after it.
    EXPECT_EQ(2, levels[0].at("LevelNumber").get<int>());
    EXPECT_TRUE(levels[0].at("ZIBPuzzlesSettings")[0].at("PuzzleData").is_string()) << "the board is text";
    // The request refused with 401 is counted as well, hence two.
    EXPECT_EQ(2, backend.RequestCount(BackendRoutes::LevelSettings));
    EXPECT_EQ(query, backend.LastQueryString(BackendRoutes::LevelSettings));
    EXPECT_EQ("player-1", backend.LastUserId(BackendRoutes::LevelSettings));
}

TEST_F(LevelSettingsRouteTest, ReadsPercentEncodedValues) {
    // Only kFixture has a theme called "Rock & Roll". Unescaped, its ampersand would end the value
    // and start another parameter.
    backend.SetLevelSettingsFixture(kFixture);
    const std::string query =
        "userVersion=1.4.0&userStartTheme=" + Platform::Http::EscapeDataString("Rock & Roll") +
        "&userCurrentLevel=2&lastLoadedLevel=1&lastChecked=" +
        Platform::Http::EscapeDataString("2024-01-01T00:00:00.0000000Z");
    auto page = Get(query);
    ASSERT_EQ(200, page->responseCode()) << page->text();
    // Level 1 of this theme also carries a date later than lastChecked, yet only level 2 is
    // expected, the player's current level being 2.
    EXPECT_EQ((std::vector<int>{2}), Numbers(page->text()));

    EXPECT_EQ(400, Get("userVersion=1.4.0&userStartTheme=A&userCurrentLevel=two")->responseCode());
    EXPECT_EQ(400, Get("userStartTheme=A&userCurrentLevel=1")->responseCode());
}

TEST_F(LevelSettingsRouteTest, TheTestHooksAnswerAsTold) {
    const std::string query = "userVersion=1.0.0&userStartTheme=Default&userCurrentLevel=1&pageSize=1";
    // Each hook is switched off before the next is tried, so that one answer does not hide
    // another. An empty answer still has status 200.
    backend.ForceEmptyAnswer(BackendRoutes::LevelSettings, true);
    auto empty = Get(query);
    EXPECT_EQ(200, empty->responseCode());
    EXPECT_EQ("", empty->text());
    backend.ForceEmptyAnswer(BackendRoutes::LevelSettings, false);

    backend.ForceStatus(BackendRoutes::LevelSettings, 500);
    EXPECT_EQ(500, Get(query)->responseCode());
    // Status 0 lifts the forced status.
    backend.ForceStatus(BackendRoutes::LevelSettings, 0);

    backend.ForceGarbage(BackendRoutes::LevelSettings, true);
    // accept reports whether the text parses without throwing, so garbage shows up as false.
    EXPECT_FALSE(nlohmann::json::accept(Get(query)->text()));
    backend.ForceGarbage(BackendRoutes::LevelSettings, false);

    // The text comes back exactly as set, null entry included; it is not parsed and written anew.
    backend.SetLevelSettingsResponse(R"([null,{"LevelNumber":14}])");
    EXPECT_EQ(R"([null,{"LevelNumber":14}])", Get(query)->text());

    // The delay stays on until ResetHooks, while the answer set above is still in place and hides
    // the new fixture. Passing nullopt below removes that answer, and level 7 of kFixture then
    // comes through, late but otherwise normal.
    backend.ForceDelay(BackendRoutes::LevelSettings, std::chrono::milliseconds(100));
    backend.SetLevelSettingsFixture(kFixture);
    EXPECT_EQ(R"([null,{"LevelNumber":14}])", Get(query)->text()) << "a set answer wins over the level set";
    backend.SetLevelSettingsResponse(std::nullopt);
    auto delayed = Get("userVersion=1.0.0&userStartTheme=Any&userCurrentLevel=7&pageSize=1");
    EXPECT_EQ(200, delayed->responseCode());
    EXPECT_EQ((std::vector<int>{7}), Numbers(delayed->text())) << "a delayed answer is the normal one";

    EXPECT_THROW(backend.SetLevelSettingsFixture("[]"), Platform::ArgumentException);

    // Drops the delay and kFixture together. The Id tells the two sets apart: level 1 of kFixture
    // is "l1".
    backend.ResetHooks();
    auto packaged = Get(query);
    ASSERT_EQ(1u, nlohmann::json::parse(packaged->text()).size());
    EXPECT_EQ("zib-builtin-1", nlohmann::json::parse(packaged->text())[0].at("Id").get<std::string>())
        << "the packaged level set again";
}

} // namespace
