/*
 * Runs one plate of a board, from building its template to its pins, looks and forces. A plate
 * wakes switched off, takes its size, layer and colours from its setters, applies them in
 * Initialize and joins the physics in AfterShowInitialize. The states of its holes decide its
 * stability: CheckStability counts the pinned ones, may kick the plate and then turns the joints
 * on. The hole list is cached and can outlive its holes, so loops over it skip dead entries.
 * Sizes, colours, materials and distances come from a shared configuration that may be absent.
 */
#include "Scripts/Gameplay/PhysicsPiece.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/WhenAll.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Utils::CustomLogger;

namespace {

// Gives the pointer back only while its object still exists in the scene. A shared pointer can
// stay non-null after the object was destroyed, so a null test alone is not enough.
template <class T>
std::shared_ptr<T> Live(const std::shared_ptr<T>& item) {
    return item && !item->IsDestroyed() ? item : nullptr;
}

// Degrees per second squared of the kick, in radians.
constexpr float FreeTorqueAcceleration = 500.0f * 0.017453292f;

} // namespace

void PhysicsPiece::Awake() {
    // The base call comes first because it fills _rigidbody and Collider, which the lines below
    // set up.
    PhysicsActor::Awake();
    if (_rigidbody) {
        _rigidbody->SetBodyType(Platform::RigidbodyType2D::Dynamic);
        _rigidbody->SetCollisionDetectionMode(Platform::CollisionDetectionMode2D::Discrete);
    }
    // Neither moves nor collides until the board has been shown.
    SetIsSimulated(false);
    if (Collider) {
        Collider->SetEnabled(false);
    }
}

// The board is held weakly and may already be gone; if it is still there, it is told to forget
// this plate before the base class cleans up.
void PhysicsPiece::OnDestroy() {
    if (auto board = _gameboard.lock()) {
        board->Forget(*this);
    }
    PhysicsActor::OnDestroy();
}

int PhysicsPiece::LayerIndex() const {
    return Gameboard::GetSortingLayerLocalIndexById(_layer);
}

// Only the sorting-layer id is stored, converted from the board-local index. Sprites take it over
// at the next UpdateColor, and the holes in Initialize.
void PhysicsPiece::SetLayerIndex(int value) {
    _layer = Gameboard::GetSortingLayerIdByLocalIndex(value);
}

void PhysicsPiece::SetIsFrozen(bool value) {
    if (_isFrozen == value) {
        return;
    }
    // The flag is stored before the check because CheckStability reads it. Unfreezing a plate that
    // hangs on one pin therefore kicks it, while freezing it does not.
    _isFrozen = value;
    try {
        CheckStability();
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("IsFrozen CheckStability failed with exception: {0}",
                                                 Platform::DescribeException(e)));
    }
}

std::shared_ptr<Platform::SpriteRenderer> PhysicsPiece::BackgroundSpriteRenderer() const {
    return _spriteRenderers.empty() ? nullptr : _spriteRenderers.front();
}

// Searches the direct children by name and remembers the first match weakly, so the cache does not
// keep a destroyed container alive. A container made here gets a neutral local transform, so holes
// placed in it use the plate's own coordinates.
std::shared_ptr<Platform::SceneObject> PhysicsPiece::HolesContainer() {
    if (auto remembered = _holesContainer.lock(); remembered && !remembered->IsDestroyed()) {
        return remembered;
    }
    auto& own = transform();
    for (std::size_t i = 0; i < own.childCount(); ++i) {
        auto* child = own.GetChild(i);
        if (child->gameObject().name() == HolesContainerName) {
            auto found = child->gameObjectPtr();
            _holesContainer = found;
            return found;
        }
    }
    auto made = Platform::SceneObject::Create(HolesContainerName, &own);
    made->transform().SetLocalPosition(Platform::Vector3::zero());
    made->transform().SetLocalRotation(Platform::Quaternion::identity());
    made->transform().SetLocalScale(Platform::Vector3::one());
    made->transform().SetAsFirstSibling();
    _holesContainer = made;
    return made;
}

const std::vector<std::shared_ptr<PhysicsPieceHole>>& PhysicsPiece::PhysicsPieceHoles() {
    // An unset optional means not looked up yet, which differs from an empty list: a plate without
    // holes is searched only once. Holes added under the container later are not noticed until
    // SetPhysicsPieceHoles replaces the list.
    if (!_physicsPieceHoles) {
        _physicsPieceHoles = HolesContainer()->GetComponentsInChildren<PhysicsPieceHole>(false);
    }
    return *_physicsPieceHoles;
}

void PhysicsPiece::SetPhysicsPieceHoles(std::vector<std::shared_ptr<PhysicsPieceHole>> holes) {
    _physicsPieceHoles = std::move(holes);
}

// Size, layer and colour settings must be in place before this call, since it applies them.
// Setting them afterwards changes only the stored values until UpdateSize or UpdateColor runs. The
// plate must be owned by a shared pointer, because the holes are handed one to it.
void PhysicsPiece::Initialize(const std::shared_ptr<Gameboard>& gameboard) {
    _gameboard = gameboard;
    auto self = std::static_pointer_cast<PhysicsPiece>(SharedFromThis());
    for (const auto& hole : PhysicsPieceHoles()) {
        if (Live(hole)) {
            hole->Initialize(self);
        }
    }
    UpdateSize();
    UpdateColor();
    for (const auto& hole : PhysicsPieceHoles()) {
        if (Live(hole)) {
            hole->SetLayer(_layer);
        }
    }
}

void PhysicsPiece::UpdateSize() {
    if (auto background = BackgroundSpriteRenderer()) {
        background->SetSize(_size);
    }
    // A collider that is missing or destroyed is looked up again before it is resized.
    ForceRefreshCollider();
    auto config = ZibGameplayLocalConfiguration::Instance();
    if (!config || !Collider) {
        return;
    }
    // A box gets the size plus a configured offset, and its edge radius. A circle uses the width
    // alone: a width of 2 with a factor of 0.5 gives a radius of 1, whatever the height. Other
    // collider kinds keep their shape.
    if (auto box = std::dynamic_pointer_cast<Platform::BoxCollider2D>(Collider)) {
        box->SetSize(_size + config->RectanglePhysicsPieceBoxColliderOffset);
        box->SetEdgeRadius(config->RectanglePhysicsPieceBoxColliderEdgeRadius);
    } else if (auto circle = std::dynamic_pointer_cast<Platform::CircleCollider2D>(Collider)) {
        circle->SetRadius(_size.x * config->CirclePhysicsPieceRadius);
    }
}

void PhysicsPiece::UpdateColor() {
    // White unless the layer has a colour: a layer missing from the map should not turn the plate black.
    Platform::Color32 color{255, 255, 255, 255};
    // The plate's own colour wins over the layer map, which is then not consulted.
    if (_overrideLayerColor) {
        color = _overriddenColor;
    } else if (auto config = ZibGameplayLocalConfiguration::Instance()) {
        // The map is keyed by the board-local layer index.
        if (auto entry = config->PhysicsPieceLayerColors.find(LayerIndex());
            entry != config->PhysicsPieceLayerColors.end()) {
            color = entry->second;
        }
    }
    for (const auto& sprite : _spriteRenderers) {
        if (!Live(sprite)) {
            continue;
        }
        sprite->SetSortingLayerID(_layer);
        // Bytes become fractions, so 51 gives 0.2. The alpha comes from the sprite and not from
        // the chosen colour, so recolouring does not undo a fade.
        sprite->SetColor(Platform::Color(static_cast<float>(color.r) / 255.0f,
                                         static_cast<float>(color.g) / 255.0f,
                                         static_cast<float>(color.b) / 255.0f, sprite->color().a));
    }
}

void PhysicsPiece::AfterShowInitialize() {
    CheckStability();
    if (Collider) {
        Collider->SetEnabled(true);
    }
    SetIsSimulated(true);
}

// Call this after a hole's pinned state changes. An inactive or destroyed plate is left as it is,
// joints included.
void PhysicsPiece::CheckStability() {
    if (IsDestroyed() || !isActiveAndEnabled()) {
        return;
    }
    const auto& holes = PhysicsPieceHoles();
    const auto pinned = std::count_if(holes.begin(), holes.end(),
                                      [](const auto& hole) { return Live(hole) && hole->State(); });
    // Exactly one pin leaves the plate free to swing, so it gets a kick. With none it falls by
    // itself, with two or more it is held, and a frozen plate must not be set turning.
    if (pinned == 1 && !_isFrozen) {
        ApplyFreeTorqueImpulse();
    }
    for (const auto& hole : holes) {
        if (Live(hole)) {
            hole->SetJointState(true);
        }
    }
}

// Counts pins only and ignores the frozen flag, so a frozen plate with one pin still answers true.
bool PhysicsPiece::IsFreeMoving() {
    const auto& holes = PhysicsPieceHoles();
    const auto pinned = std::count_if(holes.begin(), holes.end(),
                                      [](const auto& hole) { return Live(hole) && hole->State(); });
    return pinned < 2;
}

void PhysicsPiece::ApplyFreeTorqueImpulse() {
    float direction = 0.0f;
    // Positive torque turns counter-clockwise. Random picks either way with equal chance, and None
    // falls to the default and leaves 0, which ends the method below.
    switch (_freeTorqueDirection) {
    case Gameplay::FreeTorqueDirection::Random:
        direction = Platform::RandomSource::Current()->NextSingle() < 0.5f ? 1.0f : -1.0f;
        break;
    case Gameplay::FreeTorqueDirection::Clockwise:
        direction = -1.0f;
        break;
    case Gameplay::FreeTorqueDirection::CounterClockwise:
        direction = 1.0f;
        break;
    default:
        break;
    }
    if (direction == 0.0f || !_rigidbody) {
        return;
    }
    // An angular acceleration of 500 degrees per second squared for one physics tick, whatever the plate's
    // size.
    _rigidbody->AddTorque(direction * FreeTorqueAcceleration * _rigidbody->inertia(),
                          Platform::ForceMode2D::Force);
}

std::shared_ptr<PhysicsPieceHole> PhysicsPiece::GetOverlappingPhysicsPieceHole(Platform::Vector2 position) {
    auto config = ZibGameplayLocalConfiguration::Instance();
    if (!config) {
        return nullptr;
    }
    // The search stops at the first hole in reach, so when two are in reach the earlier one in the
    // list is returned even if the other is closer. Positions are compared in world space, without
    // z.
    for (const auto& hole : PhysicsPieceHoles()) {
        if (!Live(hole)) {
            continue;
        }
        const Platform::Vector2 at = hole->transform().position();
        if (Platform::Vector2::Distance(at, position) <= config->PhysicsPieceHoleSnapDistance) {
            return hole;
        }
    }
    return nullptr;
}

void PhysicsPiece::ApplyExplosionForce(Platform::Vector2 explosionOrigin) {
    // The body is looked up again if it is not set yet, so the push does not depend on an earlier
    // lookup.
    if (!_rigidbody) {
        _rigidbody = GetComponent<Platform::RigidBody2D>();
    }
    auto config = ZibGameplayLocalConfiguration::Instance();
    if (!_rigidbody || !config) {
        return;
    }
    const Platform::Vector2 offset = _rigidbody->position() - explosionOrigin;
    const float distance = offset.magnitude();
    // A plate practically on the origin has no direction to be pushed in; the zero vector avoids
    // dividing by a tiny distance and makes the impulse zero.
    const Platform::Vector2 direction = distance <= 1e-5f ? Platform::Vector2::zero() : offset / distance;
    const float radius = config->PhysicsPieceExplosionRadius;
    // No reach, no push (and no 0 / 0 for a plate at the origin).
    if (radius > 0.0f && distance <= radius) {
        // The push falls off in a straight line: with a radius of 4, a plate at distance 1 gets
        // 0.75 of the configured force, at distance 3 it gets 0.25, and at 4 nothing.
        _rigidbody->AddForce(direction * config->PhysicsPieceExplosionForce * (1.0f - distance / radius),
                             Platform::ForceMode2D::Impulse);
    }
}

// Clears linear and angular speed of a dynamic body only. The plate stays simulated, so gravity
// and later forces can move it again.
void PhysicsPiece::StopMovement() {
    if (!_rigidbody) {
        _rigidbody = GetComponent<Platform::RigidBody2D>();
    }
    if (_rigidbody && _rigidbody->bodyType() == Platform::RigidbodyType2D::Dynamic) {
        _rigidbody->SetVelocity(Platform::Vector2::zero());
        _rigidbody->SetAngularVelocity(0.0f);
    }
}

void PhysicsPiece::SwapView(const std::shared_ptr<Platform::Material>& material) {
    // The renderers are gathered from the active children on the first swap and reused afterwards,
    // as weak pointers, so sprites that die in between are skipped.
    if (_allSpriteRenderers.empty()) {
        auto found = GetComponentsInChildren<Platform::SpriteRenderer>(false);
        _allSpriteRenderers.assign(found.begin(), found.end());
    }
    for (const auto& weak : _allSpriteRenderers) {
        auto sprite = weak.lock();
        if (!Live(sprite)) {
            continue;
        }
        _originalMaterials[sprite] = sprite->sharedMaterial();
        sprite->SetSharedMaterial(material);
    }
}

void PhysicsPiece::DisableView() {
    if (auto config = ZibGameplayLocalConfiguration::Instance()) {
        SwapView(config->DisabledPhysicsPieceMaterial);
    }
}

void PhysicsPiece::HighlightView() {
    if (auto config = ZibGameplayLocalConfiguration::Instance()) {
        SwapView(config->HighlightedPhysicsPieceMaterial);
    }
}

void PhysicsPiece::LightningView() {
    if (auto config = ZibGameplayLocalConfiguration::Instance()) {
        SwapView(config->LightningEffectMaterial);
    }
}

void PhysicsPiece::EnableView() {
    for (const auto& weak : _allSpriteRenderers) {
        auto sprite = weak.lock();
        if (!Live(sprite)) {
            continue;
        }
        if (auto stored = _originalMaterials.find(sprite); stored != _originalMaterials.end()) {
            sprite->SetSharedMaterial(stored->second);
        }
    }
}

// Despite the name, a collider that is still alive is kept; the search runs only for a missing or
// destroyed one and includes inactive children.
void PhysicsPiece::ForceRefreshCollider() {
    if (!Live(Collider)) {
        Collider = GetComponentInChildren<Platform::Collider2D>(true);
    }
}

void PhysicsPiece::SetTransparent() {
    PhysicsActor::SetTransparent();
    // Reads the cached list directly instead of calling PhysicsPieceHoles, so changing the look
    // never triggers a lookup. Holes that were not looked up yet are not changed. SetOpaque, Fade
    // and StopFade do the same.
    if (_physicsPieceHoles) {
        for (const auto& hole : *_physicsPieceHoles) {
            if (Live(hole)) {
                hole->SetTransparent();
            }
        }
    }
}

void PhysicsPiece::SetOpaque() {
    PhysicsActor::SetOpaque();
    if (_physicsPieceHoles) {
        for (const auto& hole : *_physicsPieceHoles) {
            if (Live(hole)) {
                hole->SetOpaque();
            }
        }
    }
}

// Collects one fade per live hole plus the plate's own and returns them as a single task, so
// awaiting it covers the plate and its holes together.
Platform::Task<> PhysicsPiece::Fade(float target, float duration) {
    std::vector<Platform::Task<>> fades;
    if (_physicsPieceHoles) {
        for (const auto& hole : *_physicsPieceHoles) {
            if (Live(hole)) {
                fades.push_back(hole->Fade(target, duration));
            }
        }
    }
    fades.push_back(PhysicsActor::Fade(target, duration));
    return Platform::WhenAll(std::move(fades));
}

void PhysicsPiece::StopFade() {
    if (_physicsPieceHoles) {
        for (const auto& hole : *_physicsPieceHoles) {
            if (Live(hole)) {
                hole->StopFade();
            }
        }
    }
    PhysicsActor::StopFade();
}

Platform::Vector3 PhysicsPiece::ToAnchorSpace(const Platform::Transform& transform, Platform::Vector3 point) {
    const Platform::Vector3 scale = transform.lossyScale();
    // This is the smallest positive float, so only a component of exactly zero falls below it.
    // Tiny scales pass and give large results.
    constexpr float epsilon = std::numeric_limits<float>::denorm_min();
    if (std::abs(scale.x) < epsilon || std::abs(scale.y) < epsilon || std::abs(scale.z) < epsilon) {
        Platform::Console::LogError(
            "InverseTransformPoint: One or more components of lossyScale are too close to "
            "zero, matrix inversion may result in NaN.");
        return Platform::Vector3::zero();
    }
    // Brings the angle into one turn: -90 becomes 270, which has the same sine and cosine.
    float degrees = std::fmod(transform.eulerAngles().z, 360.0f);
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    const float radians = degrees * 0.017453292f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Platform::Vector3 d = point - transform.position();
    // The inverse of translate * rotate-about-z * scale.
    return {(c * d.x + s * d.y) / scale.x, (-s * d.x + c * d.y) / scale.y, d.z / scale.z};
}

// Assembles a plate on the given root. The container made here carries the name HolesContainer
// searches for, so that method finds it and does not create another.
void PhysicsPiece::BuildPlate(const std::shared_ptr<Platform::SceneObject>& root, const char* key, bool box) {
    root->SetLayer(PhysicsLayer);
    auto body = root->AddComponent<Platform::RigidBody2D>();
    // Swinging plates settle within a few seconds instead of rocking on.
    body->SetAngularDrag(2.0f);
    if (box) {
        root->AddComponent<Platform::BoxCollider2D>();
    } else {
        root->AddComponent<Platform::CircleCollider2D>();
    }
    auto background = Platform::SceneObject::Create("Background", &root->transform());
    auto sprite = background->AddComponent<Platform::SpriteRenderer>();
    sprite->SetSprite(std::string(key) + "/Background");
    sprite->SetDrawMode(Platform::SpriteDrawMode::Sliced);
    Platform::SceneObject::Create(HolesContainerName, &root->transform());
    // Added after the body and collider, because Awake looks those up on the root and would miss
    // parts that come later.
    auto piece = root->AddComponent<PhysicsPiece>();
    piece->_addressableId = key;
    piece->_spriteRenderers = {sprite};
}

// Each key serves both as the template's name and, through BuildPlate, as the plate's addressable
// id and the prefix of its background sprite.
void PhysicsPiece::RegisterTemplates() {
    Platform::Templates::Register(BoxTemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        BuildPlate(root, BoxTemplateKey, true);
    });
    Platform::Templates::Register(CircleTemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        BuildPlate(root, CircleTemplateKey, false);
    });
}

} // namespace ZiBPlatform::Gameplay
