#pragma once

#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/HingeJoint2D.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace PhysicsTesting {

// A plate of the board: a dynamic box body with its collider.
struct Plate {
    std::shared_ptr<Platform::SceneObject> object;
    std::shared_ptr<Platform::RigidBody2D> body;
    std::shared_ptr<Platform::BoxCollider2D> collider;

    Platform::Transform& transform() const { return object->transform(); }
    Platform::Vector2 position() const { return object->transform().position(); }
    // The world point where a point of the plate's local space is now.
    Platform::Vector2 WorldPoint(Platform::Vector2 local) const {
        return object->transform().TransformPoint(Platform::Vector3(local.x, local.y, 0.0f));
    }
    float angle() const { return object->transform().eulerAngles().z; }
};

// The manual-clock loop with the physics switches at their defaults; the loop steps the world every
// 0.02 s of game time.
class PhysicsFixture : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        Platform::Physics2D::Reset();
    }
    void TearDown() override {
        LoopFixture::TearDown();
        Platform::Physics2D::Reset();
    }

    static Plate MakePlate(const std::string& name, Platform::Vector2 position,
                           Platform::Vector2 size = {2.0f, 0.6f}, Platform::Transform* parent = nullptr) {
        Plate plate;
        plate.object = Platform::SceneObject::Create(name, parent);
        plate.object->transform().SetPosition({position.x, position.y, 0.0f});
        plate.body = plate.object->AddComponent<Platform::RigidBody2D>();
        plate.collider = plate.object->AddComponent<Platform::BoxCollider2D>();
        plate.collider->SetSize(size);
        return plate;
    }

    // A hole of the plate pinned where it stands, the way a screw pins it: the connected anchor set by
    // hand to the hole's world position, breaking never.
    static std::shared_ptr<Platform::HingeJoint2D> Pin(const Plate& plate, Platform::Vector2 localAnchor) {
        auto hinge = plate.object->AddComponent<Platform::HingeJoint2D>();
        hinge->SetAutoConfigureConnectedAnchor(false);
        hinge->SetBreakForce(std::numeric_limits<float>::infinity());
        hinge->SetBreakTorque(std::numeric_limits<float>::infinity());
        hinge->SetConnectedAnchor(plate.WorldPoint(localAnchor));
        hinge->SetAnchor(localAnchor);
        return hinge;
    }

    // A static collider standing on its own (no body above it).
    static std::shared_ptr<Platform::BoxCollider2D>
    MakeFloor(const std::string& name, Platform::Vector2 position, Platform::Vector2 size) {
        auto object = Platform::SceneObject::Create(name);
        object->transform().SetPosition({position.x, position.y, 0.0f});
        auto collider = object->AddComponent<Platform::BoxCollider2D>();
        collider->SetSize(size);
        return collider;
    }

    static std::shared_ptr<Platform::CircleCollider2D> MakeCircle(const std::string& name,
                                                                  Platform::Vector2 position, float radius,
                                                                  int layer = 0, float z = 0.0f) {
        auto object = Platform::SceneObject::Create(name);
        object->transform().SetPosition({position.x, position.y, z});
        object->SetLayer(layer);
        auto collider = object->AddComponent<Platform::CircleCollider2D>();
        collider->SetRadius(radius);
        return collider;
    }

    // Fixed steps of 0.02 s run by the loop.
    void Steps(int count) { AdvanceSeconds(count * 0.02); }
};

inline float AngleDifference(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    return std::fabs(d);
}

} // namespace PhysicsTesting
