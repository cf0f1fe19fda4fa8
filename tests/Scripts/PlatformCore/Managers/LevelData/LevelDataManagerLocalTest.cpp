/*
 * Checks a level source that reads packaged level files and applies swaps of boards or whole
 * levels to what it serves. Each test gets its own assets folder, found through an environment
 * variable, with five levels whose ids and board names reveal where each served part came from.
 * Levels are requested from the manager or over the event bus, while swaps arrive as bus triggers.
 * Results are compared as short text lines, and failures through the log.
 */
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataManagerLocal.h"

#include "Core/CoreTestFixture.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Support/TempDataFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Gameplay::GameboardModel;
using ZiBPlatform::Managers::LevelData;
using ZiBPlatform::Managers::LevelDataManagerLocal;
using ZiBPlatform::Managers::LevelSwapDTO;

namespace {

using Keys = ZiBPlatformEvents::LevelManager;

// A packaged level with boards named "<number><letter>" and the id "id<number>".
LevelData MakeLevel(int number, int boards) {
    LevelData level;
    level.Id = "id" + std::to_string(number);
    level.LevelNumber = number;
    for (int i = 0; i < boards; ++i) {
        GameboardModel board;
        // One letter per board, so names stay readable up to 26 boards: MakeLevel(7, 3) gives 7a,
        // 7b and 7c.
        board.Name = std::to_string(number) + static_cast<char>('a' + i);
        level.Gameboards.push_back(board);
    }
    return level;
}

// What a served level shows: "<number> <id>: <board> <board> ...".
std::string Describe(const std::optional<LevelData>& level) {
    // Gives a missing level a text of its own, so the tables of cases can expect it like any other
    // answer.
    if (!level) {
        return "nothing";
    }
    std::string text = std::to_string(level->LevelNumber) + " " + level->Id.value_or("null") + ":";
    for (const auto& board : level->Gameboards) {
        text += " " + board.Name.value_or("");
    }
    return text;
}

// A manager over a packaged-assets folder of the test's own: levels 3 and 12 with two boards, 5 and 20
// with one, 7 with three.
class LevelDataManagerLocalTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        assets = folder.File("assets");
        Files::CreateDirectory(Files::Combine(assets, "LevelData"));
        // The variable belongs to the whole process, so it is set before the manager exists and
        // removed again in TearDown.
        setenv("ZIB_ASSETS_DIR", assets.c_str(), 1);
        for (auto [number, boards] :
             std::vector<std::pair<int, int>>{{3, 2}, {5, 1}, {7, 3}, {12, 2}, {20, 1}}) {
            PutAsset(number, JsonSerializer::Serialize(MakeLevel(number, boards)));
        }
        manager = std::make_shared<LevelDataManagerLocal>();
    }
    void TearDown() override {
        // Also runs after tests that disposed the manager themselves, so Dispose has to bear a
        // second call.
        manager->Dispose();
        unsetenv("ZIB_ASSETS_DIR");
        CoreTestFixture::TearDown();
    }

    // Replaces an existing file of that number, which lets a test change a level while the manager
    // is running.
    void PutAsset(int number, const std::string& text) {
        Files::WriteAllText(Files::Combine(assets, LevelDataManagerLocal::SessionDataFilePath(number)), text);
    }
    void Start() {
        // One frame has to be enough to initialise. The assertion below leaves this helper alone
        // on failure, not the calling test.
        manager->StartInitializing();
        RunFrames(1);
        ASSERT_TRUE(manager->IsInitialized());
    }
    std::optional<LevelData> Serve(int number) {
        auto task = manager->GetLevelDataFromIndex(number);
        EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    void Swap(int original, int newLevel, int puzzleIndex) {
        // Goes over the bus instead of calling the manager, so the manager's subscription to the
        // trigger is tested along with the swap.
        Bus().Trigger(Keys::Trigger_SwapLevelIndex, original, newLevel, puzzleIndex);
    }

    TestSupport::TempDataFolder folder;
    std::string assets;
    std::shared_ptr<LevelDataManagerLocal> manager;
};

TEST_F(LevelDataManagerLocalTest, ServesEachLevelWithItsSwapsApplied) {
    struct Case {
        const char* name;
        std::vector<LevelSwapDTO> swaps;
        int asked;
        std::string served;
    };
    // A swap works both ways: {3, 12, 1} gives 3 the boards 3a 12b and gives 12 the boards 12a 3b,
    // each under its own number and id. Index -1 exchanges the whole levels, number and id
    // included. An index that one of the two levels lacks does the same: 5 has just board 0, so
    // {5, 12, 1} serves all of 12 for 5.
    const std::vector<Case> cases = {
        {"no swap", {}, 7, "7 id7: 7a 7b 7c"},
        {"one board, asked level", {{3, 12, 1}}, 3, "3 id3: 3a 12b"},
        {"one board, partner level", {{3, 12, 1}}, 12, "12 id12: 12a 3b"},
        {"whole level", {{3, 12, -1}}, 3, "12 id12: 12a 12b"},
        {"whole level, partner", {{3, 12, -1}}, 12, "3 id3: 3a 3b"},
        {"board beyond the asked level's", {{5, 12, 1}}, 5, "12 id12: 12a 12b"},
        {"board beyond the partner's", {{12, 5, 1}}, 12, "5 id5: 5a"},
        {"first swap wins", {{3, 12, 0}, {3, 20, 0}}, 3, "3 id3: 12a 3b"},
        {"a later swap still serves its other level", {{3, 12, 0}, {3, 20, 0}}, 20, "20 id20: 3a"},
        {"the same swap twice", {{3, 12, 1}, {3, 12, 1}}, 3, "3 id3: 3a 12b"},
        {"a swap naming neither", {{3, 12, 1}}, 7, "7 id7: 7a 7b 7c"},
        {"partner without a file", {{3, 99, 0}}, 3, "nothing"},
        {"asked level without a file", {{98, 3, 0}}, 98, "3 id3: 3a 3b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Swaps pile up in a manager, so each case starts with a fresh one.
        manager = std::make_shared<LevelDataManagerLocal>();
        Start();
        // The order counts. After {3, 12, 0} and {3, 20, 0}, level 3 follows the first swap and
        // gets 12a, while level 20 finds itself in the second and gets 3a.
        for (const auto& swap : c.swaps) {
            Swap(swap.OriginalLevel, swap.NewLevel, swap.PuzzleIndex);
        }
        EXPECT_EQ(Describe(Serve(c.asked)), c.served);
        // Takes this manager off the bus before the next case puts up its own.
        manager->Dispose();
    }
}

TEST_F(LevelDataManagerLocalTest, EveryRequestReadsTheFileAnew) {
    Start();
    EXPECT_EQ(Describe(Serve(5)), "5 id5: 5a");
    // The file grows from one board to two between the requests; a manager that kept the first
    // read would still answer with 5a alone.
    PutAsset(5, JsonSerializer::Serialize(MakeLevel(5, 2)));
    EXPECT_EQ(Describe(Serve(5)), "5 id5: 5a 5b");
}

TEST_F(LevelDataManagerLocalTest, TheBusAnswersTheLevelAsAValueOnceInitialised) {
    // A request sent before initialisation would find no one to answer it.
    EXPECT_FALSE(Bus().HasHandlerList(Keys::Request_LocalLevelDataFromIndex));
    Start();
    EXPECT_EQ(manager->ErrorCode(), 564000);
    Swap(3, 12, 1);
    ASSERT_EQ(manager->SwappedLevels().size(), 1u);

    auto answer = Bus().AsyncRequest(Keys::Request_LocalLevelDataFromIndex, Args::Of(3));
    ASSERT_TRUE(Pump([&] { return answer.IsCompleted(); }));
    LevelData level;
    // The answer holds the level itself, not a pointer to it, and it already has the swap applied.
    ASSERT_TRUE(answer.Result().TryGet(level));
    EXPECT_EQ(Describe(level), "3 id3: 3a 12b");

    auto missing = Bus().AsyncRequest(Keys::Request_LocalLevelDataFromIndex, Args::Of(42));
    ASSERT_TRUE(Pump([&] { return missing.IsCompleted(); }));
    // A level without a file is an empty answer from a task that succeeded, not a failed request.
    EXPECT_TRUE(missing.IsCompletedSuccessfully());
    EXPECT_FALSE(missing.Result().HasValue());

    manager->Dispose();
    EXPECT_EQ(Bus().HandlerCount(Keys::Request_LocalLevelDataFromIndex), 0u);
}

TEST_F(LevelDataManagerLocalTest, AMissingEmptyOrBrokenFileServesNothingWithItsLine) {
    Start();
    const std::string missingPath = PackagedAssets::PathOf("LevelData/Level42.json");
    EXPECT_EQ(Describe(Serve(42)), "nothing");
    EXPECT_EQ(Log().Count(LogType::Error, "level file doesn't exist for '" + missingPath + "'"), 1u)
        << Log().Dump();

    // An empty file is told apart from a missing one by its own log line, though both serve
    // nothing.
    PutAsset(43, "");
    EXPECT_EQ(Describe(Serve(43)), "nothing");
    EXPECT_EQ(Log().Count(LogType::Error,
                          "file data is null for " + PackagedAssets::PathOf("LevelData/Level43.json")),
              1u)
        << Log().Dump();

    // A text that is cut off, a null, an array and a field of the wrong type all take the same way
    // out: one caught error and no level.
    for (const char* broken :
         {R"({"LevelNumber":44,"Gameboards":[{"Name")", "null", "[]", R"({"Gameboards":7})"}) {
        SCOPED_TRACE(broken);
        Log().Clear();
        PutAsset(44, broken);
        EXPECT_EQ(Describe(Serve(44)), "nothing");
        EXPECT_EQ(Log().Count(LogType::Error, "Caught: "), 1u) << Log().Dump();
    }
}

} // namespace
