// The weekly league's points and multipliers, and the rewarded ad that switches the global multiplier on.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/League/LeaguesManager.h"
#include "Scripts/PlatformCore/Managers/League/WeeklyLeagueService.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "TGDataAccess/Services/Leagues/LeaguesService.h"

#include <fmt/format.h>

namespace ZiBPlatform::Managers {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

// The end time itself no longer counts: with MAET at 12:00 the multiplier is on at 11:59 and off
// at 12:00. Without a record it is off.
bool WeeklyLeagueService::IsAdMultiplierActive() const {
    auto record = Record();
    return record && _leaguesManager->Now() < record->MAET;
}

// Either source is enough and they do not stack: with both active the result is still one
// LeagueAdMultiplier. The bus is asked only when the ad time has run out.
float WeeklyLeagueService::GetGlobalMultiplier() const {
    if (IsAdMultiplierActive() ||
        EventManager::Instance().Request<bool>(
            CoreEvents::WeeklyLeague::Request_WeeklyLeagueMultiplierActiveAtGameStart)) {
        return _leagueSettings->LeagueAdMultiplier;
    }
    return 1.0f;
}

Platform::Decimal WeeklyLeagueService::GetExternalMultiplier() const {
    // Not cut to a whole number: the player's own points are those the level-complete panel shows.
    return Platform::Decimal(GetGlobalMultiplier());
}

// The level's own factor from the scoring rules, apart from the global one. The neutral 1 stands
// in when the level is not positive, no league or definition is held, or the service throws.
float WeeklyLeagueService::GetMultiplierForLevel(int level) const {
    if (level <= 0 || !_currentWeeklyLeague || !_currentWeeklyLeague->LeagueDefinition) {
        return 1.0f;
    }
    try {
        const auto& definition = *_currentWeeklyLeague->LeagueDefinition;
        // A named local, because rules below may refer to it for the rest of the block when the
        // definition brings no rules of its own.
        const TGDataAccess::Models::League::ScoringRules defaults;
        const auto& rules = definition.ScoringRules ? *definition.ScoringRules : defaults;
        return _leaguesService->GetLevelMultiplier(Themes(), rules, level).ToSingle();
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("GetMultiplierForLevel {0}: {1}", level, error.what()));
        return 1.0f;
    }
}

// Gives 0 without a league or definition. The level is not range-checked here, so one the service
// rejects by throwing ends in the handler below.
int WeeklyLeagueService::GetPointsForLevel(int level) const {
    if (!_currentWeeklyLeague || !_currentWeeklyLeague->LeagueDefinition) {
        return 0;
    }
    try {
        // The simulation's own reckoning, with the multiplier it is handed: the points shown are the
        // points credited.
        const auto& definition = *_currentWeeklyLeague->LeagueDefinition;
        const TGDataAccess::Models::League::ScoringRules defaults;
        const auto& rules = definition.ScoringRules ? *definition.ScoringRules : defaults;
        // The global multiplier goes into the reckoning itself, so callers must not apply it to
        // the result again.
        return _leaguesService->GetUserLevelScore(Themes(), level, rules, GetExternalMultiplier());
    } catch (const std::exception& error) {
        // The play of such a level fails the same way and credits nothing.
        CustomLogger::LogError(this, fmt::format("GetPointsForLevel {0}: {1}", level, error.what()));
        return 0;
    }
}

int WeeklyLeagueService::GetLevelTypeDescriptorForLevel(int level) const {
    try {
        auto theme = EventManager::Instance().Request<std::shared_ptr<TGDataAccess::Models::Theme>>(
            Events::ZiBPlatformEvents::Theme::Request_ThemeDataForLevel, level);
        if (!theme) {
            // Thrown to the handler just below, so a missing theme and a failing lookup share one
            // warning and the same result of 0.
            throw std::runtime_error("no theme holds the level");
        }
        return static_cast<int>(theme->GetLevelDescriptor(level));
    } catch (const std::exception& error) {
        CustomLogger::LogWarning(
            this, fmt::format("Can't find a level descriptor for {0}, error:{1} ", level, error.what()));
        return 0;
    }
}

void WeeklyLeagueService::OnWatchMultiplierAd(int popupId) {
    // Kept for the ad callbacks, which run later and need to know which popup to close; -1 means
    // none is waiting.
    _multiplierPopupID = popupId;
    auto& bus = EventManager::Instance();
    if (_multiplierAdEnabled &&
        bus.Request<bool>(CoreEvents::Advertisements::Request_IsRewardedAdLoaded, _multiplierAdID, false)) {
        auto dto = std::make_shared<VIDazedize::Managers::Advertisements::ShowRewardedAdDTO>();
        dto->AdUnitLocalId = _multiplierAdID;
        // The callbacks hold the service weakly: they do not prolong its life, and one that fires
        // after it is gone does nothing.
        std::weak_ptr<WeeklyLeagueService> weak = _self;
        const auto closed = [weak](const auto&) {
            if (auto self = weak.lock()) {
                self->OnMultiplierAdClosed();
            }
        };
        // A failed display and a dismissal both just close the popup. The reward has its own
        // callback, and the order does not matter: whichever runs first closes the popup and
        // resets the id, and the other skips that step.
        dto->OnRewardedAdDisplayFailed = closed;
        dto->OnRewardedAdDismissed = closed;
        dto->OnRewardedAdReceivedReward = [weak](const auto&) {
            if (auto self = weak.lock()) {
                self->OnMultiplierAdRewarded();
            }
        };
        bus.Trigger(CoreEvents::Advertisements::Trigger_ShowRewardedAd, dto);
        return;
    }
    // With no ad to show, the popup closes at once and the multiplier's end time is untouched.
    bus.Trigger(CoreEvents::UI::Trigger_ClosePopup, popupId);
    _multiplierPopupID = -1;
}

void WeeklyLeagueService::OnMultiplierAdRewarded() {
    auto& bus = EventManager::Instance();
    if (_multiplierPopupID > 0) {
        bus.Trigger(CoreEvents::UI::Trigger_ClosePopup, _multiplierPopupID);
        _multiplierPopupID = -1;
    }
    auto record = Record();
    if (!record) {
        CustomLogger::LogError(this, "The saved user record is not available");
        return;
    }
    const auto now = _leaguesManager->Now();
    // A running multiplier is extended, not restarted. With a duration of 30, a reward at 12:00
    // moves an end time of 12:20 to 12:50, while one that ended at 11:00 becomes 12:30.
    const auto from = now < record->MAET ? record->MAET : now;
    record->MAET = from.AddMinutes(_leagueSettings->LeagueAdMultiplierDuration);
    bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    // Sent after the new end time is set, so a listener that asks for the global multiplier
    // already gets the raised one.
    bus.Trigger(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueAdMultiplierChanged);
}

void WeeklyLeagueService::OnMultiplierAdClosed() {
    // The id is already -1 if the reward closed the popup, so it is not closed a second time.
    if (_multiplierPopupID > 0) {
        EventManager::Instance().Trigger(CoreEvents::UI::Trigger_ClosePopup, _multiplierPopupID);
        _multiplierPopupID = -1;
    }
}

} // namespace ZiBPlatform::Managers
