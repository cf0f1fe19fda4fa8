#pragma once

#include "Platform/Physics/Collider2D.h"
#include "Scripts/Gameplay/LocalTransform.h"

#include <memory>
#include <utility>
#include <vector>

namespace ZiBPlatform::Gameplay {

class Gameboard;
class GameboardHole;
class IceBlocker;
class PhysicsPiece;
class PhysicsPieceHole;
class Screw;
class SnowBlocker;

// Which screw a hole held and the plate holes it pinned.
struct GameboardHoleState {
    std::weak_ptr<Screw> CurrentScrew;
    std::vector<std::weak_ptr<PhysicsPieceHole>> PhysicsPieceHoles;
};

// Where a plate in play stood and which colliders it ignored.
struct PhysicsPieceState {
    std::vector<std::weak_ptr<Platform::Collider2D>> IgnoredColliders;
    Gameplay::LocalTransform LocalTransform;
};

struct SnowBlockerState {
    int Counter = 0;
};

struct IceBlockerState {
    bool IsCompleted = false;
};

// One snapshot of a board for undo. It observes the board's elements and never keeps them alive: an
// element gone from the scene is skipped when the snapshot is applied. Main thread only.
class GameboardState {
public:
    // Element and its record, in the order the snapshot met them.
    template <class Element, class Record>
    using StateMap = std::vector<std::pair<std::weak_ptr<Element>, Record>>;

    // Takes the snapshot.
    explicit GameboardState(const Gameboard& gameboard);

    // Rebuilds the recorded situation on the live board, bringing back plates that fell, screws that were
    // removed and blockers that melted or broke (whole: visible, taking taps, no deactivation pending).
    // The holes' locks and the move counter are left as they are.
    void Apply(Gameboard& gameboard);

    const StateMap<GameboardHole, GameboardHoleState>& HoleStates() const noexcept { return _holeStates; }
    const StateMap<PhysicsPiece, PhysicsPieceState>& PhysicsPieceStates() const noexcept {
        return _physicsPieceStates;
    }
    const StateMap<SnowBlocker, SnowBlockerState>& SnowBlockerStates() const noexcept {
        return _snowBlockerStates;
    }
    const StateMap<IceBlocker, IceBlockerState>& IceBlockerStates() const noexcept {
        return _iceBlockerStates;
    }

private:
    // Drops what the live board no longer has.
    void Prune(const Gameboard& gameboard);

    StateMap<GameboardHole, GameboardHoleState> _holeStates;
    StateMap<PhysicsPiece, PhysicsPieceState> _physicsPieceStates;
    StateMap<SnowBlocker, SnowBlockerState> _snowBlockerStates;
    StateMap<IceBlocker, IceBlockerState> _iceBlockerStates;
};

} // namespace ZiBPlatform::Gameplay
