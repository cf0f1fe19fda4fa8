#include "Scripts/Gameplay/GameboardHistory.h"

#include "Platform/Console/Console.h"
#include "Scripts/Gameplay/Gameboard.h"

namespace ZiBPlatform::Gameplay {

GameboardHistory::GameboardHistory(const std::shared_ptr<Gameboard>& board) : board(board) {
    SaveState();
}

void GameboardHistory::SaveState() {
    auto live = board.lock();
    // A board that is gone has nothing to record.
    if (!live || live->IsDestroyed()) {
        return;
    }
    states.Push(std::make_shared<GameboardState>(*live));
}

void GameboardHistory::RevertState() {
    if (states.Count() == 0) {
        Platform::Console::LogError("No states to revert");
        return;
    }
    auto live = board.lock();
    if (!live || live->IsDestroyed()) {
        return;
    }
    states.ToList().back()->Apply(*live);
    // The elements stand where they stood, so the tap areas follow as after a move.
    live->ResizeColliders(live->ScrewIsSelected());
    if (states.Count() > 1) {
        states.Pop();
    }
}

} // namespace ZiBPlatform::Gameplay
