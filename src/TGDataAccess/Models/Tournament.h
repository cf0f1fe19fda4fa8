/*
 * Describes tournaments, their brackets and the points and places users earn in them, as data
 * exchanged in JSON. A Tournament holds its filters, skill intervals and brackets by value, and
 * each bracket holds its users' points and winnings, so copying a tournament copies the whole
 * tree. TournamentPoints and TournamentPosition stand outside that tree and point back to it by
 * tournament id and bracket number. Only the two date checks compute anything; totals, limits and
 * paid flags are stored values that other code has to keep in step.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/CurrencyType.h"
#include "TGDataAccess/Models/Transaction.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// Starts at 1, which leaves 0 free as the value a Tournament holds before its type is set. A
// switch over this enum therefore has to cope with a value that has no name.
enum class TournamentType : int {
    GamesWon = 1,
    GamesWithWinnings = 2,
    Score = 3,
    MoneySpent = 4,
    FullBingo = 5,
};
JSON_ENUM(TournamentType, GamesWon, GamesWithWinnings, Score, MoneySpent, FullBingo)

enum class TournamentScoring : int {
    // Starts at 1 for the same reason: 0 is a Tournament's unset scoring.
    Sum = 1,
    Max = 2,
};
JSON_ENUM(TournamentScoring, Sum, Max)

enum class TournamentComputeType : int {
    // The only negative value, so code must not use this enum directly as an array index.
    // GameRoomEnd, at 0, is the default in the records below.
    All = -1,
    GameRoomEnd = 0,
    PlayerEnd = 1,
};
JSON_ENUM(TournamentComputeType, All, GameRoomEnd, PlayerEnd)

enum class TournamentFilterPropertyEnum : int {
    LeaderboardPosition = 0,
    EntryFeeCurrency = 1,
    EntryFee = 2,
    UserSkillPoints = 3,
};
JSON_ENUM(TournamentFilterPropertyEnum, LeaderboardPosition, EntryFeeCurrency, EntryFee, UserSkillPoints)

struct SkillLevelInterval {
    // Both bounds start at 0, and the record does not check that the minimum lies below the
    // maximum.
    int MinValue = 0;
    int MaxValue = 0;

    JSON_RECORD(SkillLevelInterval, MinValue, MaxValue)
};

// One user's line in a bracket. The name, avatar and skill points are stored next to the id, so
// they do not follow later changes to the user by themselves.
struct TournamentUserPoints {
    ::Platform::NullableString UserId;
    ::Platform::NullableString UserName;
    int Avatar = 0;
    int SkillPoints = 0;
    ::Platform::Decimal Points;

    JSON_RECORD(TournamentUserPoints, UserId, UserName, Avatar, SkillPoints, Points)
};

struct TournamentBracket {
    int BracketNumber = 0;
    // Absent until a list is set; an empty list is a state of its own.
    std::optional<std::vector<::TGDataAccess::Models::TournamentUserPoints>> UserPoints;
    std::optional<std::vector<::TGDataAccess::Models::Transaction>> UserWinnings;
    int MinSkill = 0;
    int MaxSkill = 0;
    // The smallest decimal, so any real score is above it.
    ::Platform::Decimal CurrentMinScore = ::Platform::Decimal::MinValue;

    JSON_RECORD(TournamentBracket, BracketNumber, UserPoints, UserWinnings, MinSkill, MaxSkill,
                CurrentMinScore)
};

// One condition on a property. Value is kept as text whatever the property is, with ValueType
// naming how to read it, so a single record form serves both numbers and currencies. The type
// starts as "decimal", so a filter on a non-numeric property has to set it.
struct TournamentFilter {
    ::TGDataAccess::Models::TournamentFilterPropertyEnum Property =
        ::TGDataAccess::Models::TournamentFilterPropertyEnum::LeaderboardPosition;
    ::Platform::NullableString Condition;
    ::Platform::NullableString Value;
    ::Platform::NullableString ValueType = "decimal";

    JSON_RECORD(TournamentFilter, Property, Condition, Value, ValueType)
};

struct GameSettingsScore {
    ::Platform::NullableString GameSettingsId;
    // Whole numbers, unlike the decimal points used elsewhere in these records.
    std::optional<std::vector<int>> LeaderboardScore;

    JSON_RECORD(GameSettingsScore, GameSettingsId, LeaderboardScore)
};

// A tournament over many game rooms: filters, scoring, brackets and prize pools.
struct Tournament : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString Title;
    ::Platform::NullableString PointsType = "Crown";
    ::Platform::NullableString UITournamentType = "Crown";
    // The date checks ignore this flag, so a test tournament can be active; readers that must
    // leave such tournaments out have to test it themselves.
    bool IsTestTournament = false;
    ::Platform::DateTime StartDate;
    ::Platform::DateTime EndDate;
    std::optional<std::vector<::TGDataAccess::Models::TournamentFilter>> Filters;
    // 0 names no member of either.
    ::TGDataAccess::Models::TournamentType Type = static_cast<::TGDataAccess::Models::TournamentType>(0);
    ::TGDataAccess::Models::TournamentScoring Scoring =
        static_cast<::TGDataAccess::Models::TournamentScoring>(0);
    ::TGDataAccess::Models::TournamentComputeType TournamentComputeType =
        ::TGDataAccess::Models::TournamentComputeType::GameRoomEnd;
    std::optional<std::vector<::TGDataAccess::Models::GameSettingsScore>> GameSettingsScores;
    // Bracket size, bracket count and leaderboard size all start at 0, so check them before
    // dividing by one.
    int BracketSize = 0;
    int BracketCount = 0;
    int LeaderboardSize = 0;
    // Starts at 1, unlike the sizes above.
    int LeaderboardMaxEntriesPerUser = 1;
    ::Platform::Decimal LeaderboardCurrentMinScore = ::Platform::Decimal::MinValue;
    std::optional<std::vector<::TGDataAccess::Models::SkillLevelInterval>> SkillLevelIntervals;
    // Separate from the single LeaderboardCurrentMinScore above. That one starts at the smallest
    // decimal, while this list starts absent, and nothing here updates one from the other.
    std::optional<std::vector<::Platform::Decimal>> LeaderboardCurrentMinScores;
    ::Platform::Decimal BracketPrizePool;
    ::Platform::Decimal SecondaryBracketPrizePool;
    ::TGDataAccess::Models::CurrencyType BracketPrizePoolCurrency =
        ::TGDataAccess::Models::CurrencyType::None;
    ::TGDataAccess::Models::CurrencyType SecondaryBracketPrizePoolCurrency =
        ::TGDataAccess::Models::CurrencyType::None;
    // Independent of HasEnded, which looks only at EndDate: a tournament can have ended while this
    // is still false.
    bool WinningsPaid = false;
    // Belongs to the primary prize pool; the secondary pool has its own list below and its own
    // currency above.
    std::optional<std::vector<::Platform::Decimal>> BracketPrizeDistributionAbsolute;
    std::optional<std::vector<::Platform::Decimal>> SecondaryBracketPrizeDistributionAbsolute;
    std::optional<std::vector<::TGDataAccess::Models::TournamentBracket>> Brackets;
    int RescheduleAfterMinutes = 0;

    // At the current UTC time unless a time is given; only the ticks are compared, not the kinds.
    bool HasEnded(std::optional<::Platform::DateTime> dateTime = std::nullopt) const;
    // Includes StartDate and excludes EndDate. Before the start both this and HasEnded are false,
    // so a tournament that is not active may still be to come.
    bool IsActive(std::optional<::Platform::DateTime> dateTime = std::nullopt) const;

    // Stored fields only; the results of HasEnded and IsActive are worked out anew on each call
    // and do not travel.
    JSON_RECORD_DERIVED(Tournament, ::TGDataAccess::Models::BaseModel, Id, Title, PointsType,
                        UITournamentType, IsTestTournament, StartDate, EndDate, Filters, Type, Scoring,
                        TournamentComputeType, GameSettingsScores, BracketSize, BracketCount, LeaderboardSize,
                        LeaderboardMaxEntriesPerUser, LeaderboardCurrentMinScore, SkillLevelIntervals,
                        LeaderboardCurrentMinScores, BracketPrizePool, SecondaryBracketPrizePool,
                        BracketPrizePoolCurrency, SecondaryBracketPrizePoolCurrency, WinningsPaid,
                        BracketPrizeDistributionAbsolute, SecondaryBracketPrizeDistributionAbsolute, Brackets,
                        RescheduleAfterMinutes)
};

// Built only from its points and game room, dated now unless a date is given.
struct TournamentPointsHistory {
    ::Platform::DateTime Date;
    ::Platform::Decimal Points;
    ::Platform::NullableString GameRoomId;

    TournamentPointsHistory(::Platform::Decimal points, std::string gameRoomId,
                            std::optional<::Platform::DateTime> date = std::nullopt);

private:
    // Gives the JSON reader access to the private default constructor below, while other code has
    // to supply points and a game room.
    friend struct ::Platform::JsonAccess;
    // As the constructor with no date: a reading that lacks one dates the entry now.
    TournamentPointsHistory() : TournamentPointsHistory(::Platform::Decimal(), std::string()) {}

public:
    JSON_RECORD(TournamentPointsHistory, Date, Points, GameRoomId)
};

// One user's points in one tournament.
struct TournamentPoints : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString UserId;
    ::Platform::NullableString UserName;
    int Avatar = 0;
    int SkillPoints = 0;
    ::Platform::NullableString TournamentId;
    int BracketNumber = 0;
    ::Platform::Decimal Points;
    // Kept beside the Points total. The record does not add the entries up, so code that appends
    // one has to update Points itself.
    std::optional<std::vector<::TGDataAccess::Models::TournamentPointsHistory>> PointsHistory;

    JSON_RECORD_DERIVED(TournamentPoints, ::TGDataAccess::Models::BaseModel, Id, UserId, UserName, Avatar,
                        SkillPoints, TournamentId, BracketNumber, Points, PointsHistory)
};

// The place a user reached in one tournament.
struct TournamentPosition {
    ::Platform::NullableString TournamentId;
    ::Platform::NullableString TournamentTitle;
    ::TGDataAccess::Models::TournamentComputeType TournamentComputeType =
        ::TGDataAccess::Models::TournamentComputeType::GameRoomEnd;
    ::Platform::NullableString PointsType = "Crown";
    ::Platform::NullableString UITournamentType = "Crown";
    ::TGDataAccess::Models::TournamentType Type = ::TGDataAccess::Models::TournamentType::GamesWithWinnings;
    ::Platform::DateTime TournamentEndDate;
    ::TGDataAccess::Models::CurrencyType TournamentWinningsCurrency =
        ::TGDataAccess::Models::CurrencyType::None;
    // Absent means no winnings list was given. The currency for these amounts is the field just
    // above, and the secondary list below pairs with its own currency in the same way.
    std::optional<std::vector<::Platform::Decimal>> TournamentWinnings;
    ::TGDataAccess::Models::CurrencyType TournamentSecondaryWinningsCurrency =
        ::TGDataAccess::Models::CurrencyType::None;
    std::optional<std::vector<::Platform::Decimal>> TournamentSecondaryWinnings;
    ::Platform::Decimal Points;
    // 0 until set, as is the bracket number below.
    int LeaderboardPosition = 0;
    int BracketNumber = 0;

    // Public, unlike that of TournamentPointsHistory, so anyone may build an empty position. It
    // starts with the type GamesWithWinnings, where a Tournament starts at the unnamed 0.
    TournamentPosition() = default;
    // Every member from the argument of the same name, so passed values win over the defaults.
    TournamentPosition(::Platform::NullableString tournamentId, ::Platform::NullableString tournamentTitle,
                       ::TGDataAccess::Models::TournamentComputeType tournamentComputeType,
                       ::Platform::NullableString pointsType, ::Platform::NullableString uiTournamentType,
                       TournamentType type, ::Platform::DateTime tournamentEndDate,
                       CurrencyType tournamentWinningsCurrency,
                       std::optional<std::vector<::Platform::Decimal>> tournamentWinnings,
                       CurrencyType tournamentSecondaryWinningsCurrency,
                       std::optional<std::vector<::Platform::Decimal>> tournamentSecondaryWinnings,
                       ::Platform::Decimal points, int leaderboardPosition, int bracketNumber);

    // Has no base record, so the members listed here are all that travels.
    JSON_RECORD(TournamentPosition, TournamentId, TournamentTitle, TournamentComputeType, PointsType,
                UITournamentType, Type, TournamentEndDate, TournamentWinningsCurrency, TournamentWinnings,
                TournamentSecondaryWinningsCurrency, TournamentSecondaryWinnings, Points, LeaderboardPosition,
                BracketNumber)
};

// Gathers one user's positions over many tournaments. Each entry carries its tournament's title,
// end date and winnings, so it can be read without loading the tournament.
struct UserTournamentsPositionsHistory {
    ::Platform::NullableString UserId;
    // An absent list and an empty one differ, so check for presence first.
    std::optional<std::vector<::TGDataAccess::Models::TournamentPosition>> TournamentPositions;

    JSON_RECORD(UserTournamentsPositionsHistory, UserId, TournamentPositions)
};

} // namespace TGDataAccess::Models
