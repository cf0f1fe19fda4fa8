/*
 * Turns the game's analytics events into calls on the event SDK. The constructor takes or looks up
 * the SDK and runs Launch, which configures it, sets the player's identity and progress and raises
 * the flag that OnAnalyticsEventReceived checks. For a received event, a binary search in a
 * compile-time table gives the vendor's name, the balance and league headers are refreshed on the
 * SDK, and a body is built from the property list and recorded. SetABTestData and
 * OnLoadingTaskCompleted work on the same SDK object, the first setting a header and the second
 * timing the loading steps.
 */
#include "Core/Managers/Analytics/AnalyticsService/RireAnalyticsService.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/ABTestManager/IABTestValuesHolder.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Currency/CurrencyName.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <utility>

namespace VIDazedize::Managers::Analytics {

namespace {

using Events::CoreEvents;

// One pair of names. Both views point at string literals, so the table owns no memory and a view
// taken from it stays valid for the whole run. An empty vendor name is how VendorEventName reports
// a miss, so no row may have one.
struct Row {
    std::string_view analytics;
    std::string_view vendor;
};

// Sorted by the analytics name (byte order) for the binary search. The vendor's vocabulary also holds
// userCreated, userUpdated, BonusWheelDoubleRewardCollected, BonusWheelSimpleRewardCollected,
// ShopAdButtonDisabled, ShopAdButtonEnabled and RetryGame, which no event maps to.
constexpr std::array<Row, RireAnalyticsService::MappedEventCount> Table{{
    {"AnalyticsEvent.Advertisements.OnBannerAdClicked", "BannerAdClicked"},
    {"AnalyticsEvent.Advertisements.OnBannerAdDisplayed", "BannerAdDisplayed"},
    {"AnalyticsEvent.Advertisements.OnBannerAdRevenuePaid", "BannerAdRevenuePaid"},
    {"AnalyticsEvent.Advertisements.OnIntersitialAdClicked", "IntersitialAdClicked"},
    {"AnalyticsEvent.Advertisements.OnIntersitialAdDisplayed", "IntersitialAdDisplayed"},
    {"AnalyticsEvent.Advertisements.OnInterstitialAdRevenuePaid", "InterstitialAdRevenuePaid"},
    {"AnalyticsEvent.Advertisements.OnRewardedAdClicked", "RewardedAdClicked"},
    {"AnalyticsEvent.Advertisements.OnRewardedAdDismissed", "RewardedAdDismissed"},
    {"AnalyticsEvent.Advertisements.OnRewardedAdDisplayFailed", "RewardedAdDisplayFailed"},
    {"AnalyticsEvent.Advertisements.OnRewardedAdDisplayed", "RewardedAdDisplayed"},
    {"AnalyticsEvent.Advertisements.OnRewardedAdHidden", "RewardedAdHidden"},
    {"AnalyticsEvent.Advertisements.OnRewardedAdLoadFailed", "RewardedAdLoadFailed"},
    {"AnalyticsEvent.Advertisements.OnRewardedAdLoaded", "OnRewardedAdLoaded"},
    {"AnalyticsEvent.Advertisements.OnRewardedAdReceivedReward", "RewardedAdReceivedReward"},
    {"AnalyticsEvent.Advertisements.OnRewardedAdRevenuePaid", "RewardedAdRevenuePaid"},
    {"AnalyticsEvent.Advertisements.OnRewardedAdStartShow", "RewardedAdStartShow"},
    {"AnalyticsEvent.CRM.CRMAmendment", "crmAmendment"},
    {"AnalyticsEvent.Core.GameStateEntered", "GameStateEntered"},
    {"AnalyticsEvent.Core.GameStateExited", "GameStateExited"},
    {"AnalyticsEvent.DeepLink.OnAppsFlyerConversionDataSuccess", "conversionDataSuccess"},
    {"AnalyticsEvent.Deeplink.Trigger_StartingThemeReceivedFromDeepLink",
     "StartingThemeReceivedFromDeepLink"},
    {"AnalyticsEvent.Exchange.StoreExchangeFailed", "StoreExchangeFailed"},
    {"AnalyticsEvent.Exchange.StoreExchangeSuccess", "StoreExchangeSuccess"},
    {"AnalyticsEvent.FTUE.FTUEExitToLobby", "FTUEExitToLobby"},
    {"AnalyticsEvent.FTUE.FTUEFinished", "FTUEFinished"},
    {"AnalyticsEvent.FTUE.FTUERetried", "FTUERetried"},
    {"AnalyticsEvent.FTUE.FTUEStart", "FTUEStart"},
    {"AnalyticsEvent.FTUE.FTUEStep1Completed", "FTUEStep1Completed"},
    {"AnalyticsEvent.FTUE.FTUEStep2Completed", "FTUEStep2Completed"},
    {"AnalyticsEvent.FTUE.FTUEStep3Completed", "FTUEStep3Completed"},
    {"AnalyticsEvent.FTUE.LoadTheFTUELevel", "LoadTheFTUELevel"},
    {"AnalyticsEvent.FTUE.MoveToHole", "MoveToHole"},
    {"AnalyticsEvent.FTUE.PressScrew", "PressScrew"},
    {"AnalyticsEvent.GDPR.ConsentRequested", "consentRequested"},
    {"AnalyticsEvent.GDPR.ConsentStatus", "consentStatus"},
    {"AnalyticsEvent.GamePlay.AdditionalTimeAdded", "AdditionalGameTimeAdded"},
    {"AnalyticsEvent.GamePlay.GamePlayScreenLoaded", "GamePlayScreenLoaded"},
    {"AnalyticsEvent.GamePlay.LevelCompleted", "LevelCompleted"},
    {"AnalyticsEvent.GamePlay.LevelCompleted_Journey", "LevelCompletedLevelStartedJourney"},
    {"AnalyticsEvent.GamePlay.LevelCompleted_LiveOp", "LevelCompletedLevelStartedLiveop"},
    {"AnalyticsEvent.GamePlay.LevelRetried", "LevelRetried"},
    {"AnalyticsEvent.GamePlay.LevelRetried_Journey", "LevelRetriedLevelStartedJourney"},
    {"AnalyticsEvent.GamePlay.LevelRetried_LiveOp", "LevelRetriedLevelStartedLiveop"},
    {"AnalyticsEvent.GamePlay.LevelStarted", "LevelStarted"},
    {"AnalyticsEvent.GamePlay.LevelStarted_Journey", "LevelStartedJourney"},
    {"AnalyticsEvent.GamePlay.LevelStarted_LiveOp", "LevelStartedLiveop"},
    {"AnalyticsEvent.GamePlay.PlayCurrentLevel", "PlayCurrentLevelClicked"},
    {"AnalyticsEvent.GamePlay.PowerupBought", "PowerupBought"},
    {"AnalyticsEvent.GamePlay.PowerupSelectionEntered", "PowerupSelectionEntered"},
    {"AnalyticsEvent.GamePlay.PowerupUsed", "PowerupUsed"},
    {"AnalyticsEvent.GamePlay.PuzzleCompleted", "PuzzleCompleted"},
    {"AnalyticsEvent.GamePlay.PuzzleCompleted_Journey", "PuzzleCompletedLevelStartedJourney"},
    {"AnalyticsEvent.GamePlay.PuzzleCompleted_LiveOp", "PuzzleCompletedLevelStartedLiveop"},
    {"AnalyticsEvent.GamePlay.PuzzleRetried", "PuzzleRetried"},
    {"AnalyticsEvent.GamePlay.PuzzleRetried_Journey", "PuzzleRetriedLevelStartedJourney"},
    {"AnalyticsEvent.GamePlay.PuzzleRetried_LiveOp", "PuzzleRetriedLevelStartedLiveop"},
    {"AnalyticsEvent.GamePlay.PuzzleStarted", "PuzzleStarted"},
    {"AnalyticsEvent.GamePlay.PuzzleStarted_Journey", "PuzzleStartedLevelStartedJourney"},
    {"AnalyticsEvent.GamePlay.PuzzleStarted_LiveOp", "PuzzleStartedLevelStartedLiveop"},
    {"AnalyticsEvent.GamePlay.PuzzleTimeUp", "PuzzleOutOfTime"},
    {"AnalyticsEvent.GamePlay.PuzzleTimeUp_Journey", "PuzzleOutOfTimeLevelStartedJourney"},
    {"AnalyticsEvent.GamePlay.PuzzleTimeUp_LiveOp", "PuzzleOutOfTimeLevelStartedLiveop"},
    {"AnalyticsEvent.General.ButtonClick", "UIButtonClick"},
    {"AnalyticsEvent.General.ScreensUpdates", "screenViewed"},
    {"AnalyticsEvent.InitialAppLoad.DailyLoginAdRewardCollected", "dailyLoginAdCollected"},
    {"AnalyticsEvent.InitialAppLoad.DailyWheelAdRewardCollected", "bonusWheelAdCollected"},
    {"AnalyticsEvent.InitialAppLoad.Daily_Login_Reward_collected", "dailyLoginCollected"},
    {"AnalyticsEvent.InitialAppLoad.Daily_Wheel_collected", "bonusWheelCollected"},
    {"AnalyticsEvent.InitialAppLoad.GameFinishedLoading", "LoadingComplete"},
    {"AnalyticsEvent.InitialAppLoad.Native_Deep_Link", "nativeDeepLink"},
    {"AnalyticsEvent.Journey.GrandPrizeRewardEarnt", "journeyGrandPrizeRewardEarnt"},
    {"AnalyticsEvent.Journey.JourneyEnded", "journeyEnded"},
    {"AnalyticsEvent.Journey.LevelRewardEarnt", "journeyLevelRewardEarnt"},
    {"AnalyticsEvent.League.LeagueEnded", "leagueEnd"},
    {"AnalyticsEvent.League.LeagueJoined", "leagueJoin"},
    {"AnalyticsEvent.League.LeaguePlayed", "leaguePlay"},
    {"AnalyticsEvent.LevelData.GetLevelSettingsRequestComplete", "GetLevelSettingsRequestComplete"},
    {"AnalyticsEvent.NativeAdCloseBtnPressed", "nativeAdCloseBtnPressed"},
    {"AnalyticsEvent.Notifications.AcceptNotifications", "acceptNotifications"},
    {"AnalyticsEvent.Notifications.AllowNotificationsPopupAction", "allowNotificationsPopupAction"},
    {"AnalyticsEvent.Notifications.DeclineNotifications", "declineNotifications"},
    {"AnalyticsEvent.Notifications.OneSignalIdUpdate", "pushSubscriptionStateChanged"},
    {"AnalyticsEvent.Notifications.OpenedLocalNotification", "openedLocalNotification"},
    {"AnalyticsEvent.Notifications.ScheduleLocalNotification", "scheduleLocalNotification"},
    {"AnalyticsEvent.Notifications.ShouldShowAllowNotificationPopup", "shouldShowAllowNotificationPopup"},
    {"AnalyticsEvent.Pachinko.PachinkoFTUE", "pachinkoFTUEStarted"},
    {"AnalyticsEvent.Pachinko.PachinkoPrizeEarnt", "pachinkoPrizeEarnt"},
    {"AnalyticsEvent.Powerups.StartBuySalesOffer", "StartBuySalesOffer"},
    {"AnalyticsEvent.Rewards.LevelStreakChestCollected", "LevelStreakChestCollected"},
    {"AnalyticsEvent.Shop.Cash_product_clicked", "transactionStarted"},
    {"AnalyticsEvent.Shop.Deposit_Canceled", "transactionCancelled"},
    {"AnalyticsEvent.Shop.Deposit_Completed", "transactionCompleted"},
    {"AnalyticsEvent.Shop.Deposit_Failed", "transactionFailed"},
    {"Tutorials.FTUE.BoosterTutorialComplete", "boosterTutorialComplete"},
    {"Tutorials.FTUE.BoosterTutorialShown", "boosterTutorialShown"},
    {"Tutorials.FTUE.ScrewPowerupTutorialShown", "screwPowerupTutorialShown"},
    {"Tutorials.FTUE.UnlockableHoleShown", "unlockableHoleTutorialShown"},
}};

// Compares neighbours with a strict less-than, so a repeated name fails just as a misplaced one
// does. Byte order puts capitals before '_' and '_' before small letters: "DeepLink" comes before
// "Deeplink", and "DailyWheelAdRewardCollected" before "Daily_Login_Reward_collected".
constexpr bool Sorted() {
    for (std::size_t i = 1; i < Table.size(); ++i) {
        if (!(Table[i - 1].analytics < Table[i].analytics)) {
            return false;
        }
    }
    return true;
}
// Also catches a table with fewer rows than MappedEventCount: the rows left over are blank, a
// blank name sorts before the last real one, and the build stops. When adding an event, raise the
// count and put the row in its sorted place.
static_assert(Sorted(), "the table must stay sorted and free of duplicates");

// The value of the property at `index`; throws ArgumentOutOfRangeException when there are fewer.
Platform::JsonValue At(const PropertyLogList& properties, std::size_t index) {
    // With one property, index 1 gives 1 >= 1 and throws, so a positional body is never filled
    // from beyond the list.
    if (index >= properties.size()) {
        throw Platform::ArgumentOutOfRangeException("index",
                                                    "The event has fewer properties than its body needs.");
    }
    return PropertyValueJson(properties[index].PropertyValue);
}

// The returned reference stays valid as more currencies are added, because std::map does not move
// its nodes. The map is shared by all instances and has no lock, which relies on the class being
// used from the main thread only.
const std::string& BalanceHeader(Currencies::CurrencyType type) {
    // Made once per currency: the names do not change and every event sends them.
    static std::map<Currencies::CurrencyType, std::string> names;
    auto found = names.find(type);
    if (found == names.end()) {
        found = names.emplace(type, "balance_" + Currencies::CurrencyName(type)).first;
    }
    return found->second;
}

} // namespace

// The comparison in lower_bound must order names as Sorted does, or the search could miss rows
// that exist. With 97 rows it takes at most seven comparisons.
std::string_view RireAnalyticsService::VendorEventName(std::string_view analyticsName) noexcept {
    const auto found =
        std::lower_bound(Table.begin(), Table.end(), analyticsName,
                         [](const Row& row, std::string_view name) { return row.analytics < name; });
    // lower_bound gives the first row not less than the name, which need not be a match:
    // "AnalyticsEvent.FTUE.FTUEStep4Completed" would land on the "LoadTheFTUELevel" row. Hence the
    // equality test, made only after the end of the table is ruled out.
    return found != Table.end() && found->analytics == analyticsName ? found->vendor : std::string_view();
}

std::size_t RireAnalyticsService::MappingCount() noexcept {
    return Table.size();
}

// The index is not checked and must be below MappingCount().
std::pair<std::string_view, std::string_view> RireAnalyticsService::Mapping(std::size_t index) noexcept {
    return {Table[index].analytics, Table[index].vendor};
}

// Without an SDK argument the service uses the process's current one. The user and the general
// settings may be null, but the analytics settings may not: Launch, called from here, reads them
// without a check.
RireAnalyticsService::RireAnalyticsService(
    std::shared_ptr<Authentication::User> user,
    std::shared_ptr<Settings::AnalyticsSettingsBase> analyticsSettings,
    std::shared_ptr<Settings::GeneralAppSettingsBase> generalAppSettings,
    std::optional<std::string> attributionId, std::shared_ptr<Platform::EventServiceSdk> sdk)
    : _user(std::move(user)), _analyticsSettings(std::move(analyticsSettings)),
      _generalAppSettings(std::move(generalAppSettings)),
      _sdk(sdk ? std::move(sdk) : Platform::EventServiceSdk::Current()) {
    Launch(attributionId);
}

// Sets up the SDK in a fixed order: configuration, player data and the attribution header first,
// the SDK's own Launch last. A second call returns at once, so the SDK is not initialised twice by
// the same service.
void RireAnalyticsService::Launch(const std::optional<std::string>& attributionId) {
    if (_launched) {
        return;
    }
    Platform::EventServiceConfiguration configuration;
    configuration.AppToken = _analyticsSettings->RIREAnalyticsAppToken;
    configuration.HashKey = _analyticsSettings->RIREAnalyticsHashKey;
    configuration.CollectionUrl = _analyticsSettings->DADUZEZIAnalyticsEndpoint;
    configuration.EnvironmentName =
        _generalAppSettings ? _generalAppSettings->EnvironmentName : std::string();
    configuration.IdentityConsent = true;
    configuration.InformationalLogs = true;
    _sdk->Initialize(configuration);
    // A missing user, or a user without an id, is passed on as an empty player id rather than
    // stopping the launch.
    _sdk->SetPlayerId(_user && _user->UserId ? *_user->UserId : std::string());
    int level = 0;
    long long xp = 0;
    // Each link of the chain may be absent, and level and xp then stay 0. They are read only here,
    // so progress made after the launch does not reach the SDK through this class.
    if (_user && _user->UserInfo && _user->UserInfo->Value() && _user->UserInfo->Value()->xp) {
        level = _user->UserInfo->Value()->xp->ExperienceLevel;
        xp = _user->UserInfo->Value()->xp->ExperiencePoints;
    }
    _sdk->SetPlayerLevel(level);
    _sdk->SetPlayerXP(xp);
    // The header is set even without an attribution id, and then carries a JSON null.
    _sdk->SetCustomHeader("appsflyer_id",
                          attributionId ? Platform::JsonValue(*attributionId) : Platform::JsonValue(nullptr));
    _sdk->Launch();
    // Raised last, so the flag means that every step above has gone through.
    _launched = true;
}

void RireAnalyticsService::OnAnalyticsEventReceived(const AnalyticsDTO& dto, Arguments args) {
    // An event is dropped silently until the user record exists and has an id. The checks come
    // before any SDK call, so a dropped event leaves the headers as they were.
    if (!_launched || !dto.UserData || dto.UserData->_id.empty()) {
        return;
    }
    // Looked up before the headers are touched, so an event without a mapping costs one search and
    // changes nothing.
    const std::string_view vendor = VendorEventName(dto.EventName);
    if (vendor.empty()) {
        return;
    }
    static const PropertyLogList none;
    // Only the first argument is looked at, and it is borrowed, not copied. No arguments, or a
    // first argument of another type, counts as an empty property list; the emptiness test must
    // come first because front() needs an element.
    const PropertyLogList* found = args.empty() ? nullptr : args.front().Peek<PropertyLogList>();
    const PropertyLogList& properties = found ? *found : none;
    if (!dto.UserData) {
        Utils::CustomLogger::LogError(this, "Error on RecordCustomEvent. UserData is null.");
    } else {
        // Before the balances are known the list is empty: no header yet.
        for (const auto& [currency, balance] : dto.Currencies) {
            // The balance travels as its own decimal text, with no step through a double that
            // could change its digits.
            _sdk->SetCustomHeader(BalanceHeader(currency),
                                  Platform::JsonValue::FromNumberText(balance.ToString()));
        }
    }
    // The league is an extra: if the request throws, the error is logged and the event is still
    // recorded, with whatever league header was set before.
    try {
        const auto league =
            EventManager::Instance().Request<std::shared_ptr<TGDataAccess::Models::League::LeagueInstance>>(
                CoreEvents::WeeklyLeague::Request_CurrentWeeklyLeague);
        if (league && league->LeagueDefinition) {
            _sdk->SetCustomHeader("current_league",
                                  Platform::JsonValue(static_cast<int>(league->LeagueDefinition->Level)));
        } else {
            // Set also when there is no league, so that the level from an earlier event does not
            // linger in the header.
            _sdk->SetCustomHeader("current_league", Platform::JsonValue(""));
        }
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(this, fmt::format("Caught:{0}", Platform::DescribeException(e)));
    }
    Platform::EventServiceBody body;
    // The branches test the vendor's name, not the game's, so renaming a vendor entry in the table
    // means changing it here too. If At throws, RecordEvent is not reached, but the headers set
    // above stay changed.
    if (vendor == "screenViewed") {
        body.reserve(2);
        // Position decides and the property names are ignored: values "Lobby" and "Shop", in that
        // order, give screen_before "Lobby" and screen "Shop". Whoever raises the event must keep
        // that order.
        body.emplace_back("screen_before", At(properties, 0));
        body.emplace_back("screen", At(properties, 1));
    } else if (vendor == "nativeDeepLink") {
        body.emplace_back("deep_link_value", At(properties, 0));
    } else if (vendor == "bonusWheelCollected" || vendor == "bonusWheelAdCollected") {
        body.reserve(3);
        // Both wheel events share this shape and need two properties. The third field is the
        // constant -1 and is not taken from the event.
        body.emplace_back("currency", At(properties, 0));
        body.emplace_back("amount", At(properties, 1));
        body.emplace_back("amount_after", Platform::JsonValue(-1));
    } else if (vendor == "dailyLoginCollected") {
        body.reserve(4);
        // Needs four properties in this order. The similar "dailyLoginAdCollected" is not matched
        // here and goes through the general branch below, keeping its own property names.
        body.emplace_back("day", At(properties, 0));
        body.emplace_back("reward_type", At(properties, 1));
        body.emplace_back("reward_name", At(properties, 2));
        body.emplace_back("amount", At(properties, 3));
    } else {
        // The names go out as the event gave them, in list order. Nothing is merged, so a name
        // that occurs twice is added twice, and an empty list gives an empty body.
        body.reserve(properties.size());
        for (const auto& property : properties) {
            body.emplace_back(property.PropertyName, PropertyValueJson(property.PropertyValue));
        }
    }
    _sdk->RecordEvent(std::string(vendor), std::move(body));
}

// Builds one array entry per A/B value and sets it as a single header. A key "k" with variant "v"
// becomes {"id": "k", "provider": "be", "variant": "v"}.
void RireAnalyticsService::SetABTestData() {
    try {
        const auto record =
            EventManager::Instance().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
                CoreEvents::PersistentUserData::Request_GetPUDObject);
        auto* holder = dynamic_cast<IABTestValuesHolder*>(record.get());
        // dynamic_cast gives null both for a missing record and for one of another type, so one
        // test covers both. The exception goes no further than the catch below, which logs it.
        if (!holder) {
            throw Platform::NullReferenceException("The saved record holds no A/B values.");
        }
        Platform::JsonValue experiments = Platform::JsonValue::MakeArray();
        for (const auto& [key, variant] : holder->ABTestValues()) {
            Platform::JsonValue entry = Platform::JsonValue::MakeObject();
            entry.Append("id", key);
            entry.Append("provider", "be");
            entry.Append("variant", variant);
            experiments.Add(std::move(entry));
        }
        // Set only once the whole array is built, so a failure on the way leaves the previous
        // header in place.
        _sdk->SetCustomHeader("experiments", std::move(experiments));
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(this, fmt::format("Caught:{0}", Platform::DescribeException(e)));
    }
}

// Closes the finished step before opening the next: current "B" with previous "A" ends A, then
// starts B. An empty name skips its half, so a step with no predecessor only starts and one with
// no successor only ends.
void RireAnalyticsService::OnLoadingTaskCompleted(const std::string& currentTaskName,
                                                  const std::string& previousTaskName, Arguments /*args*/) {
    if (!previousTaskName.empty()) {
        _sdk->EndCheckpoint(previousTaskName);
    }
    if (!currentTaskName.empty()) {
        _sdk->StartCheckpoint(currentTaskName);
    }
}

} // namespace VIDazedize::Managers::Analytics
