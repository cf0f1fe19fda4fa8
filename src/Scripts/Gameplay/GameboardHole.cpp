/*
 * Turns taps on a board hole into a move request or an unlock request, and keeps the plate holes
 * under its screw pinned. An empty, unlocked hole passes the tap to the board; an empty, locked
 * one runs the blocked test and then raises an event, so neither path changes the hole here. Screw
 * changes arrive through SetCurrentScrew or ChangeCurrentScrew, which drop dead entries, switch
 * the plate holes and lastly re-check the plates. Awake has to run before SetColliderRadius, since
 * it reads the radius that caps it, and taps are ignored until Initialize supplies the board.
 */
#include "Scripts/Gameplay/GameboardHole.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Console/Console.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"

#include <algorithm>
#include <span>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Managers::EventManager;

namespace {

// A destroyed scene object can still be held by a shared_ptr, so a null test alone is not enough;
// both cases come back as null.
template <class T>
std::shared_ptr<T> Live(const std::shared_ptr<T>& item) {
    return item && !item->IsDestroyed() ? item : nullptr;
}

// The entries that still exist and whose plate still exists.
std::vector<std::shared_ptr<PhysicsPieceHole>>
Existing(const std::vector<std::shared_ptr<PhysicsPieceHole>>& holes) {
    // The result is a new vector, so it can be assigned back to the very list that was passed in,
    // as SetCurrentScrew does.
    std::vector<std::shared_ptr<PhysicsPieceHole>> kept;
    for (const auto& hole : holes) {
        if (Live(hole) && hole->PhysicsPiece()) {
            kept.push_back(hole);
        }
    }
    return kept;
}

// Each distinct plate of the holes once, in first-seen order.
void CheckPlates(const std::vector<std::shared_ptr<PhysicsPieceHole>>& holes) {
    // Plates are collected first and checked afterwards, and the pointers held here keep them
    // alive meanwhile. Two holes of plate A and one of plate B lead to two checks, A then B.
    std::vector<std::shared_ptr<PhysicsPiece>> seen;
    for (const auto& hole : holes) {
        auto piece = hole->PhysicsPiece();
        if (piece && std::find(seen.begin(), seen.end(), piece) == seen.end()) {
            seen.push_back(piece);
        }
    }
    for (const auto& piece : seen) {
        piece->CheckStability();
    }
}

} // namespace

void GameboardHole::Awake() {
    FadeableSpriteSceneObject::Awake();
    _tapCollider = GetComponent<Platform::CircleCollider2D>();
    if (_tapCollider) {
        // Kept as the upper limit for SetColliderRadius.
        _startTapRadius = _tapCollider->radius();
    }
    // The hole wakes up unlocked with its lock visual hidden; the configured lock is applied
    // later, in Initialize.
    SetIsLocked(false);
}

void GameboardHole::Initialize(const std::shared_ptr<Gameboard>& gameboard) {
    _gameboard = gameboard;
    // The starting lock is read here, so SetIsLockedAtStart must be called earlier to affect it.
    SetIsLocked(_isLockedAtStart);
}

void GameboardHole::SetIsLocked(bool value) {
    _isLocked = value;
    if (_lockedContainer) {
        _lockedContainer->SetActive(value);
    }
}

// The hole only observes its screw, so a destroyed screw reads as none and IsFilled turns false
// without the field being cleared.
std::shared_ptr<Screw> GameboardHole::CurrentScrew() const {
    auto screw = _currentScrew.lock();
    return screw && !screw->IsDestroyed() ? screw : nullptr;
}

void GameboardHole::HandleOnMouseDown() {
    auto board = _gameboard.lock();
    if (!board) {
        return;
    }
    // Read once, so the tests below judge the same state. A filled, unlocked hole matches none of
    // them and the tap does nothing here.
    const bool filled = IsFilled();
    if (!filled && !_isLocked) {
        board->HandleHoleClicked(std::static_pointer_cast<GameboardHole>(SharedFromThis()));
        return;
    }
    if (!filled && _isLocked) {
        auto config = ZibGameplayLocalConfiguration::Instance();
        if (!config) {
            return;
        }
        std::vector<std::shared_ptr<PhysicsPieceHole>> found;
        // Only the verdict matters for a tap; the plate holes collected in the vector are not
        // used.
        if (CheckIsHoleBlocked(config->UnlockableHolePhysicsPieceDetectRadius, found)) {
            return;
        }
        // The event only asks for the unlock. The hole stays locked until SetIsLocked(false) is
        // called.
        EventManager::Instance().Trigger(
            ZiBPlatform::Events::ZibGameplayEvents::Boosters::Trigger_UnlockHoleRequested,
            std::static_pointer_cast<GameboardHole>(SharedFromThis()));
        return;
    }
    if (filled && _isLocked) {
        Platform::Console::LogError("A locked hole is also filled! This should not happen.", this);
    }
}

std::vector<std::shared_ptr<PhysicsPiece>> GameboardHole::GetOverlappingPhysicsPieces(float radius) {
    std::vector<std::shared_ptr<PhysicsPiece>> pieces;
    auto config = ZibGameplayLocalConfiguration::Instance();
    if (!config) {
        return pieces;
    }
    const auto position = transform().position();
    const auto scale = transform().lossyScale();
    // The radius is in the hole's own units and follows the larger axis scale: 0.2 at a scale of
    // 1.5 by 1.2 searches 0.3.
    const float scaled = radius * std::max(scale.x, scale.y);
    const int hits = Platform::Physics2D::OverlapCircleNonAlloc(
        {position.x, position.y}, scaled, std::span(_overlapBuffer), config->PhysicsPieceLayerMask);
    for (int i = 0; i < hits; ++i) {
        auto& hit = _overlapBuffer[static_cast<std::size_t>(i)];
        if (hit) {
            // The collider may sit on a child of the plate, so the plate is looked up through the
            // parents; a hit without a plate is left out.
            if (auto piece = hit->GetComponentInParent<PhysicsPiece>(true)) {
                pieces.push_back(std::move(piece));
            }
        }
        // The buffer keeps no collider alive between queries.
        hit.reset();
    }
    return pieces;
}

bool GameboardHole::CheckIsHoleBlocked(float radius,
                                       std::vector<std::shared_ptr<PhysicsPieceHole>>& physicsPieceHoles) {
    // Emptied before the early return too, so a reused vector never shows results of an earlier
    // call.
    physicsPieceHoles.clear();
    const auto pieces = GetOverlappingPhysicsPieces(radius);
    if (pieces.empty()) {
        return false;
    }
    const auto position = transform().position();
    for (const auto& piece : pieces) {
        if (auto hole = piece->GetOverlappingPhysicsPieceHole({position.x, position.y})) {
            physicsPieceHoles.push_back(std::move(hole));
        }
    }
    // Each entry in pieces adds at most one hole, so a shortfall means some plate covers this spot
    // with solid material. Three entries with two holes are blocked, three with three are not. A
    // plate listed twice counts on both sides alike.
    return physicsPieceHoles.size() < pieces.size();
}

// The entries must not be null; both callers filter them through Existing first.
void GameboardHole::Pin(const std::vector<std::shared_ptr<PhysicsPieceHole>>& holes) {
    const auto position = transform().position();
    for (const auto& hole : holes) {
        hole->SetState(true, Platform::Vector2{position.x, position.y});
    }
    // Checked only after the whole list is switched, or a plate with two holes in it would be
    // judged while half pinned.
    CheckPlates(holes);
}

void GameboardHole::SetCurrentScrew(const std::shared_ptr<Screw>& screw) {
    _currentScrew = screw;
    // There is no list parameter: PhysicsPieceHoles has to be filled before this call, and only
    // dead entries are dropped here.
    PhysicsPieceHoles = Existing(PhysicsPieceHoles);
    Pin(PhysicsPieceHoles);
}

void GameboardHole::ChangeCurrentScrew(
    const std::shared_ptr<Screw>& screw,
    const std::vector<std::shared_ptr<PhysicsPieceHole>>& overlappingPhysicsPieceHoles) {
    _currentScrew = screw;
    if (!screw) {
        // Set aside before the member is cleared, because the plates still have to be re-checked
        // once all their holes are let go.
        auto released = Existing(PhysicsPieceHoles);
        PhysicsPieceHoles.clear();
        for (const auto& hole : released) {
            hole->SetState(false);
        }
        CheckPlates(released);
        return;
    }
    // This replaces the list without releasing what it held; plate holes pinned earlier are let go
    // only by a call with no screw.
    PhysicsPieceHoles = Existing(overlappingPhysicsPieceHoles);
    Pin(PhysicsPieceHoles);
}

void GameboardHole::SetColliderRadius(float minDistance) {
    if (_tapCollider) {
        // A hole that woke up with 0.3 takes 0.25 as given, while 0.5 is cut back to 0.3.
        _tapCollider->SetRadius(std::min(minDistance, _startTapRadius));
    }
}

Platform::Task<> GameboardHole::Fade(float target, float duration) {
    if (_lockedContainer) {
        // The lock visual is switched when the fade begins and is not blended: a target of 0 hides
        // it at once, another target shows it only on a locked hole.
        _lockedContainer->SetActive(target != 0.0f && _isLocked);
    }
    return FadeableSpriteSceneObject::Fade(target, duration);
}

void GameboardHole::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        // On the board itself, under every plate layer.
        const int boardLayer = Platform::SortingLayer::NameToID("Gameboard");
        auto sprite = root->AddComponent<Platform::SpriteRenderer>();
        sprite->SetSprite("GameboardHole/Hole");
        sprite->SetSortingLayerID(boardLayer);
        auto tap = root->AddComponent<Platform::CircleCollider2D>();
        // Taps only: plates pass over it.
        tap->SetIsTrigger(true);
        tap->SetRadius(0.3f);
        auto locked = Platform::SceneObject::Create("Locked", &root->transform());
        auto lockSprite = locked->AddComponent<Platform::SpriteRenderer>();
        lockSprite->SetSprite("GameboardHole/Lock");
        lockSprite->SetSortingLayerID(boardLayer);
        lockSprite->SetSortingOrder(1);
        // Hidden by the template itself, to match the unlocked state the hole starts in.
        locked->SetActive(false);
        auto hole = root->AddComponent<GameboardHole>();
        hole->_lockedContainer = locked;
    });
}

} // namespace ZiBPlatform::Gameplay
