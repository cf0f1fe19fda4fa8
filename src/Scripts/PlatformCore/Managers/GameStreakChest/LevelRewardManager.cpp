/*
 * Keeps two counters in the persistent user record and answers bus requests about them: the level
 * at which the next chest is due, and the run of completed levels that earns powerups. Initialize
 * fetches the chest setting once and brings the saved due level into range. After that each
 * request fetches the record again and works from it, for the chest together with the current
 * level. A claim moves the due level on and saves before it pays over the bus. A null record or
 * setting gives 0 or an empty answer.
 */
#include "Scripts/PlatformCore/Managers/GameStreakChest/LevelRewardManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/Rewards/RewardSettings.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace VIDazedize::Managers {

using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

// Accepts a null pointer, so a handler can run without an argument list. The handlers here read
// nothing from the list and only have to dispose it.
void DisposeArgs(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
}

} // namespace

int LevelRewardManager::ErrorCode() const {
    return ManagerErrorCodes::LevelRewardManager;
}

void LevelRewardManager::RegisterEvents() {
    using Chest = ZiBPlatformEvents::LevelRewards::LevelChest;
    using Streak = ZiBPlatformEvents::LevelRewards::LevelStreakPowerups;
    using Accumulated = ZiBPlatformEvents::LevelRewards::AccumulatedPowerup;
    const auto request = [this](EventKey key,
                                Platform::Value (LevelRewardManager::*handler)(const Platform::ArgsPtr&)) {
        return EventDTO(std::string(key.Text()), RequestHandler::Bind(this, handler));
    };
    const auto listen = [this](EventKey key, void (LevelRewardManager::*handler)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, handler));
    };
    RegisterEventDTOs(
        {listen(CoreEvents::Gameplay::Trigger_LevelCompleted, &LevelRewardManager::OnLevelCompleted),
         listen(CoreEvents::Gameplay::Trigger_LevelRetried, &LevelRewardManager::OnLevelRetried),
         listen(ZiBPlatformEvents::Game::Trigger_ReplayModeStateChanged,
                &LevelRewardManager::OnReplayModeStateChanged)},
        {request(Chest::Request_ClaimLevelChest, &LevelRewardManager::OnClaimLevelChest),
         request(Chest::Request_LevelChestStreak, &LevelRewardManager::OnLevelChestStreak),
         request(Chest::Request_LevelChestStreakTarget, &LevelRewardManager::OnLevelChestStreakTarget),
         request(Streak::Request_LevelStreak, &LevelRewardManager::OnLevelStreak),
         request(Streak::Request_PotentialPowerups, &LevelRewardManager::OnPotentialPowerups),
         request(Accumulated::Request_AccumulatedPowerups, &LevelRewardManager::OnAccumulatedPowerups)});
}

// Fetched again on each call and not kept in a member. The result can be null, so callers test it
// before use.
std::shared_ptr<LocalSession::PersistentUserDataDTO> LevelRewardManager::Record() const {
    return EventManager::Instance().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

int LevelRewardManager::CurrentLevel() {
    return EventManager::Instance().Request<int>(CoreEvents::Game::Request_CurrentGameLevel);
}

void LevelRewardManager::Save() {
    EventManager::Instance().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
}

int LevelRewardManager::Target() const {
    return _rewardSettings ? _rewardSettings->RecurringUnlockAfterLevels : 0;
}

void LevelRewardManager::Initialize() {
    try {
        auto& bus = EventManager::Instance();
        _rewardSettings = bus.Request<std::shared_ptr<Rewards::RewardSettings>>(
            CoreEvents::Rewards::LevelChest::Request_LevelChestRewards);
        if (!_rewardSettings) {
            // The rest of start-up must not wait on a missing chest.
            CustomLogger::LogError(this, "Level reward settings are not set");
            OnInitializeComplete();
            return;
        }
        // RestartChestCount does nothing while _rewardSettings is null, so this comes after the
        // setting is stored. It also comes before the record is checked: with N = 5 at level 8 the
        // restarted count is 12, which the checks below leave alone.
        if (bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetReplayModeStateChanged)) {
            RestartChestCount();
        }
        auto record = Record();
        if (record) {
            const int level = CurrentLevel();
            const int n = Target();
            // A negative value counts as not started and becomes N + 1. With N = 5 that is 6: at
            // level 1 it is kept and saved, at level 20 it already lies behind and the last branch
            // makes it 24.
            const bool wasNegative = record->LCNRL < 0;
            int due = record->LCNRL;
            if (wasNegative) {
                due = n + 1;
                record->LCNRL = due;
            }
            if (due > level) {
                // A due level of exactly level + N is accepted, because ClaimLevelChest stores
                // that value: a claim at level 10 with N = 5 leaves 15. Anything further off is
                // pulled in, as when N drops from 10 to 5: at level 3 a due level of 12 exceeds 8
                // and becomes 7.
                if (due > level + n) {
                    record->LCNRL = level + n - 1;
                    Save();
                } else if (wasNegative) {
                    Save();
                }
            } else {
                // A due chest was not claimed before the game closed: the count starts again.
                record->LCNRL = level + n - 1;
                Save();
            }
        }
        OnInitializeComplete();
    } catch (...) {
        OnInitializeException("LevelRewardManager", std::current_exception());
    }
}

void LevelRewardManager::RestartChestCount() {
    auto record = Record();
    if (!record || !_rewardSettings) {
        return;
    }
    // The current level counts as the first of the N: at level 8 with N = 5 the chest is due at
    // 12.
    record->LCNRL = CurrentLevel() + Target() - 1;
    Save();
}

// Not a pure read. A due level outside the window from level to level + N - 1 is replaced in the
// record by the window's end, which puts progress back to 1. There is no Save in this method.
int LevelRewardManager::LevelChestStreak() {
    auto record = Record();
    if (!record || !_rewardSettings) {
        return 0;
    }
    const int level = CurrentLevel();
    const int n = Target();
    const int last = level + n - 1;
    const int saved = record->LCNRL;
    const int b = saved == -1 ? last : saved;
    const bool inside = level <= b && b <= last;
    const int c = inside ? b : last;
    if (saved == -1 || !inside) {
        record->LCNRL = c;
    }
    // With N = 5 at level 7 and a due level of 9 this gives 5 + 7 - 9 = 3, and at level 9 it gives
    // 5. At level 10 the same 9 is outside the window, so c is 14 and the answer is 1.
    return n + level - c;
}

int LevelRewardManager::LevelChestStreakTarget() const {
    return Target();
}

Platform::Value LevelRewardManager::ClaimLevelChest() {
    if (!_rewardSettings || !_rewardSettings->IsActive) {
        return Platform::Value();
    }
    // A chest every 0 levels would pay on every claim.
    if (Target() < 1) {
        CustomLogger::LogError(this, "The level chest has no target: no chest to claim");
        return Platform::Value();
    }
    auto record = Record();
    if (!record) {
        return Platform::Value();
    }
    const int level = CurrentLevel();
    const int n = Target();
    if (record->LCNRL < 0) {
        record->LCNRL = n;
    }
    if (level < record->LCNRL) {
        CustomLogger::LogError(this, "Trying to claim chest when current level is too low");
        return Platform::Value();
    }
    // Moved on and saved before the payment, so a second claim at the same level is refused: at
    // level 10 with N = 5 the due level becomes 15, and 10 < 15 fails the check above.
    record->LCNRL = level + n;
    Save();
    auto& bus = EventManager::Instance();
    const auto currency = _rewardSettings->CurrencyType;
    const int amount = _rewardSettings->timedRewardAmount;
    bus.Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, currency, amount);
    Analytics::PropertyLogList properties{{"CurrencyType", Platform::Value(currency)},
                                          {"Amount", Platform::Value(amount)}};
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string("AnalyticsEvent.Rewards.LevelStreakChestCollected"), properties);
    auto paid = std::make_shared<Currencies::CurrencyBase>(false);
    paid->CurrencyType = currency;
    paid->SetBalance(Platform::Decimal(amount));
    return Platform::Value(paid);
}

int LevelRewardManager::LevelStreak() const {
    auto record = Record();
    return record ? record->LSFPU : 0;
}

// The order of the list matters, because AccumulatedPowerups hands out its entries from the front.
std::vector<LevelRewardManager::PowerupType> LevelRewardManager::PotentialPowerups() const {
    const auto timer = EventManager::Instance().Request<std::string>(CoreEvents::ABTest::Request_FindABValue,
                                                                     std::string("GameplayTimer"));
    if (timer == "Disabled") {
        return {PowerupType::LightningZap};
    }
    return {PowerupType::ClockPowerupPre, PowerupType::LightningZap};
}

LevelRewardManager::PowerupMappingList LevelRewardManager::AccumulatedPowerups() const {
    const auto potential = PotentialPowerups();
    // Held between 0 and the number of powerups on offer, so the index below stays in range. With
    // both on offer, a streak of 1 earns ClockPowerupPre as "EarntStreak_1", and a streak of 7
    // adds only LightningZap as "EarntStreak_2".
    const int streak = std::min(std::max(LevelStreak(), 0), static_cast<int>(potential.size()));
    PowerupMappingList earned;
    for (int i = 0; i < streak; ++i) {
        earned.push_back({potential[static_cast<std::size_t>(i)], fmt::format("EarntStreak_{0}", i + 1)});
    }
    return earned;
}

Platform::Value LevelRewardManager::OnClaimLevelChest(const Platform::ArgsPtr& args) {
    DisposeArgs(args);
    return ClaimLevelChest();
}

Platform::Value LevelRewardManager::OnLevelChestStreak(const Platform::ArgsPtr& args) {
    DisposeArgs(args);
    return Platform::Value(LevelChestStreak());
}

Platform::Value LevelRewardManager::OnLevelChestStreakTarget(const Platform::ArgsPtr& args) {
    DisposeArgs(args);
    return Platform::Value(LevelChestStreakTarget());
}

Platform::Value LevelRewardManager::OnLevelStreak(const Platform::ArgsPtr& args) {
    DisposeArgs(args);
    return Platform::Value(LevelStreak());
}

Platform::Value LevelRewardManager::OnPotentialPowerups(const Platform::ArgsPtr& args) {
    DisposeArgs(args);
    return Platform::Value(PotentialPowerups());
}

Platform::Value LevelRewardManager::OnAccumulatedPowerups(const Platform::ArgsPtr& args) {
    DisposeArgs(args);
    return Platform::Value(AccumulatedPowerups());
}

// Counts only the powerup streak. Chest progress needs no step here, since it is worked out from
// the current level whenever it is asked for.
void LevelRewardManager::OnLevelCompleted(const Platform::ArgsPtr& args) {
    DisposeArgs(args);
    if (auto record = Record()) {
        ++record->LSFPU;
        Save();
    }
}

void LevelRewardManager::OnLevelRetried(const Platform::ArgsPtr& args) {
    DisposeArgs(args);
    if (auto record = Record()) {
        record->LSFPU = 0;
        Save();
    }
}

// The due level is an absolute level number, so it is set anew from the current level when the
// replay state changes.
void LevelRewardManager::OnReplayModeStateChanged(const Platform::ArgsPtr& args) {
    DisposeArgs(args);
    RestartChestCount();
}

} // namespace VIDazedize::Managers
