// The touch input of the base gameplay manager: the primary touch sampled once per frame, and a new press
// sent to the board element under it by mode (blockers swallow it, the Hammer and RemoveScrew selections
// remove what it lands on, otherwise the hole or screw gets the click, or the nearest one within reach).
#include "Scripts/Gameplay/ZibBaseGameplayManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/UIInput.h"
#include "Scripts/Gameplay/DoNotBlockClicksOnGameplay.h"
#include "Scripts/Gameplay/FrontBlockerBase.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameplayInternal.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"

#include <algorithm>
#include <span>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Managers::EventManager;
using ZiBPlatform::Events::ZibGameplayEvents;

namespace {

using Internal::Live;

// The element of type T that carries the hit collider, on its object or a parent.
template <class T>
std::shared_ptr<T> Carrier(const Platform::RaycastHit2D& hit) {
    // The liveness test stands before the dereference because a hit can name a collider that is
    // already gone; such a hit carries nothing, and the callers then pass on to the next one.
    if (!Live(hit.collider)) {
        return nullptr;
    }
    return hit.collider->GetComponentInParent<T>(true);
}

} // namespace

void ZibBaseGameplayManager::UpdateScreenTouches() {
    if (IsDisposed()) {
        return;
    }
    // Cleared on each call, so a frame without a touch cannot repeat the last frame's press. The
    // position is not cleared: it keeps the last touched point.
    _isPressed = false;
    _wasPressedThisFrame = false;
    _wasReleasedThisFrame = false;
    if (Platform::Touchscreen::HasTouchscreen() && Platform::Touchscreen::isPressed()) {
        _inputPosition = Platform::Touchscreen::position();
        _isPressed = true;
        _wasPressedThisFrame = Platform::Touchscreen::wasPressedThisFrame();
        _wasReleasedThisFrame = Platform::Touchscreen::wasReleasedThisFrame();
    }
    // A touch acts when the finger goes down.
    if (_wasPressedThisFrame) {
        HandleScreenTouch(_inputPosition);
    }
}

void ZibBaseGameplayManager::HandleScreenTouch(Platform::Vector2 screenPosition) {
    // The UI test stands last, so a paused or completed board costs no UI raycast.
    if (_isPaused || _isPuzzleCompleted || IsPointerOverUI(screenPosition)) {
        return;
    }
    if (!Live(_mainCamera) || !Live(_gameboard)) {
        return;
    }
    auto worldPoint = _mainCamera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
    worldPoint.z = 0.0f;
    // A zero direction gives the ray no length, so this asks which colliders lie under the point.
    // The span bounds the answer to the size of _hits, and count says how many entries belong to
    // this touch.
    const int count = Platform::Physics2D::RaycastNonAlloc({worldPoint.x, worldPoint.y},
                                                           Platform::Vector2::zero(), std::span(_hits));
    std::vector<Platform::RaycastHit2D> hits(_hits.begin(), _hits.begin() + count);
    // The buffer keeps no collider alive between touches.
    std::fill(_hits.begin(), _hits.begin() + count, Platform::RaycastHit2D{});
    // Stable, so hits at the same distance keep the order the physics query gave them; the
    // handlers below take the first match in this order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& first, const auto& second) { return first.distance < second.distance; });

    // Before the modes, so a blocker also shields what lies under it from the Hammer and from
    // screw removal.
    if (CheckRaycastHitForFrontBlockers(hits)) {
        return;
    }
    // Returns even when the touch hits no plate: a miss must not fall through and count as a
    // click. The mode then stays on for the next touch.
    if (_isRemovingPhysicsPiece) {
        CheckRaycastHitForRemovingPhysicsPiece(worldPoint, hits);
        return;
    }
    if (_isRemovingScrew) {
        CheckRaycastHitForRemovingScrew(hits);
        return;
    }
    CheckRaycastHitForClickingGameboardElements(worldPoint, hits);
}

bool ZibBaseGameplayManager::IsPointerOverUI(Platform::Vector2 screenPosition) {
    // The shared result list is just scratch space here and is emptied before returning. One
    // result outside a DoNotBlockClicksOnGameplay parent is enough to block the touch; no results
    // at all block nothing.
    UIRaycastResults = Platform::UI::UIInput::RaycastAll(screenPosition);
    const bool blocked =
        std::any_of(UIRaycastResults.begin(), UIRaycastResults.end(), [](const auto& result) {
            return result.gameObject &&
                   !result.gameObject->template GetComponentInParent<DoNotBlockClicksOnGameplay>(true);
        });
    UIRaycastResults.clear();
    return blocked;
}

bool ZibBaseGameplayManager::CheckRaycastHitForFrontBlockers(
    const std::vector<Platform::RaycastHit2D>& hits) const {
    // Looks through all the hits, not just the nearest, so a blocker counts at whatever depth it
    // lies.
    return std::any_of(hits.begin(), hits.end(), [](const auto& hit) {
        const auto blocker = Carrier<FrontBlockerBase>(hit);
        return blocker && blocker->SwallowsTouches();
    });
}

void ZibBaseGameplayManager::CheckRaycastHitForRemovingPhysicsPiece(
    Platform::Vector3 worldPoint, const std::vector<Platform::RaycastHit2D>& hits) {
    std::shared_ptr<PhysicsPiece> target;
    // Takes the first plate that moves freely and looks past the others: with a held plate in
    // front of a free one, the free one is removed.
    for (const auto& hit : hits) {
        auto piece = Carrier<PhysicsPiece>(hit);
        if (piece && piece->IsFreeMoving()) {
            target = std::move(piece);
            break;
        }
    }
    if (!target) {
        return;
    }
    // Read before the removal starts, because the explosion further down is centred on the place
    // where the plate was, not on the touched point.
    const auto position = target->transform().position();
    _gameboard->RemovePhysicsPieceWithPowerUp(target, {worldPoint.x, worldPoint.y}).Forget();
    CheckFrontBlockersCountForPhysicsPiece(target);
    // Asked again because the calls above may already have ended the mode; the end event is sent
    // just while it is still on.
    if (_isRemovingPhysicsPiece) {
        EventManager::Instance().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerEnd);
    }
    if (Live(_gameboard) && _gameboard->ActivePhysicsPieces.empty() && !_isPuzzleCompleted) {
        PuzzleCompleted(std::make_shared<Platform::Args>());
    }
    if (Live(_gameboard)) {
        _gameboard->ApplyExplosionForce({position.x, position.y});
    }
}

void ZibBaseGameplayManager::CheckRaycastHitForRemovingScrew(
    const std::vector<Platform::RaycastHit2D>& hits) {
    for (const auto& hit : hits) {
        if (auto screw = Carrier<Screw>(hit)) {
            _gameboard->RemoveScrew(screw);
            return;
        }
    }
}

void ZibBaseGameplayManager::CheckRaycastHitForClickingGameboardElements(
    Platform::Vector3 worldPoint, const std::vector<Platform::RaycastHit2D>& hits) {
    // The nearest hit decides. Hole is tried before screw within a single hit, so a screw in an
    // earlier hit still wins over a hole in a later one.
    for (const auto& hit : hits) {
        if (auto hole = Carrier<GameboardHole>(hit)) {
            hole->HandleOnMouseDown();
            return;
        }
        if (auto screw = Carrier<Screw>(hit)) {
            screw->HandleOnMouseDown();
            return;
        }
    }
    if (!_gameplaySettings || !_gameplaySettings->AllowAutoTouch) {
        return;
    }
    const Platform::Vector3 point{worldPoint.x, worldPoint.y, 0.0f};
    const float reach = _gameplaySettings->MaxAutoTouchDistance;
    auto screw = GetClosestComponent(point, _gameboard->ActiveScrews, reach);
    auto hole = GetClosestComponent(point, _gameboard->GameboardHoles, reach);
    // The selection decides which kind can answer. With nothing selected, a hole within reach does
    // nothing if no screw is; with a screw selected, a nearby screw is ignored and just a hole
    // gets the click.
    if (!_gameboard->ScrewIsSelected() && screw) {
        screw->HandleOnMouseDown();
    } else if (_gameboard->ScrewIsSelected() && hole) {
        hole->HandleOnMouseDown();
    }
}

} // namespace ZiBPlatform::Gameplay
