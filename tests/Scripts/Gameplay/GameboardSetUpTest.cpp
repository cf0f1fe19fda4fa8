/*
 * Checks how a board gets ready and how it shows, hides and loses its parts. The tests place
 * plates, holes and screws through the shared board fixture, then either start the board or run
 * its scale, fade and plate removal tasks. Those tasks advance with the frames the test runs, so
 * assertions made between frames catch the state halfway, and the ones after completion check the
 * end state, the task's outcome and the log. Time scale is shared by the whole process and is put
 * back after each test.
 */
#include "BoardFixture.h"

#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Loop/Time.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"

#include <string>

using namespace GameplayTests;
using Platform::Physics2D;
using Platform::SimulationMode2D;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using ZiBPlatform::Events::ZibGameplayEvents;

namespace {

class GameboardSetUpTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // With physics stepped from script, running frames for the tweens does not also let the
        // plates fall or swing away from where the tests put them.
        Physics2D::SetSimulationMode(SimulationMode2D::Script);
    }
    void TearDown() override {
        // One test stops game time altogether. Without this reset the tests after it would inherit
        // the stopped clock and their tweens would never end.
        Platform::Time::SetTimeScale(1.0f);
        BoardFixture::TearDown();
    }

    template <class T>
    static bool Tweening(const std::shared_ptr<T>& element) {
        return Platform::Tweens::IsTweening(&element->transform());
    }
    static float ScaleOf(const Platform::Component& element) { return element.transform().localScale().x; }
};

TEST_F(GameboardSetUpTest, MisplacedScrewsAreLoggedAndDeactivatedAndTheBoardStillGetsReady) {
    auto seated = MakeScrewedHole({0.0f, 0.0f});
    // This screw shares its position with the seated one, whose hole is already taken, while the
    // stray one has no hole under it at all. They get different names because the logged errors
    // identify screws by object name.
    auto second = MakeScrew({0.0f, 0.0f});
    auto stray = MakeScrew({3.0f, 3.0f});
    second->gameObject().SetName("Second");
    stray->gameObject().SetName("Stray");
    Start();
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "Screw is not placed in a gameboard hole. Screw Stray"));
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error,
                       "You can't have two screws in the same gameboard hole. Screw Second. GameboardHole "
                       "GameboardHole. CurrentScrew Screw"));
    EXPECT_TRUE(seated->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_FALSE(stray->gameObject().activeSelf());
    // Refusing the second screw must not disturb the hole's link to the first.
    EXPECT_EQ(seated, board->GameboardHoles[0]->CurrentScrew());
}

TEST_F(GameboardSetUpTest, PlatesOfDifferentLayersPassThroughEachOtherAndListEachOther) {
    // The layers are 0, 0 and 3, so two of the three pairs differ in layer. The top plate
    // therefore lists two ignored colliders, and the bottom one lists just the top plate's.
    auto low = MakePlate({0.0f, 0.0f}, {{0.0f, 0.0f}}, 0);
    auto same = MakePlate({0.5f, 0.0f}, {}, 0);
    auto high = MakePlate({0.0f, 0.5f}, {}, 3);
    Start();
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(low->Collider, same->Collider));
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(low->Collider, high->Collider));
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(same->Collider, high->Collider));
    EXPECT_EQ(1u, low->IgnoredColliders.count(high->Collider));
    EXPECT_EQ(0u, low->IgnoredColliders.count(same->Collider));
    EXPECT_EQ(2u, high->IgnoredColliders.size());
}

TEST_F(GameboardSetUpTest, TapAreasAreSizedAndAnFTUEBoardHighlightsItsFirstScrew) {
    auto first = MakeScrewedHole({0.0f, 0.0f});
    auto second = MakeScrewedHole({0.4f, 0.0f});
    Start(true);
    // The holes are 0.4 apart, so a radius of 0.2 makes neighbouring tap areas meet halfway
    // without overlapping.
    EXPECT_FLOAT_EQ(0.2f, board->GameboardHoles[0]->TapCollider()->radius());
    EXPECT_FLOAT_EQ(0.2f, first->ClickCollider()->radius());
    EXPECT_TRUE(first->GetHighlight());
    EXPECT_FALSE(second->GetHighlight());
}

TEST_F(GameboardSetUpTest, GrowingStaggersTheGroupsAndShrinkingStartsThemAllAtOnce) {
    auto low = MakePlate({0.0f, 0.0f}, {{-0.8f, 0.0f}}, 0);
    auto high = MakePlate({0.0f, 2.0f}, {}, 4);
    auto screw = MakeScrewedHole({-0.8f, 0.0f});
    auto hole = board->GameboardHoles[0];
    // Zeroing the scale also deactivates plates, so the board starts from nothing visible before
    // it grows.
    board->SetZeroScale();
    EXPECT_FALSE(low->gameObject().activeSelf());
    EXPECT_EQ(0.0f, ScaleOf(*hole));

    // Two plates: at most 0.2 s between the lowest layer and the rest; holes after that.
    auto show = board->ScaleAll(1.0f, 0.35f);
    RunFrames(2);
    EXPECT_TRUE(Tweening(low));
    EXPECT_TRUE(Tweening(screw));
    EXPECT_FALSE(Tweening(hole));
    EXPECT_GT(ScaleOf(*low), 0.0f);
    EXPECT_EQ(0.0f, ScaleOf(*high)); // still waiting for its layer's turn
    // Together with the two frames before, this passes the longest wait of 0.2 s, so the upper
    // plate has begun to grow and the holes have had their turn. The tweens last 0.35 s, so the
    // hole is still caught in motion.
    AdvanceSeconds(0.25);
    EXPECT_GT(ScaleOf(*high), 0.0f);
    EXPECT_TRUE(Tweening(hole));
    ASSERT_TRUE(RunUntil([&] { return show.IsCompleted(); }, 500));
    EXPECT_TRUE(board->IsReady());
    EXPECT_FLOAT_EQ(1.0f, ScaleOf(*high));
    EXPECT_FLOAT_EQ(1.0f, ScaleOf(*hole));

    auto shrink = board->ScaleAll(0.0f, 0.35f);
    RunFrames(2);
    EXPECT_TRUE(Tweening(low));
    EXPECT_TRUE(Tweening(high));
    EXPECT_TRUE(Tweening(screw));
    EXPECT_TRUE(Tweening(hole));
    ASSERT_TRUE(RunUntil([&] { return shrink.IsCompleted(); }, 500));
    EXPECT_TRUE(shrink.IsCompletedSuccessfully());
}

TEST_F(GameboardSetUpTest, AScaleThatDoesNotEndInFiveSecondsIsSetStraightToItsEndAndStillReadies) {
    auto plate = MakePlate({0.0f, 0.0f}, {{0.0f, 0.0f}});
    auto screw = MakeScrewedHole({0.0f, 0.0f});
    // Game time stands still: the tweens never get anywhere (shrinking has no waits between groups).
    Platform::Time::SetTimeScale(0.0f);
    auto shrink = board->ScaleAll(0.0f, 0.35f);
    // Just short of the limit, the task must still be running with the plate at its full scale.
    // The limit has to count time that the time scale does not affect: measured in game time,
    // which stands still here, it would never be reached.
    AdvanceSeconds(4.9);
    EXPECT_FALSE(shrink.IsCompleted());
    EXPECT_FLOAT_EQ(1.0f, ScaleOf(*plate));
    ASSERT_TRUE(RunUntil([&] { return shrink.IsCompleted(); }, 100));
    // Running out of time is logged as an error but does not fail the task, so code awaiting it
    // carries on with the board at its end scale and ready.
    EXPECT_TRUE(shrink.IsCompletedSuccessfully());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "ScaleAll operation timed out ."));
    EXPECT_FLOAT_EQ(0.0f, ScaleOf(*plate));
    EXPECT_FLOAT_EQ(0.0f, ScaleOf(*screw));
    EXPECT_FLOAT_EQ(0.0f, ScaleOf(*board->GameboardHoles[0]));
    EXPECT_TRUE(board->IsReady());
}

TEST_F(GameboardSetUpTest, TheBoardsEndEndsItsShow) {
    MakeScrewedHole({0.0f, 0.0f});
    board->SetZeroScale();
    auto show = board->ScaleAll(1.0f, 0.35f);
    RunFrames(2);
    // The board goes while its parts are still growing. The task must end as canceled, and
    // quietly: no timeout error may follow from a board that no longer exists.
    Platform::Destroy(*boardObject);
    RunFrames(2);
    EXPECT_TRUE(show.IsCanceled());
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "ScaleAll"));
}

TEST_F(GameboardSetUpTest, FadeAllFadesHolesScrewsAndPlates) {
    auto plate = MakePlate({0.0f, 0.0f}, {{0.0f, 0.0f}});
    auto screw = MakeScrewedHole({0.0f, 0.0f});
    Start();
    auto fade = board->FadeAll(0.0f, 0.35f);
    ASSERT_TRUE(RunUntil([&] { return fade.IsCompleted(); }, 100));
    EXPECT_TRUE(fade.IsCompletedSuccessfully());
    // The casts give the plate, screw and hole one common pointer type, which the braced list
    // needs before the loop can walk over it.
    for (const Platform::Component* element :
         {static_cast<const Platform::Component*>(plate.get()),
          static_cast<const Platform::Component*>(screw.get()),
          static_cast<const Platform::Component*>(board->GameboardHoles[0].get())}) {
        for (const auto& sprite : element->GetComponentsInChildren<Platform::SpriteRenderer>(false)) {
            EXPECT_FLOAT_EQ(0.0f, sprite->color().a) << element->name();
        }
    }
}

TEST_F(GameboardSetUpTest, ABoosterRemovesAPlateInPlayOnceWithItsEffect) {
    auto container = Platform::SceneObject::Create("Container");
    // The effect is looked up among the container's direct children, so the board needs a parent
    // here. An effect placed beside the board and not under the plate is not hidden when the plate
    // is deactivated.
    boardObject->transform().SetParent(&container->transform());
    auto plate = MakePlate({0.0f, 0.0f}, {});
    auto other = MakePlate({3.0f, 0.0f}, {});
    Start();
    int removed = 0;
    EventManager::Instance().AddEventListener(ZibGameplayEvents::Trigger_AfterPhysicsPieceRemoved,
                                              EventListener([&](const Platform::ArgsPtr&) { ++removed; }));

    auto removal = board->RemovePhysicsPieceWithPowerUp(plate, {1.0f, 2.0f});
    // The plate leaves the active list before the first frame runs, while the rest of the removal
    // is still to come. A second request for it is therefore already refused during the effect.
    EXPECT_EQ(std::vector<std::shared_ptr<PhysicsPiece>>{other}, board->ActivePhysicsPieces);
    ASSERT_TRUE(RunUntil([&] { return removal.IsCompleted(); }, 100));
    EXPECT_TRUE(removal.IsCompletedSuccessfully());
    EXPECT_EQ(1, removed);
    EXPECT_FALSE(plate->gameObject().activeSelf());
    EXPECT_FALSE(plate->IsSimulated());
    auto* effect = VIDazedize::Utils::SceneObjectUtils::FindImmediateChildByName(
        *container, Gameboard::PieceExplodeEffectKey);
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ(Platform::Vector3(1.0f, 2.0f, 0.0f), effect->position());

    // The list still holds the other plate, so this request fails on membership. Once the list is
    // cleared, the next one fails on emptiness and gets a different message. Neither refusal may
    // raise the event, so the count stays at 1.
    auto again = board->RemovePhysicsPieceWithPowerUp(plate, {});
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "The physics piece is not active"));
    board->ActivePhysicsPieces.clear();
    auto none = board->RemovePhysicsPieceWithPowerUp(other, {});
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "There are no physics pieces to remove"));
    EXPECT_EQ(1, removed);
}

} // namespace
