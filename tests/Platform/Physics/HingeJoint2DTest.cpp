/*
 * Hangs plates on hinge joints and checks that they hold still, swing, fall or break as their
 * joints dictate. A test usually records where a hole is in the world before stepping, then
 * measures how far the hole has strayed from that point. Where a plate has to come to rest it is
 * given angular drag and about 30 seconds of frames. Whether a joint is currently part of the
 * simulation is read separately, through IsInWorld.
 */
#include "PhysicsFixture.h"

#include "Platform/Runtime/Mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

using namespace Platform;
using namespace PhysicsTesting;

namespace {

class HingeJoint2DTest : public PhysicsFixture {
protected:
    // The four holes of a 2 x 0.6 plate.
    static constexpr Vector2 kHoles[4] = {{-0.8f, 0.15f}, {0.8f, 0.15f}, {-0.8f, -0.15f}, {0.8f, -0.15f}};

    // Runs `seconds` of fixed steps and returns how far the plate strayed from where it started
    // (largest distance of its centre, largest turn in degrees).
    std::pair<float, float> Stray(const Plate& plate, double seconds) {
        // The reference pose is taken at the call, so the plate must already be placed and pinned.
        Vector2 start = plate.position();
        float startAngle = plate.angle();
        float moved = 0;
        float turned = 0;
        // Counts 60 frames to a second: 5.0 seconds gives 300.
        int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            // Keeps the largest value and not the last, so a wobble that swings back is still
            // caught.
            moved = std::max(moved, Vector2::Distance(plate.position(), start));
            turned = std::max(turned, AngleDifference(plate.angle(), startAngle));
        }
        return {moved, turned};
    }

    // Runs until the plate is at rest and returns the largest turn seen on the way.
    float SwingToRest(const Plate& plate, double seconds) {
        float startAngle = plate.angle();
        float turned = 0;
        int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            turned = std::max(turned, AngleDifference(plate.angle(), startAngle));
        }
        return turned;
    }
};

struct StillCase {
    const char* name;
    std::vector<int> pinned; // indexes into kHoles
};

// Lets GoogleTest print the case by name in a failure message.
void PrintTo(const StillCase& c, std::ostream* os) {
    *os << c.name;
}

class PinnedPlateStaysStill : public HingeJoint2DTest, public ::testing::WithParamInterface<StillCase> {};

// Two pins hold a plate fixed, and so do all four (a frozen plate keeps every joint on).
TEST_P(PinnedPlateStaysStill, OverFiveSecondsOfSteps) {
    auto plate = MakePlate("Plate", {1.0f, 2.0f});
    // Turned before it is pinned, so the pins hold a tilted plate; Stray measures the turn from
    // this angle and not from zero.
    plate.transform().SetEulerAngles({0, 0, 20});
    // Holes 0 and 1 are the upper pair, 2 and 3 the lower one, left before right; 0 and 3
    // therefore lie on a diagonal.
    for (int hole : GetParam().pinned) {
        Pin(plate, kHoles[hole]);
    }
    auto [moved, turned] = Stray(plate, 5.0);
    EXPECT_LT(moved, 1e-3f);
    EXPECT_LT(turned, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Pins, PinnedPlateStaysStill,
                         ::testing::Values(StillCase{"TwoAcross", {0, 1}}, StillCase{"TwoDiagonal", {0, 3}},
                                           StillCase{"AllFour", {0, 1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HingeJoint2DTest, OnePinnedHoleSwingsAboutItsPinAndRestsHangingBelowIt) {
    auto plate = MakePlate("Plate", {1.0f, 2.0f});
    // Drag takes energy out of the swing, so the plate can hang still by the end of the run.
    plate.body->SetAngularDrag(1.0f);
    Vector2 hole = kHoles[0];
    // Taken before any step, while the hole is still exactly on its pin.
    Vector2 pin = plate.WorldPoint(hole);
    Pin(plate, hole);

    float worstPinDrift = 0;
    float turned = 0;
    for (int i = 0; i < 60 * 30; ++i) {
        RunFrames(1);
        worstPinDrift = std::max(worstPinDrift, Vector2::Distance(plate.WorldPoint(hole), pin));
        // From the pin the centre lies at (0.8, -0.15), about 10.6 degrees below level. Hanging
        // straight down is thus a turn of 79.4 degrees, and more than 80 means the plate swung
        // past it.
        turned = std::max(turned, AngleDifference(plate.angle(), 0.0f));
    }
    // Swung past hanging straight down (the hole sits off the centre line) and came back.
    EXPECT_GT(turned, 80.0f);
    EXPECT_LT(worstPinDrift, 0.02f);
    // At rest with the centre right below the pin.
    float arm = Vector2::Distance(hole, Vector2::zero());
    // The arm from hole to centre is about 0.814 long, and at rest all of it points down.
    EXPECT_NEAR(plate.position().x, pin.x, 0.01f);
    EXPECT_NEAR(plate.position().y, pin.y - arm, 0.01f);
    EXPECT_NEAR(plate.body->angularVelocity(), 0.0f, 0.5f);
}

TEST_F(HingeJoint2DTest, AnUnpinnedPlateFallsUnderGravity) {
    auto plate = MakePlate("Plate", {1.0f, 2.0f});
    for (Vector2 hole : kHoles) {
        // The joints exist but are disabled, so none of them may hold the plate.
        Pin(plate, hole)->SetEnabled(false);
    }
    // One second at 0.02 s a step. The sum gives a drop of 4.998, where the continuous formula
    // would give 4.9, so the tolerance of 0.001 tells the two apart.
    Steps(50);
    // Fifty steps of semi-implicit Euler: y drops by g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(plate.position().y, 2.0f - 9.8f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(plate.position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(plate.body->velocity().y, -9.8f, 1e-3f);
}

TEST_F(HingeJoint2DTest, ABodyOutOfTheSimulationKeepsItsJointsAndTheyHoldWhenItComesBack) {
    auto plate = MakePlate("Plate", {1.0f, 2.0f});
    plate.body->SetAngularDrag(1.0f);
    Vector2 pin = plate.WorldPoint(kHoles[0]);
    std::vector<std::shared_ptr<HingeJoint2D>> hinges;
    for (Vector2 hole : kHoles) {
        hinges.push_back(Pin(plate, hole));
    }
    // Starts at 1 and so leaves only the joint in hole 0 enabled.
    for (std::size_t i = 1; i < hinges.size(); ++i) {
        hinges[i]->SetEnabled(false);
    }

    plate.body->SetSimulated(false);
    auto [moved, turned] = Stray(plate, 1.0);
    // Compared exactly: a body out of the simulation is not moved at all, so there is no rounding
    // to allow for.
    EXPECT_EQ(0.0f, moved);
    EXPECT_EQ(0.0f, turned);
    EXPECT_TRUE(hinges[0]->IsInWorld());

    // The one enabled joint must take hold again without being made anew by the test, and the
    // plate swings to rest below its pin.
    plate.body->SetSimulated(true);
    RunFrames(60 * 30);
    EXPECT_TRUE(hinges[0]->IsInWorld());
    EXPECT_NEAR(plate.position().x, pin.x, 0.01f);
    EXPECT_LT(Vector2::Distance(plate.WorldPoint(kHoles[0]), pin), 0.02f);
}

TEST_F(HingeJoint2DTest, ReactivatingThePlateMakesItsJointsAgain) {
    auto plate = MakePlate("Plate", {1.0f, 2.0f});
    auto left = Pin(plate, kHoles[0]);
    auto right = Pin(plate, kHoles[1]);
    // Deactivating the object takes its joints out of the world, though the components live on and
    // can be asked about it.
    plate.object->SetActive(false);
    EXPECT_FALSE(left->IsInWorld());
    EXPECT_FALSE(right->IsInWorld());
    plate.object->SetActive(true);
    EXPECT_TRUE(left->IsInWorld());
    EXPECT_TRUE(right->IsInWorld());
    // Two working pins keep the plate still; a joint that came back with a wrong anchor would show
    // up as movement.
    auto [moved, turned] = Stray(plate, 2.0);
    EXPECT_LT(moved, 1e-3f);
    EXPECT_LT(turned, 0.1f);
}

TEST_F(HingeJoint2DTest, DisablingOneOfTwoPinsLeavesThePlateSwingingAboutTheOther) {
    auto plate = MakePlate("Plate", {1.0f, 2.0f});
    plate.body->SetAngularDrag(1.0f);
    Vector2 rightPin = plate.WorldPoint(kHoles[1]);
    auto left = Pin(plate, kHoles[0]);
    Pin(plate, kHoles[1]);
    // Half a second with both pins on, so the left joint is removed from a plate that is already
    // being held.
    Steps(25);
    left->SetEnabled(false);
    EXPECT_FALSE(left->IsInWorld());
    RunFrames(60 * 30);
    EXPECT_NEAR(plate.position().x, rightPin.x, 0.01f);
    // The arm is 0.814 long, so a drop of more than 0.7 puts the centre almost straight below the
    // right pin.
    EXPECT_LT(plate.position().y, rightPin.y - 0.7f);

    // Enabled again, the joint pulls its hole back to the pin it was given.
    Vector2 leftPin = left->connectedAnchor();
    // The plate is now hanging from the right pin, so the solver has to turn it back through most
    // of a quarter circle to close the gap.
    left->SetEnabled(true);
    RunFrames(60 * 5);
    EXPECT_LT(Vector2::Distance(plate.WorldPoint(kHoles[0]), leftPin), 0.02f);
}

TEST_F(HingeJoint2DTest, AConnectedAnchorAwayFromTheHoleDrawsTheHoleToIt) {
    auto plate = MakePlate("Plate", {1.0f, 2.0f});
    auto hinge = Pin(plate, kHoles[0]);
    // About 0.058 from the hole, well outside the 0.01 allowed at the end, so the plate really has
    // to move.
    Vector2 screw = plate.WorldPoint(kHoles[0]) + Vector2(0.05f, -0.03f);
    hinge->SetConnectedAnchor(screw);
    Steps(50);
    EXPECT_LT(Vector2::Distance(plate.WorldPoint(kHoles[0]), screw), 0.01f);
}

TEST_F(HingeJoint2DTest, AutoConfiguredConnectedAnchorHoldsTheBodyWhereItStands) {
    auto plate = MakePlate("Plate", {1.0f, 2.0f});
    auto hinge = plate.object->AddComponent<HingeJoint2D>();
    // Only the anchor is set. The connected anchor is worked out from the body's pose and must
    // equal the hole's world position.
    hinge->SetAnchor(kHoles[2]);
    Vector2 expected = plate.WorldPoint(kHoles[2]);
    EXPECT_NEAR(hinge->connectedAnchor().x, expected.x, 1e-5f);
    EXPECT_NEAR(hinge->connectedAnchor().y, expected.y, 1e-5f);
    Steps(100);
    EXPECT_LT(Vector2::Distance(plate.WorldPoint(kHoles[2]), expected), 0.02f);
}

TEST_F(HingeJoint2DTest, AnAnchorOnAScaledPlateIsScaledWithIt) {
    auto board = SceneObject::Create("Board");
    // At half scale the hole is 0.407 from the centre instead of 0.814. An anchor that ignored the
    // scale would hold a point other than the hole, and the hole would drift from its pin.
    board->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    auto plate = MakePlate("Plate", {1.0f, 2.0f}, {2.0f, 0.6f}, &board->transform());
    plate.body->SetAngularDrag(1.0f);
    Vector2 pin = plate.WorldPoint(kHoles[0]);
    Pin(plate, kHoles[0]);
    RunFrames(60 * 30);
    EXPECT_LT(Vector2::Distance(plate.WorldPoint(kHoles[0]), pin), 0.02f);
    // The scaled arm is half as long.
    EXPECT_NEAR(plate.position().y, pin.y - 0.5f * Vector2::Distance(kHoles[0], Vector2::zero()), 0.01f);
}

TEST_F(HingeJoint2DTest, AHingeToAnotherBodyHangsTheSecondFromTheFirst) {
    auto top = MakePlate("Top", {0.0f, 2.0f});
    // Two pins fix the top plate, so the joint on the lower one hangs from a point that does not
    // move.
    Pin(top, kHoles[0]);
    Pin(top, kHoles[1]);
    auto lower = MakePlate("Lower", {1.6f, 2.0f});
    lower.body->SetAngularDrag(1.0f);
    auto hinge = lower.object->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(top.body);
    hinge->SetAnchor({-0.8f, 0.0f}); // over the top plate's right end
    EXPECT_EQ(top.body, hinge->connectedBody());
    // The joint is at (0.8, 2). Its anchor lies on the lower plate's centre line, so the arm is
    // exactly 0.8 and the centre comes to rest at y = 1.2.
    Vector2 joint = lower.WorldPoint({-0.8f, 0.0f});
    RunFrames(60 * 30);
    EXPECT_LT(Vector2::Distance(lower.WorldPoint({-0.8f, 0.0f}), joint), 0.02f);
    EXPECT_NEAR(lower.position().x, joint.x, 0.02f);
    EXPECT_NEAR(lower.position().y, joint.y - 0.8f, 0.02f);
}

TEST_F(HingeJoint2DTest, AFiniteBreakForceBreaksTheJointAndDestroysItsComponent) {
    auto plate = MakePlate("Plate", {1.0f, 2.0f});
    auto hinge = Pin(plate, kHoles[0]);
    hinge->SetBreakForce(1.0f); // well below the plate's weight
    // A single step is enough, as the joint has to carry the load from the first one.
    Steps(1);
    // The shared pointer keeps the object readable after its component has been destroyed.
    EXPECT_TRUE(hinge->IsDestroyed());
    EXPECT_FALSE(hinge->IsInWorld());
    Steps(10);
    // Ten steps of free fall lower the plate by about 0.2, so a joint that still held would be
    // noticed.
    EXPECT_LT(plate.position().y, 1.9f);
}

TEST_F(HingeJoint2DTest, InfiniteLimitsNeverBreak) {
    auto plate = MakePlate("Plate", {1.0f, 2.0f});
    auto hinge = Pin(plate, kHoles[0]);
    // Raises the weight to about 9800 while the break limits keep their defaults.
    plate.body->SetMass(1000.0f);
    Steps(100);
    EXPECT_FALSE(hinge->IsDestroyed());
    EXPECT_TRUE(hinge->IsInWorld());
    // Shows that the joint really carried a heavy load, so its survival is not just down to a
    // slack joint.
    EXPECT_GT(hinge->reactionForce().magnitude(), 1000.0f);
}

} // namespace
