#pragma once

#include "Platform/Physics/HingeJoint2D.h"
#include "Platform/Render/SpriteMask.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Vector2.h"
#include "Scripts/Gameplay/FadeableSpriteSceneObject.h"

#include <memory>
#include <optional>

namespace ZiBPlatform::Gameplay {

class PhysicsPiece;

// One hole of a plate. It owns one hinge joint on the plate's body (the joint lives on the plate's
// object) that pins the hole's point of the plate to a world point while a screw sits in it. Main thread
// only.
class PhysicsPieceHole : public FadeableSpriteSceneObject {
public:
    static constexpr const char* TemplateKey = "PhysicsPieceHole";

    PhysicsPieceHole() = default;

    // Cuts the hole out of the plate's sprites; may be absent.
    std::shared_ptr<Platform::SpriteMask> HoleMask;
    std::shared_ptr<Platform::HingeJoint2D> Hinge;

    // The plate the hole belongs to (null before Initialize or once the plate is gone).
    std::shared_ptr<Gameplay::PhysicsPiece> PhysicsPiece() const;
    // True while a screw pins this hole.
    bool State() const noexcept { return _state; }

    // Adds the hole's joint to the plate (once), anchored at the hole's place on the plate; released and
    // disabled.
    void Initialize(const std::shared_ptr<Gameplay::PhysicsPiece>& physicsPiece);
    // Pins the hole (at the given world point, when one is given) or releases it. The caller re-checks the
    // plate's stability once all its holes are set.
    void SetState(bool state, std::optional<Platform::Vector2> position = std::nullopt);
    // The joint holds when asked and the hole is pinned or the plate frozen.
    void SetJointState(bool jointState);
    // The mask acts on the plate's sorting layer only, and the rim draws on it.
    void SetLayer(int sortingLayerId);

    // A plate hole: a mask and the rim sprite.
    static void RegisterTemplate();

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::SpriteRenderer> _spriteRenderer;
    std::weak_ptr<Gameplay::PhysicsPiece> _physicsPiece;
    bool _state = false;
};

} // namespace ZiBPlatform::Gameplay
