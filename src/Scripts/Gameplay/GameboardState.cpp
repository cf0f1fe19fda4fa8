/*
 * Records a board's holes, plates and blockers through weak references and later puts the same
 * board back into that state. Apply prunes the record, releases the plate holes, relists plates
 * and screws, restores the plates, returns the screws to their holes and finally restores the
 * blockers. The order matters: screws must pin plates that already stand in their recorded place,
 * and blockers depend on what the earlier steps brought back. Pruning changes the snapshot itself,
 * so entries dropped once stay dropped if it is applied again.
 */
#include "Scripts/Gameplay/GameboardState.h"

#include "Platform/Console/Console.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/SnowBlocker.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZiBPlatform::Gameplay {

namespace {

template <class T>
std::shared_ptr<T> Live(const std::shared_ptr<T>& item) {
    return item && !item->IsDestroyed() ? item : nullptr;
}

// Locks before testing, so the caller keeps the element alive for as long as it holds the result.
template <class T>
std::shared_ptr<T> Live(const std::weak_ptr<T>& item) {
    return Live(item.lock());
}

// Null is never contained, so Contains(list, Live(x)) checks in one step that x still exists and
// still belongs to the list.
template <class T>
bool Contains(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    return item && std::find(list.begin(), list.end(), item) != list.end();
}

// The plate holes that exist and whose plate exists, optionally only those of plates in a list.
std::vector<std::weak_ptr<PhysicsPieceHole>>
ExistingHoles(const std::vector<std::weak_ptr<PhysicsPieceHole>>& holes,
              const std::vector<std::shared_ptr<PhysicsPiece>>* plates = nullptr) {
    std::vector<std::weak_ptr<PhysicsPieceHole>> kept;
    for (const auto& weak : holes) {
        auto hole = Live(weak);
        auto piece = hole ? hole->PhysicsPiece() : nullptr;
        if (piece && (!plates || Contains(*plates, piece))) {
            kept.push_back(hole);
        }
    }
    return kept;
}

} // namespace

GameboardState::GameboardState(const Gameboard& gameboard) {
    for (const auto& hole : gameboard.GameboardHoles) {
        if (!Live(hole)) {
            continue;
        }
        GameboardHoleState state;
        // An empty hole is recorded as well, with no screw, so that Apply can clear out a screw
        // that moved in later.
        state.CurrentScrew = hole->CurrentScrew();
        for (const auto& pieceHole : hole->PhysicsPieceHoles) {
            if (Live(pieceHole) && pieceHole->PhysicsPiece()) {
                state.PhysicsPieceHoles.push_back(pieceHole);
            }
        }
        _holeStates.emplace_back(hole, std::move(state));
    }
    for (const auto& piece : gameboard.ActivePhysicsPieces) {
        // Only plates in play get an entry. One that had already fallen when the snapshot was
        // taken is therefore not brought back by it.
        if (!Live(piece) || !piece->isActiveAndEnabled()) {
            continue;
        }
        std::vector<std::weak_ptr<Platform::Collider2D>> ignored;
        for (const auto& weak : piece->IgnoredColliders) {
            if (Live(weak)) {
                ignored.push_back(weak);
            }
        }
        _physicsPieceStates.emplace_back(
            piece, PhysicsPieceState{std::move(ignored), Gameplay::LocalTransform(piece->transform())});
    }
    for (const auto& blocker : gameboard.SnowBlockers) {
        if (Live(blocker)) {
            _snowBlockerStates.emplace_back(blocker, SnowBlockerState{blocker->Counter()});
        }
    }
    for (const auto& blocker : gameboard.IceBlockers) {
        if (Live(blocker)) {
            _iceBlockerStates.emplace_back(blocker, IceBlockerState{blocker->IsCompleted()});
        }
    }
}

void GameboardState::Prune(const Gameboard& gameboard) {
    for (auto& [hole, state] : _holeStates) {
        // Being alive is not enough: the screw must still be listed by the board. If not, the hole
        // keeps its entry and is restored empty.
        if (!Contains(gameboard.AllScrews, Live(state.CurrentScrew))) {
            state.CurrentScrew.reset();
        }
        state.PhysicsPieceHoles = ExistingHoles(state.PhysicsPieceHoles, &gameboard.AllPhysicsPieces);
    }
    // A plate loses its whole entry, while entries of holes and blockers stay and are skipped in
    // Apply if their element is gone.
    std::erase_if(_physicsPieceStates, [&](const auto& entry) {
        return !Contains(gameboard.AllPhysicsPieces, Live(entry.first));
    });
}

void GameboardState::Apply(Gameboard& gameboard) {
    Prune(gameboard);

    // Every plate hangs free until the recorded screws pin it again.
    for (const auto& piece : gameboard.AllPhysicsPieces) {
        if (!Live(piece)) {
            continue;
        }
        for (const auto& pieceHole : piece->PhysicsPieceHoles()) {
            if (Live(pieceHole)) {
                pieceHole->SetState(false);
            }
        }
    }

    // Plates and screws are relisted before anything else is restored, so the reset over
    // ActiveScrews below also reaches the screws being brought back. The Contains test avoids
    // listing an element twice.
    for (const auto& [weak, state] : _physicsPieceStates) {
        auto piece = Live(weak);
        if (piece && !Contains(gameboard.ActivePhysicsPieces, piece)) {
            gameboard.ActivePhysicsPieces.push_back(piece);
        }
    }
    for (const auto& [hole, state] : _holeStates) {
        auto screw = Live(state.CurrentScrew);
        if (screw && !Contains(gameboard.ActiveScrews, screw)) {
            gameboard.ActiveScrews.push_back(screw);
        }
    }

    // Runs before the recorded collision pairs are set again further down, so this reset cannot
    // undo them.
    for (const auto& screw : gameboard.ActiveScrews) {
        if (Live(screw)) {
            screw->ResetPhysicsColliderIgnoredState();
        }
    }

    for (const auto& [weak, state] : _physicsPieceStates) {
        auto piece = Live(weak);
        if (!piece) {
            continue;
        }
        // A plate that fell off the screen was deactivated; going through inactive also drops every
        // collision pair it ignored, so the recorded set is the whole truth afterwards.
        piece->gameObject().SetActive(false);
        piece->gameObject().SetActive(true);

        piece->IgnoredColliders.clear();
        // Refreshed before the pairs are set, because IgnoreCollision below acts on whatever
        // piece->Collider refers to at that moment.
        piece->ForceRefreshCollider();
        for (const auto& weakCollider : state.IgnoredColliders) {
            auto collider = Live(weakCollider);
            if (!collider) {
                continue;
            }
            // Recorded in the set even when the plate has no collider to apply it to, so the list
            // matches the snapshot either way.
            piece->IgnoredColliders.insert(collider);
            if (piece->Collider) {
                Platform::Physics2D::IgnoreCollision(piece->Collider, collider, true);
            }
        }

        // Simulation is off while the pose is written, so physics does not act on a plate halfway
        // through the change. StopMovement keeps it from carrying on with the motion it had before
        // the undo.
        piece->SetIsSimulated(false);
        piece->StopMovement();
        state.LocalTransform.Apply(piece->transform());
        piece->SetIsSimulated(true);
        piece->CheckStability();
        // A booster's removal may still be fading it out.
        piece->StopFade();
        piece->SetOpaque();
        piece->EnableView();

        Platform::Console::Log(fmt::format("Physics piece state applied. physicsPiece {0} active {1}",
                                           piece->name(), piece->isActiveAndEnabled() ? "True" : "False"));
    }

    for (const auto& [weakHole, state] : _holeStates) {
        auto hole = Live(weakHole);
        if (!hole) {
            continue;
        }
        auto screw = Live(state.CurrentScrew);
        if (!screw) {
            // With no screw the hole releases the plate holes it holds now and re-checks their
            // plates, which undoes a move into it.
            hole->ChangeCurrentScrew(nullptr, {});
            continue;
        }
        // A removed screw may be inactive and a selected one highlighted, so both are reset before
        // it returns to its hole.
        screw->gameObject().SetActive(true);
        screw->SetHighlight(false);
        std::vector<std::shared_ptr<PhysicsPieceHole>> pinned;
        // Filtered again for holes whose plate is gone; the survivors are locked into shared
        // pointers, the form the screw takes them in.
        for (const auto& pieceHole : ExistingHoles(state.PhysicsPieceHoles)) {
            pinned.push_back(pieceHole.lock());
        }
        screw->ChangeCurrentHole(hole, pinned);
    }

    // Never more snow than plates of its layer left to count it down. A blocker brought back above 0 comes
    // back whole: one left invisible by its melt would still swallow taps.
    for (const auto& [weak, state] : _snowBlockerStates) {
        if (auto blocker = Live(weak)) {
            // A blocker recorded at 3 with only 2 plates left in its layer comes back at 2, so the
            // count can still reach 0.
            blocker->RestoreState(std::min(state.Counter, blocker->TargetLayerPhysicsPiecesCount()));
        }
    }
    // The screws are back in their holes, so an unbroken blocker counts them again; one that broke since
    // comes back whole with its plates frozen again.
    for (const auto& [weak, state] : _iceBlockerStates) {
        if (auto blocker = Live(weak)) {
            // The recorded state goes in first, so that UpdateStatus works from it and not from
            // what the blocker was before the undo.
            blocker->RestoreState(state.IsCompleted);
            blocker->UpdateStatus();
        }
    }
}

} // namespace ZiBPlatform::Gameplay
