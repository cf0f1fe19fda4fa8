/*
 * Works out credit parts of a game's cost and the winnings of a leaderboard position. Primary and
 * secondary winnings share one helper and differ only in the share list and the total passed to
 * it, so a change to the helper affects both.
 */
#include "TGDataAccess/Models/GameSetting.h"

#include "Platform/Runtime/NumberFormat.h"

#include <stdexcept>

namespace TGDataAccess::Models {

namespace {

const ::Platform::Decimal Hundred(100);

::Platform::Decimal WonAmount(const GameSetting& setting, int position,
                              const std::vector<::Platform::Decimal>& positionWinnings,
                              const ::Platform::Decimal& possibleWinnings) {
    // NumberOfPlayers comes from the server: the last position is counted in 64 bits, so INT_MIN players
    // is a refused position, not an overflow.
    const long long last = static_cast<long long>(setting.NumberOfPlayers) - 1;
    // With 2 players positions 0 and 1 pass; with 0 players `last` is -1 and every position is
    // refused.
    if (position < 0 || position > last) {
        throw std::invalid_argument(::Platform::NumberFormat::Composite(
            "Position \"{0}\" not valid; it should be between 0 and {1} inclusive.", position, last));
    }
    const auto& share = positionWinnings.at(static_cast<size_t>(position));
    // The share is already the amount here, and the total is not used.
    if (setting.IsLeaderboardPositionWinningsAbsolute) {
        return share;
    }
    // Possible winnings of 20 with a share of 75 give 20 * 75 / 100 = 15.
    return possibleWinnings * share / Hundred;
}

} // namespace

::Platform::Decimal GameCostInfo::FromCreditValue() const {
    // A cost of 5 at 10 percent gives 5 * 10 / 100 = 0.5.
    return Cost * ::Platform::Decimal(FromCreditPercentage) / Hundred;
}

::Platform::Decimal GameCostInfo::SecondaryFromCreditValue() const {
    return SecondaryCost * ::Platform::Decimal(SecondaryFromCreditPercentage) / Hundred;
}

::Platform::Decimal GameSetting::PositionWonAmount(int zeroBasePosition) const {
    return WonAmount(*this, zeroBasePosition, LeaderboardPositionWinnings, PossibleWinnings);
}

::Platform::Decimal GameSetting::PositionSecondaryWonAmount(int zeroBasePosition) const {
    return WonAmount(*this, zeroBasePosition, LeaderboardPositionSecondaryWinnings,
                     PossibleSecondaryWinnings);
}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

// The copy definitions are expanded for GameSetting alone, matching JSON_COPIES in its
// declaration.
JSON_DEFINE(GameCostInfo)
JSON_DEFINE(GameCategory)
JSON_DEFINE(CardGenerationDto)
JSON_DEFINE(GameGenerationDto)
JSON_DEFINE(CreateGameRoomDto)
JSON_DEFINE(MMParameters)
JSON_DEFINE(CustomRuntime)
JSON_DEFINE(GameSetting)
JSON_DEFINE_COPIES(GameSetting)

} // namespace TGDataAccess::Models
