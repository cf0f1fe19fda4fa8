/*
 * Answers bus requests about the daily login reward and pays it, together with a bonus for
 * watching a rewarded ad. Availability comes from comparing the dates in the saved record with
 * today's local date; the day counter in the same record selects the calendar rows to pay.
 * Claiming changes balances through bus events, then updates and saves the record. The ad path
 * reports back through callbacks and can claim the daily reward along with its bonus. Initialize
 * must supply the settings first, since the availability checks answer false without them.
 */
#include "Core/Managers/Rewards/DailyLoginManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/CurrencyName.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"

#include <algorithm>

namespace VIDazedize::Managers::Rewards {

using Advertisements::AdManagerPlacements;
using Analytics::PropertyLogList;
using Currencies::CurrencyType;
using Events::CoreAnalyticEvents;
using Events::CoreEvents;

namespace {

// The calendar counts local dates; a stored date with its offset reads back as its UTC instant.
Platform::DateTime AsLocal(const Platform::DateTime& date) {
    // MinValue is left unconverted: it is the lowest date there is, and a shift by the time zone
    // has no meaning for it.
    return date.Kind() == Platform::DateTimeKind::Utc && date != Platform::DateTime::MinValue
               ? date.ToLocalTime()
               : date;
}

// Both sides are converted before the time of day is cut off. At UTC+2, a claim stored as 23:30
// UTC on the 1st is 01:30 on the 2nd, so it matches the 2nd.
bool SameDate(const Platform::DateTime& a, const Platform::DateTime& b) {
    return AsLocal(a).Date() == AsLocal(b).Date();
}

} // namespace

void DailyLoginManager::RegisterEvents() {
    RegisterEventDTOs(
        {ListenerEventDTO(
             std::string(CoreEvents::Rewards::DailyLogin::Trigger_AttemptToClaimDailyAdReward.Text()),
             EventListener::Bind(this, &DailyLoginManager::OnAttemptToClaimDailyAdReward)),
         ListenerEventDTO(
             std::string(CoreEvents::Rewards::DailyLogin::Trigger_RefreshDailyLoginPopupAvailableAds.Text()),
             EventListener::Bind(this, &DailyLoginManager::OnRefreshDailyLoginPopupAvailableAds)),
         ListenerEventDTO(std::string(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded.Text()),
                          EventListener::Bind(this, &DailyLoginManager::OnRewardedAdLoaded))},
        {EventDTO(std::string(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAvailableToday.Text()),
                  RequestHandler::Bind(this, &DailyLoginManager::OnIsDailyRewardAvailableToday)),
         EventDTO(std::string(CoreEvents::Rewards::DailyLogin::Request_IsDailyRewardAdAvailableToday.Text()),
                  RequestHandler::Bind(this, &DailyLoginManager::OnIsDailyRewardAdAvailableToday)),
         EventDTO(std::string(CoreEvents::Rewards::DailyLogin::Request_UsersDailyRewardStreak.Text()),
                  RequestHandler::Bind(this, &DailyLoginManager::OnDailyRewardStreak)),
         EventDTO(std::string(CoreEvents::Rewards::DailyLogin::Request_AttemptToClaimDailyReward.Text()),
                  RequestHandler::Bind(this, &DailyLoginManager::OnAttemptToClaimDailyReward))});
}

void DailyLoginManager::Initialize() {
    auto& bus = EventManager::Instance();
    _loggedUser = bus.Request<std::shared_ptr<Auth::User>>(CoreEvents::Authentication::Request_LoggedUser);
    _rewardsSettings = bus.Request<std::shared_ptr<Settings::RewardsSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings);
    // Either one missing stops the start-up with an error; the ad fields then keep their defaults,
    // which turns the ad reward off.
    if (!_loggedUser || !_rewardsSettings) {
        OnInitializeError(0, ManagerErrorTypes::User);
        return;
    }
    _adRewardEnabled = bus.Request<bool>(CoreEvents::Advertisements::Request_IsAdEnabledForPlacement,
                                         AdManagerPlacements::PlacementID::DailyLoginBonus);
    // The ad id is requested only for an enabled placement and otherwise stays empty. Code that
    // uses the id to load an ad or offer the bonus checks _adRewardEnabled first.
    if (_adRewardEnabled) {
        _bonusRewardAdID =
            bus.Request<std::string>(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
                                     AdManagerPlacements::PlacementID::DailyLoginBonus);
    }
    OnInitializeComplete();
}

// Gives the current time in local form. A default DateTime from the request means there is no
// network time, and the device's UTC clock is used instead.
Platform::DateTime DailyLoginManager::Today() const {
    auto now = EventManager::Instance().Request<Platform::DateTime>(CoreEvents::Time::Request_NetworkTime);
    if (now == Platform::DateTime()) {
        now = Platform::DateTime::UtcNow();
    }
    // SpecifyKind only labels the value as UTC without shifting it; the label is what makes
    // ToLocalTime apply the zone offset.
    return Platform::DateTime::SpecifyKind(now, Platform::DateTimeKind::Utc).ToLocalTime();
}

// The record is requested anew on each call and may be null. Changes made through the pointer
// reach storage only after Trigger_SavePUDObject.
std::shared_ptr<LocalSession::PersistentUserDataDTO> DailyLoginManager::Record() const {
    return EventManager::Instance().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

std::shared_ptr<RewardSettings> DailyLoginManager::CalendarRow() const {
    return EventManager::Instance().Request<std::shared_ptr<RewardSettings>>(
        CoreEvents::Rewards::DailyLogin::Request_DailyLoginRewards);
}

bool DailyLoginManager::IsBonusAdLoaded() const {
    return EventManager::Instance().Request<bool>(CoreEvents::Advertisements::Request_IsRewardedAdLoaded,
                                                  _bonusRewardAdID, false);
}

// Compares calendar dates, not elapsed hours: after a claim at 23:59 the next one is open at
// 00:01. A missing record, setting or calendar row means not available.
bool DailyLoginManager::IsDailyRewardAvailableToday() const {
    const auto record = Record();
    if (!_rewardsSettings || !_rewardsSettings->IsDailyLoginRewardEnabled || !record || !CalendarRow()) {
        return false;
    }
    return !SameDate(record->DLLCD, Today());
}

// Needs a loaded ad as well as a date without an ad claim. It tracks its own date, DLALCD, so
// claiming the daily reward does not use up the bonus, and it does not look at the calendar row.
bool DailyLoginManager::IsDailyRewardAdAvailableToday() const {
    const auto record = Record();
    if (!_adRewardEnabled || !_rewardsSettings || !_rewardsSettings->IsDailyLoginRewardEnabled || !record) {
        return false;
    }
    return IsBonusAdLoaded() && !SameDate(record->DLALCD, Today());
}

// Not a pure query: it corrects DLCD in the record when the value is out of range. The correction
// is not saved here and reaches storage with the next save of the record.
std::optional<int> DailyLoginManager::DailyRewardStreak() {
    const auto row = CalendarRow();
    const auto record = Record();
    if (!row || !record || !_rewardsSettings) {
        return std::nullopt;
    }
    // The highest Day among the rows is the calendar's length, with 1 as the least, so an empty
    // calendar still has a limit.
    int maxDay = 1;
    if (row->dailyLoginRewardSettings) {
        for (const auto& day : *row->dailyLoginRewardSettings) {
            maxDay = std::max(maxDay, day.Day);
        }
    }
    // The wrap waits until a reward is available again. In a 7-day calendar, claiming day 7 leaves
    // DLCD at 8 for the rest of that date; on the next date 8 > 7 returns it to the start day.
    if (IsDailyRewardAvailableToday() && record->DLCD > maxDay) {
        record->DLCD = _rewardsSettings->DailyLoginStartDay;
        return record->DLCD;
    }
    // Raises a count below the configured start, such as 0 in a record with no claims when the
    // calendar starts at 1.
    if (record->DLCD < _rewardsSettings->DailyLoginStartDay) {
        record->DLCD = _rewardsSettings->DailyLoginStartDay;
    }
    return record->DLCD;
}

// Returns nullopt when the claim could not be made, but an empty list when it was open and no row
// matched the day. In that second case the record stays unchanged, though
// Trigger_DailyRewardClaimed is still sent.
std::optional<DailyLoginManager::ClaimedRows> DailyLoginManager::AttemptToClaimDailyReward() {
    Platform::Console::Log("OnShowDailyLoginBonusOnLobby");
    if (!IsDailyRewardAvailableToday()) {
        return std::nullopt;
    }
    const auto row = CalendarRow();
    const auto record = Record();
    const auto now = Today();
    // Copied before the loop because the loop advances DLCD; comparing rows with the record itself
    // would let a claim for day 3 run on into the rows of day 4.
    const auto day = DailyRewardStreak();
    if (!row || !record || !day) {
        return std::nullopt;
    }
    auto& bus = EventManager::Instance();
    ClaimedRows claimed;
    if (row->dailyLoginRewardSettings) {
        for (const auto& reward : *row->dailyLoginRewardSettings) {
            if (reward.Day != *day) {
                continue;
            }
            const CurrencyType currency = Utils::Extensions::GetCurrencyType(reward.RewardPayoutType);
            if (currency != CurrencyType::None) {
                // Sent before the increment for the same currency, the order OnAdReward follows
                // too.
                bus.Trigger(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate, currency);
                bus.Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, currency, reward.RewardAmount);
                bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                            std::string(CoreAnalyticEvents::InitialAppLoad::DailyLoginRewardCollected),
                            PropertyLogList{{"Day", reward.Day},
                                            {"RewardTypeId", static_cast<int>(reward.RewardPayoutType)},
                                            {"CurrencyType", CurrencyName(currency)},
                                            {"Amount", reward.RewardAmount}});
            } else {
                Utils::CustomLogger::LogError(this, "Daily Reward isn't a currency type");
            }
            // Reached for non-currency rows as well, so such a row also uses up the date and is
            // returned to the caller. Date and count change together before the save, so both are
            // in the record when it is requested.
            record->DLLCD = now;
            record->DLCD += 1;
            bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
            claimed.push_back(reward);
        }
    }
    bus.Trigger(CoreEvents::Rewards::DailyLogin::Trigger_DailyRewardClaimed);
    return claimed;
}

Platform::Value DailyLoginManager::OnIsDailyRewardAvailableToday(const Platform::ArgsPtr& args) {
    Utils::Extensions::Dispose(args);
    return IsDailyRewardAvailableToday();
}

Platform::Value DailyLoginManager::OnIsDailyRewardAdAvailableToday(const Platform::ArgsPtr& args) {
    Utils::Extensions::Dispose(args);
    return IsDailyRewardAdAvailableToday();
}

Platform::Value DailyLoginManager::OnDailyRewardStreak(const Platform::ArgsPtr& args) {
    Utils::Extensions::Dispose(args);
    const auto streak = DailyRewardStreak();
    // An empty Value tells the requester that there is no streak, which differs from a day number
    // of 0.
    return streak ? Platform::Value(*streak) : Platform::Value();
}

Platform::Value DailyLoginManager::OnAttemptToClaimDailyReward(const Platform::ArgsPtr& args) {
    Utils::Extensions::Dispose(args);
    auto claimed = AttemptToClaimDailyReward();
    return claimed ? Platform::Value(std::move(*claimed)) : Platform::Value();
}

void DailyLoginManager::OnRefreshDailyLoginPopupAvailableAds(const Platform::ArgsPtr& args) {
    Utils::Extensions::Dispose(args);
    // Asks for a load only when the placement is enabled and no ad is ready, so repeated refreshes
    // do not request an ad that is already there.
    if (_adRewardEnabled && !IsBonusAdLoaded()) {
        EventManager::Instance().Trigger(CoreEvents::Advertisements::Trigger_LoadRewardedAd, _bonusRewardAdID,
                                         false);
    }
}

void DailyLoginManager::OnRewardedAdLoaded(const Platform::ArgsPtr& args) {
    const auto unit =
        Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<Advertisements::AdUnitDTO>>(args);
    // Other placements announce their ads through the same event, so the id is compared first. The
    // popup is refreshed only if the bonus can still be claimed today.
    if (unit && unit->Id == _bonusRewardAdID && IsDailyRewardAdAvailableToday()) {
        EventManager::Instance().Trigger(CoreEvents::Rewards::DailyLogin::Trigger_RefreshDailyLoginPopup);
    }
}

void DailyLoginManager::OnAttemptToClaimDailyAdReward(const Platform::ArgsPtr& args) {
    Utils::Extensions::Dispose(args);
    auto dto = std::make_shared<Advertisements::ShowRewardedAdDTO>();
    dto->AdUnitLocalId = _bonusRewardAdID;
    // The ad callbacks may run after the manager is gone. A weak pointer lets them do nothing
    // then, without keeping the manager alive; shared_from_this requires that a shared_ptr already
    // owns it.
    std::weak_ptr<BaseManager> weakSelf = shared_from_this();
    const auto failed = [weakSelf](const std::shared_ptr<Advertisements::AdUnitDTO>&) {
        if (auto self = weakSelf.lock()) {
            std::static_pointer_cast<DailyLoginManager>(self)->OnAdFailed();
        }
    };
    // Display failure and dismissal share one handler, so listeners get the same false result for
    // both.
    dto->OnRewardedAdDisplayFailed = failed;
    dto->OnRewardedAdDismissed = failed;
    dto->OnRewardedAdReceivedReward = [weakSelf](const std::shared_ptr<Advertisements::AdUnitDTO>&) {
        if (auto self = weakSelf.lock()) {
            std::static_pointer_cast<DailyLoginManager>(self)->OnAdReward();
        }
    };
    EventManager::Instance().Trigger(CoreEvents::Advertisements::Trigger_ShowRewardedAd, dto);
}

void DailyLoginManager::OnAdFailed() {
    EventManager::Instance().Trigger(CoreEvents::Rewards::DailyLogin::Trigger_BonusRewardFromAd, false);
}

// Runs when the ad grants its reward. Without a record or settings nothing is paid and the failure
// event is sent.
void DailyLoginManager::OnAdReward() {
    auto& bus = EventManager::Instance();
    const auto record = Record();
    if (!record || !_rewardsSettings) {
        OnAdFailed();
        return;
    }
    std::optional<ClaimedRows> claimed;
    // An open daily reward is claimed along with the bonus, and before it, because the day
    // reported below depends on the advanced counter. If it was claimed earlier today, claimed
    // stays empty and only the bonus is paid.
    if (IsDailyRewardAvailableToday()) {
        claimed = AttemptToClaimDailyReward();
    }
    record->DLALCD = Today();
    bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    const CurrencyType currency = _rewardsSettings->DailyLoginAdRewardCurrencyType;
    const int amount = _rewardsSettings->DailyLoginAdRewardAmount;
    bus.Trigger(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate, currency);
    bus.Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, currency, amount);
    // DLCD already points to the next day after a claim, so one is subtracted: claiming day 3
    // leaves 4 and logs 3. With no streak the fallback of 1 logs day 0.
    const int day = DailyRewardStreak().value_or(1) - 1;
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string(CoreAnalyticEvents::InitialAppLoad::DailyLoginAdRewardCollected),
                PropertyLogList{{"Day", day},
                                {"RewardTypeId", static_cast<int>(currency)},
                                {"CurrencyType", CurrencyName(currency)},
                                {"Amount", amount}});
    // Worked out before the list is moved into the event below. It is true only when at least one
    // calendar row was claimed in this call, not when the daily reward had been taken earlier.
    const bool claimedDay = claimed && !claimed->empty();
    if (claimed) {
        bus.Trigger(CoreEvents::Rewards::DailyLogin::Trigger_BonusRewardFromAd, true, claimedDay,
                    std::move(*claimed));
    } else {
        bus.Trigger(CoreEvents::Rewards::DailyLogin::Trigger_BonusRewardFromAd, true, claimedDay,
                    Platform::Value());
    }
}

} // namespace VIDazedize::Managers::Rewards
