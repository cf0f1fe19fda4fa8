/*
 * Drives rigid bodies through a known number of fixed steps and compares pose, velocity and mass
 * with values worked out by hand. A step is 0.02 s long, so 50 of them make one second. Pushes go
 * in before Steps, because a force is taken up by the next step while an impulse shows at once.
 * Body and transform are both read, since the two must agree after a step. A parameterised test
 * runs one check over several body set-ups, and the last tests cover settings shared by the whole
 * physics world.
 */
#include "PhysicsFixture.h"

#include "Platform/Runtime/Mathf.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Platform;
using namespace PhysicsTesting;

namespace {

class RigidBody2DTest : public PhysicsFixture {
protected:
    // A 2 x 0.6 plate (inertia m (w^2 + h^2) / 12) floating without gravity or damping.
    Plate Floating() {
        // Gravity and drag are switched off so that a velocity changes through the test's own
        // pushes and can be compared exactly.
        auto plate = MakePlate("Plate", {0.0f, 0.0f});
        plate.body->SetGravityScale(0.0f);
        plate.body->SetAngularDrag(0.0f);
        return plate;
    }
    // (4 + 0.36) / 12 is about 0.363, which holds for a mass of 1; tests with another mass
    // multiply it by that mass.
    static constexpr float kPlateInertia = (2.0f * 2.0f + 0.6f * 0.6f) / 12.0f;
};

// The tolerance applies to x and y separately. A transform's position loses its z on the way in,
// so depth needs a check of its own.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The turned and doubled parent makes local and world poses differ, so writing the body's world
// pose as a local one would fail here.
TEST_F(RigidBody2DTest, EachStepWritesThePoseToTheTransformUnderAnyParent) {
    auto board = SceneObject::Create("Board");
    board->transform().SetPosition({10.0f, 5.0f, 2.0f});
    board->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    board->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto plate = MakePlate("Plate", {10.0f, 7.0f}, {2.0f, 0.6f}, &board->transform());
    plate.body->SetAngularVelocity(90.0f);
    plate.body->SetAngularDrag(0.0f);
    float z = plate.transform().position().z;
    // In 25 steps gravity pulls the plate down by 9.8 * 0.0004 * 325, about 1.27, from y 7 to
    // about 5.73, hence the bound of 6 at the end.
    Steps(25);
    ExpectNear(plate.transform().position(), plate.body->position(), 1e-4f);
    EXPECT_NEAR(plate.transform().position().z, z, 1e-5f);
    EXPECT_LT(AngleDifference(plate.transform().eulerAngles().z, plate.body->rotation()), 0.01f);
    // The board's quarter turn plus half a second at 90 degrees per second.
    EXPECT_LT(AngleDifference(plate.body->rotation(), 135.0f), 0.5f);
    EXPECT_LT(plate.position().y, 6.0f);
}

TEST_F(RigidBody2DTest, TransformMovesFromOutsideTeleportTheBody) {
    auto board = SceneObject::Create("Board");
    auto plate = MakePlate("Plate", {0.0f, 0.0f}, {2.0f, 0.6f}, &board->transform());
    plate.body->SetGravityScale(0.0f);
    plate.body->SetVelocity({1.0f, 0.0f});
    // Ten steps at 1 unit per second cover 10 * 0.02 = 0.2.
    Steps(10);
    ExpectNear(plate.position(), {0.2f, 0.0f}, 1e-4f);

    plate.transform().SetPosition({5.0f, 5.0f, 0.0f});
    plate.transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    Steps(1);
    // Teleported, then moved on by one step at the kept velocity.
    ExpectNear(plate.body->position(), {5.02f, 5.0f}, 1e-4f);
    EXPECT_NEAR(plate.body->rotation(), 30.0f, 1e-3f);

    // A parent's move carries the body along.
    board->transform().SetPosition({0.0f, -10.0f, 0.0f});
    Steps(1);
    // The step adds another 0.02 to x at the kept velocity, while y goes from 5 to -5 with the
    // board.
    ExpectNear(plate.body->position(), {5.04f, -5.0f}, 1e-4f);
    ExpectNear(plate.position(), {5.04f, -5.0f}, 1e-4f);
}

// The change stamp shows whether a transform was written to, even if the written pose were the
// same as before.
TEST_F(RigidBody2DTest, ABodyAtRestLeavesItsTransformAlone) {
    auto plate = MakePlate("Plate", {0.0f, 0.0f});
    // One pin would let the plate swing; two hold it against both falling and turning, so it can
    // fall asleep under gravity.
    Pin(plate, {-0.8f, 0.0f});
    Pin(plate, {0.8f, 0.0f});
    Steps(100);
    ASSERT_TRUE(plate.body->IsSleeping());
    auto before = plate.transform().changeStamp();
    Steps(10);
    EXPECT_EQ(before, plate.transform().changeStamp());

    auto fixed = MakePlate("Fixed", {5.0f, 0.0f});
    fixed.body->SetBodyType(RigidbodyType2D::Static);
    before = fixed.transform().changeStamp();
    Steps(10);
    EXPECT_EQ(before, fixed.transform().changeStamp());
}

// The torque is the wanted acceleration times the inertia, so the result does not depend on the
// plate's shape: 500 * 0.02 gives 10 degrees per second. Five more steps leave that unchanged, as
// the torque is used up by the first.
TEST_F(RigidBody2DTest, ATorqueInForceModeActsForOneStep) {
    auto plate = Floating();
    ASSERT_NEAR(plate.body->inertia(), kPlateInertia, 1e-4f);
    // An angular acceleration of 500 degrees per second squared for one 0.02 s step.
    plate.body->AddTorque(500.0f * Mathf::Deg2Rad * plate.body->inertia(), ForceMode2D::Force);
    Steps(1);
    EXPECT_NEAR(plate.body->angularVelocity(), 10.0f, 1e-3f);
    Steps(5);
    EXPECT_NEAR(plate.body->angularVelocity(), 10.0f, 1e-3f);
    // Positive turns counter-clockwise.
    EXPECT_NEAR(plate.body->rotation(), 10.0f * 0.02f * 6, 1e-2f);
}

// No step runs here, so the velocities must change inside the calls. The force impulse is divided
// by the mass, 4 / 2 = 2 and -2 / 2 = -1; the turning one by the inertia, which doubles with the
// mass.
TEST_F(RigidBody2DTest, ImpulsesChangeTheVelocitiesAtOnce) {
    auto plate = Floating();
    plate.body->SetMass(2.0f);
    plate.body->AddForce({4.0f, -2.0f}, ForceMode2D::Impulse);
    ExpectNear(plate.body->velocity(), {2.0f, -1.0f}, 1e-5f);
    plate.body->AddTorque(-kPlateInertia * 2.0f * Mathf::Deg2Rad * 90.0f, ForceMode2D::Impulse);
    EXPECT_NEAR(plate.body->angularVelocity(), -90.0f, 1e-3f);
}

TEST_F(RigidBody2DTest, AForceIsScaledByMassAndStepTime) {
    auto plate = Floating();
    plate.body->SetMass(4.0f);
    plate.body->AddForce({8.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(plate.body->velocity().x, 8.0f / 4.0f * 0.02f, 1e-5f);
    // Had the force stayed on, the second step would bring the speed to 0.08.
    Steps(1);
    EXPECT_NEAR(plate.body->velocity().x, 0.04f, 1e-5f);
}

TEST_F(RigidBody2DTest, PushesDoNothingToBodiesThatAreNotSimulatedOrNotDynamic) {
    auto plate = Floating();
    plate.body->SetSimulated(false);
    plate.body->AddForce({1.0f, 0.0f}, ForceMode2D::Impulse);
    plate.body->AddTorque(1.0f, ForceMode2D::Impulse);
    // Simulation is back on before the velocities are read, which shows that the pushes were
    // dropped and not saved up for later.
    plate.body->SetSimulated(true);
    EXPECT_EQ(0.0f, plate.body->velocity().x);
    EXPECT_EQ(0.0f, plate.body->angularVelocity());
    plate.body->SetBodyType(RigidbodyType2D::Kinematic);
    plate.body->AddForce({1.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_EQ(0.0f, plate.body->velocity().x);
}

TEST_F(RigidBody2DTest, MassIsTheSetOneUnlessTakenFromTheShapes) {
    auto plate = MakePlate("Plate", {0.0f, 0.0f});
    EXPECT_EQ(1.0f, plate.body->mass());
    EXPECT_NEAR(plate.body->inertia(), kPlateInertia, 1e-4f);
    plate.body->SetMass(3.0f);
    EXPECT_NEAR(plate.body->inertia(), 3.0f * kPlateInertia, 1e-4f);
    // Automatic mass follows the collider's area, 2 * 0.6 = 1.2, and follows it again when the
    // size changes to 1 x 1.
    plate.body->SetUseAutoMass(true);
    EXPECT_NEAR(plate.body->mass(), 1.2f, 1e-4f);
    plate.collider->SetSize({1.0f, 1.0f});
    EXPECT_NEAR(plate.body->mass(), 1.0f, 1e-4f);
    plate.body->SetUseAutoMass(false);
    // The mass set by hand outlives the automatic one and comes back when that is turned off.
    EXPECT_EQ(3.0f, plate.body->mass());
    // A mass of zero is not taken as it is: pushes divide by the mass, so it has to stay above
    // zero.
    plate.body->SetMass(0.0f);
    EXPECT_GT(plate.body->mass(), 0.0f);
}

// One way to set up a body and where that must lead. The name also becomes part of the test's
// name, so it may hold just letters and digits and must differ from the others.
struct MotionCase {
    const char* name;
    // Runs after the plate is made and before the first step, so it changes a body that already
    // exists.
    std::function<void(RigidBody2D&)> arrange;
    Vector2 after; // where a body starting at the origin is after 50 steps
};

// GoogleTest finds this by argument type when it prints a parameter, so it has to stay in the same
// namespace as MotionCase.
void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << c.name;
}

class Motion : public RigidBody2DTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(Motion, AfterOneSecondOfSteps) {
    auto plate = MakePlate("Plate", {0.0f, 0.0f});
    GetParam().arrange(*plate.body);
    Steps(50);
    // The tolerance is tight enough to tell the integrators apart: 50 steps drop the body by
    // 4.998, where the exact parabola would give 4.9.
    ExpectNear(plate.position(), GetParam().after, 2e-3f);
}

// Semi-implicit Euler: after n steps a body falling from rest has dropped g dt^2 n (n + 1) / 2.
constexpr float kFall = 9.8f * 0.02f * 0.02f * 50 * 51 / 2;

INSTANTIATE_TEST_SUITE_P(
    Bodies, Motion,
    ::testing::Values(
        MotionCase{"Dynamic", [](RigidBody2D&) {}, {0.0f, -kFall}},
        MotionCase{"Static", [](RigidBody2D& b) { b.SetBodyType(RigidbodyType2D::Static); }, {0, 0}},
        MotionCase{"KinematicIgnoresGravity",
                   [](RigidBody2D& b) {
                       b.SetBodyType(RigidbodyType2D::Kinematic);
                       b.SetVelocity({1.0f, 0.5f});
                   },
                   {1.0f, 0.5f}},
        MotionCase{"NotSimulated", [](RigidBody2D& b) { b.SetSimulated(false); }, {0, 0}},
        MotionCase{"NoGravityScale", [](RigidBody2D& b) { b.SetGravityScale(0.0f); }, {0, 0}},
        MotionCase{"DoubleGravityScale", [](RigidBody2D& b) { b.SetGravityScale(2.0f); }, {0.0f, -2 * kFall}},
        MotionCase{"GravityUpwards",
                   [](RigidBody2D&) {
                       // Gravity belongs to the world, so this case leaves its body parameter
                       // unused.
                       Physics2D::SetGravity({0.0f, 9.8f});
                   },
                   {0.0f, kFall}},
        MotionCase{"ContinuousDetection",
                   [](RigidBody2D& b) { b.SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous); },
                   {0.0f, -kFall}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBody2DTest, OnlyAContinuousBodyIsStoppedByAThinWallItWouldStepOver) {
    // The wall spans x 4.95 to 5.05. The shot's centre goes 1.6, 3.2, 4.8, 6.4, so no step ends
    // with the circle touching the wall.
    MakeFloor("Wall", {5.0f, 0.0f}, {0.1f, 4.0f});
    auto shoot = [&](CollisionDetectionMode2D mode) {
        auto object = SceneObject::Create("Shot");
        auto body = object->AddComponent<RigidBody2D>();
        object->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
        body->SetGravityScale(0.0f);
        body->SetCollisionDetectionMode(mode);
        body->SetVelocity({80.0f, 0.0f}); // 1.6 m a step: one step short of the wall, the next past it
        Steps(10);
        float x = object->transform().position().x;
        // Removed at once, so that the next shot does not meet this one.
        DestroyImmediate(object);
        return x;
    };
    EXPECT_GT(shoot(CollisionDetectionMode2D::Discrete), 6.0f);
    EXPECT_LT(shoot(CollisionDetectionMode2D::Continuous), 5.0f);
    // Repeated after the continuous shot to show that the mode stays with its own body.
    EXPECT_GT(shoot(CollisionDetectionMode2D::Discrete), 6.0f);
}

// The ten steps taken while inactive must not count; otherwise the body would end at 1.2 and 54
// degrees in place of 1 and 45.
TEST_F(RigidBody2DTest, SettingsMadeBeforeTheBodyWakesAreKept) {
    auto object = SceneObject::Create("Sleeping");
    object->SetActive(false);
    auto body = object->AddComponent<RigidBody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity({0.0f, 1.0f});
    body->SetAngularVelocity(45.0f);
    Steps(10);
    object->SetActive(true);
    Steps(50);
    ExpectNear(object->transform().position(), {0.0f, 1.0f}, 1e-3f);
    EXPECT_NEAR(body->rotation(), 45.0f, 0.1f);
}

// The floor's top and the box's underside both lie at y 0, so the box starts in contact and
// settles. Waking is checked before another step runs; 50 steps upwards then lift it by about 5.
TEST_F(RigidBody2DTest, AGravityChangeWakesBodiesAtRest) {
    auto floor = MakeFloor("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    auto box = MakePlate("Box", {0.0f, 0.5f}, {1.0f, 1.0f});
    Steps(100);
    ASSERT_TRUE(box.body->IsSleeping());
    Physics2D::SetGravity({0.0f, 9.8f});
    EXPECT_TRUE(box.body->IsAwake());
    Steps(50);
    EXPECT_GT(box.position().y, 4.0f);
}

TEST_F(RigidBody2DTest, ScriptModeStepsOnlyOnSimulate) {
    auto plate = MakePlate("Plate", {0.0f, 0.0f});
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    // A second of loop time passes without a step, as script mode leaves stepping to Simulate.
    AdvanceSeconds(1.0);
    EXPECT_EQ(0.0f, plate.position().y);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(Physics2D::Simulate(0.02f));
    }
    float afterTen = 9.8f * 0.02f * 0.02f * 10 * 11 / 2;
    EXPECT_NEAR(plate.position().y, -afterTen, 1e-4f);
    // A negative step is refused and leaves the pose as it was.
    EXPECT_FALSE(Physics2D::Simulate(-0.02f));
    EXPECT_NEAR(plate.position().y, -afterTen, 1e-4f);

    Physics2D::SetSimulationMode(SimulationMode2D::FixedUpdate);
    Steps(1);
    // The ten manual steps and this one add up, so the velocity survives the change of mode: 9.8 *
    // 0.02 * 11 = 2.156.
    EXPECT_NEAR(plate.body->velocity().y, -9.8f * 0.02f * 11, 1e-4f);
}

TEST_F(RigidBody2DTest, SimulateWithoutAnyPhysicsObjectsSucceeds) {
    EXPECT_TRUE(Physics2D::Simulate(0.02f));
    EXPECT_EQ(nullptr, Physics2D::OverlapPoint({0.0f, 0.0f}));
}

} // namespace
