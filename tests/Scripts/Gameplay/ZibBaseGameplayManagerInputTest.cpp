/*
 * These tests check how a touch is turned into an action on the board: which screw, hole or plate
 * it reaches, and what may stop it on the way. The fixture tests start a puzzle from a JSON board,
 * send touches at world points or objects, then read the result from the board and the manager.
 * Order matters inside a test, because a lifted or moved screw stays so for the touches that
 * follow. The last test needs no board and calls the nearest-component search directly with
 * distances chosen around its limits.
 */
#include "GameplayManagerFixture.h"

#include "Platform/Scene/Scene.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Gameplay/DoNotBlockClicksOnGameplay.h"
#include "Scripts/Gameplay/IceBlocker.h"

using namespace GameplayTests;

namespace {

// Plate A on two screws 1.6 apart at y 1, plate B on two screws 1 apart at y -1, and two free holes low
// on the sides.
constexpr const char* TouchBoard = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": -0.8, "y": 1}}, {"Id": 1, "Position": {"x": 0.8, "y": 1}},
    {"Id": 2, "Position": {"x": -0.5, "y": -1}}, {"Id": 3, "Position": {"x": 0.5, "y": -1}},
    {"Id": 4, "Position": {"x": -2, "y": -3}}, {"Id": 5, "Position": {"x": 2, "y": -3}}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 1}, "LayerIndex": 1, "Size": {"x": 2, "y": 0.6},
     "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.8, "y": 0}}, {"Position": {"x": 0.8, "y": 0}}]},
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": -1}, "LayerIndex": 0, "Size": {"x": 1.4, "y": 0.6},
     "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.5, "y": 0}}, {"Position": {"x": 0.5, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -0.8, "y": 1}}, {"Position": {"x": 0.8, "y": 1}},
             {"Position": {"x": -0.5, "y": -1}}, {"Position": {"x": 0.5, "y": -1}}]
})";

// A plate swinging on one screw under a snow blocker, and a free hole.
constexpr const char* SnowBoard = R"({
  "ScrewHoles": [{"Id": 0, "Position": {"x": 0, "y": 1}}, {"Id": 1, "Position": {"x": 2, "y": -3}}],
  "PhysicsPieces": [{"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 1}, "Size": {"x": 0.6, "y": 0.6},
                     "FreeTorqueDirection": 1, "PhysicsPieceHoles": [{"Position": {"x": 0, "y": 0}}]}],
  "Screws": [{"Position": {"x": 0, "y": 1}}],
  "SnowBlockers": [{"AddressableID": "Blockers/Snow", "Position": {"x": 0, "y": 1}, "StartCounter": 1,
                    "BackgroundScale": {"x": 2, "y": 2}, "LayerIndex": 0}]
})";

// Adds to the fixture lookups into the current board and a UI cover that can lie over it. The
// lookups ask board() on each call, so they need a started puzzle.
class ZibBaseGameplayManagerInputTest : public GameplayManagerFixture {
protected:
    // This override takes the place of the fixture's TearDown, so it has to call that one itself.
    // The layout rebuilder is reset as well because CoverScreen uses it, and its static state
    // would otherwise reach the next test.
    void TearDown() override {
        Platform::UI::LayoutRebuilder::Reset();
        GameplayManagerFixture::TearDown();
    }

    // at() throws on an index past the end, so a board with too few screws fails the test instead
    // of reading stray memory.
    std::shared_ptr<Screw> ScrewAt(std::size_t index) const { return board()->AllScrews.at(index); }
    std::shared_ptr<GameboardHole> HoleAt(std::size_t index) const {
        return board()->GameboardHoles.at(index);
    }

    // A full-screen overlay image, under a parent that may let taps through to the board.
    std::shared_ptr<Platform::SceneObject> CoverScreen(bool letTapsThrough) {
        auto canvasObject = Platform::SceneObject::Create("Hud");
        canvasObject->AddComponent<Platform::UI::RectTransform>();
        canvasObject->AddComponent<Platform::UI::Canvas>();
        // The marker goes on the canvas object and not on the panel that is hit, so the manager
        // has to look up the parents of the touched image to find it.
        if (letTapsThrough) {
            canvasObject->AddComponent<DoNotBlockClicksOnGameplay>();
        }
        auto panel = Platform::SceneObject::Create("Panel", &canvasObject->transform());
        auto rect = panel->AddComponent<Platform::UI::RectTransform>();
        // Anchors at 0,0 and 1,1 with no size delta stretch the panel to the full size of its
        // parent, whatever the screen measures.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        panel->AddComponent<Platform::UI::Image>();
        Platform::UI::LayoutRebuilder::RebuildScene(Platform::Scene::Active());
        // The root is returned, so destroying it takes the panel along.
        return canvasObject;
    }
};

TEST_F(ZibBaseGameplayManagerInputTest, ATouchNearAScrewOrAHoleIsTakenForTheNearestWithinReach) {
    Start(TouchBoard);
    // 0.8 above screw 0 (0.85 away with its z), on no collider.
    Tap(Vector3(-0.8f, 1.8f, 0.0f));
    EXPECT_EQ(ScrewAt(0), board()->ActiveScrew());
    // With a screw lifted, a touch 0.8 above the free hole moves it there.
    Tap(Vector3(-2.0f, -2.2f, 0.0f));
    EXPECT_EQ(HoleAt(4), ScrewAt(0)->CurrentGameboardHole());
    EXPECT_EQ(1, board()->MovesTaken);

    // Two screws as near: the earlier of the board's list.
    Tap(Vector3(0.0f, -1.6f, 0.0f));
    EXPECT_EQ(ScrewAt(2), board()->ActiveScrew());
    // A touch on the lifted screw itself puts it back, which leaves nothing selected for the
    // checks that follow.
    Tap(*ScrewAt(2)); // put back
    ASSERT_FALSE(board()->ScrewIsSelected());

    // Out of reach, or with auto-touch off: nothing.
    Tap(Vector3(1.8f, 2.4f, 0.0f));
    EXPECT_FALSE(board()->ScrewIsSelected());
    settings->AllowAutoTouch = false;
    Tap(Vector3(-0.8f, 1.8f, 0.0f)); // where the first touch found screw 0... now in hole 4
    // Screw 1 still sits in its first hole, 0.8 below this touch, so only the switched-off setting
    // keeps it from being lifted.
    Tap(Vector3(0.8f, 1.8f, 0.0f));
    EXPECT_FALSE(board()->ScrewIsSelected());
    settings->AllowAutoTouch = true;
    // Auto-touch is on again, but 0.5 is less than the 0.8 between this touch and screw 1.
    settings->MaxAutoTouchDistance = 0.5f;
    Tap(Vector3(0.8f, 1.8f, 0.0f));
    EXPECT_FALSE(board()->ScrewIsSelected());
    Tap(*ScrewAt(1)); // a direct touch needs no reach
    EXPECT_EQ(ScrewAt(1), board()->ActiveScrew());
}

TEST_F(ZibBaseGameplayManagerInputTest, SnowSwallowsTouchesInEveryMode) {
    Start(SnowBoard);
    auto screw = ScrewAt(0);
    auto plate = board()->AllPhysicsPieces.at(0);
    // One screw leaves the plate free to swing, so a plate held fast cannot be the reason the
    // hammer fails on it below.
    ASSERT_TRUE(plate->IsFreeMoving());

    Tap(*screw);
    EXPECT_FALSE(board()->ScrewIsSelected());

    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerStart, std::string("h"));
    Tap(*plate);
    EXPECT_EQ(1u, board()->ActivePhysicsPieces.size());
    // The mode is still on after the swallowed touch, so the hammer was not spent on it.
    EXPECT_TRUE(manager->IsRemovingPhysicsPiece());
    // The hammer mode is ended first, so the next touch meets the remove-screw mode alone.
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerEnd);

    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_RemoveScrewStart, std::string("rs"));
    Tap(*screw);
    EXPECT_EQ(1u, board()->ActiveScrews.size());
    EXPECT_TRUE(manager->IsRemovingScrew());
}

TEST_F(ZibBaseGameplayManagerInputTest, IceThatHeldNoScrewAtTheShowLetsTouchesThroughToTheHolesUnderIt) {
    Start(R"({
      "ScrewHoles": [{"Id": 0, "Position": {"x": 0, "y": 2}}, {"Id": 1, "Position": {"x": 0, "y": -2}}],
      "PhysicsPieces": [{"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 2}, "Size": {"x": 0.6, "y": 0.6},
                         "FreeTorqueDirection": 1, "PhysicsPieceHoles": [{"Position": {"x": 0, "y": 0}}]}],
      "Screws": [{"Position": {"x": 0, "y": 2}}],
      "IceBlockers": [{"AddressableID": "Blockers/Ice", "Position": {"x": 0, "y": -2},
                       "BackgroundScale": {"x": 2, "y": 2}, "GameboardHoleIds": [1]}]
    })");
    // The ice covers hole 1, which has no screw at the start, so the blocker counts as completed
    // from the beginning. Its 2 by 2 background still lies over the hole the second touch aims at.
    auto ice = board()->IceBlockers.at(0);
    ASSERT_TRUE(ice->IsCompleted());
    ASSERT_TRUE(ice->Background->activeInHierarchy()) << "broken, yet still in view";

    Tap(*ScrewAt(0));
    ASSERT_EQ(ScrewAt(0), board()->ActiveScrew());
    Tap(*HoleAt(1));
    EXPECT_EQ(HoleAt(1), ScrewAt(0)->CurrentGameboardHole());
    EXPECT_EQ(1, board()->MovesTaken);
}

TEST_F(ZibBaseGameplayManagerInputTest, TheUIOverTheBoardTakesTheTouchUnlessMarkedToLetItThrough) {
    Start(TouchBoard);
    auto hud = CoverScreen(false);
    Tap(*ScrewAt(0));
    EXPECT_FALSE(board()->ScrewIsSelected());
    Platform::Destroy(*hud);
    // The first cover has to be gone before the next half, or it would go on taking the touch that
    // the marked cover should let through.
    RunFrames(1);

    CoverScreen(true);
    Tap(*ScrewAt(0));
    EXPECT_EQ(ScrewAt(0), board()->ActiveScrew());
}

TEST_F(ZibBaseGameplayManagerInputTest, OnlyANewPressActs) {
    Start(TouchBoard);
    const auto at = camera->WorldToScreenPoint(ScrewAt(0)->transform().position());
    Platform::Touchscreen::Press({at.x, at.y});
    // A touch on a lifted screw puts it back, so acting in each of these ten frames would lift and
    // drop it in turn and leave it down at the end.
    RunFrames(10); // held: acted on once, when it went down
    EXPECT_EQ(ScrewAt(0), board()->ActiveScrew());
    Platform::Touchscreen::Release();
    RunFrames(2);
    EXPECT_EQ(ScrewAt(0), board()->ActiveScrew());

    // No touch screen: nothing is read.
    Platform::Touchscreen::SetHasTouchscreen(false);
    // The screw is still lifted, so a touch that was read would put it back. Its staying active
    // shows that nothing was read.
    Tap(*ScrewAt(0));
    EXPECT_EQ(ScrewAt(0), board()->ActiveScrew());
}

TEST(ZibBaseGameplayManagerClosestTest, TheNearestWithinTheDistanceWinsTiesGoToTheEarlierAndZCounts) {
    Platform::Application app;
    auto make = [](Vector3 at) {
        // The component serves only as something with a position; the search is tried from the
        // origin.
        auto object = Platform::SceneObject::Create("Element");
        object->transform().SetPosition(at);
        return object->AddComponent<DoNotBlockClicksOnGameplay>();
    };
    const auto a = make({1, 0, 0});
    const auto b = make({-1, 0, 0});
    // In the plane this one is 0.5 away; with z it is the root of 0.25 + 0.09, about 0.58. A limit
    // of 0.55 lies between the two, so it tells whether z is counted.
    const auto c = make({0, 0.5f, 0.3f});
    const auto d = make({0, 2, 0});
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<DoNotBlockClicksOnGameplay>> list;
        float maxDistance;
        std::shared_ptr<DoNotBlockClicksOnGameplay> expected;
    };
    const Case cases[] = {
        {"a tie: the earlier", {a, b}, 1.0f, a},  {"a tie the other way round", {b, a}, 1.0f, b},
        {"the bound is included", {d}, 2.0f, d},  {"beyond the bound", {d}, 1.99f, nullptr},
        {"z counts: 0.58 away", {a, c}, 1.0f, c}, {"z pushes it out of reach", {c}, 0.55f, nullptr},
        {"an empty list", {}, 5.0f, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.expected,
                  ZibBaseGameplayManager::GetClosestComponent(Vector3::zero(), test.list, test.maxDistance));
    }
}

} // namespace
