// The level editor's gameplay manager on the real board engine: the scene's board kept as the hidden
// backup, the board played in both modes, retries and the Replay booster giving the designed board back,
// the level-complete popup, and the scene faults.
#include "Scripts/LevelEditor/ZibLevelEditorGameplayManager.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "Scripts/Gameplay/GameplayManagerFixture.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/LevelEditor/ZibLevelEditorImporter.h"
#include "Scripts/UIScripts/Popups/LevelCompleteDto.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace GameplayTests;
using ZiBPlatform::LevelEditor::ZibLevelEditorGameplayManager;
using ZiBPlatform::LevelEditor::ZibLevelEditorImporter;

namespace {

// One plate on two screws, two free holes below it: moving both screws away solves it. The plate is
// turned, and one of its holes and the second screw sit at places with more than 4 decimals.
constexpr const char* DesignedBoard = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": -0.8, "y": 1}},
    {"Id": 1, "Position": {"x": 0.8, "y": 1}},
    {"Id": 2, "Position": {"x": -2, "y": -3}},
    {"Id": 3, "Position": {"x": 2, "y": -3}, "IsLockedAtStart": false}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 1}, "Rotation": {"x": 0, "y": 0, "z": 0},
     "LayerIndex": 1, "OverriddenColor": {"r": 10, "g": 20, "b": 30, "a": 255}, "Size": {"x": 2, "y": 0.6},
     "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.8, "y": 0}}, {"Position": {"x": 0.8, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -0.8, "y": 1}}, {"Position": {"x": 0.8, "y": 1}}]
})";

// Adds an editor manager and its scene to the gameplay fixture. Scene boards have to exist before
// MakeEditor(), because the manager searches the scene while it is constructed; StartEditor() then
// runs frames until the first board can be played.
class ZibLevelEditorGameplayManagerTest : public GameplayManagerFixture {
protected:
    // Smallest tolerance used for the place of a plate. A check asked for at 1e-6 still allows a
    // plate 1e-3, while holes and screws keep the tighter value.
    static constexpr float PlateSag = 1e-3f;

    void SetUp() override {
        GameplayManagerFixture::SetUp();
        // The manager looks for this component in the scene; without it no board is played, as the
        // NoScaler case shows.
        scaler = container->AddComponent<ZiBPlatform::Gameplay::GameboardScaler>();
    }

    void TearDown() override {
        // The engine holds the manager too, so it is stopped before the fixture lets go of its own
        // reference, and the base tears down the rest last.
        StopEngine();
        editor.reset();
        GameplayManagerFixture::TearDown();
    }

    // A board laid out in the scene under the container, as the designer left it.
    std::shared_ptr<Gameboard> SceneBoard(const std::string& name, std::string_view json = DesignedBoard) {
        // The factory builds over several frames, so frames are run until the build completes and
        // only then is the result taken and named. The name matters: the backup and the played
        // copy are both named after it.
        ZibGameboardFactory factory(camera);
        auto build = factory.CreateBoard(container, Model(json));
        EXPECT_TRUE(RunUntil([&build] { return build.IsCompleted(); }, 600));
        auto built = build.Result();
        built->gameObject().SetName(name);
        return built;
    }

    // The editor's manager made now (it looks at the scene at once) and started by the engine.
    void MakeEditor(bool direct) {
        // With direct set, the played board is a copy of the scene's board; otherwise it is built
        // from the model held by the importer.
        editor = std::make_shared<ZibLevelEditorGameplayManager>(direct);
        engineObject = Platform::SceneObject::Create("ZibLevelEditorCoreEngine");
        engine = engineObject->AddComponent<TestGameplayEngine>();
        // No frame runs in this function, so a test can still look at the state left by
        // construction alone.
        engine->manager = editor;
    }
    void StartEditor(bool direct) {
        MakeEditor(direct);
        // Initialization comes before the first board is playable, hence two waits. As in any
        // helper, a failed ASSERT returns from here and not from the test.
        ASSERT_TRUE(RunUntil([this] { return editor->IsInitialized(); }, 3000)) << Log().Dump();
        ASSERT_TRUE(Playing());
    }

    // A reference to whatever board is current, which changes with each retry or replay. Copy the
    // pointer to keep hold of a certain board.
    const std::shared_ptr<Gameboard>& played() const { return editor->CurrentGameboard(); }

    // Runs until a board is set up and can take touches.
    bool Playing(int maxFrames = 3000) {
        return RunUntil(
            [this] {
                // The pointer is tested before it is used, because there is no board until the
                // first setup is done. The last two conditions matter after a retry: a board still
                // paused or marked as completed is not yet open to moves.
                return !editor->IsGameboardSetupInProgress() && played() && !played()->IsDestroyed() &&
                       played()->IsReady() && !editor->IsPaused() && !editor->IsPuzzleCompleted();
            },
            maxFrames);
    }

    void Move(std::size_t screw, std::size_t hole) {
        // The pointer is copied so that both taps reach the same board and keep it alive between
        // them. The first tap picks the screw, the second its new hole; at() throws on an index
        // the board does not have.
        auto board = played();
        Tap(*board->AllScrews.at(screw));
        Tap(*board->GameboardHoles.at(hole));
    }
    // Fits DesignedBoard only: screws 0 and 1 start in holes 0 and 1, and holes 2 and 3 are the
    // free ones.
    void Solve() {
        Move(0, 2);
        Move(1, 3);
    }
    std::size_t LevelCompletePopups() const {
        return static_cast<std::size_t>(
            std::count(popups.begin(), popups.end(),
                       std::string(ZibLevelEditorGameplayManager::LevelCompletePopupName)));
    }

    // The boards under the container that are still alive.
    std::vector<std::shared_ptr<Gameboard>> LiveBoards() const {
        // Filled in sibling order, so a comparison with a list of boards checks their order under
        // the container as well as their number.
        std::vector<std::shared_ptr<Gameboard>> boards;
        for (std::size_t i = 0; i < container->transform().childCount(); ++i) {
            auto child = container->transform().GetChild(i)->gameObjectPtr();
            if (auto board = child->GetComponent<Gameboard>(); board && !board->IsDestroyed()) {
                boards.push_back(board);
            }
        }
        return boards;
    }

    // The played board stands where the model puts it: every hole, screw and plate with its holes at its
    // designed local place, turn, layer and colour, and nothing moved yet. The plates hang on their screws'
    // hinges once simulated and may sag by a hair.
    void ExpectAsDesigned(const GameboardModel& model, float tolerance) {
        auto board = played();
        ASSERT_TRUE(board);
        EXPECT_EQ(0, board->MovesTaken);
        // The sizes are asserted, not just expected, because the loop indexes both lists. Entry i
        // is compared with element i, so the order of the model has to survive too.
        ASSERT_EQ(model.ScrewHoles.size(), board->GameboardHoles.size());
        for (std::size_t i = 0; i < model.ScrewHoles.size(); ++i) {
            const auto place = board->GameboardHoles[i]->transform().localPosition();
            EXPECT_NEAR(model.ScrewHoles[i].Position.X, place.x, tolerance) << "hole " << i;
            EXPECT_NEAR(model.ScrewHoles[i].Position.Y, place.y, tolerance) << "hole " << i;
        }
        ASSERT_EQ(model.Screws.size(), board->AllScrews.size());
        for (std::size_t i = 0; i < model.Screws.size(); ++i) {
            const auto place = board->AllScrews[i]->transform().localPosition();
            EXPECT_NEAR(model.Screws[i].Position.X, place.x, tolerance) << "screw " << i;
            EXPECT_NEAR(model.Screws[i].Position.Y, place.y, tolerance) << "screw " << i;
            EXPECT_TRUE(board->AllScrews[i]->gameObject().activeSelf()) << "screw " << i;
        }
        ASSERT_EQ(model.PhysicsPieces.size(), board->AllPhysicsPieces.size());
        // Plates leave the active list when the board is solved, while AllPhysicsPieces gives the
        // full set. Equal sizes mean that no plate has dropped yet.
        EXPECT_EQ(model.PhysicsPieces.size(), board->ActivePhysicsPieces.size());
        for (std::size_t i = 0; i < model.PhysicsPieces.size(); ++i) {
            const auto& entry = model.PhysicsPieces[i];
            const auto& piece = board->AllPhysicsPieces[i];
            const auto place = piece->transform().localPosition();
            EXPECT_NEAR(entry.Position.X, place.x, std::max(tolerance, PlateSag)) << "plate " << i;
            EXPECT_NEAR(entry.Position.Y, place.y, std::max(tolerance, PlateSag)) << "plate " << i;
            // Compares the turns themselves, not their Euler numbers, since one rotation can be
            // written as several sets of angles.
            EXPECT_NEAR(
                0.0f,
                Platform::Quaternion::Angle(
                    piece->transform().localRotation(),
                    Platform::Quaternion::Euler(entry.Rotation.X, entry.Rotation.Y, entry.Rotation.Z)),
                0.01f)
                << "plate " << i;
            EXPECT_EQ(entry.LayerIndex, piece->LayerIndex()) << "plate " << i;
            // A model entry without a colour must leave the override off. The plate in
            // DesignedBoard brings a colour, so there the flag has to be on.
            EXPECT_EQ(entry.OverriddenColor.has_value(), piece->OverrideLayerColor()) << "plate " << i;
            ASSERT_EQ(entry.PhysicsPieceHoles.size(), piece->PhysicsPieceHoles().size()) << "plate " << i;
            for (std::size_t j = 0; j < entry.PhysicsPieceHoles.size(); ++j) {
                // Measured relative to the plate, so a sagging plate does not move its holes and
                // the strict tolerance can be kept.
                const auto hole = piece->PhysicsPieceHoles()[j]->transform().localPosition();
                EXPECT_NEAR(entry.PhysicsPieceHoles[j].Position.X, hole.x, tolerance) << "plate " << i;
                EXPECT_NEAR(entry.PhysicsPieceHoles[j].Position.Y, hole.y, tolerance) << "plate " << i;
            }
        }
    }

    std::shared_ptr<ZiBPlatform::Gameplay::GameboardScaler> scaler;
    std::shared_ptr<ZibLevelEditorGameplayManager> editor;
};

TEST_F(ZibLevelEditorGameplayManagerTest, TheScenesBoardBecomesTheHiddenBackupAndEachReplayPlaysAFreshCopy) {
    auto designed = SceneBoard("Board A");
    StartEditor(true);
    EXPECT_EQ(designed, editor->BackupGameboard());
    EXPECT_EQ("Board A(Backup)", designed->gameObject().name());
    EXPECT_FALSE(designed->gameObject().activeSelf());
    EXPECT_TRUE(Bus().Request<bool>(CoreEvents::Gameplay::Request_IsLevelEditorMode));
    ASSERT_EQ(1u, screens.size());
    EXPECT_TRUE(screen->IsLevelEditorMode);

    // Holding the pointer keeps the old board object in memory after its destruction, so it can
    // still be asked whether it is destroyed and cannot be mistaken for a new board at the same
    // address.
    auto first = played();
    ASSERT_NE(designed, first);
    EXPECT_EQ("Board A", first->gameObject().name());
    EXPECT_TRUE(first->gameObject().activeSelf());
    // The copy stands directly behind the backup among the container's children, which the order
    // in LiveBoards() below relies on.
    EXPECT_EQ(designed->transform().GetSiblingIndex() + 1, first->transform().GetSiblingIndex());
    ExpectAsDesigned(Model(DesignedBoard), 1e-4f);

    // Two uses of the booster, each with a new copy; the one before it is gone and the backup untouched.
    Move(0, 2);
    std::vector<std::shared_ptr<Gameboard>> copies{first};
    for (int use = 1; use <= 2; ++use) {
        Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_ReplayStart,
                      std::string("replay-") + std::to_string(use));
        ASSERT_TRUE(Playing()) << "use " << use;
        // The new board is not in the list yet, so back() is the one that was played before this
        // use.
        EXPECT_TRUE(copies.back()->IsDestroyed()) << "use " << use;
        EXPECT_TRUE(std::find(copies.begin(), copies.end(), played()) == copies.end()) << "use " << use;
        copies.push_back(played());
        EXPECT_EQ("Board A", played()->gameObject().name());
        EXPECT_EQ(designed->transform().GetSiblingIndex() + 1, played()->transform().GetSiblingIndex());
        EXPECT_EQ(designed, editor->BackupGameboard());
        EXPECT_EQ("Board A(Backup)", designed->gameObject().name());
        EXPECT_FALSE(designed->gameObject().activeSelf());
        EXPECT_FALSE(designed->IsDestroyed());
        RunFrames(1);
        // Exactly two boards may remain: a copy that was not cleaned up would appear here as a
        // third.
        EXPECT_EQ((std::vector<std::shared_ptr<Gameboard>>{designed, played()}), LiveBoards())
            << "use " << use;
        // Use 1 follows a moved screw and use 2 an untouched board; both must give the same
        // designed state.
        ExpectAsDesigned(Model(DesignedBoard), 1e-4f);
    }
}

TEST_F(ZibLevelEditorGameplayManagerTest,
       ABoardPlayedToTheEndShowsTheLevelCompletePopupAndARetryGivesItBackAsDesigned) {
    const auto model = Model(DesignedBoard);
    SceneBoard("Designed");
    StartEditor(true);

    Solve();
    // Completion is not immediate: the plate first has to fall away, so the popup gets up to 600
    // frames.
    ASSERT_TRUE(RunUntil([this] { return LevelCompletePopups() == 1; }, 600)) << Log().Dump();
    EXPECT_TRUE(played()->ActivePhysicsPieces.empty());
    // The cast gives null for a popup of another type, which the ASSERT catches before the fields
    // are read.
    auto dto = std::dynamic_pointer_cast<ZiBPlatform::UI::Popups::LevelCompleteDto>(popupDTOs.back());
    ASSERT_TRUE(dto);
    EXPECT_TRUE(dto->IsLevelEditorMode);
    EXPECT_EQ(10, dto->Priority);
    EXPECT_FALSE(dto->PushThisOverCurrentElement);
    EXPECT_EQ(0, dto->Level);
    // Frames go on running on the completed board, where a completion check repeated in each frame
    // would pile up popups.
    RunFrames(60);
    EXPECT_EQ(1u, LevelCompletePopups()) << "one popup per completed board";

    // The plates fell off the screen; the retry puts every screw and plate back where it was designed.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryGame);
    ASSERT_TRUE(Playing());
    EXPECT_EQ("Designed", played()->gameObject().name());
    ExpectAsDesigned(model, 1e-4f);
    // The clock starts anew as well: DesignedBoard names no AllowedTime, and such a board gets
    // 120.
    EXPECT_NEAR(120.0f, editor->BoardTime(), 0.1f);
    // Solving the retried board must bring a second popup, which shows that the retry cleared the
    // completed state and that the screws can be moved again.
    Solve();
    ASSERT_TRUE(RunUntil([this] { return LevelCompletePopups() == 2; }, 600));
}

TEST_F(ZibLevelEditorGameplayManagerTest, TheModelModePlaysTheImportersBoardExactlyAndRebuildsItOnRetry) {
    // A free hole at a place with more decimals than an export keeps: the model mode builds from the
    // model itself.
    auto model = Model(DesignedBoard);
    // The scene's board keeps this hole at -2, about 0.00012 away. The check at 1e-6 therefore
    // fails if the played board is copied from the scene instead of built from the model.
    // Neighbouring floats just above 2 are some 2.4e-7 apart, so the tolerance still leaves room
    // for rounding.
    model.ScrewHoles[2].Position.X = -2.0001234f;
    SceneBoard("Imported", DesignedBoard);
    auto importer = Platform::SceneObject::Create("Importer")->AddComponent<ZibLevelEditorImporter>();
    // The model is handed over before the editor is made, so it is there when the first board is
    // built.
    importer->SetBoard(model);
    StartEditor(false);
    ASSERT_TRUE(editor->CurrentGameboardModel());
    ExpectAsDesigned(model, 1e-6f);
    // The name still comes from the board in the scene, though the contents come from the model.
    EXPECT_EQ("Imported", played()->gameObject().name());

    Move(0, 2);
    // Gives the plate, now hanging on one screw, time to swing, so that the retry starts from a
    // board that is visibly out of place.
    RunFrames(30);
    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryGame);
    ASSERT_TRUE(Playing());
    ExpectAsDesigned(model, 1e-6f);
    RunFrames(1);
    EXPECT_EQ(2u, LiveBoards().size()) << "the backup and the one board played";
}

TEST_F(ZibLevelEditorGameplayManagerTest, ACompletionWhileThePlayIsPausedShowsNoPopup) {
    SceneBoard("Board");
    StartEditor(true);
    // The manager pauses itself once it sees that a popup is showing, so the flag needs frames to
    // take effect before the pause can be asserted.
    popupShowing = true;
    RunFrames(2);
    ASSERT_TRUE(editor->IsPaused());
    // A completion during the pause is dropped, not put off: the completed flag stays false and a
    // new trigger is needed once play goes on.
    Bus().Trigger(CoreEvents::Gameplay::Trigger_ForcePuzzleComplete);
    RunFrames(2);
    EXPECT_EQ(0u, LevelCompletePopups());
    EXPECT_FALSE(editor->IsPuzzleCompleted());

    popupShowing = false;
    ASSERT_TRUE(RunUntil([this] { return !editor->IsPaused(); }, 10));
    Bus().Trigger(CoreEvents::Gameplay::Trigger_ForcePuzzleComplete);
    // No frame runs after the trigger, so the popup has to be requested within the trigger call
    // itself.
    EXPECT_EQ(1u, LevelCompletePopups());
    EXPECT_TRUE(editor->IsPuzzleCompleted());
}

TEST_F(ZibLevelEditorGameplayManagerTest, ARetryAfterTheTimeRanOutCountsDownAgain) {
    ZibGameboardFactory factory(camera);
    // Built here and not by SceneBoard(), which passes only the JSON to Model() and has no way to
    // give a time.
    auto timed = Model(DesignedBoard, 2);
    auto build = factory.CreateBoard(container, timed);
    ASSERT_TRUE(RunUntil([&build] { return build.IsCompleted(); }, 600));
    StartEditor(true);
    ASSERT_TRUE(RunUntil([this] { return editor->HasTimeUp(); }, 300));
    // Running out of time shows its popup once.
    EXPECT_EQ(1u, static_cast<std::size_t>(std::count(popups.begin(), popups.end(), "TimeOverPopup")));

    Bus().Trigger(CoreEvents::Gameplay::Trigger_RetryGame);
    ASSERT_TRUE(Playing());
    // The flag has to be cleared by the retry itself; left set, the wait below would succeed at
    // once without a second countdown.
    EXPECT_FALSE(editor->HasTimeUp());
    ASSERT_TRUE(RunUntil([this] { return editor->HasTimeUp(); }, 300)) << "the second countdown ran out too";
}

// One faulty scene. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores and must be unique.
struct SceneFault {
    const char* name;
    // How many boards are laid out before the manager is made: 0 and 2 are faults, 1 is the proper
    // number.
    int boards;
    bool scaler;
    // The play mode. False without an importer in the scene is the fault of the last case, as
    // there is no model to build from.
    bool direct;
    const char* error; // the error line the construction logs
};

class ZibLevelEditorSceneFaultTest : public ZibLevelEditorGameplayManagerTest,
                                     public ::testing::WithParamInterface<SceneFault> {};

TEST_P(ZibLevelEditorSceneFaultTest, AFaultyEditorSceneIsLoggedAndPlaysWhatItCan) {
    const auto& fault = GetParam();
    if (!fault.scaler) {
        // SetUp() has already added the scaler, so the fault is made by removing it. It has to be
        // gone at once, because MakeEditor() searches the scene without running a frame in
        // between.
        Platform::DestroyImmediate(scaler);
        scaler.reset();
    }
    std::vector<std::shared_ptr<Gameboard>> boards;
    for (int i = 0; i < fault.boards; ++i) {
        boards.push_back(SceneBoard("Board " + std::to_string(i)));
    }
    // StartEditor() would not do, since it asserts that a board gets playable and most of these
    // scenes have none.
    MakeEditor(fault.direct);
    RunFrames(30);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, fault.error)) << Log().Dump();
    // More than one board is logged as an error but does not stop play. TwoBoards gives 2 > 0,
    // true and true, so it plays; ModelModeWithoutModel fails on the last term.
    const bool plays = fault.boards > 0 && fault.scaler && fault.direct;
    EXPECT_EQ(plays, played() != nullptr && !played()->IsDestroyed());
    if (fault.boards > 1) {
        // The first board found is the one used; the others stay as they were.
        EXPECT_EQ(boards[0], editor->BackupGameboard());
        EXPECT_TRUE(boards[1]->gameObject().activeSelf());
    }
    // If the board or the scaler is missing, no backup is taken, so a board that is there must not
    // have been hidden. With no boards the loop has nothing to check.
    if (fault.boards == 0 || !fault.scaler) {
        EXPECT_FALSE(editor->BackupGameboard());
        for (const auto& board : boards) {
            EXPECT_TRUE(board->gameObject().activeSelf());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ZibLevelEditorSceneFaultTest,
    ::testing::Values(SceneFault{"NoBoard", 0, true, true, "No gameboard found in scene"},
                      SceneFault{"NoScaler", 1, false, true, "No scale adjuster found in scene"},
                      SceneFault{"TwoBoards", 2, true, true, "More than one gameboard found in scene"},
                      SceneFault{"ModelModeWithoutModel", 1, true, false, "Failed to read gameboard"}),
    [](const auto& info) { return std::string(info.param.name); });

// The importer's reader: the file named is the only one opened, and a file that is not a board is refused
// with a message naming it.
TEST(ZibLevelEditorImporterTest, ABoardFileIsReadByTheBoardRulesAndABadOneIsRefusedByName) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("zib-editor-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [&folder](const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    const auto model = ZibLevelEditorImporter::ReadBoardFile(write("Tower.json", DesignedBoard));
    // The JSON holds no name, so the board takes that of the file without its extension.
    EXPECT_EQ("Tower", model.Name);
    EXPECT_EQ(4u, model.ScrewHoles.size());
    EXPECT_EQ(2u, model.Screws.size());
    EXPECT_EQ(120, model.AllowedTime);

    // The fourth and fifth files are well-formed JSON of the wrong shape: a list where an object
    // is needed, and an object where Screws must be a list. They are refused with the same words
    // as the file that breaks off.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {(folder / "missing.json").string(), "does not exist"},
        {folder.string(), "is not a regular file"},
        {write("broken.json", "{\"ScrewHoles\": ["), "is not board JSON"},
        {write("array.json", "[1, 2]"), "is not board JSON"},
        {write("wrong.json", "{\"Screws\": {\"x\": 1}}"), "is not board JSON"},
        {"", "no board file was given"},
    };
    for (const auto& [path, reason] : bad) {
        try {
            ZibLevelEditorImporter::ReadBoardFile(path);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test too.
            ADD_FAILURE() << path << " was read";
        } catch (const ZiBPlatform::LevelEditor::BoardFileError& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(reason)) << e.what();
            // An empty path has nothing to name, and searching for an empty string would succeed
            // in any message.
            if (!path.empty()) {
                EXPECT_NE(std::string::npos, std::string(e.what()).find(path)) << e.what();
            }
        }
    }
    std::filesystem::remove_all(folder);
}

// What the editor opens: a board file, or a level file (a level record with its boards, as the built-in
// levels are) played whole or by one board; a file that holds no board is refused with its reason.
TEST(ZibLevelEditorImporterTest, TheEditorOpensABoardFileOrALevelFileAndRefusesOneWithoutABoard) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("zib-editor-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [&folder](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    // The designed board as a level's board: its fields with a name and a time.
    const auto levelBoard = [](const std::string& name, int time) {
        // substr(1) drops the opening brace of DesignedBoard, because this text supplies its own.
        // For "Level7" and 80 the result starts with {"Name": "Level7", "AllowedTime": 80, and
        // goes on with the board's ScrewHoles.
        return "{\"Name\": \"" + name + "\", \"AllowedTime\": " + std::to_string(time) + "," +
               std::string(DesignedBoard).substr(1);
    };
    const std::string level =
        write("Level7.json", "{\"Id\": null, \"LevelNumber\": 7, \"Gameboards\": [" +
                                 levelBoard("Level7", 80) + ", " + levelBoard("Level7b", 95) + "]}");
    // One file to open and what must come of it: either the boards in played, or a refusal.
    struct Case {
        const char* name;
        std::string path;
        // Counts from 1, so 2 picks Level7b. Without a value the whole level is played.
        std::optional<int> board;
        std::vector<std::pair<std::string, int>> played; // name and time of each board, in play order
        // Part of the expected message; null means that the file must be read.
        const char* refusal = nullptr;
    };
    // The files are written while this list is built, so all of them exist before the first is
    // read. A level's board without a name is called after the file and its number, as in
    // "Nameless board 1". A board number is refused for a plain board file, even the number 1.
    const std::vector<Case> cases = {
        {"board file", write("Tower.json", DesignedBoard), {}, {{"Tower", 120}}},
        {"level file", level, {}, {{"Level7", 80}, {"Level7b", 95}}},
        {"level file, second board", level, 2, {{"Level7b", 95}}},
        {"level file, first board", level, 1, {{"Level7", 80}}},
        {"level file in other letter case",
         write("lower.json", "{\"gameboards\": [" + levelBoard("Low", 60) + "]}"),
         {},
         {{"Low", 60}}},
        {"level board without a name",
         write("Nameless.json", "{\"Gameboards\": [" + std::string(DesignedBoard) + "]}"),
         {},
         {{"Nameless board 1", 120}}},
        {"empty object", write("empty.json", "{}"), {}, {}, "holds no board"},
        {"board without holes or pieces", write("bare.json", "{\"Screws\": []}"), {}, {}, "holds no board"},
        {"level without boards",
         write("none.json", "{\"LevelNumber\": 3, \"Gameboards\": []}"),
         {},
         {},
         "holds no board"},
        {"level with null boards", write("null.json", "{\"Gameboards\": null}"), {}, {}, "holds no board"},
        {"level with an empty board",
         write("hollow.json", "{\"Gameboards\": [{\"Name\": \"Hollow\"}]}"),
         {},
         {},
         "holds no board in \"Hollow\""},
        {"board out of range", level, 3, {}, "has 2 board(s): there is no board 3"},
        {"board number for a board file", write("Tower2.json", DesignedBoard), 1, {}, "is a board file"},
        {"level that is not level JSON",
         write("bad.json", "{\"Gameboards\": {\"x\": 1}}"),
         {},
         {},
         "is not level JSON"},
        {"not JSON", write("text.json", "not a board"), {}, {}, "is not board JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const auto boards = ZibLevelEditorImporter::ReadEditorFile(c.path, c.board);
            // Reached only when the file was read, so a case that expects a refusal fails here.
            EXPECT_FALSE(c.refusal) << "read: " << c.path;
            std::vector<std::pair<std::string, int>> played;
            for (const auto& board : boards) {
                played.emplace_back(board.Name.value_or(""), board.AllowedTime);
                EXPECT_EQ(4u, board.ScrewHoles.size()) << board.Name.value_or("");
            }
            // Compares whole lists, so a missing, extra or swapped board fails as well as a wrong
            // name or time.
            EXPECT_EQ(c.played, played);
        } catch (const ZiBPlatform::LevelEditor::BoardFileError& e) {
            // Catches a refusal that was not expected, and keeps the null pointer of such a case
            // away from find() below.
            ASSERT_TRUE(c.refusal) << e.what();
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.refusal)) << e.what();
            // Unlike in the test above, no case has an empty path, so the message must name the
            // file every time.
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.path)) << e.what();
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace
