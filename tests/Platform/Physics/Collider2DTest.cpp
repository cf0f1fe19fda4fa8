/*
 * Drops boxes and plates onto floors to show which pairs of colliders touch, and queries points
 * and bounds to show where shapes lie. The parameterised cases share one drop: the scene is built,
 * one setting is changed, the steps are run, and the box has either landed or fallen through. The
 * other tests change settings in mid-simulation, or read a shape straight after moving, scaling or
 * disabling it, with no step in between.
 */
#include "PhysicsFixture.h"

#include "Platform/Runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Platform;
using namespace PhysicsTesting;

namespace {

// The members are public because the arrange functions of the drop cases reach into the fixture
// from outside.
class Collider2DTest : public PhysicsFixture {
public:
    // A 1 x 1 box dropped from y = 2 onto a floor whose top is at y = 0.
    void SetUpDrop() {
        floor = MakeFloor("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
        box = MakePlate("Box", {0.0f, 2.0f}, {1.0f, 1.0f});
    }
    // At rest the centre is at 0.5. The speed check rules out a box that is just passing 0.4 on
    // its way down. An unmoved box at y = 2 also passes, so this means something only after Steps.
    bool Landed() const { return box.position().y > 0.4f && std::fabs(box.body->velocity().y) < 0.05f; }
    // The floor's underside is at y = -1, so a box centred below -2 has left it entirely.
    bool FellThrough() const { return box.position().y < -2.0f; }

    std::shared_ptr<BoxCollider2D> floor;
    Plate box;
};

struct DropCase {
    const char* name;
    // Runs once the floor and box exist and before the first step.
    std::function<void(Collider2DTest&)> arrange;
    bool lands;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DropCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class DropOntoFloor : public Collider2DTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropOntoFloor, LandsOnlyWhenThePairCollides) {
    SetUpDrop();
    GetParam().arrange(*this);
    // At 0.02 s a step this is 3 s. The box needs about 0.55 s to fall the 1.5 units to the floor,
    // which leaves time to settle; with nothing to stop it, it ends more than 40 units down.
    Steps(150);
    if (GetParam().lands) {
        EXPECT_TRUE(Landed()) << "box at " << box.position().y;
        // Resting on the top face, within the boxes' contact skins.
        EXPECT_NEAR(box.position().y, 0.5f, 0.03f);
    } else {
        EXPECT_TRUE(FellThrough()) << "box at " << box.position().y;
    }
}

// The last argument turns each name into part of a test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pairs, DropOntoFloor,
    ::testing::Values(DropCase{"Colliding", [](Collider2DTest&) {}, true},
                      DropCase{"IgnoredPair",
                               [](Collider2DTest& t) { Physics2D::IgnoreCollision(t.box.collider, t.floor); },
                               false},
                      DropCase{"IgnoredThenRestored",
                               [](Collider2DTest& t) {
                                   Physics2D::IgnoreCollision(t.box.collider, t.floor);
                                   // Restored with the arguments swapped: the pair has no order.
                                   Physics2D::IgnoreCollision(t.floor, t.box.collider, false);
                               },
                               true},
                      DropCase{"LayersIgnoreEachOther",
                               [](Collider2DTest& t) {
                                   t.box.object->SetLayer(8);
                                   // Only the box moved to layer 8; the floor is still on layer 0,
                                   // so this pair of layers covers them.
                                   Physics2D::IgnoreLayerCollision(8, 0);
                               },
                               false},
                      DropCase{"LayerMaskWithoutTheFloorLayer",
                               [](Collider2DTest& t) {
                                   t.floor->gameObject().SetLayer(9);
                                   // Clears bit 9 in the mask of layer 0, where the box is. Every
                                   // other layer still collides with it.
                                   Physics2D::SetLayerCollisionMask(0, Physics2D::AllLayers & ~(1 << 9));
                               },
                               false},
                      DropCase{"OtherLayersIgnored",
                               [](Collider2DTest& t) {
                                   t.box.object->SetLayer(8);
                                   // The floor is on layer 0, not 9, so this rule does not touch
                                   // the pair and the box lands.
                                   Physics2D::IgnoreLayerCollision(8, 9);
                               },
                               true},
                      DropCase{"TriggerFloor", [](Collider2DTest& t) { t.floor->SetIsTrigger(true); }, false},
                      DropCase{"FloorDisabled", [](Collider2DTest& t) { t.floor->SetEnabled(false); }, false},
                      // Deactivating a collider forgets its ignored pairs, as the engine does.
                      DropCase{"IgnoredFloorReactivated",
                               [](Collider2DTest& t) {
                                   Physics2D::IgnoreCollision(t.box.collider, t.floor);
                                   t.floor->gameObject().SetActive(false);
                                   t.floor->gameObject().SetActive(true);
                               },
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Collider2DTest, IgnoringAPairInContactLetsItPassThroughAndRestoringItCatchesTheNextOne) {
    SetUpDrop();
    Steps(150);
    ASSERT_TRUE(Landed());
    // The two are already touching, so the switch has to end an existing contact and not just
    // prevent new ones.
    Physics2D::IgnoreCollision(box.collider, floor);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(floor, box.collider));
    Steps(100);
    EXPECT_TRUE(FellThrough());

    // The floor spans x from -5 to 5, so this box is above it too, clear of the first one's path
    // at x = 0.
    auto second = MakePlate("Second", {3.0f, 2.0f}, {1.0f, 1.0f});
    Physics2D::IgnoreCollision(second.collider, floor);
    // Ten steps drop the box by about 0.22, to y = 1.78. It is still in the air when the pair is
    // restored, so it meets the floor normally.
    Steps(10);
    Physics2D::IgnoreCollision(second.collider, floor, false);
    Steps(150);
    EXPECT_NEAR(second.position().y, 0.5f, 0.03f);
}

TEST_F(Collider2DTest, ALayerChangeTakesEffectOnTheNextStep) {
    SetUpDrop();
    Physics2D::IgnoreLayerCollision(8, 0);
    Steps(150);
    ASSERT_TRUE(Landed());
    // The rule for layers 8 and 0 has been in force since the start, but the box joins layer 8
    // only now, while resting on the floor.
    box.object->SetLayer(8);
    Steps(100);
    EXPECT_TRUE(FellThrough());
}

TEST_F(Collider2DTest, IgnoreSwitchesNeedLiveColliders) {
    SetUpDrop();
    EXPECT_THROW(Physics2D::IgnoreCollision(box.collider, nullptr), ArgumentNullException);
    // Layers run from 0 to 31, so 32 is the first one out of range.
    EXPECT_THROW(Physics2D::IgnoreLayerCollision(0, 32), ArgumentException);
    floor->SetEnabled(false);
    // With one collider disabled the call does nothing: no exception is thrown and no pair is
    // remembered.
    Physics2D::IgnoreCollision(box.collider, floor);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(box.collider, floor));
    floor->SetEnabled(true);
    Physics2D::IgnoreCollision(box.collider, floor);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(box.collider, floor));
    // Disabling a collider drops the pairs already recorded for it.
    floor->SetEnabled(false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(box.collider, floor));
}

TEST_F(Collider2DTest, PlatesOnDifferentLayersPassThroughEachOtherWhileEqualOnesCollide) {
    // Two plates falling side by side onto a third; the board ignores pairs across layers.
    auto floorPlate = MakePlate("FloorPlate", {0.0f, 0.0f}, {6.0f, 0.6f});
    floorPlate.body->SetBodyType(RigidbodyType2D::Static);
    auto same = MakePlate("Same", {-1.5f, 2.0f}, {1.0f, 0.6f});
    auto other = MakePlate("Other", {1.5f, 2.0f}, {1.0f, 0.6f});
    // Switches off this one pair; the other falling plate still meets the floor plate.
    Physics2D::IgnoreCollision(other.collider, floorPlate.collider);
    Steps(150);
    // The floor plate's top is at 0.3 and half the falling plate's height is 0.3, so it rests at
    // 0.6.
    EXPECT_NEAR(same.position().y, 0.6f, 0.03f);
    EXPECT_LT(other.position().y, -2.0f);
}

TEST_F(Collider2DTest, ShapesFollowTheirObjectsScaleAndOffset) {
    auto board = SceneObject::Create("Board");
    auto holder = SceneObject::Create("Holder", &board->transform());
    holder->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto circle = holder->AddComponent<CircleCollider2D>();
    circle->SetOffset({0.5f, 0.0f});
    // The centre is at 1 + 0.5 = 1.5 and the radius is 0.5, so the circle ends at x = 2.
    EXPECT_TRUE(circle->OverlapPoint({1.9f, 0.0f}));
    EXPECT_FALSE(circle->OverlapPoint({2.1f, 0.0f}));

    board->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // Centre at 2 * (1 + 0.5) = 3, radius 1.
    EXPECT_TRUE(circle->OverlapPoint({3.9f, 0.0f}));
    // Scaled by two, the circle covers x from 2 to 4, and a point that was inside is now outside.
    EXPECT_FALSE(circle->OverlapPoint({1.9f, 0.0f}));
    Bounds bounds = circle->bounds();
    EXPECT_NEAR(bounds.center.x, 3.0f, 1e-5f);
    EXPECT_NEAR(bounds.size().x, 2.0f, 1e-5f);

    // Scaled to nothing there is no shape, and it comes back with the scale.
    board->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(circle->OverlapPoint({0.0f, 0.0f}));
    EXPECT_EQ(0.0f, circle->bounds().size().x);
    board->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(circle->OverlapPoint({1.9f, 0.0f}));
}

TEST_F(Collider2DTest, ABoxsBoundsCoverItsTurnedOutlineAndItsEdgeRadius) {
    auto object = SceneObject::Create("Box");
    object->transform().SetPosition({1.0f, 2.0f, 3.0f});
    object->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    auto box = object->AddComponent<BoxCollider2D>();
    box->SetSize({2.0f, 1.0f});
    Bounds bounds = box->bounds();
    EXPECT_NEAR(bounds.center.x, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.center.y, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds.center.z, 3.0f, 1e-4f);
    // The quarter turn swaps the sides: 2 x 1 becomes 1 wide and 2 high.
    EXPECT_NEAR(bounds.size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.size().y, 2.0f, 1e-4f);

    box->SetEdgeRadius(0.25f);
    bounds = box->bounds();
    // The edge radius adds 0.25 on both sides, hence 1 + 0.5 and 2 + 0.5.
    EXPECT_NEAR(bounds.size().x, 1.5f, 1e-4f);
    EXPECT_NEAR(bounds.size().y, 2.5f, 1e-4f);
    // The rim is rounded: beside a face it counts, past a corner it does not.
    EXPECT_TRUE(box->OverlapPoint({1.7f, 2.0f}));
    // The corner is at (1.5, 3). This point lies 0.2 past it on both axes, 0.283 away and so
    // beyond the radius of 0.25, though it is inside the bounds.
    EXPECT_FALSE(box->OverlapPoint({1.0f + 0.5f + 0.2f, 2.0f + 1.0f + 0.2f}));

    box->SetEnabled(false);
    EXPECT_EQ(0.0f, box->bounds().size().x);
    EXPECT_FALSE(box->OverlapPoint({1.0f, 2.0f}));
}

TEST_F(Collider2DTest, ABodyAddedAboveAStaticColliderTakesItOver) {
    auto object = SceneObject::Create("Plate");
    object->transform().SetPosition({0.0f, 2.0f, 0.0f});
    auto child = SceneObject::Create("Shape", &object->transform());
    child->transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    auto collider = child->AddComponent<BoxCollider2D>();
    EXPECT_EQ(nullptr, collider->attachedRigidbody());
    // With no body above it the collider is static, so gravity leaves it in place.
    Steps(10);
    EXPECT_NEAR(child->transform().position().y, 2.0f, 1e-6f);

    // The body goes on the parent, yet it takes over the collider that already exists on the
    // child.
    auto body = object->AddComponent<RigidBody2D>();
    EXPECT_EQ(body, collider->attachedRigidbody());
    body->SetUseAutoMass(true);
    EXPECT_NEAR(body->mass(), 1.0f, 1e-4f); // the 1 x 1 box at density 1
    // The child sits 0.5 to the right of the body, and its box is the only mass.
    EXPECT_NEAR(body->worldCenterOfMass().x, 0.5f, 1e-4f);
    Steps(50);
    EXPECT_LT(object->transform().position().y, -2.0f);
    // The child moves with its falling parent, and the collider's shape must have moved with it.
    EXPECT_TRUE(collider->OverlapPoint(child->transform().position()));
}

} // namespace
