/*
 * Destroys parts of a small hinged assembly in different orders and checks that the rest keeps
 * working and that handles to dead components still answer. Each case destroys something, Exercise
 * then steps and queries the world, and the case's own check looks at what is left.
 * DestroyImmediate acts at once and Destroy at the end of the frame, and the cases use both,
 * because bodies, hinges and ignored pairs refer to each other and either side may go first. The
 * last test calls dead components directly.
 */
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Platform;
using namespace PhysicsTesting;

namespace {

// Plate A hangs from a world pin, plate B hangs from A by a hinge, and A ignores the floor. The fixture
// holds its handles until after the loop has shut down, as game code holding components would.
class PhysicsLifetimeTest : public PhysicsFixture {
public:
    void SetUp() override {
        PhysicsFixture::SetUp();
        a = MakePlate("A", {0.0f, 2.0f});
        worldPin = Pin(a, {-0.8f, 0.0f});
        b = MakePlate("B", {1.6f, 2.0f});
        link = b.object->AddComponent<HingeJoint2D>();
        link->SetConnectedBody(a.body);
        // The hole is at world x 1.6 - 0.8 = 0.8, inside A, whose box runs from -1 to 1. The cases
        // below compare with this 0.8 once A is gone.
        link->SetAnchor({-0.8f, 0.0f});
        floor = MakeFloor("Floor", {0.0f, -3.0f}, {10.0f, 1.0f});
        // The ignored pair is there so that destroying either partner has an entry to clear.
        Physics2D::IgnoreCollision(a.collider, floor);
        // A few steps put the bodies and hinges into the world, so the destruction meets live
        // ones.
        Steps(5);
    }

    using PhysicsFixture::MakeFloor;
    using PhysicsFixture::Steps;

    // Everything the layer offers, on whatever is left.
    void Exercise() {
        // These steps also pass the end of the frame, so objects handed to Destroy are gone before
        // the queries run.
        Steps(20);
        // A and B may be dead by now; the held handles keep their transforms readable, which still
        // gives the queries a place to look.
        Physics2D::OverlapPointAll(a.position());
        Physics2D::OverlapCircleAll(b.position(), 2.0f);
        Physics2D::Raycast({-5.0f, 2.0f}, {1.0f, 0.0f});
        Steps(20);
    }

    // Public, because the lambdas of the cases are not members and reach these through a reference
    // to the fixture.
    Plate a;
    Plate b;
    std::shared_ptr<HingeJoint2D> worldPin;
    std::shared_ptr<HingeJoint2D> link;
    std::shared_ptr<BoxCollider2D> floor;
};

struct DestroyCase {
    const char* name;
    // The fixture is passed in, since the cases are built when the tests are registered, before
    // any fixture exists.
    std::function<void(PhysicsLifetimeTest&)> destroy;
    std::function<void(PhysicsLifetimeTest&)> check;
};

void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyOrder : public PhysicsLifetimeTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyOrder, LeavesTheRestWorking) {
    GetParam().destroy(*this);
    Exercise();
    GetParam().check(*this);
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Orders, DestroyOrder,
    ::testing::Values(DestroyCase{"JointsBodyFirst",
                                  [](PhysicsLifetimeTest& t) { DestroyImmediate(t.a.body); },
                                  [](PhysicsLifetimeTest& t) {
                                      // The pin sits on A's object and has outlived its body;
                                      // without one it cannot be in the world.
                                      EXPECT_FALSE(t.worldPin->IsInWorld());
                                      // B's hinge lost its connected body and now pins B where it was, to the
                                      // world.
                                      EXPECT_EQ(nullptr, t.link->connectedBody());
                                      EXPECT_TRUE(t.link->IsInWorld());
                                      EXPECT_NEAR(t.b.WorldPoint({-0.8f, 0.0f}).x, 0.8f, 0.05f);
                                      // A's collider stays, static on its own.
                                      EXPECT_EQ(nullptr, t.a.collider->attachedRigidbody());
                                      EXPECT_EQ(t.a.collider, Physics2D::OverlapPoint(t.a.position()));
                                  }},
                      DestroyCase{"ConnectedBodysObjectFirst",
                                  [](PhysicsLifetimeTest& t) {
                                      Destroy(t.a.object);
                                      // The handle notices at once, before the object goes at the end of the
                                      // frame.
                                      EXPECT_EQ(nullptr, t.link->connectedBody());
                                  },
                                  [](PhysicsLifetimeTest& t) {
                                      EXPECT_TRUE(t.link->IsInWorld());
                                      EXPECT_NEAR(t.b.WorldPoint({-0.8f, 0.0f}).x, 0.8f, 0.05f);
                                      // At set-up this point was inside A's box and left of B's,
                                      // which began at x = 0.6, so finding nothing means that A's
                                      // collider went with its object.
                                      EXPECT_EQ(nullptr, Physics2D::OverlapPoint({-0.5f, 2.0f}));
                                  }},
                      DestroyCase{"JointBeforeItsBody",
                                  [](PhysicsLifetimeTest& t) {
                                      // The hinge goes before the body that carries it, so no
                                      // joint is left on B when its body is destroyed.
                                      DestroyImmediate(t.link);
                                      DestroyImmediate(t.b.body);
                                  },
                                  [](PhysicsLifetimeTest& t) {
                                      EXPECT_EQ(nullptr, t.b.collider->attachedRigidbody());
                                      EXPECT_TRUE(t.worldPin->IsInWorld());
                                  }},
                      DestroyCase{"BothPlatesInOneFrame",
                                  [](PhysicsLifetimeTest& t) {
                                      // Both wait for the end of the same frame, so neither plate
                                      // can count on the other still being there.
                                      Destroy(t.b.object);
                                      Destroy(t.a.object);
                                  },
                                  [](PhysicsLifetimeTest&) {
                                      // The circle reaches down to y = -1 and the floor's top is
                                      // at -2.5, so the floor does not spoil the empty answer.
                                      EXPECT_TRUE(Physics2D::OverlapCircleAll({0.0f, 2.0f}, 3.0f).empty());
                                  }},
                      DestroyCase{"IgnoredPartner",
                                  [](PhysicsLifetimeTest& t) {
                                      auto floor = t.floor;
                                      DestroyImmediate(floor->gameObjectPtr());
                                  },
                                  [](PhysicsLifetimeTest& t) {
                                      // The dead floor's handle is still valid to ask with, but
                                      // its pair must have been forgotten.
                                      EXPECT_FALSE(Physics2D::GetIgnoreCollision(t.a.collider, t.floor));
                                      auto next = t.MakeFloor("Next", {0.0f, -3.0f}, {10.0f, 1.0f});
                                      // A new pair with a new floor lets the other partner, A's
                                      // collider, be the one destroyed this time.
                                      Physics2D::IgnoreCollision(t.a.collider, next);
                                      t.Steps(5);
                                      DestroyImmediate(t.a.object);
                                      EXPECT_FALSE(Physics2D::GetIgnoreCollision(t.a.collider, next));
                                      t.Steps(5);
                                  }},
                      DestroyCase{"ColliderOffItsBody",
                                  [](PhysicsLifetimeTest& t) { DestroyImmediate(t.a.collider); },
                                  [](PhysicsLifetimeTest& t) {
                                      // The mass stays at 1 with no shape left on the body, and
                                      // the pin goes on holding it.
                                      EXPECT_EQ(1.0f, t.a.body->mass());
                                      EXPECT_TRUE(t.worldPin->IsInWorld());
                                      EXPECT_EQ(nullptr, Physics2D::OverlapPoint(t.a.position(), 1));
                                  }},
                      DestroyCase{"BodyOutOfTheSimulation",
                                  [](PhysicsLifetimeTest& t) {
                                      // The steps let the body leave the simulation first, so what
                                      // is destroyed is already out of the world. B's hinge must
                                      // still end up in it.
                                      t.a.body->SetSimulated(false);
                                      t.Steps(2);
                                      Destroy(t.a.object);
                                  },
                                  [](PhysicsLifetimeTest& t) { EXPECT_TRUE(t.link->IsInWorld()); }},
                      DestroyCase{"DeactivatedThenDestroyed",
                                  [](PhysicsLifetimeTest& t) {
                                      // The same for a whole object: it has been inactive for two
                                      // steps before it is destroyed.
                                      t.a.object->SetActive(false);
                                      t.Steps(2);
                                      DestroyImmediate(t.a.object);
                                  },
                                  [](PhysicsLifetimeTest& t) { EXPECT_TRUE(t.link->IsInWorld()); }},
                      DestroyCase{"EverythingButTheFloor",
                                  [](PhysicsLifetimeTest& t) {
                                      DestroyImmediate(t.worldPin);
                                      DestroyImmediate(t.b.object);
                                      DestroyImmediate(t.a.object);
                                  },
                                  [](PhysicsLifetimeTest& t) {
                                      // The floor was half of an ignored pair and must still be
                                      // found once its partner is gone.
                                      EXPECT_EQ(t.floor, Physics2D::OverlapPoint({0.0f, -3.0f}));
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsLifetimeTest, DeadComponentsAnswerWithoutTouchingTheWorld) {
    DestroyImmediate(a.object);
    a.body->AddForce({1.0f, 0.0f}, ForceMode2D::Impulse);
    a.body->AddTorque(1.0f);
    a.body->SetVelocity({1.0f, 2.0f});
    // The setter still stores its value on the dead component, so it reads back although no body
    // moves.
    EXPECT_EQ(2.0f, a.body->velocity().y);
    a.body->SetSimulated(true);
    a.body->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_FALSE(a.body->IsAwake());
    // With no shape left to measure, the bounds have no width, and A's old centre is no longer
    // inside the collider.
    EXPECT_EQ(0.0f, a.collider->bounds().size().x);
    EXPECT_FALSE(a.collider->OverlapPoint({0.0f, 2.0f}));
    a.collider->SetSize({3.0f, 3.0f});
    worldPin->SetAnchor({0.5f, 0.0f});
    EXPECT_FALSE(worldPin->IsInWorld());
    Physics2D::IgnoreCollision(a.collider, floor);
    // A pair with a dead collider is not recorded, so the call above leaves no entry behind.
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a.collider, floor));
    // After all those calls on dead components, the rest of the world still has to step and answer
    // queries.
    Exercise();
}

} // namespace
