#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/League/DurationType.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"
#include "TGDataAccess/Models/League/PerformanceRules.h"
#include "TGDataAccess/Models/League/ScoringRules.h"
#include "TGDataAccess/Models/League/VisualLayout.h"
#include "TGDataAccess/Models/PositionalFeaturePrize.h"
#include "TGDataAccess/Models/PropertyConditionFilter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models::League {

// One kind of league as the backend describes it. The rules and the look are absent unless the backend sent
// them; a league instance holds its definition by reference, and a live-op set-up writes into its rules.
struct LeagueDefinition : BaseModelWithId {
    LeagueLevel Level = LeagueLevel::Bronze;
    League::DurationType DurationType = League::DurationType::CustomMinutes;
    int DurationMinutes = 60;       // length of a CustomMinutes league
    ::Platform::DateTime StartDate; // of a Preset league
    ::Platform::DateTime EndDate;   // of a Preset league
    int InstanceMaxPlayers = 99;    // the player included
    int PromoteTopCount = 30;
    int RelegateBottomCount = 0;
    std::vector<PositionalFeaturePrize> Prizes;
    std::vector<PropertyConditionFilter> EligibilityFilters; // the first inlist filter lists the levels
    std::shared_ptr<League::ScoringRules> ScoringRules;
    std::shared_ptr<League::PerformanceRules> PerformanceRules;
    std::shared_ptr<League::VisualLayout> VisualLayout;

    // The name of Level ("Bronze"), or its number for a value without a name. Computed, so it is neither
    // stored nor read.
    std::string LevelName() const;

    // The level ids of the first inlist filter, lower-cased, split at commas and semicolons, empty pieces
    // dropped; nothing when no filter is inlist.
    std::optional<std::vector<std::string>> GetEligibleGamesIdsList() const;
    // How many ids GetEligibleGamesIdsList gives; 0 for nothing.
    int GetMaxNumberOfGames() const;

    JSON_RECORD_DERIVED(LeagueDefinition, BaseModelWithId, Level, DurationType, DurationMinutes, StartDate,
                        EndDate, InstanceMaxPlayers, PromoteTopCount, RelegateBottomCount, Prizes,
                        EligibilityFilters, ScoringRules, PerformanceRules, VisualLayout)
};

} // namespace TGDataAccess::Models::League
