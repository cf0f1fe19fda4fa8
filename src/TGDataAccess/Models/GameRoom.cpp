/*
 * Prepares the storage of a new room from its setting and sorts room statuses into groups. Both
 * constructors end in the one that takes a setting, which checks the pointer before reading the
 * player count and the shares through it. The broader status queries call the narrower ones, so a
 * status added to a narrow query reaches the broad ones too.
 */
#include "TGDataAccess/Models/GameRoom.h"

#include "Platform/Runtime/Exceptions.h"

#include <algorithm>

namespace TGDataAccess::Models {

GeneratedGame::GeneratedGame() {
    PlayedGame.reserve(75);
    GeneratedBingoCards.reserve(3);
}

GameRoom::GameRoom() : GameRoom(std::make_shared<GameSetting>()) {}

GameRoom::GameRoom(std::shared_ptr<GameSetting> gameSetting) : GameSettings(std::move(gameSetting)) {
    // The argument has been moved from, so only the member may be read from here on.
    if (!GameSettings) {
        throw ::Platform::ArgumentNullException("gameSetting");
    }
    // A negative count becomes 0, since its cast to size_t would ask for an enormous list.
    const int players = std::max(GameSettings->NumberOfPlayers, 0);
    Players.reserve(static_cast<size_t>(players));
    const auto paid = std::count_if(
        GameSettings->LeaderboardPositionWinnings.begin(), GameSettings->LeaderboardPositionWinnings.end(),
        [](const ::Platform::Decimal& share) { return share > ::Platform::Decimal::Zero; });
    // With 2 players and shares of {100, 0} this makes one paid flag but two XP flags.
    PlayersPaid.assign(static_cast<size_t>(paid), false);
    PlayerXPUpdated.assign(static_cast<size_t>(players), false);
    Transactions.reserve(2 * static_cast<size_t>(players) + 1);
}

// Initializing is in none of the groups: such a room is neither open, finished nor cancelled.
bool GameRoom::IsOpen() const {
    return Status == GameRoomStatus::Available || Status == GameRoomStatus::PreGame ||
           Status == GameRoomStatus::InProgress;
}

bool GameRoom::IsUnfinished() const {
    return IsOpen();
}

bool GameRoom::IsFinished() const {
    return Status == GameRoomStatus::FinishedGamePlay || IsProcessedSuccesfully();
}

bool GameRoom::IsProcessedSuccesfully() const {
    return Status == GameRoomStatus::Closed || Status == GameRoomStatus::PlayerPayoutsCompleted;
}

bool GameRoom::IsCancelled() const {
    return Status == GameRoomStatus::Cancelled || Status == GameRoomStatus::CancelledError;
}

bool GameRoom::IsProcessedAllStatuses() const {
    return IsProcessedSuccesfully() || IsCancelled();
}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(GameValidation)
JSON_DEFINE(GamePlayerEvent)
JSON_DEFINE(GamePlayer)
JSON_DEFINE(GeneratedGame)
JSON_DEFINE(GeneratedRoulettes)
JSON_DEFINE(GameRoom)
JSON_DEFINE(GameRoomToBeClosed)
JSON_DEFINE(MMQLbPositions)
JSON_DEFINE(MMQ)
JSON_DEFINE(VizInProgressGamePlayer)
JSON_DEFINE(VizInProgressGame)
JSON_DEFINE(CustomGameDataViz)

} // namespace TGDataAccess::Models
