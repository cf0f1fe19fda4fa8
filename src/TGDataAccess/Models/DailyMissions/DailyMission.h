/*
 * Describes a mission: what it counts, which event moves it forward, who may take it, when it runs
 * and what it pays. Filters and prizes are held by value, so copying a mission copies them as
 * well. The two date checks work on the mission's own dates and treat an unset start as a mission
 * without a time limit.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/DailyMissions/DailyMissionFilter.h"
#include "TGDataAccess/Models/FeaturePrize.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models::DailyMissions {

// What a mission counts; the same members and values as the client's.
enum class DailyMissionType : int {
    // Numbering starts at 1, so a zero value names no type.
    Points = 1,
    FullBingo = 2,
    WinChest = 3,
    LeaderboardPosition = 4,
    UsePowerup = 5,
    DaubsCount = 6,
    GamesCount = 7,
    CashSum = 8,
    DiamondsSum = 9,
    // The numbers are not continuous, with gaps before 101 and 201; keep each one explicit when
    // adding members.
    PiecesPlacedCount = 101,
    RubiesSmashedCount = 102,
    TotalBreakCount = 103,
    LineBreakCount = 104,
    ColumnBreakCount = 105,
    BoxBreakCount = 106,
    LineColumnBreakCount = 107,
    SpecialBlockDestroyedCount = 108,
    WatchedAdCount = 201,
};
JSON_ENUM(DailyMissionType, Points, FullBingo, WinChest, LeaderboardPosition, UsePowerup, DaubsCount,
          GamesCount, CashSum, DiamondsSum, PiecesPlacedCount, RubiesSmashedCount, TotalBreakCount,
          LineBreakCount, ColumnBreakCount, BoxBreakCount, LineColumnBreakCount, SpecialBlockDestroyedCount,
          WatchedAdCount)

enum class DailyMissionProcessingType : int {
    // Names the event at which progress is processed, separate from DailyMissionType, which names
    // the quantity.
    SubmitScore = 1,
    EndGame = 2,
    WinChest = 3,
    WatchedAd = 4,
};
JSON_ENUM(DailyMissionProcessingType, SubmitScore, EndGame, WinChest, WatchedAd)

// A backend mission definition. No client path builds or reads it.
struct DailyMission : BaseModel {
    std::optional<std::string> Id;
    std::optional<std::string> Title;
    std::optional<std::string> SubTitle;
    std::optional<std::string> TitleCompleted;
    std::optional<std::string> SubTitleCompleted;
    std::optional<std::string> Description;
    std::optional<std::string> Category;
    bool Cumulative = false;
    int Weight = 0;
    // Given a named default because {} would yield 0, which is not a member; the same holds for
    // ProcessingType.
    DailyMissionType Type = DailyMissionType::Points;
    DailyMissionProcessingType ProcessingType = DailyMissionProcessingType::SubmitScore;
    std::vector<DailyMissionFilter> EligibilityFilters;
    std::vector<DailyMissionFilter> TargetFilters;
    ::Platform::DateTime StartDate;
    ::Platform::DateTime EndDate;
    std::vector<FeaturePrize> Prizes;
    // Optional, so a mission without a place can be told apart from one placed at 0.
    std::optional<int> Order;

    // An unset start (the minimum date-time) is active at any date, whatever the end holds.
    bool IsActiveByDate(const ::Platform::DateTime& dateTime) const {
        // The start is included and the end is not. With a start of 1 May 00:00 and an end of 2
        // May 00:00, the mission is active at 1 May 00:00 but no longer at 2 May 00:00.
        return StartDate == ::Platform::DateTime::MinValue || (StartDate <= dateTime && dateTime < EndDate);
    }
    // An unset start never expires.
    bool IsExpiredByDate(const ::Platform::DateTime& dateTime) const {
        // Uses the same end boundary, so a dated mission expires at the very instant it stops
        // being active. Before its start it is neither active nor expired, so one check cannot
        // stand in for the negation of the other.
        return StartDate != ::Platform::DateTime::MinValue && EndDate <= dateTime;
    }

    JSON_RECORD_DERIVED(DailyMission, BaseModel, Id, Title, SubTitle, TitleCompleted, SubTitleCompleted,
                        Description, Category, Cumulative, Weight, Type, ProcessingType, EligibilityFilters,
                        TargetFilters, StartDate, EndDate, Prizes, Order)
};

} // namespace TGDataAccess::Models::DailyMissions
