// The runner's level editor: a board file opened, played to completion by touches on the real gameplay
// engine, and given back as read on retry; and the runner refusing files it cannot play.
#include "App/RunnerEditor.h"
#include "App/RunnerGame.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "RecordedPlay.h"
#include "RunnerStart.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/Models/GameboardData.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/RecordedLevels.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/LevelEditor/ZibLevelEditorGameplayManager.h"
#include "Scripts/LevelEditor/ZibLevelEditorImporter.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "Support/TempDataFolder.h"
#include "UiTaps.h"

#include "RunnerProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using ZiBPlatform::Gameplay::Gameboard;
using ZiBPlatform::Gameplay::GameboardData;
using ZiBPlatform::Gameplay::GameboardModel;
using ZiBPlatform::LevelEditor::ZibLevelEditorImporter;
using ZiBRunner::RunnerEditor;

namespace {

using GameplayTests::RecordedLevel;

// The editor over the runner's backend stand-in, on the manual clock, with the board of a built-in level
// written as a board file.
class RunnerEditorTest : public CoreTests::CoreTestFixture {
protected:
    // The number picks both the packaged level file and the recorded solution, and the first test
    // spells out the names "Level3" and "Level3(Backup)". Changing it means changing those strings
    // too.
    static constexpr int LevelNumber = 3;
    // The most a simulated plate may differ from the file in x or y. It leaves about a hundred
    // times the usual sag of 1e-5, yet still shows a plate that has slipped or dropped.
    static constexpr float PlateSag = 1e-3f;

    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        RunnerTests::PrepareForAStart();
        // The touch state is static and shared by the tests of one process, so it is cleared here
        // and again in TearDown. A touch left over from one test would otherwise reach the next
        // board.
        Platform::Touchscreen::Reset();

        const auto file = "LevelData/Level" + std::to_string(LevelNumber) + ".json";
        const auto level = Platform::JsonSerializer::Deserialize<ZiBPlatform::Managers::LevelData>(
            Platform::PackagedAssets::ReadAllText(file));
        boardPath =
            (std::filesystem::path(folder->Path()) / ("Level" + std::to_string(LevelNumber) + ".json"))
                .string();
        // Only the level's first board is written, and at(0) throws if there is none. The unnamed
        // stream closes at the end of the statement, so the file is complete before a test reads
        // it.
        std::ofstream(boardPath, std::ios::binary) << GameboardData(level.Gameboards.at(0)).ToJson();
        // Solutions are kept per level, one entry per board. The file holds the level's first
        // board, so only Boards.at(0) is played from this.
        solution = GameplayTests::Solution(LevelNumber);
        editor = std::make_unique<RunnerEditor>(false);
    }

    void TearDown() override {
        Platform::Touchscreen::Reset();
        // The application shuts down while the editor, the backend and the folder still exist, and
        // these then go one by one. The scene builders are static, so they are cleared to keep
        // them from the next test.
        App().Shutdown();
        editor.reset();
        Platform::Scene::ClearBuilders();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        CoreTestFixture::TearDown();
    }

    std::shared_ptr<Gameboard> Played() const {
        // The board is asked for afresh at each call because a retry puts a new object in its
        // place. The result is null until the manager exists and has a board, so callers check it
        // first.
        auto manager = editor->GameplayManager();
        return manager ? manager->CurrentGameboard() : nullptr;
    }

    // Frames until a board is set up and takes touches; the settings come from the stand-in in real time.
    // The player's Continue on the editor's level-complete popup, once it shows.
    void PressContinue() {
        // Declared outside the condition so that the popup found by the last check is still at
        // hand for the tap below.
        std::shared_ptr<ZiBPlatform::UI::Popups::LevelCompletePopup> popup;
        ASSERT_TRUE(App().RunUntil(
            [&] {
                popup = App().ActiveScene().FindObjectOfType<ZiBPlatform::UI::Popups::LevelCompletePopup>();
                // Finding the popup is not enough: the tap goes through the real touch path, so
                // the wait lasts until the button takes input, for up to 600 frames.
                return popup && popup->IsInitialised() && popup->_ctaButton->IsInteractable();
            },
            600));
        EXPECT_EQ("Continue", popup->_ctaButtonText->text());
        ASSERT_TRUE(RunnerTests::TapOn(App(), popup->_ctaButton->gameObject()));
    }

    // Gives false when maxFrames pass without a playable board and records no failure itself, so
    // the callers assert on the result and add the log.
    bool RunUntilPlaying(int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            auto manager = editor->GameplayManager();
            auto board = Played();
            // The null checks come before the calls that need them. After a completion or a retry
            // the old board may still be the current one. The destroyed, set-up and completed
            // checks keep the wait from ending on it.
            if (manager && manager->IsInitialized() && !manager->IsGameboardSetupInProgress() && board &&
                !board->IsDestroyed() && board->IsReady() && !manager->IsPaused() &&
                !manager->IsPuzzleCompleted()) {
                return true;
            }
            // Frames run on the manual clock and can pass faster than the backend answers. This
            // short real wait lets its work arrive, where bare frames could use up the limit
            // first.
            App().WaitForMainThreadWork(0.002);
            App().RunFrames(1);
        }
        return false;
    }

    // The recorded sequence, each move a touch on the screw's hole and one on the target hole.
    void PlayRecordedSequence() {
        auto board = Played();
        ASSERT_TRUE(board);
        RunnerTests::PlayRecordedMoves(App(), *editor->Camera(), *board, solution.Boards.at(0).Moves);
    }

    // Every hole, screw and plate (with its holes) of the played board at the place the file gives it. The
    // plates hang on their screws' hinges once they are simulated, and sag by a hair (about 1e-5).
    void ExpectAsRead(const GameboardModel& model) {
        auto board = Played();
        ASSERT_TRUE(board);
        // A count of zero limits this helper to a board nobody has touched yet, such as one just
        // loaded or just given back by a retry.
        EXPECT_EQ(0, board->MovesTaken);
        // The sizes are asserted, not just expected, because the loops index the board's lists
        // with the file's positions. This also fixes the order: entry i of the file must be item i
        // on the board.
        ASSERT_EQ(model.ScrewHoles.size(), board->GameboardHoles.size());
        for (std::size_t i = 0; i < model.ScrewHoles.size(); ++i) {
            const auto place = board->GameboardHoles[i]->transform().localPosition();
            EXPECT_FLOAT_EQ(model.ScrewHoles[i].Position.X, place.x) << "hole " << i;
            EXPECT_FLOAT_EQ(model.ScrewHoles[i].Position.Y, place.y) << "hole " << i;
        }
        ASSERT_EQ(model.Screws.size(), board->AllScrews.size());
        for (std::size_t i = 0; i < model.Screws.size(); ++i) {
            const auto& screw = board->AllScrews[i];
            EXPECT_FLOAT_EQ(model.Screws[i].Position.X, screw->transform().localPosition().x)
                << "screw " << i;
            EXPECT_FLOAT_EQ(model.Screws[i].Position.Y, screw->transform().localPosition().y)
                << "screw " << i;
            EXPECT_TRUE(screw->gameObject().activeSelf()) << "screw " << i;
        }
        // The count is taken from the active plates, a list that is empty once the board is
        // completed, while the loop reads the full list. A plate lost early therefore fails here,
        // before places are compared.
        ASSERT_EQ(model.PhysicsPieces.size(), board->ActivePhysicsPieces.size());
        for (std::size_t i = 0; i < model.PhysicsPieces.size(); ++i) {
            const auto& entry = model.PhysicsPieces[i];
            const auto& piece = board->AllPhysicsPieces.at(i);
            EXPECT_TRUE(piece->gameObject().activeSelf()) << "plate " << i;
            EXPECT_NEAR(entry.Position.X, piece->transform().localPosition().x, PlateSag) << "plate " << i;
            EXPECT_NEAR(entry.Position.Y, piece->transform().localPosition().y, PlateSag) << "plate " << i;
            // The rotations are compared by the angle between them, not by their Euler numbers,
            // since different numbers can mean one rotation: a Z of 350 and one of -10 are 0
            // apart.
            EXPECT_NEAR(
                0.0f,
                Platform::Quaternion::Angle(
                    piece->transform().localRotation(),
                    Platform::Quaternion::Euler(entry.Rotation.X, entry.Rotation.Y, entry.Rotation.Z)),
                0.01f)
                << "plate " << i;
            EXPECT_EQ(entry.LayerIndex, piece->LayerIndex()) << "plate " << i;
        }
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::unique_ptr<RunnerEditor> editor;
    std::string boardPath;
    RecordedLevel solution;
};

TEST_F(RunnerEditorTest, ABoardFileIsPlayedToCompletionByTouchesAndARetryGivesItBackAsRead) {
    // The expected values come from the importer itself, so this test compares the live board with
    // the parsed model. It would not notice a value that the importer misreads.
    const auto model = ZibLevelEditorImporter::ReadBoardFile(boardPath);
    std::string error;
    ASSERT_TRUE(editor->LoadEditorScene(App(), boardPath, {model}, error)) << error;
    ASSERT_TRUE(RunUntilPlaying()) << Log().Dump();
    EXPECT_EQ(RunnerEditor::EditorScene, App().ActiveScene().name());
    auto manager = editor->GameplayManager();
    ASSERT_TRUE(manager);
    EXPECT_FALSE(manager->IsGameboardPlayModeDirect());
    // Two board objects exist during play: an inactive backup, marked by its suffix, and the one
    // being played, which bears the plain name.
    EXPECT_EQ(std::string("Level3(Backup)"), manager->BackupGameboard()->gameObject().name());
    EXPECT_FALSE(manager->BackupGameboard()->gameObject().activeSelf());
    EXPECT_EQ(std::string("Level3"), Played()->gameObject().name());
    ExpectAsRead(model);

    PlayRecordedSequence();
    // Plates may still be falling after the last touch, so completion gets up to 900 more frames.
    // On failure the message tells how many plates were left.
    ASSERT_TRUE(App().RunUntil([this] { return editor->Completions() == 1; }, 900))
        << Played()->ActivePhysicsPieces.size() << " plates stayed";
    EXPECT_TRUE(Played()->ActivePhysicsPieces.empty());
    ASSERT_NO_FATAL_FAILURE(PressContinue());

    // The retry: the board back as read, every screw and plate in its place, and playable again.
    const auto finished = Played();
    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryGame);
    ASSERT_TRUE(RunUntilPlaying()) << Log().Dump();
    // The finished pointer keeps the old board object in memory, so the new board cannot reuse its
    // address and the old one can still be asked whether it was destroyed.
    EXPECT_NE(finished, Played());
    EXPECT_TRUE(finished->IsDestroyed());
    EXPECT_EQ(std::string("Level3"), Played()->gameObject().name());
    // The new board must sit directly after the backup among its siblings: with the backup at
    // index 2, it belongs at 3.
    EXPECT_EQ(manager->BackupGameboard()->transform().GetSiblingIndex() + 1,
              Played()->transform().GetSiblingIndex());
    ExpectAsRead(model);
    // Loading showed the board once and the retry once more, so a retry counts as a showing.
    EXPECT_EQ(2, editor->BoardsShown());

    PlayRecordedSequence();
    ASSERT_TRUE(App().RunUntil([this] { return editor->Completions() == 2; }, 900));
}

// A built-in level file with two boards: the editor plays them in turn, the second from the frame after the
// first's level-complete popup is closed, and a retry then gives the second back.
TEST_F(RunnerEditorTest, ALevelFilesBoardsArePlayedInTurn) {
    const std::string levelPath = (std::filesystem::path(folder->Path()) / "Level21.json").string();
    // The packaged text is copied whole, unlike in SetUp, so that both boards reach the editor.
    std::ofstream(levelPath, std::ios::binary)
        << Platform::PackagedAssets::ReadAllText("LevelData/Level21.json");
    const auto boards = ZibLevelEditorImporter::ReadEditorFile(levelPath);
    ASSERT_EQ(2u, boards.size());
    std::string error;
    ASSERT_TRUE(editor->LoadEditorScene(App(), levelPath, boards, error)) << error;
    ASSERT_TRUE(RunUntilPlaying()) << Log().Dump();
    EXPECT_EQ(0u, editor->BoardIndex());
    EXPECT_EQ(boards[0].Name, Played()->BoardName);
    ExpectAsRead(boards[0]);

    Bus().Trigger(CoreEvents::Gameplay::Trigger_ForcePuzzleComplete);
    // No frame runs between the trigger and this check, so the editor has to count the completion
    // while the event is being handled.
    ASSERT_EQ(1, editor->Completions());
    App().RunFrames(5);
    EXPECT_EQ(0u, editor->BoardIndex()) << "the next board waits for the player's Continue";
    ASSERT_NO_FATAL_FAILURE(PressContinue());
    ASSERT_TRUE(RunUntilPlaying()) << Log().Dump();
    EXPECT_EQ(1u, editor->BoardIndex());
    EXPECT_EQ(boards[1].Name, Played()->BoardName);
    // The played board keeps the backup's name, whichever board it is.
    EXPECT_EQ(boards[0].Name, Played()->gameObject().name());
    ExpectAsRead(boards[1]);

    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryGame);
    ASSERT_TRUE(RunUntilPlaying()) << Log().Dump();
    // A retry gives back the board in play and does not return to the first one.
    ExpectAsRead(boards[1]);
    Bus().Trigger(CoreEvents::Gameplay::Trigger_ForcePuzzleComplete);
    App().RunFrames(5);
    EXPECT_EQ(2, editor->Completions());
    EXPECT_EQ(1u, editor->BoardIndex()) << "no board after the last";
    // The three showings are the first board, the second, and the second again after the retry.
    EXPECT_EQ(3, editor->BoardsShown());
}

RunnerTests::RunnerRun RunEditor(const std::string& dataHome, const std::string& boardPath,
                                 const std::string& more = {}) {
    // The path stands in single quotes for the shell, so it must not contain one. The extra
    // options are added unquoted and may be several words.
    return RunnerTests::RunRunner(dataHome, "--headless --frames 1 --editor '" + boardPath + "' " + more);
}

TEST(RunnerEditorFileTest, AFileTheEditorCannotPlayEndsTheRunWithItsReasonAndExitCodeOne) {
    TestSupport::TempDataFolder home;
    const auto folder = std::filesystem::path(home.Path());
    // Writes a file into the test's folder and returns its full path, so a case can create its
    // input right where it is listed.
    const auto write = [&folder](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    struct Case {
        std::string path;
        const char* reason;
        std::string more = {};
    };
    const std::string level =
        write("Level21.json", Platform::PackagedAssets::ReadAllText("LevelData/Level21.json"));
    // The cases fail at different stages: finding the file, parsing it, finding a board in it,
    // choosing one by number, and setting it up. The --board option counts from 1, so 3 is one
    // past the end of a file with two.
    const std::vector<Case> cases = {
        {(folder / "missing.json").string(), "does not exist"},
        // What once played as an empty board and was reported completed.
        {write("empty.json", "{}"), "holds no board"},
        {write("none.json", R"({"LevelNumber": 4, "Gameboards": []})"), "holds no board"},
        {level, "has 2 board(s): there is no board 3", "--board 3"},
        {write("truncated.json", R"({"ScrewHoles": [{"Id": 0, "Position": {"x": 1)"), "is not board JSON"},
        {write("text.json", "not a board"), "is not board JSON"},
        // Reads as board JSON, but its ice blocker names a hole the board does not have.
        {write("ice.json", R"({"ScrewHoles": [{"Id": 0}], "IceBlockers": [{"AddressableID": "Blockers/Ice",)"
                           R"( "GameboardHoleIds": [7]}]})"),
         "cannot be played"},
    };
    for (const auto& c : cases) {
        const auto run = RunEditor(home.Path(), c.path, c.more);
        EXPECT_EQ(1, run.exitCode) << c.path << "\n" << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.reason)) << run.output;
        EXPECT_NE(std::string::npos, run.output.find(c.path)) << run.output;
        // The exit code alone does not prove an orderly refusal: AddressSanitizer also ends a
        // process with 1 by default, and a "runtime error" report may leave the code unchanged.
        // The output is therefore searched for both.
        EXPECT_EQ(std::string::npos, run.output.find("runtime error")) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("AddressSanitizer")) << run.output;
    }
}

// A built-in level file opens as the level it is: its second board alone here.
TEST(RunnerEditorFileTest, ALevelFileOpensWithTheBoardNamed) {
    TestSupport::TempDataFolder home;
    const std::string level = home.File("Level21.json");
    std::ofstream(level, std::ios::binary) << Platform::PackagedAssets::ReadAllText("LevelData/Level21.json");
    const auto run = RunEditor(home.Path(), level, "--board 2");
    EXPECT_EQ(0, run.exitCode) << run.output;
    // One set-up in a file of two boards shows that the editor went straight to the named board
    // without preparing the first.
    EXPECT_NE(std::string::npos, run.output.find("set up 1 time(s)")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("AddressSanitizer")) << run.output;
}

} // namespace
