#pragma once

#include "Core/Managers/ABTestManager/IABTestValuesHolder.h"
#include "Core/Managers/LocalSession/ICurrentLevelHolder.h"
#include "Core/Managers/LocalSession/IReplayModeLevelHolder.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Rewards/GameRewards.h"
#include "Platform/Json/JsonSerializer.h"

#include <map>
#include <optional>
#include <string>

namespace ZiBPlatform::PersistentData {

// The game's saved user record: the framework's fields, then the game's. The stored and shared instance is
// always of this type.
class ZiBPersistentUserDataDTO : public VIDazedize::Managers::LocalSession::PersistentUserDataDTO,
                                 public VIDazedize::Managers::IABTestValuesHolder,
                                 public VIDazedize::Managers::LocalSession::IReplayModeLevelHolder,
                                 public VIDazedize::Managers::LocalSession::ICurrentLevelHolder {
public:
    int CurrentLevel = 1;           // level of the main travel progression
    int CurrentReplayModeLevel = 1; // level inside replay mode
    bool IsReplayModeActive = false;
    bool HasSeenSnowFeatureFtuePopup = false;
    bool HasSeenIceFeatureFtuePopup = false;
    std::string OverrideSThmI;               // starting-theme override; empty: none
    bool PPPCD = false;                      // kept in the file, used by nothing
    bool HSPPT = false;                      // passport-stamp tutorial shown
    std::map<std::string, std::string> ABTV; // A/B test key to variant
    // The bonus-wheel spin rolled and not yet credited; none once its normal claim is made.
    std::optional<VIDazedize::Managers::Rewards::DailyRewardsResponse> BWSIP;

    std::map<std::string, std::string>& ABTestValues() override { return ABTV; }
    void SetCurrentReplayModeLevel(int level) override { CurrentReplayModeLevel = level; }
    int GetCurrentLevel() const override { return CurrentLevel; }

    JSON_FIELDS_DERIVED(ZiBPersistentUserDataDTO, VIDazedize::Managers::LocalSession::PersistentUserDataDTO,
                        CurrentLevel, CurrentReplayModeLevel, IsReplayModeActive, HasSeenSnowFeatureFtuePopup,
                        HasSeenIceFeatureFtuePopup, OverrideSThmI, PPPCD, HSPPT, ABTV, BWSIP)
};

} // namespace ZiBPlatform::PersistentData
