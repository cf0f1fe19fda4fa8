/*
 * Runs a screw from its hidden start through taps and moves to its removal. Awake leaves the
 * colliders off, and AfterShowInitialize turns them on once the screw is shown. A tap goes through
 * SetState, which swaps the seated and lifted heads and tells the board which screw is active,
 * while ChangeCurrentHole moves the screw by releasing one board hole and taking another. After
 * such changes UpdateColliderState compares the plates now pinned with _ignoredCollisionBlocks, so
 * the shaft passes through its own plates and hits the others. Board, hole and plates are held
 * weakly and checked on use.
 */
#include "Scripts/Gameplay/Screw.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

namespace {

// Gives null for an object that is destroyed though still referenced, as well as for one already
// freed, so callers need a single null test.
template <class T>
std::shared_ptr<T> Live(const std::weak_ptr<T>& item) {
    auto strong = item.lock();
    return strong && !strong->IsDestroyed() ? strong : nullptr;
}

template <class T>
std::shared_ptr<T> Live(const std::shared_ptr<T>& item) {
    return item && !item->IsDestroyed() ? item : nullptr;
}

} // namespace

void Screw::Awake() {
    FadeableSpriteSceneObject::Awake();
    _clickCollider = GetComponent<Platform::CircleCollider2D>();
    if (_clickCollider) {
        _startClickColliderRadius = _clickCollider->radius();
    }
    // The shaft's collider sits on the same object as its body, which is why it is looked up from
    // there and not from the screw's root.
    if (_colliderRigidbody) {
        _physicsPieceCollider = _colliderRigidbody->GetComponent<Platform::Collider2D>();
    }
    if (_highlight) {
        _highlight->SetActive(false);
    }
    if (_frozenHighlight) {
        _frozenHighlight->SetActive(false);
    }
    if (_stateOut) {
        // The full height is recorded before any tween flattens the lifted head; SetState grows
        // the head back to this value.
        _startScaleY = _stateOut->transform().localScale().y;
        _stateOut->SetActive(false);
    }
    _state = State::In;
    if (_stateIn) {
        _stateIn->SetActive(true);
    }
    if (_colliderRigidbody) {
        _colliderRigidbody->SetSimulated(false);
    }
    if (_clickCollider) {
        _clickCollider->SetEnabled(false);
    }
    if (_physicsPieceCollider) {
        _physicsPieceCollider->SetEnabled(false);
    }
}

// Gives up the hole before the board forgets the screw, so the plates it pinned are released.
// After PrepareForRemoval the hole reference is already empty and nothing is released twice.
void Screw::OnDestroy() {
    if (auto hole = Live(_currentGameboardHole)) {
        hole->ChangeCurrentScrew(nullptr, {});
    }
    _currentGameboardHole.reset();
    if (auto board = _gameboard.lock()) {
        board->Forget(*this);
    }
    FadeableSpriteSceneObject::OnDestroy();
}

std::shared_ptr<GameboardHole> Screw::CurrentGameboardHole() const {
    return Live(_currentGameboardHole);
}

std::vector<std::shared_ptr<PhysicsPiece>> Screw::IgnoredCollisionBlocks() const {
    std::vector<std::shared_ptr<PhysicsPiece>> pieces;
    for (const auto& weak : _ignoredCollisionBlocks) {
        if (auto piece = Live(weak)) {
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

void Screw::AfterShowInitialize() {
    if (_clickCollider) {
        _clickCollider->SetEnabled(true);
    }
    if (_physicsPieceCollider) {
        _physicsPieceCollider->SetEnabled(true);
    }
    // The ignored pairs are set while the shaft is not yet simulated. The other way round, it
    // could push against the very plates it pins.
    UpdateColliderState();
    if (_colliderRigidbody) {
        _colliderRigidbody->SetSimulated(true);
    }
}

// Switches the state at once, while the heads follow by tween. CurrentState is therefore already
// new when the sound plays and the board is told, even though the old head is still visible.
// changeActiveScrew is true for taps and false for moves between holes.
void Screw::SetState(State state, bool changeActiveScrew) {
    _state = state;
    auto& bus = EventManager::Instance();
    // The callbacks run after this method has returned, so they hold the heads weakly and check
    // them again; a screw destroyed in mid-animation is simply skipped.
    std::weak_ptr<Platform::SceneObject> stateIn = _stateIn;
    std::weak_ptr<Platform::SceneObject> stateOut = _stateOut;
    if (state == State::Out) {
        bus.Trigger(CoreEvents::Audio::Trigger_AudioPlay, SFX_Unscrew);
        if (_stateIn) {
            const float scaleY = _startScaleY;
            // Lifting takes 0.3 seconds in all: the seated head makes a full turn in 0.2, then
            // gives way to the lifted head, which grows to its height in 0.1.
            Platform::Tweens::LocalRotate(_stateIn->transform(), {0.0f, 0.0f, 360.0f}, 0.2f,
                                          Platform::RotateMode::FastBeyond360)
                ->OnComplete([stateIn, stateOut, scaleY] {
                    if (auto in = Live(stateIn)) {
                        in->SetActive(false);
                    }
                    if (auto out = Live(stateOut)) {
                        out->SetActive(true);
                        Platform::Tweens::LocalScaleY(out->transform(), scaleY, 0.1f);
                    }
                });
        }
    } else {
        bus.Trigger(CoreEvents::Audio::Trigger_AudioPlay, SFX_ScrewIn);
        if (_stateOut) {
            // Seating runs in reverse: the lifted head flattens first, then the seated head
            // appears. The lifted head keeps a Y scale of 0 while hidden, so the next lift grows
            // it from flat.
            Platform::Tweens::LocalScaleY(_stateOut->transform(), 0.0f, 0.1f)
                ->OnComplete([stateIn, stateOut, changeActiveScrew] {
                    if (auto out = Live(stateOut)) {
                        out->SetActive(false);
                    }
                    if (auto in = Live(stateIn)) {
                        in->SetActive(true);
                        // The closing spin belongs to a tap only; a screw seated by
                        // ChangeCurrentHole appears without it.
                        if (changeActiveScrew) {
                            Platform::Tweens::LocalRotate(in->transform(), {0.0f, 0.0f, -360.0f}, 0.2f,
                                                          Platform::RotateMode::FastBeyond360);
                        }
                    }
                });
        }
        bus.Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 0.6f, 1.0f);
    }
    if (changeActiveScrew) {
        if (auto board = _gameboard.lock()) {
            // Lifting makes this the active screw and seating clears it. The board gets a shared
            // pointer, so the screw must already be owned by one.
            board->SetActiveScrew(state == State::Out ? std::static_pointer_cast<Screw>(SharedFromThis())
                                                      : nullptr);
        }
    }
}

// A tap toggles between In and Out, and does nothing once the board is gone.
void Screw::HandleOnMouseDown() {
    if (!_gameboard.lock()) {
        return;
    }
    SetState(_state == State::In ? State::Out : State::In, true);
}

// Works from the difference between the old list and the plates pinned now. If the list held A and
// B and the hole now pins B and C, contacts with A are switched back on, B and C are ignored, and
// the list becomes B, C. Without a current hole it returns early and the list stays unchanged.
void Screw::UpdateColliderState() {
    try {
        auto hole = CurrentGameboardHole();
        if (!hole) {
            return;
        }
        std::vector<std::shared_ptr<PhysicsPiece>> pinned;
        for (const auto& pieceHole : hole->PhysicsPieceHoles) {
            if (!Live(pieceHole)) {
                continue;
            }
            auto piece = pieceHole->PhysicsPiece();
            // A plate may have more than one hole in this list, but it is entered once.
            if (piece && std::find(pinned.begin(), pinned.end(), piece) == pinned.end()) {
                pinned.push_back(std::move(piece));
            }
        }
        // Dead plates go first; the loop below relies on this when it uses the piece without a
        // null check.
        std::erase_if(_ignoredCollisionBlocks, [](const auto& weak) { return !Live(weak); });
        for (const auto& weak : _ignoredCollisionBlocks) {
            auto piece = Live(weak);
            if (std::find(pinned.begin(), pinned.end(), piece) != pinned.end() ||
                !piece->isActiveAndEnabled() || !piece->Collider || !_physicsPieceCollider) {
                continue;
            }
            Platform::Physics2D::IgnoreCollision(_physicsPieceCollider, piece->Collider, false);
        }
        // The list takes inactive plates and those without a collider too, although no contact is
        // changed for them. Scale and IgnoredCollisionBlocks therefore still see them.
        _ignoredCollisionBlocks.assign(pinned.begin(), pinned.end());
        // Plates that were pinned before are ignored again as well, which restores pairs the
        // physics engine dropped through ResetPhysicsColliderIgnoredState.
        for (const auto& piece : pinned) {
            if (!piece->isActiveAndEnabled() || !piece->Collider || !_physicsPieceCollider) {
                continue;
            }
            Platform::Physics2D::IgnoreCollision(_physicsPieceCollider, piece->Collider, true);
        }
    } catch (const std::exception& e) {
        Platform::Console::LogError(fmt::format("An exception occurred on UpdateColliderState on screw {0}. "
                                                "Exception: {1}",
                                                name(), Platform::DescribeException(e)));
    }
}

void Screw::SetCurrentHole(const std::shared_ptr<GameboardHole>& gameboardHole) {
    // The member is set before UpdateColliderState, which reads the pinned plates through it. A
    // null hole only clears the reference.
    _currentGameboardHole = gameboardHole;
    if (gameboardHole) {
        gameboardHole->SetCurrentScrew(std::static_pointer_cast<Screw>(SharedFromThis()));
        UpdateColliderState();
    }
}

// Moves the screw to another hole and seats it there. A null target is logged and changes nothing:
// the screw keeps its old hole, position and state.
void Screw::ChangeCurrentHole(const std::shared_ptr<GameboardHole>& gameboardHole,
                              const std::vector<std::shared_ptr<PhysicsPieceHole>>& overlappingBlockHoles) {
    if (!gameboardHole) {
        CustomLogger::LogError(this, "ChangeCurrentHole: gameboardHole is null. Screw name: " + name());
        return;
    }
    const auto target = gameboardHole->transform().position();
    transform().SetPosition({target.x, target.y, 0.0f});
    auto local = transform().localPosition();
    // The second write decides the depth: z ends at 0 relative to the parent, whatever the
    // parent's own depth is.
    transform().SetLocalPosition({local.x, local.y, 0.0f});
    // False leaves the board's active screw as it is; changing that is up to the caller.
    SetState(State::In, false);
    // The old hole's plates are released before the new hole's are pinned, so a plate under both is
    // re-evaluated with its final set of pinned holes.
    if (auto previous = CurrentGameboardHole()) {
        previous->ChangeCurrentScrew(nullptr, {});
    }
    _currentGameboardHole = gameboardHole;
    gameboardHole->ChangeCurrentScrew(std::static_pointer_cast<Screw>(SharedFromThis()),
                                      overlappingBlockHoles);
    UpdateColliderState();
    if (_frozenHighlight) {
        _frozenHighlight->SetActive(false);
    }
}

void Screw::SetColliderRadius(float minDistance) {
    if (_clickCollider) {
        // The starting radius is the upper limit. With 0.35, a distance of 0.5 gives 0.35 and a
        // distance of 0.2 gives 0.2.
        _clickCollider->SetRadius(std::min(minDistance, _startClickColliderRadius));
    }
}

void Screw::SetHighlight(bool active) {
    if (_highlight) {
        _highlight->SetActive(active);
    }
}

bool Screw::GetHighlight() const {
    return _highlight && _highlight->activeSelf();
}

void Screw::SetFrozenHighlight(bool active) {
    if (_frozenHighlight) {
        _frozenHighlight->SetActive(active);
    }
}

void Screw::ResetPhysicsColliderIgnoredState() {
    if (!_physicsPieceCollider) {
        return;
    }
    // A collider that leaves the world forgets every pair it was in.
    auto& shaft = _physicsPieceCollider->gameObject();
    shaft.SetActive(false);
    shaft.SetActive(true);
}

void Screw::PrepareForRemoval() {
    if (auto hole = CurrentGameboardHole()) {
        hole->ChangeCurrentScrew(nullptr, {});
    }
    // Clearing the reference keeps OnDestroy from releasing the same hole a second time.
    _currentGameboardHole.reset();
}

Platform::Task<> Screw::Scale(float target, float duration, float delay) {
    if (target > 0.0f && !_ignoredCollisionBlocks.empty()) {
        // Screws on the lowest plate layers appear first.
        int smallest = std::numeric_limits<int>::max();
        for (const auto& weak : _ignoredCollisionBlocks) {
            auto piece = Live(weak);
            if (!piece) {
                continue;
            }
            const int index = piece->LayerIndex();
            if (index == 0) {
                smallest = 0;
                break;
            }
            smallest = std::min(smallest, index);
        }
        // If the listed plates are all gone, smallest was never lowered and the caller's delay
        // stands.
        if (smallest != std::numeric_limits<int>::max()) {
            delay = duration / 3.0f * static_cast<float>(smallest);
        }
    }
    return FadeableSpriteSceneObject::Scale(target, duration, delay);
}

void Screw::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        auto tap = root->AddComponent<Platform::CircleCollider2D>();
        // Taps only: plates pass through it.
        tap->SetIsTrigger(true);
        tap->SetRadius(0.35f);
        // The heads draw over every plate layer.
        const int screwsLayer = Platform::SortingLayer::NameToID("Screws");
        // The orders stack the visuals within one sorting layer: highlight 0 behind the heads at
        // 1, frozen highlight 2 in front of them.
        auto visual = [&](const char* name, const char* sprite, int order) {
            auto object = Platform::SceneObject::Create(name, &root->transform());
            auto renderer = object->AddComponent<Platform::SpriteRenderer>();
            renderer->SetSprite(sprite);
            renderer->SetSortingLayerID(screwsLayer);
            renderer->SetSortingOrder(order);
            return object;
        };
        auto stateIn = visual("StateIn", "Screw/Head", 1);
        auto stateOut = visual("StateOut", "Screw/Lifted", 1);
        auto highlight = visual("Highlight", "Screw/Highlight", 0);
        auto frozen = visual("FrozenHighlight", "Screw/FrozenHighlight", 2);
        // The shaft is an object of its own, so switching it off and on to reset contacts does not
        // affect the heads or the tap collider.
        auto shaft = Platform::SceneObject::Create("Shaft", &root->transform());
        auto body = shaft->AddComponent<Platform::RigidBody2D>();
        body->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        auto shaftCollider = shaft->AddComponent<Platform::CircleCollider2D>();
        shaftCollider->SetRadius(0.1f);
        auto screw = root->AddComponent<Screw>();
        screw->_stateIn = stateIn;
        screw->_stateOut = stateOut;
        screw->_highlight = highlight;
        screw->_frozenHighlight = frozen;
        screw->_colliderRigidbody = body;
    });
}

} // namespace ZiBPlatform::Gameplay
