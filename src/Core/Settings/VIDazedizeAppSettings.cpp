/*
 * Creates the settings objects by one of two routes that fill the same fields in the same order.
 * The custom route gives each constructor _serverAppSettings; the default route uses the
 * constructors without arguments, so the objects hold built-in values. After either route has
 * finished, none of the fields is null. A new category therefore needs a line in both methods, or
 * its field would stay unset on one route.
 */
#include "Core/Settings/VIDazedizeAppSettings.h"

namespace VIDazedize::Settings {

// _serverAppSettings must be filled before this runs: constructors such as RateUsSettingsBase look
// their category up at once and copy the values, so later changes to the table do not reach them.
// Running it again creates new objects, while holders of the earlier pointers keep the earlier
// ones.
void VIDazedizeAppSettings::InitializeCustomSettingsObjects() {
    LevelDataSettings = std::make_shared<LevelDataSettingsBase>(_serverAppSettings);
    MatchmakingSettings = std::make_shared<MatchmakingSettingsBase>(_serverAppSettings);
    AnalyticsSettings = std::make_shared<AnalyticsSettingsBase>(_serverAppSettings);
    CrashMonitoringSettings = std::make_shared<CrashMonitoringSettingsBase>(_serverAppSettings);
    AssetsManagerSettings = std::make_shared<AssetsManagerSettingsBase>(_serverAppSettings);
    DebugSettings = std::make_shared<DebugSettingsBase>(_serverAppSettings);
    CurrencySettings = std::make_shared<CurrenciesSettingsBase>(_serverAppSettings);
    PaymentsSettings = std::make_shared<PaymentsSettingsBase>(_serverAppSettings);
    LocationSettings = std::make_shared<LocationSettingsBase>(_serverAppSettings);
    // An absent category still yields an object here, one with built-in values, so readers need no
    // separate case for it.
    RewardsSettings = std::make_shared<RewardsSettingsBase>(_serverAppSettings);
    VersionControlSettings = std::make_shared<VersionControlSettingsBase>(_serverAppSettings);
    URLSettings = std::make_shared<URLSettingsBase>(_serverAppSettings);
    // The one object here known to draw on two categories: "UserDefaults" counts only beside
    // "UserDataSettings". If the server sends "UserDefaults" alone, UserNameMaxLength stays 18.
    UserDataSettings = std::make_shared<UserDataSettingsBase>(_serverAppSettings);
    ABSettings = std::make_shared<ABSettingsBase>(_serverAppSettings);
    LocalNotificationsSettings = std::make_shared<LocalNotificationsSettingsBase>(_serverAppSettings);
    PushNotificationsSettings = std::make_shared<PushNotificationsSettingsBase>(_serverAppSettings);
    AuthenticationSettings = std::make_shared<AuthenticationSettingsBase>(_serverAppSettings);
    PopupsManagerSettings = std::make_shared<PopupsManagerSettingsBase>(_serverAppSettings);
    CustomerSupportSettings = std::make_shared<CustomerSupportSettingsBase>(_serverAppSettings);
    GeneralAppSettings = std::make_shared<GeneralAppSettingsBase>(_serverAppSettings);
    PlatformSessionSettings = std::make_shared<PlatformSessionSettingsBase>(_serverAppSettings);
    FTUESettings = std::make_shared<FTUESettingsBase>(_serverAppSettings);
    InternetConnectionSettings = std::make_shared<InternetConnectionSettingsBase>(_serverAppSettings);
    CRMSettings = std::make_shared<CRMSettingsBase>(_serverAppSettings);
    LeaguesSettings = std::make_shared<LeaguesSettingsBase>(_serverAppSettings);
    JourneySettings = std::make_shared<JourneySettingsBase>(_serverAppSettings);
    PachinkoSettings = std::make_shared<PachinkoSettingsBase>(_serverAppSettings);
    RateUsSettings = std::make_shared<RateUsSettingsBase>(_serverAppSettings);
    EventSystemInputSettings = std::make_shared<EventSystemInputSettingsBase>(_serverAppSettings);
    AdSettings = std::make_shared<AdSettingsBase>(_serverAppSettings);
    WebSocketSettings = std::make_shared<WebSocketSettingsBase>(_serverAppSettings);
    CoreGameSettings = std::make_shared<CoreGameSettingsBase>(_serverAppSettings);
    DailyMissionSettings = std::make_shared<DailyMissionSettingsBase>(_serverAppSettings);
    DeviceRangeSettings = std::make_shared<DeviceRangeSettingsBase>(_serverAppSettings);
}

// Neither reads nor clears _serverAppSettings, so it can run when no server settings have been
// loaded.
void VIDazedizeAppSettings::InitializeDefaultSettingsObjects() {
    LevelDataSettings = std::make_shared<LevelDataSettingsBase>();
    MatchmakingSettings = std::make_shared<MatchmakingSettingsBase>();
    AnalyticsSettings = std::make_shared<AnalyticsSettingsBase>();
    CrashMonitoringSettings = std::make_shared<CrashMonitoringSettingsBase>();
    AssetsManagerSettings = std::make_shared<AssetsManagerSettingsBase>();
    DebugSettings = std::make_shared<DebugSettingsBase>();
    CurrencySettings = std::make_shared<CurrenciesSettingsBase>();
    PaymentsSettings = std::make_shared<PaymentsSettingsBase>();
    LocationSettings = std::make_shared<LocationSettingsBase>();
    // Daily login starts at day 1 here, and LevelsNeededToUnlockBonusWheel is 0.
    RewardsSettings = std::make_shared<RewardsSettingsBase>();
    VersionControlSettings = std::make_shared<VersionControlSettingsBase>();
    // On this route the terms, privacy and store addresses are empty texts, because only the two
    // endpoints have built-in paths.
    URLSettings = std::make_shared<URLSettingsBase>();
    // Even without server data, this constructor needs BuildConfiguration::Current() for its four
    // endpoints; the push-notification object below needs it for one.
    UserDataSettings = std::make_shared<UserDataSettingsBase>();
    ABSettings = std::make_shared<ABSettingsBase>();
    LocalNotificationsSettings = std::make_shared<LocalNotificationsSettingsBase>();
    PushNotificationsSettings = std::make_shared<PushNotificationsSettingsBase>();
    AuthenticationSettings = std::make_shared<AuthenticationSettingsBase>();
    // Its refresh date is the minimum, and no cache entry can be older than that, so the date
    // forces no refresh.
    PopupsManagerSettings = std::make_shared<PopupsManagerSettingsBase>();
    CustomerSupportSettings = std::make_shared<CustomerSupportSettingsBase>();
    GeneralAppSettings = std::make_shared<GeneralAppSettingsBase>();
    PlatformSessionSettings = std::make_shared<PlatformSessionSettingsBase>();
    FTUESettings = std::make_shared<FTUESettingsBase>();
    InternetConnectionSettings = std::make_shared<InternetConnectionSettingsBase>();
    CRMSettings = std::make_shared<CRMSettingsBase>();
    LeaguesSettings = std::make_shared<LeaguesSettingsBase>();
    JourneySettings = std::make_shared<JourneySettingsBase>();
    PachinkoSettings = std::make_shared<PachinkoSettingsBase>();
    // The rate-us switch is on by default, so lack of server data does not turn it off.
    RateUsSettings = std::make_shared<RateUsSettingsBase>();
    EventSystemInputSettings = std::make_shared<EventSystemInputSettingsBase>();
    AdSettings = std::make_shared<AdSettingsBase>();
    WebSocketSettings = std::make_shared<WebSocketSettingsBase>();
    CoreGameSettings = std::make_shared<CoreGameSettingsBase>();
    DailyMissionSettings = std::make_shared<DailyMissionSettingsBase>();
    DeviceRangeSettings = std::make_shared<DeviceRangeSettingsBase>();
}

} // namespace VIDazedize::Settings
