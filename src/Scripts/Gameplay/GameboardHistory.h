#pragma once

#include "Core/TalvirUtils/StackList.h"
#include "Scripts/Gameplay/GameboardState.h"

#include <memory>

namespace ZiBPlatform::Gameplay {

class Gameboard;

// The undo stack of one puzzle's board: a snapshot before each move or booster removal, on top of the
// starting one, which is never dropped. Main thread only.
class GameboardHistory {
public:
    // Holds the starting snapshot from the start.
    explicit GameboardHistory(const std::shared_ptr<Gameboard>& board);

    void SaveState();
    // More than the starting snapshot is held.
    bool CanRevert() const noexcept { return states.Count() > 1; }
    // Applies the newest snapshot and drops it, unless it is the starting one.
    void RevertState();

    std::size_t Count() const noexcept { return states.Count(); }

private:
    std::weak_ptr<Gameboard> board;
    VIDazedize::Utils::StackList<std::shared_ptr<GameboardState>> states; // oldest first
};

} // namespace ZiBPlatform::Gameplay
