/*
 * Runs earthquakes on a small board through the effects controller and checks their timing, camera
 * shake, boulder drops and jolts. Each test sets the level, makes the controller and builds the
 * board before StartAll, then waits on boulderFx, which goes up by one with each quake. Short
 * advances after that place the checks before, between or after the boulders of one drop.
 */
#include "Scripts/Gameplay/Effects/EarthquakeEnvironmentalEffect.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Render/CameraShake.h"
#include "Scripts/Gameplay/Effects/EffectsFixture.h"
#include "Scripts/Gameplay/PhysicsPiece.h"

#include <gtest/gtest.h>

using namespace EffectsTests;
using Platform::Vector3;

namespace {

// Without gravity the free plate rests until a jolt moves it, and boulders stay where they appear.
class EarthquakeEnvironmentalEffectTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        Platform::Physics2D::SetGravity({0.0f, 0.0f});
    }

    // Boulders pile up over a whole test, so the expected counts are running totals, not the size
    // of one drop.
    std::size_t Boulders() const { return board->Obstacles.size(); }
    Vector3 CameraAt() const { return cameraObject->transform().position(); }
};

// Plate 0 hangs on two screws; plate 1 has no screw.
constexpr const char* QuakeBoard = R"({
  "ScrewHoles": [
    {"Id": 0, "Position": {"x": -0.8, "y": 2}},
    {"Id": 1, "Position": {"x": 0.8, "y": 2}}
  ],
  "PhysicsPieces": [
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": 2}, "LayerIndex": 0,
     "Size": {"x": 2, "y": 0.6}, "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": -0.8, "y": 0}}, {"Position": {"x": 0.8, "y": 0}}]},
    {"AddressableID": "Pieces/Box", "Position": {"x": 0, "y": -1}, "LayerIndex": 1,
     "Size": {"x": 2, "y": 0.6}, "FreeTorqueDirection": 1,
     "PhysicsPieceHoles": [{"Position": {"x": 0, "y": 0}}]}
  ],
  "Screws": [{"Position": {"x": -0.8, "y": 2}}, {"Position": {"x": 0.8, "y": 2}}],
  "SnowBlockers": [],
  "IceBlockers": []
})";

} // namespace

TEST_F(EarthquakeEnvironmentalEffectTest, QuakesShakeTheCameraDropMoreBouldersEachTimeAndJoltThePlates) {
    currentLevel = 59; // index 58: a scheduled quake, at most 3 boulders
    MakeController();
    ASSERT_EQ(1u, earthquake->CameraShake().CameraCount());
    BuildBoard(QuakeBoard);
    // The plate without a screw is the one watched, as nothing holds it back when the jolt comes.
    auto plate = Body(1);
    const Vector3 rest = CameraAt();

    const float started = Now();
    controller->StartAll(model);
    ASSERT_EQ((std::vector<std::pair<EffectNames, bool>>{{EffectNames::Wind, false},
                                                         {EffectNames::Earthquake, true}}),
              activeEvents);
    EXPECT_EQ(3, earthquake->BouldersToDropAtMost());
    EXPECT_FLOAT_EQ(10.0f, earthquake->CooldownTime());

    // The first quake after 10 s of cooldown, 5 s of play.
    ASSERT_TRUE(RunUntil([&] { return boulderFx == 1; }, 400));
    EXPECT_NEAR(5.0f, quakeTimes[0] - started, 0.05f);
    // The cooldown has already grown by 5 when the quake fires, so this is the wait before the
    // second quake.
    EXPECT_FLOAT_EQ(15.0f, earthquake->CooldownTime());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Info, "CreateBouldersOverTime 5"));
    EXPECT_TRUE(earthquake->CameraShake().IsShaking());

    // The first boulder falls half a second after the quake, and every plate is jolted with it.
    bool cameraMoved = false;
    // These frames end just short of the half second, so the camera shakes while no boulder or
    // jolt has come yet. Movement is gathered over all frames because a shaking camera may be
    // close to its rest point in a single one.
    for (int frame = 0; frame < 24; ++frame) {
        RunFrames(1);
        cameraMoved = cameraMoved || (CameraAt() - rest).magnitude() > 0.005f;
    }
    EXPECT_TRUE(cameraMoved);
    EXPECT_EQ(0u, Boulders());
    EXPECT_NEAR(0.0f, plate->velocity().magnitude(), 1e-4f);
    AdvanceSeconds(0.15);
    EXPECT_EQ(1u, Boulders());
    // An impulse of 1 gives a speed of 1 / mass, and the tolerance is 2 percent of that speed.
    EXPECT_NEAR(1.0f / plate->mass(), plate->velocity().magnitude(), 0.02f / plate->mass());

    // The shake lasts 3 s and leaves the camera where it was.
    AdvanceSeconds(2.5);
    EXPECT_FALSE(earthquake->CameraShake().IsShaking());
    EXPECT_EQ(rest, CameraAt());
    EXPECT_EQ(1u, Boulders());
    // The count for the next quake goes up once this drop is done.
    EXPECT_EQ(2, earthquake->BouldersToDropThisQuake());

    // Then 2 and 3 boulders, and 3 again; the cooldown grows by 5 up to 25.
    const std::vector<std::pair<std::size_t, float>> next = {{3u, 20.0f}, {6u, 25.0f}, {9u, 25.0f}};
    // Each pair holds the boulder total and the new cooldown. The drops of 2, 3 and 3 bring the
    // total from 1 to 3, 6 and 9, as the maximum of 3 holds back the last one. Index 0 is the
    // second quake, hence the + 2.
    for (std::size_t quake = 0; quake < next.size(); ++quake) {
        SCOPED_TRACE(quake + 2);
        ASSERT_TRUE(RunUntil([&] { return boulderFx == static_cast<int>(quake) + 2; }, 1000));
        EXPECT_FLOAT_EQ(next[quake].second, earthquake->CooldownTime());
        AdvanceSeconds(2.5);
        EXPECT_EQ(next[quake].first, Boulders());
    }
    // The waits between quakes are the cooldowns before each at twice the pace: 15, 20, 25 s.
    EXPECT_NEAR(7.5f, quakeTimes[1] - quakeTimes[0], 0.05f);
    EXPECT_NEAR(10.0f, quakeTimes[2] - quakeTimes[1], 0.05f);
    EXPECT_NEAR(12.5f, quakeTimes[3] - quakeTimes[2], 0.05f);
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "ShakeScreen Failed"));
}

TEST_F(EarthquakeEnvironmentalEffectTest, AForcedQuakeKeepsItsMaximumAndTheNextPuzzleStartsAtOneBoulder) {
    currentLevel = 59;
    MakeController();
    BuildBoard(QuakeBoard);
    controller->StartAll(model);
    // Two quakes have dropped 1 + 2 boulders, and the count for a third stands at 3, so a restart
    // at 1 can be told apart.
    ASSERT_TRUE(RunUntil([&] { return boulderFx == 2; }, 1000));
    AdvanceSeconds(2.0);
    ASSERT_EQ(3u, Boulders());
    EXPECT_EQ(3, earthquake->BouldersToDropThisQuake());
    controller->StopAll();

    // The next board asks for the quake on a level without one: the maximum of level 59 stays.
    currentLevel = 60;
    model.EnvironmentalEffects = {EffectNames::Earthquake};
    controller->StartAll(model);
    EXPECT_TRUE(earthquake->Running());
    // Starting again resets the boulder count and the cooldown but not the maximum.
    EXPECT_EQ(1, earthquake->BouldersToDropThisQuake());
    EXPECT_EQ(3, earthquake->BouldersToDropAtMost());
    EXPECT_FLOAT_EQ(10.0f, earthquake->CooldownTime());
    // boulderFx is not reset by the restart, so the first quake of this run is the third overall;
    // it adds one boulder to the 3 already there.
    ASSERT_TRUE(RunUntil([&] { return boulderFx == 3; }, 400));
    AdvanceSeconds(2.0);
    EXPECT_EQ(4u, Boulders());
}

TEST_F(EarthquakeEnvironmentalEffectTest, StoppingEndsTheShakeButNotTheDropAndNothingRunsWhileStopped) {
    currentLevel = 9;
    MakeController();
    BuildBoard(QuakeBoard);
    const Vector3 rest = CameraAt();
    controller->StartAll(model);
    ASSERT_TRUE(RunUntil([&] { return boulderFx == 1; }, 400));
    // At 0.2 s the shake is under way but the boulder, due at half a second, has not fallen.
    AdvanceSeconds(0.2);
    ASSERT_NE(rest, CameraAt());

    controller->StopAll();
    // The camera is back in place as soon as StopAll returns, with no frame run in between.
    EXPECT_EQ(rest, CameraAt());
    EXPECT_FALSE(earthquake->CameraShake().IsShaking());
    AdvanceSeconds(0.5);
    // The drop begun before the stop still delivers its boulder, 0.7 s after the quake.
    EXPECT_EQ(1u, Boulders());
    // Far longer than the 7.5 s a running effect would take to reach its second quake.
    AdvanceSeconds(30.0);
    EXPECT_EQ(1, boulderFx);
    EXPECT_EQ(rest, CameraAt());
}

TEST_F(EarthquakeEnvironmentalEffectTest, TheGameplayCancellationEndsADropInProgress) {
    currentLevel = 59;
    MakeController();
    BuildBoard(QuakeBoard);
    controller->StartAll(model);
    ASSERT_TRUE(RunUntil([&] { return boulderFx == 2; }, 1000));
    // The second quake drops two boulders; 0.6 s falls between them, giving 1 + 1 = 2 on the
    // board.
    AdvanceSeconds(0.6);
    ASSERT_EQ(2u, Boulders());

    cancellation.Cancel();
    AdvanceSeconds(1.0);
    EXPECT_EQ(2u, Boulders());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "ShakeScreen Failed"));
    // The next quake still drops one more.
    EXPECT_EQ(3, earthquake->BouldersToDropThisQuake());
}

TEST_F(EarthquakeEnvironmentalEffectTest, ABoardTakenAwayEndsTheDropWithoutABoulder) {
    currentLevel = 9;
    MakeController();
    BuildBoard(QuakeBoard);
    controller->StartAll(model);
    ASSERT_TRUE(RunUntil([&] { return boulderFx == 1; }, 400));
    // The board goes before the first boulder is due. The fixture's shared pointer keeps the
    // component object alive, so its obstacle list can still be read below.
    Platform::Destroy(board->gameObject());
    AdvanceSeconds(1.0);
    EXPECT_EQ(0u, board->Obstacles.size());
    // With no boulder dropped the count stays at 1, and unlike a cancellation this ending logs no
    // error.
    EXPECT_EQ(1, earthquake->BouldersToDropThisQuake());
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "ShakeScreen Failed"));
}
