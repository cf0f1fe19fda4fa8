/*
 * Holds the numbers and switches that steer a league's simulated opponents, with a default for
 * each. The record only carries them: it has no method, checks no range and enforces no link
 * between related members. JSON_RECORD at the end names the members for the JSON code, so a rename
 * or a new member has to be made in both places.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"

namespace TGDataAccess::Models::League {

// Tuning of the simulated opponents. The member names are the backend's, misspellings included.
struct PerformanceRules {
    int MinNonRelegationGames = 20; // 0: no non-relegation threshold
    // Counted in games, while the matching threshold in ScoringStatus is in points.
    int MinPromotionGames = 0;
    int MinTopXGames = 0; // in live-op leagues also the number of challenge levels
    int TopX = 5;
    // At 60 a full day holds 24 steps; at 30 it would hold 48.
    int RefreshNonPlayingIntervalMinutes = 60; // one simulation step
    bool IsRefreshUpdateConstant = true;
    ::Platform::Decimal ExternalMultiplier = 1; // carried only: callers pass their own multiplier
    // The six GravitateTo percentages are separate settings, not shares of one whole: their
    // defaults add up to 60, not 100.
    int GravitateToTopPercent = 10;
    int GravitateToTopChallengersPercent = 10;
    int GravitateToUserPercent = 10;
    int GravitateToUserChallengersPercent = 10;
    int GravitateToBottomPercent = 10;
    int GravitateToBottomChallengersPercent = 10;
    int MaxAllowedLeaderobardJump = 12;
    // A number of steps, so its length in time depends on RefreshNonPlayingIntervalMinutes: 6
    // steps of 60 minutes are 6 hours.
    int UseGroupPerfomanceMultiplierForFirstXSteps = 6;
    int UseGroupPerfomanceMultiplierAfterEachXStepsAfter = 4;
    int UsersToUpdateFromRelevantGroups = 2;
    int UsersToUpdateFromNoneGroup = 8;
    int UsersToUpdateFromUserGroupOnPlay = 3;
    bool AllowUsersFromPGsIncreaseOnNeutralPerformanceScoreMultiplier = true;
    int UsersToUpdateFromGroupsIncreaseCount = 2;
    // Force and Allow are two independent switches, both on by default; the record accepts any
    // combination of them.
    bool ForceScoresUnderAvgIncrementPointsForTopX = true;
    bool AllowScoresUnderAvgIncrementPointsForTopX = true;
    int ScoreUnderAvgPointsForTopXOnUserPlay = 10;
    int ScoreUnderAvgPointsForTopXOnUserVisit = 20;
    bool BypassUserVisitScoringFromUserplay = true;

    JSON_RECORD(PerformanceRules, MinNonRelegationGames, MinPromotionGames, MinTopXGames, TopX,
                RefreshNonPlayingIntervalMinutes, IsRefreshUpdateConstant, ExternalMultiplier,
                GravitateToTopPercent, GravitateToTopChallengersPercent, GravitateToUserPercent,
                GravitateToUserChallengersPercent, GravitateToBottomPercent,
                GravitateToBottomChallengersPercent, MaxAllowedLeaderobardJump,
                UseGroupPerfomanceMultiplierForFirstXSteps, UseGroupPerfomanceMultiplierAfterEachXStepsAfter,
                UsersToUpdateFromRelevantGroups, UsersToUpdateFromNoneGroup, UsersToUpdateFromUserGroupOnPlay,
                AllowUsersFromPGsIncreaseOnNeutralPerformanceScoreMultiplier,
                UsersToUpdateFromGroupsIncreaseCount, ForceScoresUnderAvgIncrementPointsForTopX,
                AllowScoresUnderAvgIncrementPointsForTopX, ScoreUnderAvgPointsForTopXOnUserPlay,
                ScoreUnderAvgPointsForTopXOnUserVisit, BypassUserVisitScoringFromUserplay)
};

} // namespace TGDataAccess::Models::League
