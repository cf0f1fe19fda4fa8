#pragma once

#include "Core/Managers/AdCooldownManager/AdCooldownsDTO.h"
#include "Core/Managers/BaseManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace VIDazedize::Settings {
class AdSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::Managers::AdCooldown {

// Keeps interstitials from coming too often: placements share a timer per group, and the gap depends on
// the current game level. Timers are in memory only, on the local clock, so a new run starts without any.
// Main thread only; the groups are read off it once at start.
class AdCooldownManager : public BaseManager {
public:
    int ErrorCode() const override;
    void RegisterEvents() override;

    // True when an ad of the placement must not show now; `markAsShown` is set when it is about to show.
    bool CheckIfAdPlacementIsInCooldown(const std::string& placement, bool markAsShown);
    // The gap of a group at a level: 600 s unless a filter with 0 <= Level < level says otherwise (the last
    // such filter in list order).
    static int GapSeconds(const AdCooldownDTO& group, int level);

protected:
    void Initialize() override;

private:
    static Platform::Task<> InitializeAsync(std::weak_ptr<AdCooldownManager> weakSelf, std::string json);
    Platform::Value OnIsAdInCooldown(const Platform::ArgsPtr& args);

    std::shared_ptr<Settings::AdSettingsBase> _adSettings;
    std::optional<AdCooldownsDTO> _cooldowns;
    std::map<std::string, Platform::DateTime> _lastShownTimes;
};

} // namespace VIDazedize::Managers::AdCooldown
