/*
 * Implements the date checks of tournaments and the constructors of the points and position
 * records, and supplies the JSON code for all records of the header. The checks compare tick
 * counts, so they ignore the kind of a date. Without a time from the caller they use the current
 * UTC time, so stored dates have to be in UTC for that default to fit.
 */
#include "TGDataAccess/Models/Tournament.h"

namespace TGDataAccess::Models {

bool Tournament::HasEnded(std::optional<::Platform::DateTime> dateTime) const {
    return EndDate.Ticks() <= dateTime.value_or(::Platform::DateTime::UtcNow()).Ticks();
}

// With a start at tick 100 and an end at tick 200, ticks 100 to 199 are active; at 200 HasEnded
// takes over.
bool Tournament::IsActive(std::optional<::Platform::DateTime> dateTime) const {
    const auto t = dateTime.value_or(::Platform::DateTime::UtcNow()).Ticks();
    return StartDate.Ticks() <= t && t < EndDate.Ticks();
}

// A given date wins over the clock. The private default constructor also comes through here.
TournamentPointsHistory::TournamentPointsHistory(::Platform::Decimal points, std::string gameRoomId,
                                                 std::optional<::Platform::DateTime> date)
    : Date(date.value_or(::Platform::DateTime::UtcNow())), Points(points), GameRoomId(std::move(gameRoomId)) {
}

// The compute type is written in full because, inside the class scope, the short name means the
// member of that name.
TournamentPosition::TournamentPosition(
    ::Platform::NullableString tournamentId, ::Platform::NullableString tournamentTitle,
    ::TGDataAccess::Models::TournamentComputeType tournamentComputeType,
    ::Platform::NullableString pointsType, ::Platform::NullableString uiTournamentType, TournamentType type,
    ::Platform::DateTime tournamentEndDate, CurrencyType tournamentWinningsCurrency,
    std::optional<std::vector<::Platform::Decimal>> tournamentWinnings,
    CurrencyType tournamentSecondaryWinningsCurrency,
    std::optional<std::vector<::Platform::Decimal>> tournamentSecondaryWinnings, ::Platform::Decimal points,
    int leaderboardPosition, int bracketNumber)
    : TournamentId(std::move(tournamentId)), TournamentTitle(std::move(tournamentTitle)),
      TournamentComputeType(tournamentComputeType), PointsType(std::move(pointsType)),
      UITournamentType(std::move(uiTournamentType)), Type(type), TournamentEndDate(tournamentEndDate),
      TournamentWinningsCurrency(tournamentWinningsCurrency),
      TournamentWinnings(std::move(tournamentWinnings)),
      TournamentSecondaryWinningsCurrency(tournamentSecondaryWinningsCurrency),
      TournamentSecondaryWinnings(std::move(tournamentSecondaryWinnings)), Points(points),
      LeaderboardPosition(leaderboardPosition), BracketNumber(bracketNumber) {}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(SkillLevelInterval)
JSON_DEFINE(TournamentUserPoints)
JSON_DEFINE(TournamentBracket)
JSON_DEFINE(TournamentFilter)
JSON_DEFINE(GameSettingsScore)
JSON_DEFINE(Tournament)
JSON_DEFINE(TournamentPointsHistory)
JSON_DEFINE(TournamentPoints)
JSON_DEFINE(TournamentPosition)
JSON_DEFINE(UserTournamentsPositionsHistory)

} // namespace TGDataAccess::Models
