/*
 * Holds the data of the beat-the-house mode. A BeatTheHouseTarget, with its display details and up
 * to two winnings, is the shared piece: BeatTheHouseDailyConfig offers a list of them for a game
 * setting, and UserBeatTheHouseConfig carries a user's next ones. BthProgression lists score bands
 * with their increments, and BthTargetHistory records the outcome of a game. The records are
 * linked by id strings such as GameSettingId, not by pointers, and none of them checks its ranges
 * or dates.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/CurrencyType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// Value 0 is None, so the fields initialised with {} below start with no target type chosen.
enum class BeatTheHouseTargetType : int {
    None = 0,
    Easy = 1,
    Hard = 2,
};
JSON_ENUM(BeatTheHouseTargetType, None, Easy, Hard)

struct DisplayInfo {
    ::Platform::NullableString Title;
    int DecorationImageIndex = 0;

    JSON_RECORD(DisplayInfo, Title, DecorationImageIndex)
};

// Coef and Computed are carried side by side. Nothing here works one out from the other, so code
// that changes Coef must update Computed itself.
struct BeatTheHouseTargetWinning {
    ::Platform::Decimal Coef;
    ::Platform::Decimal Computed;
    ::TGDataAccess::Models::CurrencyType CurrencyType{};

    JSON_RECORD(BeatTheHouseTargetWinning, Coef, Computed, CurrencyType)
};

// One target set by the house, with its winnings.
struct BeatTheHouseTarget {
    ::TGDataAccess::Models::BeatTheHouseTargetType Type{};
    int Priority = 0;
    ::Platform::NullableRecord<::TGDataAccess::Models::DisplayInfo> DisplayInfo;
    // A whole number, while the winnings below use Decimal.
    int BasePoints = 0;
    ::Platform::NullableRecord<::TGDataAccess::Models::BeatTheHouseTargetWinning> PrimaryWinnings;
    ::Platform::NullableRecord<::TGDataAccess::Models::BeatTheHouseTargetWinning> SecondaryWinnings;

    JSON_RECORD(BeatTheHouseTarget, Type, Priority, DisplayInfo, BasePoints, PrimaryWinnings,
                SecondaryWinnings)
};

// The targets offered for one game setting over a date range.
struct BeatTheHouseDailyConfig : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString GameSettingId;
    ::Platform::DateTime StartDate;
    ::Platform::DateTime EndDate;
    // A plain list, so no targets simply means empty, unlike the optional Increments of
    // BthProgression.
    std::vector<::TGDataAccess::Models::BeatTheHouseTarget> Targets;
    // Also present in UserBeatTheHouseConfig; the two are separate values, and a change to one
    // does not reach the other.
    int DailyLimit = 0;

    JSON_RECORD_DERIVED(BeatTheHouseDailyConfig, ::TGDataAccess::Models::BaseModelWithId, GameSettingId,
                        StartDate, EndDate, Targets, DailyLimit)
};

// How targets grow within one band of score.
struct BthProgressionIncrement {
    ::Platform::Decimal IncrementCoef;
    int HighTargetIncrementAmount = 0;
    int Percentile = 0;
    // Starts false and is carried as a flag; no method here applies the increment, and the two
    // text methods just print it.
    bool IsAbsolute = false;
    // The band's limits are not compared with each other, so a lower limit above the upper one is
    // kept as it is.
    int LowerScoreLimit = 0;
    int UpperScoreLimit = 0;

    // For logs: the six values aligned in columns, the limits with group separators.
    std::string ToString() const;
    // The compact form: comma-separated values, with the limits joined by "to".
    std::string ToStringValues() const;

    JSON_RECORD(BthProgressionIncrement, IncrementCoef, HighTargetIncrementAmount, Percentile, IsAbsolute,
                LowerScoreLimit, UpperScoreLimit)
};

// The score bands for one game setting. Their order is that of the list, and gaps or overlaps
// between bands are not detected.
struct BthProgression : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString GameSettingId;
    // May be missing altogether, so test it before looping over the bands.
    std::optional<std::vector<::TGDataAccess::Models::BthProgressionIncrement>> Increments;

    JSON_RECORD_DERIVED(BthProgression, ::TGDataAccess::Models::BaseModelWithId, GameSettingId, Increments)
};

// One user's result against a target: the score range, the type selected, the score reached and
// whether it won.
struct BthTargetHistory : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString UserId;
    int LowScore = 0;
    int HighScore = 0;
    ::TGDataAccess::Models::BeatTheHouseTargetType SelectedTargetType{};
    int Score = 0;
    // Stored rather than derived from Score and the range, so it must be set together with them.
    bool HasWon = false;
    ::Platform::NullableString GsId;
    ::Platform::NullableString GrId;
    // A plain int, not the Platform::Version type.
    int Version = 0;

    JSON_RECORD_DERIVED(BthTargetHistory, ::TGDataAccess::Models::BaseModelWithId, UserId, LowScore,
                        HighScore, SelectedTargetType, Score, HasWon, GsId, GrId, Version)
};

// A user's state in the beat-the-house mode for one game setting.
struct UserBeatTheHouseConfig {
    ::Platform::NullableString GameSettingId;
    ::Platform::DateTime StartDate;
    ::Platform::DateTime EndDate;
    // Full copies of the target record, winnings included, not references to a
    // BeatTheHouseDailyConfig.
    std::vector<::TGDataAccess::Models::BeatTheHouseTarget> NextTargets;
    // This and the counters below start at 0 and are changed from outside; the record has no
    // method that advances or resets them.
    int FinishedGames = 0;
    int TotalFinishedGames = 0;
    int InitialPercentile = 0;
    int SameBracketLostCounter = 0;
    int Version = 0;
    int DailyLimit = 0;

    // Not derived from BaseModelWithId, so the JSON form has no Id, SchemeVer, Created,
    // LastUpdated or IsDeleted.
    JSON_RECORD(UserBeatTheHouseConfig, GameSettingId, StartDate, EndDate, NextTargets, FinishedGames,
                TotalFinishedGames, InitialPercentile, SameBracketLostCounter, Version, DailyLimit)
};

} // namespace TGDataAccess::Models
