/*
 * Tracks how many target holes still hold a screw and turns changes in that count into cracks, a
 * break or a return to play. AfterShowInitialize takes the first count and finds the plates to
 * freeze; UpdateStatus later compares a new count with the stored one. A break sets the completed
 * flag, then Hide starts the effect and a delayed deactivation, so the object stays active for a
 * while after it is broken. RestoreState sets everything at once for an undo. The crack values
 * live in the ice material, and the last amount is remembered as the start of the next animation.
 */
#include "Scripts/Gameplay/IceBlocker.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Render/ParticleSystemRenderer.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Render/Texture2D.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/CustomGameUtils.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"

#include <algorithm>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Utils::CustomLogger;

namespace {

// Gives back the pointer itself or null, so a destroyed object that is still referenced reads as
// missing.
template <class T>
std::shared_ptr<T> Live(const std::shared_ptr<T>& item) {
    return item && !item->IsDestroyed() ? item : nullptr;
}

// The ice picture's size in pixels: world size x 100, the engine's default pixels per unit.
constexpr int IceTexturePixels = 100;

} // namespace

void IceBlocker::OnDestroy() {
    // Before the base teardown, so that no crack step or deactivation is left to fire for a
    // blocker being destroyed.
    KillPending();
    FrontBlockerBase::OnDestroy();
}

// Cancels both delayed effects and forgets them. RestoreState depends on this: a deactivation
// still pending from an earlier break would otherwise switch the restored ice off again.
void IceBlocker::KillPending() {
    if (_crackTween) {
        _crackTween->Kill(false);
        _crackTween.reset();
    }
    if (_deactivateCall) {
        _deactivateCall->Kill(false);
        _deactivateCall.reset();
    }
}

void IceBlocker::Initialize(const std::shared_ptr<Gameboard>& gameboard) {
    // Held weakly: the blocker does not keep its board alive, and GetBlockedPhysicsPieces must
    // lock it first.
    _gameboard = gameboard;
}

// More than a count, despite being const: every screw found gets its frozen highlight. Code that
// must leave the highlights alone has to count for itself, as RestoreState does first.
int IceBlocker::CountFilledHoles() const {
    int filled = 0;
    for (const auto& hole : TargetGameboardHoles) {
        if (!Live(hole)) {
            continue;
        }
        if (auto screw = hole->CurrentScrew()) {
            ++filled;
            screw->SetFrozenHighlight(true);
        }
    }
    return filled;
}

void IceBlocker::AfterShowInitialize() {
    FrontBlockerBase::AfterShowInitialize();
    // The baseline for UpdateStatus, which reacts only to a difference from it.
    _counter = CountFilledHoles();

    if (_breakEffect) {
        _breakEffect->SetActive(false);
        if (Background) {
            // Both objects are children of the root, so copying local values lays the shards
            // exactly over the ice. They are copied once, so a later change to the picture's
            // transform is not followed.
            auto& from = Background->transform();
            auto& to = _breakEffect->transform();
            to.SetLocalScale(from.localScale());
            to.SetLocalRotation(from.localRotation());
            to.SetLocalPosition(from.localPosition());
        }
    }
    std::shared_ptr<Platform::SpriteRenderer> renderer;
    if (Background) {
        Background->SetActive(true);
        renderer = Background->GetComponent<Platform::SpriteRenderer>();
    }
    if (renderer) {
        _iceMaterial = renderer->material();
    }
    if (_iceShardParticles && renderer) {
        const auto& texture = renderer->spriteTexture();
        if (auto particlesRenderer = _iceShardParticles->GetComponent<Platform::ParticleSystemRenderer>()) {
            particlesRenderer->material()->SetTexture(BlockTexProperty, texture);
        }
        if (texture) {
            // Pixels to world units: 100 px x 0.01 gives a shard size of 1.0, the width of the
            // ice.
            _iceShardParticles->main.startSizeX = static_cast<float>(texture->width()) * 0.01f;
            _iceShardParticles->main.startSizeY = static_cast<float>(texture->height()) * 0.01f;
        }
    }
    if (_iceMaterial) {
        _iceMaterial->SetInt(IdProperty, 0);
        _iceMaterial->SetFloat(ThresholdProperty, 0.0f);
    }

    // The flag is set directly because SetIsCompleted would also hide the ice. From here on
    // UpdateStatus returns at once, and the plates found below are told they are not frozen.
    if (_counter == 0) {
        CustomLogger::LogError(this, "IceBlocker has no target holes filled. Name " + name());
        // Counts as broken, but the ice stays in view.
        _isCompleted = true;
    }

    auto config = ZibGameplayLocalConfiguration::Instance();
    if (config && config->FreezePhysicsPiecesBehindIceBlockers) {
        // Found once, here; each later freeze or thaw goes through this list. With the option off
        // or no configuration it is not filled, and those calls have no plate to change.
        FrozenPhysicsPieces = GetBlockedPhysicsPieces();
        UpdatePhysicsPiecesStatus();
    }
}

void IceBlocker::SetIsCompleted(bool value) {
    // Set before anything else: UpdateStatus returns early on a completed blocker, and
    // UpdatePhysicsPiecesStatus reads the flag to choose between freezing and thawing.
    _isCompleted = value;
    if (value) {
        Hide();
    } else {
        UpdateStatus();
    }
    // Needed after UpdateStatus as well, which touches the plates only when the ice breaks.
    UpdatePhysicsPiecesStatus();
}

// Works out the cases from the old count, the new count and whether the object is active, then
// acts on them. With three holes going from 3 screws to 2, there are max(3, 4) = 4 stages, so the
// stage is 4 - 2 = 2 and the crack amount 0.025 x 2/4 = 0.0125. Breaking and cracking exclude each
// other, since one needs no screw left and the other at least one.
void IceBlocker::UpdateStatus() {
    if (_isCompleted) {
        return;
    }
    const int filled = CountFilledHoles();
    if (filled == _counter) {
        return;
    }
    const int old = _counter;
    const bool active = isActiveAndEnabled();
    // An undo refilled the holes of a blocker that broke and went out of play.
    const bool reactivate = filled >= 1 && old <= 0 && !active;
    const bool breaks = old >= 1 && filled <= 0 && active;
    const bool cracks = filled >= 1 && filled < old;
    // Stored only after the cases are decided from the old value, and before the crack stage below
    // is taken from it.
    _counter = filled;

    if (reactivate) {
        gameObject().SetActive(true);
    }
    if (breaks) {
        // Set before the plates are updated, so they thaw at once and do not wait for the
        // deactivation.
        _isCompleted = true;
        Hide();
        UpdatePhysicsPiecesStatus();
    }
    if (cracks && _iceMaterial) {
        const int stages = std::max(static_cast<int>(TargetGameboardHoles.size()), MinCrackStages);
        _iceMaterial->SetInt(IdProperty, stages - _counter);
        const float target =
            MaxCrackAmount *
            std::clamp(static_cast<float>(stages - _counter) / static_cast<float>(stages), 0.0f, 1.0f);
        // A crack still animating gives way to the new one, which starts where the last one was headed.
        if (_crackTween) {
            _crackTween->Kill(false);
        }
        // The animation holds the material itself, so its steps never reach through the blocker.
        auto material = _iceMaterial;
        _crackTween =
            Platform::Tweens::Float(_previousCrackAmount, target, CrackDuration,
                                    [material](float value) { material->SetFloat(ThresholdProperty, value); })
                ->SetTarget(this)
                ->SetLink(gameObject());
        _previousCrackAmount = target;
    }
}

void IceBlocker::Hide() {
    // An inactive blocker has nothing to show, and returning here avoids a second break effect and
    // timer for ice already out of play.
    if (!isActiveAndEnabled()) {
        return;
    }
    if (_breakEffect) {
        _breakEffect->SetActive(true);
    }
    if (Background) {
        Background->SetActive(false);
    }
    // Hiding again while still active replaces the timer, so the delay runs from the latest call
    // and only one is pending.
    if (_deactivateCall) {
        _deactivateCall->Kill(false);
    }
    // Weak, so the pending call does not keep the blocker alive.
    std::weak_ptr<Platform::Component> self = SharedFromThis();
    _deactivateCall = Platform::Tweens::DelayedCall(
                          DeactivateDelay,
                          [self] {
                              if (auto blocker = self.lock(); blocker && !blocker->IsDestroyed()) {
                                  blocker->gameObject().SetActive(false);
                              }
                          },
                          true)
                          ->SetLink(gameObject());
}

void IceBlocker::UpdatePhysicsPiecesStatus() {
    for (const auto& piece : FrozenPhysicsPieces) {
        if (Live(piece)) {
            piece->SetIsFrozen(!_isCompleted);
        }
    }
}

// Asks, for each pinned hole of each plate, which blockers overlap that point, and keeps the plate
// if this one is among them. Returns an empty list when the board is gone.
std::vector<std::shared_ptr<PhysicsPiece>> IceBlocker::GetBlockedPhysicsPieces() const {
    std::vector<std::shared_ptr<PhysicsPiece>> blocked;
    auto board = _gameboard.lock();
    if (!board) {
        return blocked;
    }
    // Only the x scale is passed to the overlap query.
    const float scale = board->transform().lossyScale().x;
    for (const auto& piece : board->ActivePhysicsPieces) {
        // Skips a plate already taken, should the board list it twice, so the result holds no
        // duplicates.
        if (!Live(piece) || std::find(blocked.begin(), blocked.end(), piece) != blocked.end()) {
            continue;
        }
        for (const auto& hole : piece->PhysicsPieceHoles()) {
            if (!Live(hole) || !hole->State()) {
                continue;
            }
            const auto at = hole->transform().position();
            const auto blockers =
                CustomGameUtils::GetOverlappingPhysicsPieceBlockers(*board, {at.x, at.y}, scale);
            if (std::any_of(blockers.begin(), blockers.end(),
                            [this](const auto& blocker) { return blocker.get() == this; })) {
                blocked.push_back(piece);
                // One covered hole is enough to hold the plate.
                break;
            }
        }
    }
    return blocked;
}

void IceBlocker::DrawCrack(int counter) {
    if (!_iceMaterial) {
        return;
    }
    const int holes = static_cast<int>(TargetGameboardHoles.size());
    // A full set must show no crack, which the formula below would not give for few holes: two
    // holes with two screws make 4 stages and stage 4 - 2 = 2, half of the full crack.
    if (counter >= holes) {
        _iceMaterial->SetInt(IdProperty, 0);
        _previousCrackAmount = 0.0f;
    } else {
        const int stages = std::max(holes, MinCrackStages);
        _iceMaterial->SetInt(IdProperty, stages - counter);
        _previousCrackAmount =
            MaxCrackAmount *
            std::clamp(static_cast<float>(stages - counter) / static_cast<float>(stages), 0.0f, 1.0f);
    }
    // Written without an animation; the remembered amount is updated too, so the next crack starts
    // from what is on screen.
    _iceMaterial->SetFloat(ThresholdProperty, _previousCrackAmount);
}

void IceBlocker::RestoreState(bool isCompleted) {
    if (isCompleted && _isCompleted) {
        return;
    }
    // Counted without touching the highlights: a blocker that stays broken leaves its screws alone.
    int filled = 0;
    for (const auto& hole : TargetGameboardHoles) {
        if (Live(hole) && hole->IsFilled()) {
            ++filled;
        }
    }
    if (isCompleted || filled == 0) {
        // Unbroken with nothing to hold would keep its plates frozen for good.
        SetIsCompleted(true);
        return;
    }
    // First, so that neither the old deactivation nor an old crack step can overwrite the state
    // set below.
    KillPending();
    gameObject().SetActive(true);
    if (_breakEffect) {
        _breakEffect->SetActive(false);
    }
    if (Background) {
        Background->SetActive(true);
    }
    // Cleared before the plates are updated, which freeze only while the flag is false.
    _isCompleted = false;
    // Counted again, this time through the method that also gives the screws back their frozen
    // highlight.
    _counter = CountFilledHoles();
    DrawCrack(_counter);
    UpdatePhysicsPiecesStatus();
}

void IceBlocker::Build(const std::shared_ptr<Platform::SceneObject>& root, const char* key) {
    root->SetLayer(PhysicsLayer);
    const int sortingLayer = Platform::SortingLayer::NameToID("Effects");

    auto background = Platform::SceneObject::Create("Background", &root->transform());
    // The layer is set on this child as well as on the root, because the collider sits here and a
    // layer belongs to a single object.
    background->SetLayer(PhysicsLayer);
    auto sprite = background->AddComponent<Platform::SpriteRenderer>();
    sprite->SetSprite("Blockers/Ice/Background");
    sprite->SetSpriteTexture(
        Platform::Texture2D::Create("Blockers/Ice/Background", IceTexturePixels, IceTexturePixels));
    sprite->SetSortingLayerID(sortingLayer);
    sprite->SetSharedMaterial(Platform::Material::Create("Ice"));
    auto collider = background->AddComponent<Platform::BoxCollider2D>();
    collider->SetSize({1.0f, 1.0f});

    auto breakEffect = Platform::SceneObject::Create("BreakEffect", &root->transform());
    auto shards = Platform::SceneObject::Create("IceShards", &breakEffect->transform());
    auto particles = shards->AddComponent<Platform::ParticleSystem>();
    // The effect is switched off at the end of its setup, so the burst plays when Hide activates
    // it.
    particles->main.playOnAwake = true;
    particles->main.duration = 0.5f;
    particles->main.startLifetime = 1.0f;
    particles->burstCount = 12;
    particles->rateOverTime = 0.0f;
    auto shardsRenderer = shards->AddComponent<Platform::ParticleSystemRenderer>();
    shardsRenderer->SetSortingLayerID(sortingLayer);
    shardsRenderer->SetSharedMaterial(Platform::Material::Create("IceShards"));
    breakEffect->SetActive(false);

    // The target holes are not known here; they must be filled in before AfterShowInitialize, or
    // the ice counts as broken from the start.
    auto blocker = root->AddComponent<IceBlocker>();
    blocker->AddressableId = key;
    blocker->Background = background;
    blocker->_breakEffect = breakEffect;
    blocker->_iceShardParticles = particles;
}

void IceBlocker::RegisterTemplate() {
    // Both keys build the same ice, and AddressableId records which one was used. The builder
    // keeps the bare pointer, which is fine for these static constants.
    for (const char* key : {TemplateKey, AddressableKey}) {
        Platform::Templates::Register(
            key, [key](const std::shared_ptr<Platform::SceneObject>& root) { Build(root, key); });
    }
}

} // namespace ZiBPlatform::Gameplay
