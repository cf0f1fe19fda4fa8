/*
 * Clones a hinged plate with its arm and checks that the copy gets bodies, shapes and hinges of
 * its own, with settings carried over and motion left behind. A hinge to a body inside the copied
 * tree must lead to the copied body, while one to a body outside it keeps its target. The original
 * is read again afterwards to show that cloning left it alone, and further steps make the copied
 * hinge hold under motion.
 */
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace PhysicsTesting;

namespace {

class PhysicsCloneTest : public PhysicsFixture {};

// A plate hinged to a frame outside it, with an arm hinged to the plate inside it.
TEST_F(PhysicsCloneTest, ACopyMakesItsOwnBodiesShapesAndJointsWithItsConnectionsRemapped) {
    auto frame = MakePlate("Frame", {0.0f, 5.0f});
    frame.body->SetBodyType(RigidbodyType2D::Static);
    auto plate = MakePlate("Plate", {0.0f, 2.0f});
    plate.body->SetGravityScale(0.5f);
    plate.body->SetAngularDrag(1.0f);
    plate.body->SetMass(3.0f);
    plate.collider->SetOffset({0.1f, 0.0f});
    auto toFrame = plate.object->AddComponent<HingeJoint2D>();
    toFrame->SetAnchor({-0.8f, 0.0f});
    toFrame->SetConnectedBody(frame.body);
    // Being a child of the plate, the arm is cloned with it; the frame is not, so the hinge to it
    // is the outside connection.
    auto arm = MakePlate("Arm", {1.5f, 2.0f}, {1.0f, 0.3f}, &plate.transform());
    auto toPlate = arm.object->AddComponent<HingeJoint2D>();
    toPlate->SetAnchor({-0.5f, 0.0f});
    toPlate->SetConnectedBody(plate.body);
    Steps(5);
    // Set after the steps, so the original is moving when it is cloned and still reads 3 below.
    plate.body->SetVelocity({3.0f, 0.0f});

    auto rack = SceneObject::Create("Rack");
    // Twenty units of distance let the last two checks tell the arms apart by x alone.
    rack->transform().SetPosition({20.0f, 0.0f, 0.0f});
    auto copy = Instantiate(*plate.object, &rack->transform());
    ASSERT_NE(copy, nullptr) << Log().Dump();
    auto body = copy->GetComponent<RigidBody2D>();
    auto collider = copy->GetComponent<BoxCollider2D>();
    auto copyToFrame = copy->GetComponent<HingeJoint2D>();
    auto& armCopy = copy->transform().GetChild(0)->gameObject();
    auto armBody = armCopy.GetComponent<RigidBody2D>();
    auto copyToPlate = armCopy.GetComponent<HingeJoint2D>();

    EXPECT_NE(body, plate.body);
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(body->angularDrag(), 1.0f);
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_EQ(body->velocity(), Vector2::zero()) << "the original's motion is its body's, not a setting";
    EXPECT_NEAR(body->position().x, copy->transform().position().x, 1e-4f)
        << "a body of its own, where it is";
    EXPECT_EQ(collider->offset(), Vector2(0.1f, 0.0f));
    EXPECT_EQ(collider->size(), plate.collider->size());
    EXPECT_NEAR(collider->bounds().center.x, copy->transform().TransformPoint({0.1f, 0, 0}).x, 1e-3f)
        << "its shape is built where the copy stands";
    EXPECT_EQ(copyToFrame->connectedBody(), frame.body) << "a body outside the copy stays connected";
    EXPECT_EQ(copyToPlate->connectedBody(), body) << "a body inside the copy is the copy's";
    EXPECT_TRUE(copyToFrame->IsInWorld());
    EXPECT_TRUE(copyToPlate->IsInWorld());
    EXPECT_EQ(toPlate->connectedBody(), plate.body);
    EXPECT_NEAR(plate.body->velocity().x, 3.0f, 1e-4f);

    // The copy's arm swings on the copy's plate, far from the original's.
    Steps(50);
    Vector3 pin = armCopy.transform().TransformPoint({-0.5f, 0, 0});
    Vector2 held = copyToPlate->connectedAnchor();
    // The connected anchor is in the plate's local space, so both ends of the hinge are turned
    // into world points before their distance is taken.
    Vector3 onPlate = copy->transform().TransformPoint({held.x, held.y, 0});
    EXPECT_NEAR(Vector3::Distance(pin, onPlate), 0.0f, 0.05f);
    EXPECT_GT(armBody->position().x, 15.0f);
    EXPECT_LT(arm.body->position().x, 5.0f);
}

} // namespace
