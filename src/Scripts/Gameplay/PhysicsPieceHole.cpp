/*
 * Pins a plate to the world at one hole through a hinge joint that lives on the plate's own
 * object. Initialize creates the joint once and leaves it disabled, and SetState then records
 * whether a screw holds the hole and switches the joint to match. SetJointState can suspend the
 * joint and bring it back without touching that record. The plate is held weakly, so the hole does
 * not keep it alive, and OnDestroy removes the joint from it.
 */
#include "Scripts/Gameplay/PhysicsPieceHole.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Gameplay/PhysicsPiece.h"

#include <limits>

namespace ZiBPlatform::Gameplay {

std::shared_ptr<PhysicsPiece> PhysicsPieceHole::PhysicsPiece() const {
    auto piece = _physicsPiece.lock();
    return piece && !piece->IsDestroyed() ? piece : nullptr;
}

void PhysicsPieceHole::Initialize(const std::shared_ptr<Gameplay::PhysicsPiece>& physicsPiece) {
    _physicsPiece = physicsPiece;
    if (!physicsPiece) {
        return;
    }
    const auto world = transform().position();
    // Runs once per joint. A later call skips this block, so the connected world point stays as it
    // was and only the anchor on the plate is refreshed.
    if (!Hinge) {
        Hinge = physicsPiece->gameObject().AddComponent<Platform::HingeJoint2D>();
        Hinge->SetAutoConfigureConnectedAnchor(false);
        // A screw never tears a plate loose.
        Hinge->SetBreakForce(std::numeric_limits<float>::infinity());
        Hinge->SetBreakTorque(std::numeric_limits<float>::infinity());
        Hinge->SetConnectedAnchor({world.x, world.y});
    }
    const Platform::Vector2 anchor = Gameplay::PhysicsPiece::ToAnchorSpace(physicsPiece->transform(), world);
    // The squared distance is compared, so 1e-10 means a shift of 0.00001 units; smaller
    // differences leave the joint untouched.
    if ((Hinge->anchor() - anchor).sqrMagnitude() >= 1e-10f) {
        Hinge->SetAnchor(anchor);
    }
    SetState(false);
    Hinge->SetEnabled(false);
}

void PhysicsPieceHole::SetState(bool state, std::optional<Platform::Vector2> position) {
    _state = state;
    if (!Hinge) {
        return;
    }
    Hinge->SetEnabled(state);
    if (state && position) {
        Hinge->SetAutoConfigureConnectedAnchor(false);
        Hinge->SetConnectedAnchor(*position);
    }
}

void PhysicsPieceHole::SetJointState(bool jointState) {
    if (!Hinge) {
        return;
    }
    auto piece = PhysicsPiece();
    // With jointState true, a released hole still holds while its plate is frozen; released on an
    // unfrozen plate, it stays off. With false the joint is off in both cases.
    Hinge->SetEnabled(jointState && (_state || (piece && piece->IsFrozen())));
}

void PhysicsPieceHole::SetLayer(int sortingLayerId) {
    if (!HoleMask) {
        return;
    }
    HoleMask->SetFrontSortingLayerID(sortingLayerId);
    HoleMask->SetBackSortingLayerID(sortingLayerId);
    if (_spriteRenderer) {
        _spriteRenderer->SetSortingLayerID(sortingLayerId);
    }
}

void PhysicsPieceHole::OnDestroy() {
    if (Hinge) {
        if (!Hinge->IsDestroyed()) {
            Platform::Destroy(*Hinge);
        }
        Hinge = nullptr;
    }
    FadeableSpriteSceneObject::OnDestroy();
}

void PhysicsPieceHole::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        auto hole = root->AddComponent<PhysicsPieceHole>();
        hole->HoleMask = root->AddComponent<Platform::SpriteMask>();
        hole->HoleMask->SetSprite("PhysicsPieceHole/Mask");
        hole->HoleMask->SetRadius(0.2f);
        // The plate's layer only, set by SetLayer.
        hole->HoleMask->SetCustomRangeActive(true);
        auto rim = Platform::SceneObject::Create("Rim", &root->transform());
        hole->_spriteRenderer = rim->AddComponent<Platform::SpriteRenderer>();
        hole->_spriteRenderer->SetSprite("PhysicsPieceHole/Rim");
        hole->_spriteRenderer->SetSortingOrder(1);
        // The rim lies around the cut-out, on the plate's layer: its own mask leaves it whole.
        hole->_spriteRenderer->SetMaskInteraction(Platform::SpriteMaskInteraction::None);
    });
}

} // namespace ZiBPlatform::Gameplay
