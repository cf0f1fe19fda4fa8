/*
 * Builds gameboards from JSON through the factory and checks the object tree, the links between
 * screws, holes and plates, the failed builds and the boulder pool. Build turns a model into a
 * board asynchronously while the fixture runs the loop, and leaves it in the shared member board.
 * Show then initializes that board and grows it to full size, so it needs a successful Build
 * first; after it, screws know their holes and clicks count as moves. Tests that expect a failure
 * call CreateBoard themselves, because they need the task and its fault. Event listeners,
 * templates, sorting layers and the random source are shared by the process, so TearDown resets
 * them between tests.
 */
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Runtime/ScriptableObject.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameplayTemplates.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/PooledPhysicsActor.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/SnowBlocker.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ZiBPlatform::Gameplay;
using Platform::Physics2D;
using Platform::Vector2;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using ZiBPlatform::PooledPhysicsActor;
using ZiBPlatform::Events::ZibGameplayEvents;

namespace {

// googletest makes a new fixture object for each test, so events starts empty and board starts
// null, while the singletons used here live on from one test to the next. That is why both SetUp
// and TearDown reset the event manager.
class ZibGameboardFactoryTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        EventManager::Instance().ResetForTests();
        config = ZibGameplayLocalConfiguration::LoadPackaged();
        // The factory finds pieces and blockers by template key, so the templates have to be
        // registered before a test asks for a board.
        GameplayTemplates::RegisterAll();
        // In script mode the physics moves when Simulate is called, not with the frames that
        // RunUntil and RunFrames run. A plate that has lost its screws therefore stays put until a
        // test steps the simulation itself.
        Physics2D::SetSimulationMode(Platform::SimulationMode2D::Script);
        container = Platform::SceneObject::Create("Boards");
        factory = std::make_shared<ZibGameboardFactory>(nullptr);
    }
    void TearDown() override {
        // Tweens go first, while the objects they animate still exist; a grow left running by a
        // failed Show would otherwise outlast its board.
        Platform::Tweens::KillAll();
        factory.reset();
        board.reset();
        container.reset();
        GameplayTemplates::UnregisterAll();
        // Unload takes the pointer held in config, so it has to run before the reset on the next
        // line empties it.
        Platform::ScriptableObject::Unload(config);
        config.reset();
        Platform::SortingLayer::Reset();
        Platform::RandomSource::Reset();
        EventManager::Instance().ResetForTests();
        LoopFixture::TearDown();
    }

    // Returns the model by value, so a test can change a field, such as a LayerIndex or an ice
    // blocker's hole ids, between parsing and building.
    static GameboardModel Model(std::string_view json) {
        GameboardModel model;
        model.Name = "Board";
        model.SetupGameboardModel(GameboardData::FromJson(json));
        return model;
    }

    // The factory's board, built to the end (template loads take a frame each).
    std::shared_ptr<Gameboard> Build(GameboardModel model) {
        auto task = factory->CreateBoard(container, std::move(model));
        // EXPECT and not ASSERT, because ASSERT macros return without a value and this method
        // returns a pointer. A build that never ends falls through to the check below and also
        // gives null.
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 2000));
        // A failed build gives null and leaves the member board as it was, so callers wrap Build
        // in ASSERT_TRUE to avoid going on with the board of an earlier build.
        if (!task.IsCompletedSuccessfully()) {
            return nullptr;
        }
        board = task.Result();
        return board;
    }

    // As the gameplay manager shows a board: Initialize, zero scale, then the grow that ends in the
    // after-show set-up.
    void Show() {
        // A failed ASSERT in here leaves Show but not the test that called it, so the test's later
        // lines still run. The first argument false keeps the lists the factory filled; the level
        // editor test passes true.
        auto initialize = board->Initialize(false, false);
        ASSERT_TRUE(RunUntil([&] { return initialize.IsCompleted(); }, 10));
        board->SetZeroScale();
        // Grows from zero to full scale in 0.35 seconds. The end of this task, and not the end of
        // Initialize, is the point at which the board is ready to play.
        auto show = board->ScaleAll(1.0f, 0.35f);
        ASSERT_TRUE(RunUntil([&] { return show.IsCompleted(); }, 1000));
        ASSERT_TRUE(show.IsCompletedSuccessfully());
        ASSERT_TRUE(board->IsReady());
        // The grow has changed the transforms, and with the physics stepped by hand the colliders
        // are brought up to date here, before the first click or step.
        Physics2D::SyncTransforms();
    }

    void Record(VIDazedize::Managers::EventKey key, std::string label) {
        // The lambda holds this and appends to events, so the listener must not outlive the
        // fixture object; the reset in TearDown removes it. The label is copied into the lambda,
        // since the parameter is gone when the event comes.
        EventManager::Instance().AddEventListener(
            key, EventListener([this, label](const Platform::ArgsPtr& args) {
                std::shared_ptr<Platform::Component> element;
                if (args->Length() > 0) {
                    (*args)[0].TryGet(element);
                }
                // An event without arguments, or whose first argument yields no component, is
                // written with none. Selecting Screw0 gives Changed:Screw0, and the deselection
                // after a move gives Changed:none.
                events.push_back(label + ":" + (element ? element->name() : "none"));
            }));
    }

    // World position without z, so values stay comparable whatever depth the container of the
    // component has.
    static Vector2 At(const Platform::Component& component) { return component.transform().position(); }

    std::shared_ptr<ZibGameplayLocalConfiguration> config;
    std::shared_ptr<Platform::SceneObject> container;
    std::shared_ptr<ZibGameboardFactory> factory;
    std::shared_ptr<Gameboard> board;
    std::vector<std::string> events;
};

// Plate A hangs on the first two holes; plate B (another layer) on one screw at its right hole, its left
// hole over the free hole 2; hole 4 is free and away from everything.
constexpr const char* PlayBoard = R"({
  "ScrewHoles": [
    {"Id": 4, "Position": {"x": -3, "y": 3}},
    {"Id": 0, "Position": {"x": -0.8, "y": 0}},
    {"Id": 1, "Position": {"x": 0.8, "y": 0}},
    {"Id": 2, "Position": {"x": 3, "y": -2}},
    {"Id": 3, "Position": {"x": 4.6, "y": -2}}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 0}, "LayerIndex": 0,
     "Size": {"x": 2, "y": 0.6}, "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.8, "y": 0}}, {"Position": {"x": 0.8, "y": 0}}]},
    {"AddressableID": "Pieces/Box", "Position": {"x": 3.8, "y": -2}, "LayerIndex": 1,
     "Size": {"x": 2, "y": 0.6}, "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.8, "y": 0}}, {"Position": {"x": 0.8, "y": 0}}]}
  ],
  "Screws": [
    {"Position": {"x": -0.8, "y": 0}},
    {"Position": {"x": 0.8, "y": 0}},
    {"Position": {"x": 4.6, "y": -2}}
  ],
  "SnowBlockers": [],
  "IceBlockers": []
})";

// The positions are chosen so that holes line up exactly: plate B sits at x 3.8, so its piece
// holes at -0.8 and 0.8 fall on x 3.0 and 4.6, which are the holes 2 and 3.
TEST_F(ZibGameboardFactoryTest, ABuiltBoardPlaysMovesPinsReleasesAndRefusesAFilledHole) {
    ASSERT_TRUE(Build(Model(PlayBoard)));
    Show();
    Record(ZibGameplayEvents::Trigger_ActiveScrewChanged, "Changed");
    Record(ZibGameplayEvents::Trigger_BeforeScrewPlaced, "Before");
    Record(ZibGameplayEvents::Trigger_AfterScrewPlaced, "After");
    // The JSON lists the holes as 4, 0, 1, 2, 3, but the board keeps them sorted by id. As the ids
    // here run from 0 to 4, holes[i] is the hole with id i. These are references, so they follow
    // later changes to the board's lists.
    const auto& holes = board->GameboardHoles;
    const auto& screws = board->AllScrews;
    auto plateA = board->AllPhysicsPieces[0];
    auto plateB = board->AllPhysicsPieces[1];
    ASSERT_EQ(5u, holes.size());
    ASSERT_EQ(3u, screws.size());

    // Linked by the board itself when its show ended.
    EXPECT_EQ(holes[0], screws[0]->CurrentGameboardHole());
    EXPECT_EQ(holes[1], screws[1]->CurrentGameboardHole());
    EXPECT_EQ(holes[3], screws[2]->CurrentGameboardHole());
    EXPECT_FALSE(plateA->IsFreeMoving());
    // One screw lets a plate swing, so it already counts as free moving; two screws pin it. Plate
    // A has two at this point and plate B has one.
    EXPECT_TRUE(plateB->IsFreeMoving());
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(plateA->Collider, plateB->Collider)); // layers differ

    // Screw 0 into hole 2: plate A keeps one screw, plate B gets its second.
    screws[0]->HandleOnMouseDown();
    holes[2]->HandleOnMouseDown();
    // The order is part of the contract: the active screw is cleared between the before and after
    // events, so a listener of the after event finds no screw selected any more.
    EXPECT_EQ((std::vector<std::string>{"Changed:Screw0", "Before:GameboardHole2", "Changed:none",
                                        "After:GameboardHole2"}),
              events);
    EXPECT_EQ(1, board->MovesTaken);
    EXPECT_EQ(holes[2], screws[0]->CurrentGameboardHole());
    EXPECT_FALSE(holes[0]->IsFilled());
    // The state of a piece hole tells whether a screw goes through it. The move has to clear it in
    // the plate left behind and set it in the plate now pinned, or the plates would hang on the
    // wrong screws.
    EXPECT_FALSE(plateA->PhysicsPieceHoles()[0]->State());
    EXPECT_TRUE(plateA->PhysicsPieceHoles()[1]->State());
    EXPECT_TRUE(plateB->PhysicsPieceHoles()[0]->State());
    // Hole 2 lists the piece holes it pins: the left one of plate B alone, since plate A is
    // nowhere near it.
    EXPECT_EQ(std::vector<std::shared_ptr<PhysicsPieceHole>>{plateB->PhysicsPieceHoles()[0]},
              holes[2]->PhysicsPieceHoles);
    EXPECT_TRUE(plateA->IsFreeMoving());
    EXPECT_FALSE(plateB->IsFreeMoving());

    // Screw 1 away to the free hole: nothing holds plate A any more, and it falls.
    screws[1]->HandleOnMouseDown();
    holes[4]->HandleOnMouseDown();
    EXPECT_EQ(2, board->MovesTaken);
    EXPECT_FALSE(plateA->PhysicsPieceHoles()[1]->State());
    EXPECT_TRUE(holes[4]->PhysicsPieceHoles.empty());
    // Both heights are taken before the first step, so the checks below measure the fall itself
    // and not the distance between the plates.
    const float startY = At(*plateA).y;
    const float heldY = At(*plateB).y;
    for (int i = 0; i < 25; ++i) {
        // 25 steps of 0.02 make half a second of simulated time. Plate A has to drop by more than
        // 0.5 in it, while plate B, pinned by two screws, may move by no more than 0.001.
        Physics2D::Simulate(0.02f);
    }
    EXPECT_LT(At(*plateA).y, startY - 0.5f);
    EXPECT_NEAR(heldY, At(*plateB).y, 1e-3f);

    // Screw 2 into the filled hole 2: refused, logged, nothing changes.
    screws[2]->HandleOnMouseDown();
    // Selecting screw 2 has just recorded its own Changed event, so the list is emptied here; what
    // it holds afterwards comes from the refused click.
    events.clear();
    board->HandleHoleClicked(holes[2]);
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "You can't place a screw in a filled gameboard hole"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(2, board->MovesTaken);
    // A refusal keeps the screw selected, so the player can go on to click another hole.
    EXPECT_EQ(screws[2], board->ActiveScrew());
    EXPECT_EQ(holes[3], screws[2]->CurrentGameboardHole());
    EXPECT_EQ(screws[0], holes[2]->CurrentScrew());
    EXPECT_TRUE(plateB->PhysicsPieceHoles()[0]->State());
    EXPECT_TRUE(plateB->PhysicsPieceHoles()[1]->State());
}

TEST_F(ZibGameboardFactoryTest, TheTreeFollowsTheModelHolesInIdOrder) {
    // The holes come as 2, 0, 1, and each has an x equal to its id, so a position shows which hole
    // ended up at which place. The second and fourth pieces leave out most fields and so run on
    // defaults.
    ASSERT_TRUE(Build(Model(R"({
      "ScrewHoles": [{"Id": 2, "Position": {"x": 2, "y": 0}}, {"Id": 0, "Position": {"x": 0, "y": 0},
                     "IsLockedAtStart": true}, {"Id": 1, "Position": {"x": 1, "y": 0}}],
      "PhysicsPieces": [
        {"AddressableID": "Pieces/Box", "Position": {"x": 1, "y": 2}, "Rotation": {"x": 0, "y": 0, "z": 30},
         "Size": {"x": 3, "y": 0.5}, "FreeTorqueDirection": 2, "PhysicsPieceHoles": [{"Position": {"x": 0.5, "y": 0}}]},
        {"AddressableID": "Pieces/Box", "PhysicsPieceHoles": []},
        {"AddressableID": "Pieces/Circle", "LayerIndex": 2, "OverriddenColor": {"r": 10, "g": 20, "b": 30, "a": 255},
         "PhysicsPieceHoles": []},
        {"AddressableID": "Pieces/Circle", "PhysicsPieceHoles": []}
      ],
      "Screws": [{"Position": {"x": 0, "y": 0}}]
    })")));
    auto& root = board->gameObject();
    EXPECT_EQ("Gameboard", root.name());
    EXPECT_EQ(&container->transform(), root.transform().parent());

    // The child order matters as well as the names, because the loop reads the containers by
    // index. The z falls from 0 to -0.4, which keeps holes, pieces, screws and front blockers at
    // separate depths.
    const std::vector<std::pair<std::string, float>> containers = {
        {"GameboardHoles", 0.0f}, {"PhysicsPieces", -0.1f}, {"Screws", -0.3f}, {"FrontBlockers", -0.4f}};
    ASSERT_EQ(containers.size(), root.transform().childCount());
    for (std::size_t i = 0; i < containers.size(); ++i) {
        auto& child = *root.transform().GetChild(i);
        EXPECT_EQ(containers[i].first, child.gameObject().name());
        EXPECT_FLOAT_EQ(containers[i].second, child.localPosition().z);
    }
    EXPECT_EQ(board->FrontBlockersContainer.get(), &root.transform().GetChild(3)->gameObject());

    const auto& holes = board->GameboardHoles;
    ASSERT_EQ(3u, holes.size());
    for (std::size_t i = 0; i < holes.size(); ++i) {
        // The number in a name is the place in the sorted list, not the place in the JSON: the
        // hole written first, with id 2, becomes GameboardHole2 at x 2.
        EXPECT_EQ("GameboardHole" + std::to_string(i), holes[i]->name());
        EXPECT_FLOAT_EQ(static_cast<float>(i), holes[i]->transform().localPosition().x);
    }
    EXPECT_TRUE(holes[0]->IsLockedAtStart());
    EXPECT_FALSE(holes[1]->IsLockedAtStart());

    const auto& pieces = board->AllPhysicsPieces;
    ASSERT_EQ(4u, pieces.size());
    EXPECT_TRUE(board->ActivePhysicsPieces.empty()); // filled by Initialize
    // A piece is named after the last part of its key plus its index in the whole list. The count
    // does not restart for each kind, so the first circle is Circle2 and not Circle0.
    EXPECT_EQ((std::vector<std::string>{"Box0", "Box1", "Circle2", "Circle3"}),
              (std::vector<std::string>{pieces[0]->name(), pieces[1]->name(), pieces[2]->name(),
                                        pieces[3]->name()}));
    // The angle goes through a rotation and back, so it is compared with a tolerance.
    EXPECT_NEAR(30.0f, pieces[0]->transform().localEulerAngles().z, 1e-3f);
    EXPECT_EQ(Vector2(3.0f, 0.5f), pieces[0]->Size());
    EXPECT_EQ(FreeTorqueDirection::Clockwise, pieces[0]->FreeTorqueDirection());
    ASSERT_EQ(1u, pieces[0]->PhysicsPieceHoles().size());
    EXPECT_EQ("PhysicsPieceHole0", pieces[0]->PhysicsPieceHoles()[0]->name());
    EXPECT_FLOAT_EQ(0.5f, pieces[0]->PhysicsPieceHoles()[0]->transform().localPosition().x);
    EXPECT_FALSE(pieces[0]->OverrideLayerColor());
    // Having a colour in the JSON is what switches the override on; piece 0 has none and keeps its
    // layer's colour.
    EXPECT_TRUE(pieces[2]->OverrideLayerColor());
    EXPECT_EQ((Platform::Color32{10, 20, 30, 255}), pieces[2]->OverriddenColor());
    EXPECT_EQ(2, pieces[2]->LayerIndex());

    ASSERT_EQ(1u, board->AllScrews.size());
    EXPECT_EQ("Screw0", board->AllScrews[0]->name());
    // Built invisible, for the show to bring in.
    for (const auto& sprite : holes[1]->GetComponentsInChildren<Platform::SpriteRenderer>(true)) {
        EXPECT_FALSE(sprite->enabled());
    }
}

TEST_F(ZibGameboardFactoryTest, NullListsReadAsEmptyAndBuildABoard) {
    // Null stands in the place of each list in turn, also inside a piece, and a null colour must
    // read as no override. Show at the end proves that a board without holes and screws can also
    // be initialized.
    ASSERT_TRUE(Build(Model(R"({"ScrewHoles": null, "PhysicsPieces": [{"AddressableID": "Pieces/Box",
      "PhysicsPieceHoles": null, "OverriddenColor": null}], "Screws": null, "SnowBlockers": null,
      "IceBlockers": null, "EnvironmentalEffects": null})")));
    EXPECT_TRUE(board->GameboardHoles.empty());
    ASSERT_EQ(1u, board->AllPhysicsPieces.size());
    EXPECT_TRUE(board->AllPhysicsPieces[0]->PhysicsPieceHoles().empty());
    EXPECT_FALSE(board->AllPhysicsPieces[0]->OverrideLayerColor());
    EXPECT_TRUE(board->AllScrews.empty());
    Show();
}

TEST_F(ZibGameboardFactoryTest, ALayerIndexOutsideTheSortingLayersIsClampedAndLogged) {
    struct Case {
        int index;
        bool logged;
    };
    // -1 and 9 are still inside the range, so a negative index is not an error in itself. 1000 and
    // -1000 lie beyond the ends and are clamped to the last and the first sorting layer.
    const Case cases[] = {{0, false}, {9, false}, {-1, false}, {1000, true}, {-1000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Without this the error logged for 1000 would still be there and would satisfy the check
        // for -1000.
        Log().Clear();
        auto model =
            Model(R"({"PhysicsPieces": [{"AddressableID": "Pieces/Box", "PhysicsPieceHoles": []}]})");
        model.PhysicsPieces[0].LayerIndex = c.index;
        ASSERT_TRUE(Build(model));
        auto piece = board->AllPhysicsPieces[0];
        EXPECT_EQ(c.logged, Log().Contains(Platform::LogType::Error, "outside the sorting layers"));
        const auto sortingLayers = Platform::SortingLayer::layers();
        if (c.index == 1000) {
            EXPECT_EQ(sortingLayers.back().id(), piece->Layer());
        } else if (c.index == -1000) {
            EXPECT_EQ(sortingLayers.front().id(), piece->Layer());
        } else {
            // The index is compared for the accepted cases; the clamped ones are checked by
            // sorting layer id above.
            EXPECT_EQ(c.index, piece->LayerIndex());
        }
        Platform::Destroy(board->gameObject());
        // Destruction takes effect with the frame, so one is run before the next case builds under
        // the same container.
        RunFrames(1);
    }
}

TEST_F(ZibGameboardFactoryTest, AMissingTemplateFailsTheBoard) {
    auto model =
        Model(R"({"PhysicsPieces": [{"AddressableID": "Pieces/Hexagon", "PhysicsPieceHoles": []}]})");
    // No template is registered for the hexagon. The failure must arrive in the task and not as an
    // exception from this call, so the task is kept here and examined once it has completed.
    auto task = factory->CreateBoard(container, model);
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 100));
    EXPECT_TRUE(task.IsFaulted());
}

TEST_F(ZibGameboardFactoryTest, AFailedBoardLeavesNothingBuiltUnderTheContainer) {
    struct Case {
        const char* name;
        std::string json;
    };
    // Each case has one sound hole, so the factory may already have built something by the time it
    // meets the bad entry. In the second case the board has the id 0 while the ice blocker asks
    // for 7.
    const Case cases[] = {
        {"a template missing",
         R"({"ScrewHoles": [{"Id": 0, "Position": {"x": 0, "y": 0}}],
             "PhysicsPieces": [{"AddressableID": "Pieces/Hexagon", "PhysicsPieceHoles": []}]})"},
        {"an ice blocker naming a hole the board lacks",
         R"({"ScrewHoles": [{"Id": 0, "Position": {"x": 0, "y": 0}}],
             "IceBlockers": [{"AddressableID": "Blockers/Ice", "GameboardHoleIds": [7]}]})"},
        {"a null template key",
         R"({"ScrewHoles": [{"Id": 0, "Position": {"x": 0, "y": 0}}],
             "PhysicsPieces": [{"AddressableID": null, "PhysicsPieceHoles": []}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto task = factory->CreateBoard(container, Model(c.json));
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 100));
        ASSERT_TRUE(task.IsFaulted());
        // Checked before another frame runs: at the moment the task fails, no active hole may
        // remain. The objects themselves have one more frame to disappear, after which the
        // container must have no children.
        EXPECT_TRUE(container->GetComponentsInChildren<GameboardHole>(false).empty())
            << "no hole of the failed board is still in play";
        RunFrames(1);
        EXPECT_EQ(0u, container->transform().childCount());
    }
}

TEST_F(ZibGameboardFactoryTest, BouldersArePooledByKeyForTheCurrentBoardOnly) {
    // A boulder's scale is random, so a fixed seed makes a run repeatable; the checks below still
    // accept the whole range from 0.65 to 1.25.
    Platform::RandomSource::SetSeed(7);
    ASSERT_TRUE(Build(Model("{}")));
    const std::vector<std::string> keys = {"Boulder0"};

    factory->CreateBoulder(board, keys);
    // With an empty pool the template has to be loaded first, so the boulder is listed some frames
    // after the call.
    ASSERT_TRUE(RunUntil([&] { return board->Obstacles.size() == 1; }, 10));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Info, "CreateBoulder Boulder0"));
    auto boulder = std::dynamic_pointer_cast<PooledPhysicsActor>(board->Obstacles[0]);
    ASSERT_TRUE(boulder);
    EXPECT_EQ("Boulder0", boulder->Id());
    EXPECT_EQ(ZibGameboardFactory::CurrentPoolId(), boulder->PoolID());
    EXPECT_TRUE(boulder->IsSimulated());
    const float scale = boulder->transform().localScale().x;
    EXPECT_GE(scale, 0.65f);
    EXPECT_LE(scale, 1.25f);

    // Off the screen: back to the pool, and the next boulder of that key is the same object.
    std::erase(board->Obstacles, board->Obstacles[0]);
    // DisableThis is what returns a boulder to the pool, and it does so because its PoolID still
    // equals the current one.
    boulder->DisableThis();
    ASSERT_EQ(1u, factory->BoulderPool().size());
    boulder->DisableThis(); // pooled once only
    EXPECT_EQ(1u, factory->BoulderPool().size());
    // Emptied so that the missing CreateBoulder entry below proves that the second boulder came
    // from the pool and was not loaded.
    Log().Clear();
    factory->CreateBoulder(board, keys);
    ASSERT_EQ(1u, board->Obstacles.size()); // reused at once, no load
    EXPECT_EQ(boulder, board->Obstacles[0]);
    EXPECT_TRUE(factory->BoulderPool().empty());
    EXPECT_FALSE(Log().Contains(Platform::LogType::Info, "CreateBoulder"));

    // Pooled while still listed: reused, and listed once.
    boulder->DisableThis();
    factory->CreateBoulder(board, keys);
    ASSERT_EQ(1u, board->Obstacles.size());
    EXPECT_TRUE(factory->BoulderPool().empty());

    // A full board takes no more; ten take one more.
    while (board->Obstacles.size() < 10) {
        // Repeats the same boulder, since the limit looks at the length of the list. With 10
        // entries a further boulder is accepted, which makes 11; with 11 the call adds nothing.
        board->Obstacles.push_back(board->Obstacles[0]);
    }
    factory->CreateBoulder(board, keys);
    ASSERT_TRUE(RunUntil([&] { return board->Obstacles.size() == 11; }, 10));
    factory->CreateBoulder(board, keys);
    // A refused boulder cannot be waited for, so a few frames run to let a wrongly started load
    // show itself.
    RunFrames(3);
    EXPECT_EQ(11u, board->Obstacles.size());

    // A boulder of the previous board is not taken back after the next board is built.
    auto oldBoard = board;
    ASSERT_TRUE(Build(Model("{}")));
    // Building a board changes the current pool id, while the boulder keeps the one it was made
    // with. That mismatch makes DisableThis leave it out of the new pool.
    EXPECT_NE(boulder->PoolID(), ZibGameboardFactory::CurrentPoolId());
    boulder->DisableThis();
    EXPECT_TRUE(factory->BoulderPool().empty());
}

} // namespace

namespace {

// Holes with ids that are not their places in the list; one ice blocker over the holes 7 and 3.
constexpr const char* BlockerBoard = R"({
  "ScrewHoles": [{"Id": 7, "Position": {"x": 2, "y": 0}}, {"Id": 3, "Position": {"x": 0, "y": 0}},
                 {"Id": 5, "Position": {"x": 1, "y": 0}}, {"Id": 9, "Position": {"x": 5, "y": 5}}],
  "PhysicsPieces": [{"AddressableID": "Pieces/Box", "Position": {"x": 1, "y": 0}, "LayerIndex": 1,
                     "Size": {"x": 2.6, "y": 0.6}, "FreeTorqueDirection": 1,
                     "PhysicsPieceHoles": [{"Position": {"x": -1, "y": 0}}, {"Position": {"x": 1, "y": 0}}]}],
  "Screws": [{"Position": {"x": 0, "y": 0}}, {"Position": {"x": 2, "y": 0}}],
  "SnowBlockers": [{"AddressableID": "Blockers/Snow", "Position": {"x": 0, "y": 3},
                    "BackgroundRotation": {"x": 0, "y": 0, "z": 90}, "BackgroundScale": {"x": 2, "y": 3},
                    "InfoCardPosition": {"x": 0.5, "y": -0.5}, "StartCounter": 4, "LayerIndex": 1}],
  "IceBlockers": [{"AddressableID": "Blockers/Ice", "Position": {"x": 1, "y": 0},
                   "BackgroundScale": {"x": 3, "y": 1}, "GameboardHoleIds": [7, 3]}]
})";

} // namespace

TEST_F(ZibGameboardFactoryTest, BlockersArePlacedAndIceFindsItsHolesById) {
    ASSERT_TRUE(Build(Model(BlockerBoard)));
    const auto& holes = board->GameboardHoles; // ids 3, 5, 7, 9
    ASSERT_EQ(1u, board->SnowBlockers.size());
    ASSERT_EQ(1u, board->IceBlockers.size());
    auto snow = board->SnowBlockers[0];
    auto ice = board->IceBlockers[0];
    EXPECT_EQ(board->FrontBlockersContainer.get(), &snow->transform().parent()->gameObject());
    EXPECT_EQ("Blockers/Snow0", snow->name());
    EXPECT_EQ(Platform::Vector3(0.0f, 3.0f, 0.0f), snow->transform().localPosition());
    EXPECT_NEAR(90.0f, snow->Background()->transform().localEulerAngles().z, 1e-3f);
    // The JSON gives x and y alone; the z of a scale becomes 1, whereas the z of a position
    // becomes 0.
    EXPECT_EQ(Platform::Vector3(2.0f, 3.0f, 1.0f), snow->Background()->transform().localScale());
    EXPECT_EQ(Platform::Vector3(0.5f, -0.5f, 0.0f), snow->InfoCard()->transform().localPosition());
    EXPECT_EQ(4, snow->StartCounterValue());
    EXPECT_EQ(1, snow->TargetLayerIndex());
    EXPECT_EQ("Blockers/Ice", ice->AddressableId);
    EXPECT_EQ(Platform::Vector3(3.0f, 1.0f, 1.0f), ice->Background->transform().localScale());
    // The ids 7 and 3, in that order: the third and the first hole of the sorted list.
    EXPECT_EQ((std::vector<std::shared_ptr<GameboardHole>>{holes[2], holes[0]}), ice->TargetGameboardHoles);

    // The board's set-up reaches the blockers: the snow counts down from at most its layer's plates, the
    // ice counts its filled holes and holds its plate.
    Show();
    // The model asks for 4, but layer 1 has a single plate, so the counter is cut to 1; more could
    // never be counted down.
    EXPECT_EQ(1, snow->Counter());
    // The screws at x 0 and x 2 sit in the holes with the ids 3 and 7, both under the ice, which
    // gives 2.
    EXPECT_EQ(2, ice->Counter());
    EXPECT_FALSE(ice->IsCompleted());
    EXPECT_EQ(1.0f, snow->transform().localScale().x);

    // A screw leaving an iced hole cracks the ice.
    auto& screws = board->AllScrews;
    screws[0]->HandleOnMouseDown();
    // Screw 0 leaves the hole with id 3 for the one with id 9, which has no ice. The counter goes
    // from 2 to 1, and the ice stays because screw 1 is still in hole 7.
    holes[3]->HandleOnMouseDown();
    EXPECT_EQ(1, board->MovesTaken);
    EXPECT_EQ(1, ice->Counter());
    EXPECT_FALSE(ice->IsCompleted());
}

TEST_F(ZibGameboardFactoryTest, AnIceBlockerNamingAMissingHoleFailsTheBoard) {
    auto model = Model(BlockerBoard);
    // The board has four holes with the ids 3, 5, 7 and 9, so a lookup by place would find
    // something for 1 and build the wrong board without a word.
    model.IceBlockers[0].GameboardHoleIds = {3, 1}; // 1 would be a place in the list, not an id
    auto task = factory->CreateBoard(container, model);
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 100));
    ASSERT_TRUE(task.IsFaulted());
    try {
        // The task holds the fault as an exception pointer, so it is thrown again to read its
        // message, which has to name the missing id.
        std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("hole id 1"));
    }
}

TEST_F(ZibGameboardFactoryTest, TheLevelEditorsBoardCollectsItsActiveElementsFromItsContainers) {
    ASSERT_TRUE(Build(Model(BlockerBoard)));
    // These are copies and not references, because the board's own lists are emptied below and the
    // originals are needed for the comparison.
    const auto holes = board->GameboardHoles;
    const auto pieces = board->AllPhysicsPieces;
    const auto screws = board->AllScrews;
    const auto snow = board->SnowBlockers;
    const auto ice = board->IceBlockers;
    // An inactive screw stays in its container but must not be collected, so the board ends up
    // with screw 0 alone.
    screws[1]->gameObject().SetActive(false);
    board->GameboardHoles.clear();
    board->AllPhysicsPieces.clear();
    board->AllScrews.clear();
    board->SnowBlockers.clear();
    board->IceBlockers.clear();
    // The first argument true makes the board fill its lists from the children of its containers.
    // Comparing the pointers shows that it finds the same objects again, in the same order.
    auto initialize = board->Initialize(true, false);
    ASSERT_TRUE(RunUntil([&] { return initialize.IsCompleted(); }, 10));
    EXPECT_EQ(holes, board->GameboardHoles);
    EXPECT_EQ(pieces, board->AllPhysicsPieces);
    EXPECT_EQ(pieces, board->ActivePhysicsPieces);
    EXPECT_EQ(std::vector<std::shared_ptr<Screw>>{screws[0]}, board->AllScrews);
    EXPECT_EQ(board->AllScrews, board->ActiveScrews);
    EXPECT_EQ(snow, board->SnowBlockers);
    EXPECT_EQ(ice, board->IceBlockers);
    EXPECT_EQ(0, board->MovesTaken);
}
