/*
 * Decides when the bonus wheel may be spun, rolls a weighted segment and credits the win, with an
 * optional second credit after a rewarded ad. Other code reaches it over the event bus: requests
 * report the unlock state and perform the roll, triggers perform the claims. Roll keeps the spin
 * in memory for the claims of this run and in the saved record, from which CreditSavedSpin pays it
 * after a restart. In that record BWCAL holds the game level the unlock count starts from and
 * BWSIP the spin not yet paid. Initialize has to obtain the reward settings first; without them
 * the wheel stays locked.
 */
#include "Scripts/PlatformCore/Managers/Rewards/BonusWheelManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/CurrencyName.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Platform/Console/Console.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/RandomSource.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZiBPlatform::Managers {

using Events::ZiBPlatformEvents;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::ManagerErrorCodes;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Advertisements::AdManagerPlacements;
using VIDazedize::Managers::Advertisements::AdUnitDTO;
using VIDazedize::Managers::Advertisements::ShowRewardedAdDTO;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using WheelKeys = VIDazedize::Events::CoreEvents::Rewards::BonusWheel;

namespace {

// Builds a string of its own from the key's text, so the DTO does not depend on the key's storage.
ListenerEventDTO Listen(VIDazedize::Managers::EventKey key, EventListener listener) {
    return ListenerEventDTO(std::string(key.Text()), std::move(listener));
}

EventDTO Answer(VIDazedize::Managers::EventKey key, RequestHandler handler) {
    return EventDTO(std::string(key.Text()), std::move(handler));
}

} // namespace

int BonusWheelManager::ErrorCode() const {
    return ManagerErrorCodes::BonusWheelManager;
}

void BonusWheelManager::RegisterEvents() {
    using Self = BonusWheelManager;
    // The first list holds triggers, whose handlers return nothing; the second holds requests,
    // whose handlers return a value to the asker. Request_ClaimDailyWheelReward is the one request
    // here that changes state, because it performs the roll.
    RegisterEventDTOs(
        {Listen(WheelKeys::Trigger_BonusWheelClaimReward, EventListener::Bind(this, &Self::OnClaimReward)),
         Listen(WheelKeys::Trigger_DoubleUpBonusWheelClaimReward,
                EventListener::Bind(this, &Self::OnDoubleUpClaimReward)),
         Listen(WheelKeys::Trigger_StartToWatchDoubleUpRewardAd,
                EventListener::Bind(this, &Self::OnStartToWatchDoubleUpAd)),
         Listen(WheelKeys::Trigger_RefreshDoubleRewardAvailableAd,
                EventListener::Bind(this, &Self::OnRefreshDoubleUpAd)),
         Listen(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded,
                EventListener::Bind(this, &Self::OnRewardedAdLoaded)),
         Listen(ZiBPlatformEvents::Game::Trigger_ReplayModeStateChanged,
                EventListener::Bind(this, &Self::OnReplayModeStateChanged)),
         Listen(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted,
                EventListener::Bind(this, &Self::OnLoadingBarCompleted))},
        {Answer(WheelKeys::Request_ClaimDailyWheelReward,
                RequestHandler::Bind(this, &Self::OnClaimDailyWheelReward)),
         Answer(WheelKeys::Request_BonusWheelLevelsRequiredToUnlock,
                RequestHandler::Bind(this, &Self::OnLevelsRequiredToUnlock)),
         Answer(WheelKeys::Request_BonusWheelLevelUnlockAmount,
                RequestHandler::Bind(this, &Self::OnLevelUnlockAmount)),
         Answer(WheelKeys::Request_IsBonusWheelAvailableToSpin,
                RequestHandler::Bind(this, &Self::OnIsAvailableToSpin)),
         Answer(WheelKeys::Request_IsDoubleWheelRewardsAdAvailable,
                RequestHandler::Bind(this, &Self::OnIsDoubleUpAdAvailable)),
         Answer(WheelKeys::Request_IsDoubleWheelRewardsAdAvailableAndLoaded,
                RequestHandler::Bind(this, &Self::OnIsDoubleUpAdAvailableAndLoaded))});
}

void BonusWheelManager::Initialize() {
    auto& bus = EventManager::Instance();
    _loggedUser = bus.Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
        CoreEvents::Authentication::Request_LoggedUser);
    _rewardsSettings = bus.Request<std::shared_ptr<VIDazedize::Settings::RewardsSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings);
    // If either object is missing, initialization ends in an error and never reaches
    // OnInitializeComplete. The ad members keep their defaults, so the double-up ad then counts as
    // unavailable.
    if (!_loggedUser || !_rewardsSettings) {
        OnInitializeError(0, ManagerErrorTypes::User);
        return;
    }
    // Replay mode may have changed before this manager was listening, so the current state is
    // asked for once and handled as if the trigger had arrived.
    if (bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetReplayModeStateChanged)) {
        ReplayModeChanged();
    }
    _doubleUpRewardAdEnabled = bus.Request<bool>(CoreEvents::Advertisements::Request_IsAdEnabledForPlacement,
                                                 AdManagerPlacements::PlacementID::DoubleWheelRewards);
    // The ad id is looked up only for an enabled placement; otherwise it stays empty, which
    // IsDoubleUpAdAvailable also treats as unavailable.
    if (_doubleUpRewardAdEnabled) {
        _doubleUpRewardAdID =
            bus.Request<std::string>(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
                                     AdManagerPlacements::PlacementID::DoubleWheelRewards);
    }
    OnInitializeComplete();
}

// [SECTION] Saved record and game level

std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO> BonusWheelManager::Record() const {
    // The record is asked for at each use instead of being kept in a member. The answer can be
    // null, so callers test it before reading or writing fields.
    return EventManager::Instance().Request<std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

// Callers finish their changes to the record before calling this, so that related fields go out in
// one write.
void BonusWheelManager::Save() const {
    EventManager::Instance().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
}

int BonusWheelManager::CurrentGameLevel() const {
    return EventManager::Instance().Request<int>(CoreEvents::Game::Request_CurrentGameLevel);
}

// Asked for at each use, unlike _rewardsSettings, which is fetched once in Initialize. Null means
// the wheel has no settings yet, and LevelsRequiredToUnlock then reports it as locked.
std::shared_ptr<BonusWheelManager::RewardSettings> BonusWheelManager::WheelSettings() const {
    return EventManager::Instance().Request<std::shared_ptr<RewardSettings>>(
        WheelKeys::Request_BonusWheelRewards);
}

void BonusWheelManager::ReplayModeChanged() {
    // Moves the start of the unlock count to the present level. With level 20 stored here and a
    // recurring amount of 5, the wheel opens at level 25. Without a record there is nothing to
    // move.
    if (auto record = Record()) {
        record->BWCAL = CurrentGameLevel();
        Save();
    }
}

void BonusWheelManager::OnReplayModeStateChanged(const Platform::ArgsPtr& args) {
    // The arguments are dropped unread, so a change of replay mode in either direction restarts
    // the count.
    Extensions::Dispose(args);
    ReplayModeChanged();
}

// [SECTION] Unlock

int BonusWheelManager::UnlockAmount() const {
    // Without the wheel's settings no count can be met.
    const auto settings = WheelSettings();
    const auto record = Record();
    if (!settings || !record) {
        return 0;
    }
    // A BWCAL below 1 means no usable level is stored yet, so the first-unlock amount applies.
    // Once a roll or a replay mode change has stored a level of 1 or more, the recurring amount
    // takes over.
    return record->BWCAL < 1 ? settings->FirstUnlockAfterLevel : settings->RecurringUnlockAfterLevels;
}

int BonusWheelManager::LevelsRequiredToUnlock() const {
    // Settings and record have to be checked here, before the sum: UnlockAmount answers 0 when
    // either is missing, which could otherwise read as unlocked, and the next statement
    // dereferences the record.
    if (!_rewardsSettings || !_rewardsSettings->IsBonusWheelRewardEnabled || !WheelSettings() || !Record()) {
        return NeverUnlocks;
    }
    // Start level minus present level plus the amount needed. With BWCAL 10, present level 12 and
    // an amount of 5 this gives 3 levels to go; at level 15 it gives 0. The sum is made in long
    // long so that extreme level values cannot overflow an int.
    const long long required = static_cast<long long>(Record()->BWCAL) - CurrentGameLevel() + UnlockAmount();
    // Levels finished beyond the threshold would make the result negative, so it is held at 0, the
    // value that means ready. The upper bound is the largest int, which keeps the cast exact.
    return static_cast<int>(std::clamp<long long>(required, 0, NeverUnlocks));
}

Platform::Value BonusWheelManager::OnLevelsRequiredToUnlock(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return LevelsRequiredToUnlock();
}

Platform::Value BonusWheelManager::OnLevelUnlockAmount(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return UnlockAmount();
}

Platform::Value BonusWheelManager::OnIsAvailableToSpin(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // Locked for any reason, NeverUnlocks included, answers false, because 0 is the single value
    // that allows a spin.
    return LevelsRequiredToUnlock() == 0;
}

// [SECTION] Roll

int BonusWheelManager::WeightedIndex(const std::vector<int>& weights, int drawn) {
    // With weights 1 and 3 the running shares are 0.25 and 1.0, so a draw of 10 picks index 0 and
    // a draw of 40 picks index 1. The weights need not add up to 100.
    return VIDazedize::Utils::GeneralUtils::GetWeightedRandomIndex(weights, drawn);
}

std::shared_ptr<BonusWheelManager::DailyRewardsResponse> BonusWheelManager::Roll() {
    // The unlock rule is enforced here again, so a caller that did not ask
    // Request_IsBonusWheelAvailableToSpin first still cannot roll a locked wheel.
    if (!_rewardsSettings || !_rewardsSettings->IsBonusWheelRewardEnabled || LevelsRequiredToUnlock() != 0) {
        CustomLogger::LogError(this, "Trying to claim Bonuswheel in disabled state");
        return nullptr;
    }
    const auto settings = WheelSettings();
    if (!settings) {
        CustomLogger::LogError(this, "rewardSettings is null");
        return nullptr;
    }
    // One weight is pushed per possible reward in the same order, so the index won also addresses
    // the reward list. A missing list leaves the weights empty, which ends in the -1 branch below.
    std::vector<int> weights;
    if (settings->roulettePossibleRewards) {
        for (const auto& pair : *settings->roulettePossibleRewards) {
            weights.push_back(pair.Item2);
        }
    }
    // The upper bound of Next is exclusive, so the draw lies between 0 and 99, the range
    // WeightedIndex expects. A draw function set through SetDraw replaces the random source.
    const int drawn = _draw ? _draw() : Platform::Random().Next(0, 100);
    const int index = WeightedIndex(weights, drawn);
    // Decided before the record is touched: a wheel with nothing to win stays available.
    if (index < 0) {
        CustomLogger::LogError(this, "Bonus wheel roll found no segment");
        return nullptr;
    }
    auto spin = std::make_shared<DailyRewardsResponse>();
    spin->IndexWon = index;
    spin->RewardAmount = (*settings->roulettePossibleRewards)[static_cast<size_t>(index)].Item1;
    // One default currency for a segment, the one the wheel shows for it.
    spin->RewardCurrency = CurrencyType::PlayMoneyCoins;
    // The currency list is optional and may be shorter than the reward list, so the index is
    // checked against its size before use. An entry of None keeps the default.
    if (settings->roulettePossibleRewardsCurrency &&
        static_cast<size_t>(index) < settings->roulettePossibleRewardsCurrency->size() &&
        (*settings->roulettePossibleRewardsCurrency)[static_cast<size_t>(index)] != CurrencyType::None) {
        spin->RewardCurrency = (*settings->roulettePossibleRewardsCurrency)[static_cast<size_t>(index)];
    }
    // Replaces the spin of an earlier roll; from here on ClaimReward and ClaimDoubleUpReward act
    // on the new one, whose claimed flags start afresh.
    _dailyRewardsResponseInProgress = spin;
    if (auto record = Record()) {
        // Storing the level spends this unlock: the next LevelsRequiredToUnlock counts the
        // recurring amount from here.
        record->BWCAL = CurrentGameLevel();
        // Written with the roll: a game ended before the claim pays it at the next start.
        record->BWSIP = *spin;
        Save();
    }
    // Sent after the record is updated, so a listener that asks for the remaining levels gets the
    // count that follows this roll.
    EventManager::Instance().Trigger(WheelKeys::Trigger_BonusWheelWasSpun);
    return spin;
}

Platform::Value BonusWheelManager::OnClaimDailyWheelReward(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    auto spin = Roll();
    // A refused roll answers with an empty value, which tells the asker that no spin took place.
    return spin ? Platform::Value(spin) : Platform::Value();
}

// [SECTION] Claims

void BonusWheelManager::Credit(const DailyRewardsResponse& spin, bool doubleUp, bool freeze) {
    auto& bus = EventManager::Instance();
    // The freeze has to come before the increment; otherwise the balance display would already
    // show the new amount. It names the currency won, so other currencies are not held.
    if (freeze) {
        bus.Trigger(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate, spin.RewardCurrency);
    }
    // The double-up credits the same amount once more, not twice: a win of 50 pays 50 here for the
    // normal claim and another 50 after the ad, 100 in total.
    bus.Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, spin.RewardCurrency, spin.RewardAmount);
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string(doubleUp ? CoreAnalyticEvents::InitialAppLoad::DailyWheelAdRewardCollected
                                     : CoreAnalyticEvents::InitialAppLoad::DailyWheelCollected),
                PropertyLogList{{"CurrencyType", CurrencyName(spin.RewardCurrency)},
                                {"Amount", spin.RewardAmount},
                                {"IndexWon", spin.IndexWon}});
}

void BonusWheelManager::ClaimReward() {
    // Covers two cases, no roll in this run and a normal reward already paid, so a repeated
    // trigger adds nothing.
    if (!_dailyRewardsResponseInProgress || _dailyRewardsResponseInProgress->ClaimedNormalReward) {
        CustomLogger::Log(this, "Trying to claim Bonus Wheel reward when it is already claimed");
        return;
    }
    Credit(*_dailyRewardsResponseInProgress, false, true);
    _dailyRewardsResponseInProgress->ClaimedNormalReward = true;
    // The balance and the cleared spin reach the file in the same write.
    if (auto record = Record(); record && record->BWSIP) {
        // Without this reset CreditSavedSpin would pay the same spin again at the next start.
        record->BWSIP.reset();
        Save();
    }
}

void BonusWheelManager::ClaimDoubleUpReward() {
    // The double-up has its own flag, so it can be paid once per spin whatever the state of the
    // normal claim.
    if (!_dailyRewardsResponseInProgress || _dailyRewardsResponseInProgress->ClaimedDoubleUpAdReward) {
        CustomLogger::Log(this, "Trying to claim Bonus Wheel double up ad reward when it is already claimed");
        return;
    }
    Credit(*_dailyRewardsResponseInProgress, true, true);
    _dailyRewardsResponseInProgress->ClaimedDoubleUpAdReward = true;
}

void BonusWheelManager::OnClaimReward(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    ClaimReward();
}

void BonusWheelManager::OnDoubleUpClaimReward(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    ClaimDoubleUpReward();
}

void BonusWheelManager::CreditSavedSpin() {
    const auto record = Record();
    if (!record || !record->BWSIP) {
        return;
    }
    // Taken as a local copy because the reset on the next line destroys the stored spin, which is
    // still needed for the credit.
    const DailyRewardsResponse spin = *record->BWSIP;
    record->BWSIP.reset();
    if (!spin.ClaimedNormalReward) {
        CustomLogger::Log(this,
                          fmt::format("Crediting the bonus wheel spin of the last game: {0}", spin.IndexWon));
        // No fly-up follows at start-up, so the widgets are not frozen.
        Credit(spin, false, false);
    }
    // Saved after both the reset and the credit, and also when nothing was due, so that the
    // cleared spin is gone from the record.
    Save();
}

void BonusWheelManager::OnLoadingBarCompleted(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // Every manager is live now, the currencies manager among them.
    CreditSavedSpin();
}

// [SECTION] Double-up ad

bool BonusWheelManager::IsDoubleUpAdAvailable() const {
    // Enabled alone is not enough: the id lookup can come back empty, and the id is what the load
    // and show calls are given.
    return _doubleUpRewardAdEnabled && !_doubleUpRewardAdID.empty();
}

bool BonusWheelManager::IsDoubleUpAdAvailableAndLoaded() const {
    return IsDoubleUpAdAvailable() &&
           EventManager::Instance().Request<bool>(CoreEvents::Advertisements::Request_IsRewardedAdLoaded,
                                                  _doubleUpRewardAdID, false);
}

Platform::Value BonusWheelManager::OnIsDoubleUpAdAvailable(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return IsDoubleUpAdAvailable();
}

Platform::Value BonusWheelManager::OnIsDoubleUpAdAvailableAndLoaded(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return IsDoubleUpAdAvailableAndLoaded();
}

void BonusWheelManager::OnRefreshDoubleUpAd(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // Asks for a load only while the ad is configured but not ready, so refreshing with a loaded
    // ad does nothing.
    if (IsDoubleUpAdAvailable() && !IsDoubleUpAdAvailableAndLoaded()) {
        EventManager::Instance().Trigger(CoreEvents::Advertisements::Trigger_LoadRewardedAd,
                                         _doubleUpRewardAdID, false);
    }
}

void BonusWheelManager::OnRewardedAdLoaded(const Platform::ArgsPtr& args) {
    const auto unit = Extensions::GetNextArgAndDispose<std::shared_ptr<AdUnitDTO>>(args);
    // The trigger reports other rewarded units too, so the id has to match. The last check also
    // covers a disabled placement, where the stored id is empty and could equal an empty unit id.
    if (unit && unit->Id == _doubleUpRewardAdID && IsDoubleUpAdAvailableAndLoaded()) {
        EventManager::Instance().Trigger(WheelKeys::Trigger_RefreshBonusWheelPopupDoubleUpRewardAd);
    }
}

void BonusWheelManager::OnStartToWatchDoubleUpAd(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    auto& bus = EventManager::Instance();
    if (!IsDoubleUpAdAvailableAndLoaded()) {
        CustomLogger::LogError(this, "Trying to show DoubleUpRewardAd when it is not available.");
        // The refusal is still answered with false, so whoever waits for the ad's outcome is not
        // left waiting.
        bus.Trigger(WheelKeys::Trigger_CompleteDoubleUpRewardFromAd, false);
        return;
    }
    auto dto = std::make_shared<ShowRewardedAdDTO>();
    dto->AdUnitLocalId = _doubleUpRewardAdID;
    // The callbacks capture nothing and look up the event bus when they run, so they do not depend
    // on this manager still existing.
    const auto notEarned = [](const std::shared_ptr<AdUnitDTO>&) {
        EventManager::Instance().Trigger(WheelKeys::Trigger_CompleteDoubleUpRewardFromAd, false);
    };
    dto->OnRewardedAdDisplayFailed = notEarned;
    dto->OnRewardedAdDismissed = notEarned;
    // Reports only that the reward was earned. The credit itself is made when
    // Trigger_DoubleUpBonusWheelClaimReward arrives.
    dto->OnRewardedAdReceivedReward = [](const std::shared_ptr<AdUnitDTO>&) {
        EventManager::Instance().Trigger(WheelKeys::Trigger_CompleteDoubleUpRewardFromAd, true);
    };
    bus.Trigger(CoreEvents::Advertisements::Trigger_ShowRewardedAd, dto);
}

} // namespace ZiBPlatform::Managers
