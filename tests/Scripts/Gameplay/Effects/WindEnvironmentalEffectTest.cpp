#include "Scripts/Gameplay/Effects/WindEnvironmentalEffect.h"
#include "Scripts/Gameplay/Effects/EffectsFixture.h"
#include "Scripts/Gameplay/PhysicsPiece.h"

#include <gtest/gtest.h>

using namespace EffectsTests;

namespace {

class WindEnvironmentalEffectTest : public EffectsFixture {};

// Plate 0 hangs on two screws; plate 1, on another layer, has no screw and falls freely under gravity, so
// only the wind moves it sideways. The board asks for wind.
constexpr const char* WindBoard = R"({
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
  "IceBlockers": [],
  "EnvironmentalEffects": [1]
})";

} // namespace

TEST_F(WindEnvironmentalEffectTest, WindPushesTheFreePlateAndTurnsAroundOnItsGrowingCooldown) {
    currentLevel = 10; // no scheduled effect: the board's list asks for the wind
    MakeController();
    BuildBoard(WindBoard);
    auto plate = Body(1);
    ASSERT_TRUE(plate->simulated());
    ASSERT_NEAR(0.0f, plate->velocity().x, 1e-4f);

    const float started = Now();
    controller->StartAll(model);
    ASSERT_TRUE(wind->Running());
    ASSERT_FALSE(earthquake->Enabled());
    ASSERT_EQ(1u, windChanges.size());
    EXPECT_EQ(Vector2(1.0f, 0.0f), windChanges[0]);
    EXPECT_FLOAT_EQ(5.0f, wind->CooldownTime());

    // Before the first turn (5 s of cooldown, 2.5 s of play) the plate gathers speed along +x.
    AdvanceSeconds(1.0);
    const float early = plate->velocity().x;
    EXPECT_GT(early, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return windChanges.size() == 2; }, 600));
    EXPECT_NEAR(2.5f, windChangeTimes[1] - started, 0.05f);
    const float atTurn = plate->velocity().x;
    EXPECT_GT(atTurn, 2.0f * early);
    EXPECT_EQ(Vector2(-1.0f, 0.0f), windChanges[1]);
    EXPECT_GE(wind->WindForce(), settings->WindStrengthMin);
    EXPECT_LE(wind->WindForce(), settings->WindStrengthMax);
    const float secondWait = wind->CooldownTime();
    EXPECT_GE(secondWait, 5.0f + settings->WindCooldownMin);
    EXPECT_LT(secondWait, 5.0f + settings->WindCooldownMax);

    // The turn blends over a second and ends just short of the target, a little shorter than before.
    AdvanceSeconds(1.1);
    EXPECT_LT(wind->WindDirection().x, -0.9f);
    EXPECT_GT(wind->WindDirection().x, -1.0f);
    EXPECT_EQ(Vector2(-1.0f, 0.0f), wind->GetWindDirection());
    EXPECT_LT(plate->velocity().x, atTurn);

    // The next turn comes after the longer cooldown, by which time the plate moves the other way.
    ASSERT_TRUE(RunUntil([&] { return windChanges.size() == 3; }, 600));
    EXPECT_NEAR(secondWait / 2.0f, windChangeTimes[2] - windChangeTimes[1], 0.05f);
    EXPECT_LT(plate->velocity().x, 0.0f);
    EXPECT_GT(windChanges[2].x, 0.9f);
    EXPECT_LT(windChanges[2].x, 1.0f);
    EXPECT_GT(wind->CooldownTime(), secondWait + settings->WindCooldownMin - 0.001f);

    // The plate on two screws is held where it is.
    EXPECT_NEAR(2.0f, Body(0)->position().y, 0.05f);
}

TEST_F(WindEnvironmentalEffectTest, StoppedOrWithoutABoardTheWindNeitherPushesNorTurns) {
    currentLevel = 10;
    MakeController();
    BuildBoard(WindBoard);
    auto plate = Body(1);
    controller->StartAll(model);
    AdvanceSeconds(1.0);

    controller->StopAll();
    const float speed = plate->velocity().x;
    AdvanceSeconds(4.0);
    EXPECT_NEAR(speed, plate->velocity().x, 1e-3f);
    EXPECT_EQ(1u, windChanges.size());

    // Running again but with no board: the timer does not run either.
    controller->StartAll(model);
    controller->SetGameBoard(nullptr);
    AdvanceSeconds(4.0);
    EXPECT_FLOAT_EQ(0.0f, wind->TimePassed());
    EXPECT_EQ(2u, windChanges.size());
    EXPECT_NEAR(speed, plate->velocity().x, 1e-3f);
}

TEST_F(WindEnvironmentalEffectTest, TheNextPuzzleKeepsTheDirectionAndStartsTheCooldownOver) {
    currentLevel = 10;
    MakeController();
    BuildBoard(WindBoard);
    controller->StartAll(model);
    ASSERT_TRUE(RunUntil([&] { return windChanges.size() == 2; }, 600));
    AdvanceSeconds(1.5);
    const Vector2 direction = wind->WindDirection();
    const float force = wind->WindForce();
    controller->StopAll();

    // A disabled wind does not start (and says nothing).
    currentLevel = 11;
    controller->StartAll(ModelListing({}));
    EXPECT_FALSE(wind->Running());
    EXPECT_EQ(2u, windChanges.size());
    wind->Start();
    EXPECT_FALSE(wind->Running());

    controller->StartAll(model);
    EXPECT_TRUE(wind->Running());
    ASSERT_EQ(3u, windChanges.size());
    EXPECT_EQ(windChanges[1], windChanges[2]);
    EXPECT_FLOAT_EQ(5.0f, wind->CooldownTime());
    EXPECT_EQ(direction, wind->WindDirection());
    EXPECT_FLOAT_EQ(force, wind->WindForce());
    AdvanceSeconds(2.4);
    EXPECT_EQ(3u, windChanges.size());
    AdvanceSeconds(0.2);
    EXPECT_EQ(4u, windChanges.size());
}
