#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/FeaturePrize.h"
#include "TGDataAccess/Models/GameSetting.h"
#include "TGDataAccess/Models/JourneyMode/VisualLayout.h"
#include "TGDataAccess/Models/PostGameBonusMode.h"

#include <memory>
#include <string>
#include <vector>

namespace TGDataAccess::Models::JourneyMode {

// One level of a journey: the live-op level to play and the prize paid once it is completed.
struct JourneyLevel {
    std::string LevelId;
    int Level = 0; // 1-based position in the journey
    bool IsCheckpoint = false;
    int Target = 0;
    std::shared_ptr<JourneyMode::VisualLayout> VisualLayout;
    std::vector<FeaturePrize> Prizes;
    std::vector<VisualLayoutAnimation> Animations;

    JSON_RECORD(JourneyLevel, LevelId, Level, IsCheckpoint, Target, VisualLayout, Prizes, Animations)
};

// A journey live-op: its levels in playing order, the grand prize for finishing them, its end date and
// its bonus modes (entry 0 the left pachinko machine, entry 1 the right one). LevelsCount is the count the
// backend states, shown as the progress target; progress itself counts Levels. Id is the journey's id.
struct Journey : BaseModelWithId {
    std::string Title;
    std::string Theme = "Wonderland";
    std::string ThemeDisplayName = "Pebbo in Wonderland";
    std::vector<ThemeImage> ThemeImages;
    ::Platform::DateTime StartDate;
    ::Platform::DateTime EndDate;
    std::shared_ptr<Models::GameSetting> GameSetting;
    int LevelsCount = 0;
    std::vector<JourneyLevel> Levels;
    std::vector<FeaturePrize> GrandPrize;
    // Elements are read by ZiBPlatform::PostGameBonusModeConverter; without it every one is the base.
    std::vector<std::shared_ptr<PostGameBonusMode>> AdditionalGameModes;
    bool Archived = false;
    int RescheduleAfterMinutes = 0;
    std::shared_ptr<JourneyMode::VisualLayout> VisualLayout;
    std::vector<VisualLayoutAnimation> Animations;

    JSON_RECORD_DERIVED(Journey, BaseModelWithId, Title, Theme, ThemeDisplayName, ThemeImages, StartDate,
                        EndDate, GameSetting, LevelsCount, Levels, GrandPrize, AdditionalGameModes, Archived,
                        RescheduleAfterMinutes, VisualLayout, Animations)
};

} // namespace TGDataAccess::Models::JourneyMode
