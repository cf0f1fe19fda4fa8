/*
 * Puts screws, plates and holes on a small hand-built board and checks what taps, direct moves,
 * scaling and removal do to a screw. Tests create the plates, screwed holes and free holes first
 * and mostly call Start() next, which turns a screw's colliders on. From there they drive the
 * screw by HandleOnMouseDown or by its own methods and read back its state, its hole, the plate
 * hinges and the ignored collision pairs. Sounds and haptics arrive over the event bus and collect
 * in two fixture members, so their number and order can be compared with what was done.
 */
#include "BoardFixture.h"

#include "Core/Events/CoreEvents.h"

#include <string>

using namespace GameplayTests;
using Platform::Physics2D;
using Platform::SimulationMode2D;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;

namespace {

// Adds to the board fixture a record of the audio and haptic events triggered during a test.
class ScrewTest : public BoardFixture {
protected:
    // The base set-up runs first, so the simulation mode chosen here is the one in force when the
    // test body begins. With physics left to script, hanging plates do not start swinging while a
    // test compares positions.
    void SetUp() override {
        BoardFixture::SetUp();
        Physics2D::SetSimulationMode(SimulationMode2D::Script);
        auto& bus = EventManager::Instance();
        // Both listeners capture the fixture by plain pointer, so they are valid only as long as
        // this fixture object lives.
        bus.AddEventListener(
            CoreEvents::Audio::Trigger_AudioPlay, EventListener([this](const Platform::ArgsPtr& args) {
                sounds.push_back(*(*args)[0].Peek<VIDazedize::Settings::Audio::AudioTypeId>());
            }));
        bus.AddEventListener(CoreEvents::Haptic::Trigger_HapticFeedback,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 // Checked inside the listener, so a test that causes a haptic
                                 // also verifies its two arguments, even if it never looks at the
                                 // counter.
                                 EXPECT_EQ(0.6f, *(*args)[0].Peek<float>());
                                 EXPECT_EQ(1.0f, *(*args)[1].Peek<float>());
                                 ++haptics;
                             }));
    }

    // The name must belong to an existing child, because the result of Find is used directly.
    static std::shared_ptr<Platform::SceneObject> Child(const std::shared_ptr<Screw>& screw,
                                                        const char* name) {
        return screw->transform().Find(name)->gameObjectPtr();
    }
    // Asks the physics engine, not the screw. The engine's pairs and the screw's own
    // IgnoredCollisionBlocks list can differ, as they do after ResetPhysicsColliderIgnoredState.
    static bool Ignored(const std::shared_ptr<Screw>& screw, const std::shared_ptr<PhysicsPiece>& piece) {
        return Physics2D::GetIgnoreCollision(screw->PhysicsPieceCollider(), piece->Collider);
    }

    // Kept in the order of triggering. Tests compare the whole vector, so an extra or repeated
    // sound fails them just as a missing one does.
    std::vector<VIDazedize::Settings::Audio::AudioTypeId> sounds;
    int haptics = 0;
};

// Plate holes are given relative to the plate: a has its holes at x -0.8 and 0.8, b at 3.0 - 0.5 =
// 2.5 and 3.0 + 0.5 = 3.5. So s and t pin a, u pins b, lonely pins nothing, and the free target
// lies over b's left hole.
TEST_F(ScrewTest, TheShaftIgnoresExactlyThePlatesItPinsAlsoAfterAMove) {
    auto a = MakePlate({0.0f, 0.0f}, {{-0.8f, 0.0f}, {0.8f, 0.0f}});
    auto b = MakePlate({3.0f, 0.0f}, {{-0.5f, 0.0f}, {0.5f, 0.0f}});
    auto s = MakeScrewedHole({-0.8f, 0.0f});
    auto t = MakeScrewedHole({0.8f, 0.0f});
    auto u = MakeScrewedHole({3.5f, 0.0f});
    auto lonely = MakeScrewedHole({10.0f, 0.0f});
    auto target = MakeHole({2.5f, 0.0f});
    Start();

    EXPECT_TRUE(Ignored(s, a));
    EXPECT_FALSE(Ignored(s, b));
    EXPECT_TRUE(Ignored(u, b));
    EXPECT_FALSE(Ignored(u, a));
    EXPECT_EQ(std::vector<std::shared_ptr<PhysicsPiece>>{a}, s->IgnoredCollisionBlocks());
    EXPECT_TRUE(lonely->IgnoredCollisionBlocks().empty());
    EXPECT_FALSE(Ignored(lonely, a));
    EXPECT_FALSE(Ignored(lonely, b));

    // The first tap lifts the screw and the second sends it to the tapped hole. The checks after
    // it make sense only if the move happened, hence the ASSERT.
    s->HandleOnMouseDown();
    target->HandleOnMouseDown();
    ASSERT_EQ(target, s->CurrentGameboardHole());
    EXPECT_FALSE(Ignored(s, a)); // released: it collides with the shaft again
    EXPECT_TRUE(Ignored(s, b));
    EXPECT_EQ(std::vector<std::shared_ptr<PhysicsPiece>>{b}, s->IgnoredCollisionBlocks());
    // Plate a is released for s alone; t still pins it and keeps its own ignored pair.
    EXPECT_TRUE(Ignored(t, a));

    // The physics engine forgets the pairs; the list stays.
    s->ResetPhysicsColliderIgnoredState();
    EXPECT_FALSE(Ignored(s, b));
    EXPECT_EQ(std::vector<std::shared_ptr<PhysicsPiece>>{b}, s->IgnoredCollisionBlocks());
    // Brings the engine back in line with the list, without the screw having to move again.
    s->UpdateColliderState();
    EXPECT_TRUE(Ignored(s, b));
}

// A new screw already counts as seated, but it can be neither tapped nor bumped into before
// Start(), which switches on both colliders and the simulated body.
TEST_F(ScrewTest, MadeSeatedWithEverythingOffUntilShown) {
    auto screw = MakeScrewedHole({0.0f, 0.0f});
    EXPECT_EQ(Screw::State::In, screw->CurrentState());
    EXPECT_TRUE(Child(screw, "StateIn")->activeSelf());
    EXPECT_FALSE(Child(screw, "StateOut")->activeSelf());
    EXPECT_FALSE(screw->GetHighlight());
    EXPECT_FALSE(Child(screw, "FrozenHighlight")->activeSelf());
    EXPECT_FALSE(screw->ClickCollider()->enabled());
    EXPECT_FALSE(screw->PhysicsPieceCollider()->enabled());
    EXPECT_FALSE(screw->ColliderRigidbody()->simulated());
    Start();
    EXPECT_TRUE(screw->ClickCollider()->enabled());
    EXPECT_TRUE(screw->PhysicsPieceCollider()->enabled());
    EXPECT_TRUE(screw->ColliderRigidbody()->simulated());
    // A trigger reports contacts without pushing, so the tap area does not shove plates around.
    EXPECT_TRUE(screw->ClickCollider()->isTrigger());
}

// Follows one screw through lifting, seating by a second tap, and seating because another screw
// was lifted.
TEST_F(ScrewTest, TapsLiftAndSeatWithTheirSoundsVisualsAndTheBoardsSelection) {
    auto screw = MakeScrewedHole({0.0f, 0.0f});
    auto other = MakeScrewedHole({2.0f, 0.0f});
    Start();
    auto in = Child(screw, "StateIn");
    auto out = Child(screw, "StateOut");

    screw->HandleOnMouseDown();
    EXPECT_EQ(Screw::State::Out, screw->CurrentState());
    EXPECT_EQ(screw, board->ActiveScrew());
    EXPECT_EQ(std::vector<VIDazedize::Settings::Audio::AudioTypeId>{Screw::SFX_Unscrew}, sounds);
    // Lifting gives no haptic; only seating does.
    EXPECT_EQ(0, haptics);
    // Long enough for the change of visuals to finish, so the end values can be compared.
    AdvanceSeconds(0.35);
    EXPECT_FALSE(in->activeSelf());
    EXPECT_TRUE(out->activeSelf());
    EXPECT_FLOAT_EQ(1.0f, out->transform().localScale().y);

    // The active screw tapped again: seated, and seated once more by the board's own return.
    screw->HandleOnMouseDown();
    EXPECT_EQ(Screw::State::In, screw->CurrentState());
    EXPECT_EQ(nullptr, board->ActiveScrew());
    // One tap seats the screw twice, so the expected list holds the lifting sound and then two
    // seating sounds, with two haptics to match.
    EXPECT_EQ((std::vector<VIDazedize::Settings::Audio::AudioTypeId>{Screw::SFX_Unscrew, Screw::SFX_ScrewIn,
                                                                     Screw::SFX_ScrewIn}),
              sounds);
    EXPECT_EQ(2, haptics);
    AdvanceSeconds(0.35);
    EXPECT_TRUE(in->activeSelf());
    EXPECT_FALSE(out->activeSelf());
    EXPECT_FLOAT_EQ(0.0f, out->transform().localScale().y);

    // Another screw lifted: the first is seated by the board.
    sounds.clear();
    // The order of sounds shows the order of work: first lifted, other lifted, and only then the
    // first one seated.
    screw->HandleOnMouseDown();
    other->HandleOnMouseDown();
    EXPECT_EQ(other, board->ActiveScrew());
    EXPECT_EQ(Screw::State::In, screw->CurrentState());
    EXPECT_EQ((std::vector<VIDazedize::Settings::Audio::AudioTypeId>{Screw::SFX_Unscrew, Screw::SFX_Unscrew,
                                                                     Screw::SFX_ScrewIn}),
              sounds);
}

// The radius it was made with is an upper limit: three times that value is cut back to it, while
// half of it is taken as given.
TEST_F(ScrewTest, TapRadiusIsCappedAtTheCreationRadius) {
    auto screw = MakeScrewedHole({0.0f, 0.0f});
    const float start = screw->ClickCollider()->radius();
    screw->SetColliderRadius(start * 3.0f);
    EXPECT_FLOAT_EQ(start, screw->ClickCollider()->radius());
    screw->SetColliderRadius(start / 2.0f);
    EXPECT_FLOAT_EQ(start / 2.0f, screw->ClickCollider()->radius());
}

// A null hole must leave the screw as it was: same hole, same position and no seating sound, with
// only an error in the log.
TEST_F(ScrewTest, AMoveToNoHoleIsRefused) {
    auto screw = MakeScrewedHole({1.0f, 0.0f});
    Start();
    auto hole = screw->CurrentGameboardHole();
    screw->ChangeCurrentHole(nullptr, {});
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "ChangeCurrentHole: gameboardHole is null. Screw name: Screw"));
    EXPECT_EQ(hole, screw->CurrentGameboardHole());
    EXPECT_FLOAT_EQ(1.0f, screw->transform().position().x);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ScrewTest, AMoveReleasesTheOldHoleBeforePinningTheNewAndDropsTheFrozenHighlight) {
    // One plate under both holes, held by a second screw as well.
    auto plate = MakePlate({0.0f, 0.0f}, {{-0.8f, 0.0f}, {0.0f, 0.0f}, {0.8f, 0.0f}});
    // With no free torque direction set, whether the plate moves freely is left to the screws that
    // hold it.
    plate->SetFreeTorqueDirection(FreeTorqueDirection::None);
    auto screw = MakeScrewedHole({-0.8f, 0.0f});
    MakeScrewedHole({0.8f, 0.0f});
    auto target = MakeHole({0.0f, 0.0f});
    Start();
    screw->SetFrozenHighlight(true);
    const auto& holes = plate->PhysicsPieceHoles();

    std::vector<std::shared_ptr<PhysicsPieceHole>> over;
    // Fills the list with the plate holes lying under the target, which ChangeCurrentHole then
    // pins. It has to run before the move, and the target counts as unblocked because the plate
    // has a hole right there.
    ASSERT_FALSE(target->CheckIsHoleBlocked(config->RealGameboardHolePhysicsPieceDetectRadius(), over));
    screw->ChangeCurrentHole(target, over);
    EXPECT_EQ(Vector2(0.0f, 0.0f), Vector2(screw->transform().position()));
    EXPECT_FLOAT_EQ(0.0f, screw->transform().localPosition().z);
    // The plate's holes keep the order given to MakePlate: 0 is the one left behind, 1 the new
    // one, 2 the one held by the second screw.
    EXPECT_FALSE(holes[0]->State());
    EXPECT_FALSE(holes[0]->Hinge->enabled());
    EXPECT_TRUE(holes[1]->State());
    EXPECT_TRUE(holes[1]->Hinge->enabled());
    EXPECT_TRUE(holes[2]->Hinge->enabled());
    // Two hinges hold the plate after the move, at x 0.0 and 0.8, so it cannot swing.
    EXPECT_FALSE(plate->IsFreeMoving());
    EXPECT_FALSE(Child(screw, "FrozenHighlight")->activeSelf());
    EXPECT_EQ((std::vector<VIDazedize::Settings::Audio::AudioTypeId>{Screw::SFX_ScrewIn}), sounds);
    EXPECT_EQ(1, haptics);
}

// With a duration of 0.9 a layer costs 0.3 s. Plates on layers 2 and 3 give 2 * 0.3 = 0.6 s, and a
// plate on layer 0 gives no wait at all. The third argument, 0.5, is the wait of a screw that pins
// no plate.
TEST_F(ScrewTest, ScaleWaitsByTheLowestLayerOfThePinnedPlates) {
    struct Case {
        std::vector<int> layers;
        float expectedDelay;
    };
    // Scale(1, 0.9, 0.5): a third of the duration per layer of the lowest pinned plate.
    const Case cases[] = {{{2, 3}, 0.6f}, {{3, 0}, 0.0f}, {{}, 0.5f}};
    std::vector<std::shared_ptr<Screw>> screws;
    float x = 0.0f;
    for (const auto& c : cases) {
        for (int layer : c.layers) {
            MakePlate({x, 0.0f}, {{0.0f, 0.0f}}, layer);
        }
        screws.push_back(MakeScrewedHole({x, 0.0f}));
        // Ten units between the cases keep each screw clear of the plates of the others.
        x += 10.0f;
    }
    Start();
    for (std::size_t i = 0; i < screws.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].layers.size(), screws[i]->IgnoredCollisionBlocks().size());
        screws[i]->SetZeroScale(false);
        // Not awaited, so the three scalings run side by side on the same clock.
        screws[i]->Scale(1.0f, 0.9f, 0.5f).Forget();
    }
    double elapsed = 0.0;
    // The points are times since the start, so each step advances by the difference. At 0.03 and
    // 0.45 only the second case has begun, at 0.55 the third as well, and at 0.65 all three.
    for (double checkpoint : {0.03, 0.45, 0.55, 0.65}) {
        AdvanceSeconds(checkpoint - elapsed);
        elapsed = checkpoint;
        for (std::size_t i = 0; i < screws.size(); ++i) {
            SCOPED_TRACE(std::to_string(i) + " at " + std::to_string(checkpoint));
            const bool started = checkpoint > cases[i].expectedDelay;
            EXPECT_EQ(started, screws[i]->transform().localScale().x != 0.0f);
        }
    }
}

// Two ways out of play, by PrepareForRemoval and by destroying the object, must both leave the
// hole empty and the plate's hole unpinned.
TEST_F(ScrewTest, RemovalAndDestructionReleaseTheHole) {
    auto plate = MakePlate({0.0f, 0.0f}, {{-0.8f, 0.0f}, {0.8f, 0.0f}});
    auto left = MakeScrewedHole({-0.8f, 0.0f});
    auto right = MakeScrewedHole({0.8f, 0.0f});
    Start();
    auto leftHole = left->CurrentGameboardHole();
    auto rightHole = right->CurrentGameboardHole();

    left->PrepareForRemoval();
    EXPECT_EQ(nullptr, left->CurrentGameboardHole());
    EXPECT_FALSE(leftHole->IsFilled());
    EXPECT_TRUE(leftHole->PhysicsPieceHoles.empty());
    EXPECT_FALSE(plate->PhysicsPieceHoles()[0]->State());

    Platform::Destroy(right->gameObject());
    // Destruction needs a frame to take effect.
    RunFrames(1);
    EXPECT_FALSE(rightHole->IsFilled());
    EXPECT_FALSE(plate->PhysicsPieceHoles()[1]->State());
    // Preparing for removal only frees the hole: left is still in both lists, whereas the
    // destroyed right has dropped out of them.
    EXPECT_EQ(std::vector<std::shared_ptr<Screw>>{left}, board->AllScrews);
    EXPECT_EQ(std::vector<std::shared_ptr<Screw>>{left}, board->ActiveScrews);
}

} // namespace
