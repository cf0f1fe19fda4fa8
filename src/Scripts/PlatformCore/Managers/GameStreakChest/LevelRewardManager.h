#pragma once

#include "Core/Managers/BaseManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupMapping.h"

#include <memory>
#include <vector>

namespace VIDazedize::Managers::Rewards {
struct RewardSettings;
} // namespace VIDazedize::Managers::Rewards

namespace VIDazedize::Managers::LocalSession {
class PersistentUserDataDTO;
} // namespace VIDazedize::Managers::LocalSession

namespace VIDazedize::Managers {

// The rewards of playing levels: the level chest, due every N completed levels (N from the level-chest
// reward setting; the level at which the next one is due is saved as "LCNRL"), and the level streak, the
// levels completed in a row without a retry (saved as "LSFPU"), which earns the hard-level boosters. Both
// counters are read from the saved record on every request. Without a level-chest setting start-up still
// completes: progress and target answer 0 and the claim none. Main thread only.
class LevelRewardManager : public BaseManager {
public:
    using PowerupType = ZiBPlatform::Managers::PowerupType;
    using PowerupMappingList = ZiBPlatform::Managers::PowerupMappingList;

    int ErrorCode() const override;

    // Chest progress from 1 to N (N when the chest is due); 0 without a setting.
    int LevelChestStreak();
    int LevelChestStreakTarget() const;
    // Pays a due chest: its currency and amount, or nothing.
    Platform::Value ClaimLevelChest();
    int LevelStreak() const;
    std::vector<PowerupType> PotentialPowerups() const;
    PowerupMappingList AccumulatedPowerups() const;

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    std::shared_ptr<LocalSession::PersistentUserDataDTO> Record() const;
    static int CurrentLevel();
    static void Save();
    void RestartChestCount();
    int Target() const;

    Platform::Value OnClaimLevelChest(const Platform::ArgsPtr& args);
    Platform::Value OnLevelChestStreak(const Platform::ArgsPtr& args);
    Platform::Value OnLevelChestStreakTarget(const Platform::ArgsPtr& args);
    Platform::Value OnLevelStreak(const Platform::ArgsPtr& args);
    Platform::Value OnPotentialPowerups(const Platform::ArgsPtr& args);
    Platform::Value OnAccumulatedPowerups(const Platform::ArgsPtr& args);
    void OnLevelCompleted(const Platform::ArgsPtr& args);
    void OnLevelRetried(const Platform::ArgsPtr& args);
    void OnReplayModeStateChanged(const Platform::ArgsPtr& args);

    std::shared_ptr<Rewards::RewardSettings> _rewardSettings;
};

} // namespace VIDazedize::Managers
