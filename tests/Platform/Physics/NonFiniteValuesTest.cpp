/*
 * Feeds NaN and infinity into transforms, pushes, velocities, hinge anchors and queries, and
 * checks that the physics layer turns them away while its world goes on working. A refused pose,
 * push or anchor is looked for in the error log and in values that stay finite; a refused query
 * simply finds nothing. Three of the tests then put a finite value back and check that the body,
 * collider or hinge recovers. Bodies and hinges are checked after fixed steps, standing colliders
 * after SyncTransforms.
 */
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace Platform;
using namespace PhysicsTesting;

namespace {

// Ordered comparisons with NaN are false, so a range check that stops infinity can still let NaN
// through; both are tried.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Board data can put an element at a non-finite place; Box2D asserts on such values, so none reaches it.
class NonFiniteValuesTest : public PhysicsFixture {};

TEST_F(NonFiniteValuesTest, ABodyMovedToANonFinitePlaceStaysWhereItWasAndTheWorldStepsOn) {
    // The bad values sit in x alone, in y alone and in both, with either sign of infinity, since a
    // check of one axis or one sign would miss some of them.
    const Vector2 places[] = {{kNaN, 0.0f}, {kInf, 0.0f}, {0.0f, -kInf}, {kNaN, kNaN}};
    for (const auto place : places) {
        SCOPED_TRACE(std::to_string(place.x) + ", " + std::to_string(place.y));
        auto plate = MakePlate("Plate", {0.0f, 0.0f});
        // Without gravity the plate has no motion of its own, so the 1e-4 comparisons below see
        // only the transform moves.
        plate.body->SetGravityScale(0.0f);
        // A step at the finite place comes first, so that the bad pose meets a body already in the
        // world. The next test covers one that never had a finite pose.
        Steps(1);
        plate.transform().SetPosition({place.x, place.y, 0.0f});
        Steps(2);
        EXPECT_TRUE(Log().Contains(LogType::Error, "RigidBody2D on Plate: a non-finite pose"));
        EXPECT_TRUE(Finite(plate.body->position()));
        // Back at a finite place, the body follows again.
        plate.transform().SetPosition({1.0f, 2.0f, 0.0f});
        Steps(1);
        EXPECT_NEAR(1.0f, plate.body->position().x, 1e-4f);
        EXPECT_NEAR(2.0f, plate.body->position().y, 1e-4f);
        // Destroy takes effect at the end of the frame, so a frame is run to clear this plate
        // before the next one is made at the same place.
        Destroy(*plate.object);
        RunFrames(1);
    }
}

TEST_F(NonFiniteValuesTest, NoBodyIsMadeAtANonFinitePlaceAndItsColliderTakesNoPart) {
    auto object = SceneObject::Create("Plate");
    // The place is already bad when the components are added, so there is no earlier pose to fall
    // back on.
    object->transform().SetPosition({kNaN, 1.0f, 0.0f});
    auto body = object->AddComponent<RigidBody2D>();
    auto collider = object->AddComponent<BoxCollider2D>();
    collider->SetSize({1.0f, 1.0f});
    Steps(2);
    EXPECT_TRUE(Log().Contains(LogType::Error, "RigidBody2D on Plate: its pose or velocity is not finite"));
    EXPECT_TRUE(Log().Contains(LogType::Error, "Collider2D on Plate: its pose is not finite"));
    // If the NaN had been taken as 0, the 1 by 1 box would stand at (0, 1) and be found here.
    EXPECT_EQ(nullptr, Physics2D::OverlapPoint({0.0f, 1.0f}));
}

TEST_F(NonFiniteValuesTest, AStandingColliderAtANonFinitePlaceIsBuiltOnceItHasAFiniteOne) {
    auto floor = MakeFloor("Floor", {kNaN, 0.0f}, {1.0f, 1.0f});
    Physics2D::SyncTransforms();
    EXPECT_TRUE(Log().Contains(LogType::Error, "Collider2D on Floor: its pose is not finite"));
    EXPECT_EQ(nullptr, Physics2D::OverlapPoint({0.0f, 0.0f}));

    floor->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Physics2D::SyncTransforms();
    EXPECT_EQ(floor, Physics2D::OverlapPoint({0.0f, 0.0f}));

    // A built one moved to a non-finite place leaves the world until it is back.
    floor->transform().SetPosition({0.0f, kInf, 0.0f});
    Physics2D::SyncTransforms();
    EXPECT_EQ(nullptr, Physics2D::OverlapPoint({0.0f, 0.0f}));
    floor->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Physics2D::SyncTransforms();
    EXPECT_EQ(floor, Physics2D::OverlapPoint({0.0f, 0.0f}));
}

TEST_F(NonFiniteValuesTest, NonFinitePushesAndVelocitiesAreRefused) {
    struct Case {
        const char* name; // as the log line names it
        void (*push)(RigidBody2D&);
    };
    const Case cases[] = {
        {"force",
         [](RigidBody2D& b) {
             b.AddForce({kNaN, 0.0f}, ForceMode2D::Impulse);
         }},
        {"force",
         [](RigidBody2D& b) {
             b.AddForce({0.0f, kInf}, ForceMode2D::Force);
         }},
        {"torque", [](RigidBody2D& b) { b.AddTorque(kNaN, ForceMode2D::Impulse); }},
        {"velocity",
         [](RigidBody2D& b) {
             b.SetVelocity({kInf, kNaN});
         }},
        {"angular velocity", [](RigidBody2D& b) { b.SetAngularVelocity(-kInf); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto plate = MakePlate("Plate", {0.0f, 0.0f});
        plate.body->SetGravityScale(0.0f);
        Steps(1);
        c.push(*plate.body);
        Steps(1);
        // The prefix keeps the cases apart: "a non-finite velocity" is not part of "a non-finite
        // angular velocity".
        EXPECT_TRUE(Log().Contains(LogType::Error, std::string("a non-finite ") + c.name));
        // Exact zero can be asked for, because gravity is off and the refused push was the only
        // one.
        EXPECT_EQ(Vector2(0.0f, 0.0f), plate.body->velocity());
        EXPECT_EQ(0.0f, plate.body->angularVelocity());
        EXPECT_TRUE(Finite(plate.position()));
        Destroy(*plate.object);
        RunFrames(1);
    }
}

TEST_F(NonFiniteValuesTest, AHingeWithANonFiniteAnchorWaitsUntilItsAnchorIsFinite) {
    auto plate = MakePlate("Plate", {0.0f, 0.0f});
    auto hinge = Pin(plate, {0.0f, 0.0f});
    hinge->SetConnectedAnchor({kNaN, 0.0f});
    Steps(10);
    EXPECT_TRUE(Log().Contains(LogType::Error, "HingeJoint2D on Plate: its anchors are not finite"));
    EXPECT_EQ(1u, Log().Count(LogType::Error, "HingeJoint2D on Plate")) << "said once while it waits";
    EXPECT_TRUE(Finite(plate.position()));

    // The plate was falling while the hinge waited, so the pin goes where its centre is now; a pin
    // at the origin would drag it back up.
    hinge->SetConnectedAnchor(plate.WorldPoint({0.0f, 0.0f}));
    const Vector2 pinnedAt = plate.position();
    Steps(50);
    // Held at its pin instead of falling a metre a second.
    EXPECT_NEAR(pinnedAt.y, plate.position().y, 0.05f);
}

TEST_F(NonFiniteValuesTest, QueriesAtNonFinitePointsFindNothing) {
    // The floor covers -50 to 50 on both axes, so a query that treated a bad coordinate as 0 would
    // find it.
    MakeFloor("Floor", {0.0f, 0.0f}, {100.0f, 100.0f});
    Physics2D::SyncTransforms();
    EXPECT_EQ(nullptr, Physics2D::OverlapPoint({kNaN, 0.0f}));
    EXPECT_EQ(nullptr, Physics2D::OverlapCircle({0.0f, kInf}, 1.0f));
    EXPECT_EQ(nullptr, Physics2D::OverlapCircle({0.0f, 0.0f}, kInf));
    EXPECT_FALSE(Physics2D::Raycast({kNaN, 0.0f}, {0.0f, 1.0f}, 10.0f));
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {kNaN, 1.0f}, 10.0f));
}

} // namespace
