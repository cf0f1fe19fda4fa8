#pragma once

#include "Platform/Physics/Collider2D.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Color32.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Gameplay/Models/FreeTorqueDirection.h"
#include "Scripts/Gameplay/PhysicsActor.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Platform {
class Transform;
}

namespace ZiBPlatform::Gameplay {

class Gameboard;
class PhysicsPieceHole;

// One coloured plate of a board: a rigid body with a sliced sprite, a box or circle collider and holes
// through which screws pin it. Two or more pinned holes hold it still, one lets it swing about that screw
// (after one rotational kick), none lets it fall; a frozen plate is held by all its joints. Until
// AfterShowInitialize it neither moves nor collides. Main thread only.
class PhysicsPiece : public PhysicsActor {
public:
    static constexpr const char* HolesContainerName = "Holes";
    static constexpr const char* BoxTemplateKey = "Pieces/Box";
    static constexpr const char* CircleTemplateKey = "Pieces/Circle";
    // The physics layer of the plates' colliders (the configuration's plate layer mask selects it).
    static constexpr int PhysicsLayer = 8;

    PhysicsPiece() = default;

    using ColliderSet =
        std::set<std::weak_ptr<Platform::Collider2D>, std::owner_less<std::weak_ptr<Platform::Collider2D>>>;
    // Colliders whose contacts with this plate are ignored (plates on other layers).
    ColliderSet IgnoredColliders;

    const std::string& AddressableId() const noexcept { return _addressableId; }
    // The sorting-layer id the plate draws on.
    int Layer() const noexcept { return _layer; }
    void SetLayer(int value) { _layer = value; }
    // The same layer as a board-local index (0 is the first plate layer).
    int LayerIndex() const;
    void SetLayerIndex(int value);
    bool OverrideLayerColor() const noexcept { return _overrideLayerColor; }
    void SetOverrideLayerColor(bool value) { _overrideLayerColor = value; }
    Platform::Color32 OverriddenColor() const noexcept { return _overriddenColor; }
    void SetOverriddenColor(Platform::Color32 value) { _overriddenColor = value; }
    Platform::Vector2 Size() const noexcept { return _size; }
    void SetSize(Platform::Vector2 value) { _size = value; }
    Gameplay::FreeTorqueDirection FreeTorqueDirection() const noexcept { return _freeTorqueDirection; }
    void SetFreeTorqueDirection(Gameplay::FreeTorqueDirection value) { _freeTorqueDirection = value; }
    bool IsFrozen() const noexcept { return _isFrozen; }
    // A change re-runs the stability check (whose failure is logged, not thrown).
    void SetIsFrozen(bool value);
    // Fewer than two holes pinned.
    bool IsFreeMoving();

    std::shared_ptr<Platform::SpriteRenderer> BackgroundSpriteRenderer() const;
    const std::vector<std::shared_ptr<Platform::SpriteRenderer>>& SpriteRenderers() const noexcept {
        return _spriteRenderers;
    }
    // The "Holes" child, made when missing.
    std::shared_ptr<Platform::SceneObject> HolesContainer();
    // Looked up once from the active holes under the container, unless set.
    const std::vector<std::shared_ptr<PhysicsPieceHole>>& PhysicsPieceHoles();
    void SetPhysicsPieceHoles(std::vector<std::shared_ptr<PhysicsPieceHole>> holes);
    std::shared_ptr<Gameboard> GetGameboard() const { return _gameboard.lock(); }

    void Initialize(const std::shared_ptr<Gameboard>& gameboard);
    // The background's sliced size and the collider from Size and the configuration.
    void UpdateSize();
    // The layer's colour (or the overridden one) and sorting layer on every sprite, alpha kept.
    void UpdateColor();
    // The board has been shown: stability checked, collider on, simulated.
    void AfterShowInitialize();
    void CheckStability();
    // The first hole, in list order, within the snap distance of the point (bound included).
    std::shared_ptr<PhysicsPieceHole> GetOverlappingPhysicsPieceHole(Platform::Vector2 position);
    // An impulse away from the origin, fading to zero at the configured radius.
    void ApplyExplosionForce(Platform::Vector2 explosionOrigin);
    void StopMovement();

    // Material swaps; EnableView puts back what the first swap since the last restore replaced.
    void DisableView();
    void HighlightView();
    void LightningView();
    void EnableView();
    void DisableCollider() {}
    void ForceRefreshCollider();

    void SetTransparent() override;
    void SetOpaque() override;
    Platform::Task<> Fade(float target, float duration) override;
    void StopFade() override;

    // World point -> the plate's joint-anchor space (position, z rotation and world scale of the
    // transform); (0, 0, 0) with an error line when a scale component is zero.
    static Platform::Vector3 ToAnchorSpace(const Platform::Transform& transform, Platform::Vector3 point);

    // The box and circle plates.
    static void RegisterTemplates();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyFreeTorqueImpulse();
    void SwapView(const std::shared_ptr<Platform::Material>& material);
    static void BuildPlate(const std::shared_ptr<Platform::SceneObject>& root, const char* key, bool box);

    std::string _addressableId;
    int _layer = 0;
    bool _overrideLayerColor = false;
    Platform::Color32 _overriddenColor{255, 255, 255, 255};
    Platform::Vector2 _size{2.0f, 0.6f};
    Gameplay::FreeTorqueDirection _freeTorqueDirection = Gameplay::FreeTorqueDirection::Random;
    std::weak_ptr<Platform::SceneObject> _holesContainer;
    std::vector<std::shared_ptr<Platform::SpriteRenderer>> _spriteRenderers;
    bool _isFrozen = false;
    std::weak_ptr<Gameboard> _gameboard;
    std::optional<std::vector<std::shared_ptr<PhysicsPieceHole>>> _physicsPieceHoles;
    std::map<std::weak_ptr<Platform::SpriteRenderer>, std::shared_ptr<Platform::Material>,
             std::owner_less<std::weak_ptr<Platform::SpriteRenderer>>>
        _originalMaterials;
};

} // namespace ZiBPlatform::Gameplay
