/*
 * Gathers the settings categories in one object, with a shared pointer for each. The pointers are
 * null until one of the two protected methods has run: one builds the objects from the server
 * settings, the other from built-in values. VIDazedizeAppSettingsManager then answers requests by
 * handing out these pointers. A new category thus takes a field here, a line in each of the two
 * methods and a handler in the manager.
 */
#pragma once

#include "Core/Settings/ABSettingsBase.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Core/Settings/AnalyticsSettingsBase.h"
#include "Core/Settings/AppSettingsBase.h"
#include "Core/Settings/AssetsManagerSettingsBase.h"
#include "Core/Settings/AuthenticationSettingsBase.h"
#include "Core/Settings/CRMSettingsBase.h"
#include "Core/Settings/CoreGameSettingsBase.h"
#include "Core/Settings/CrashMonitoringSettingsBase.h"
#include "Core/Settings/CurrenciesSettingsBase.h"
#include "Core/Settings/CustomerSupportSettingsBase.h"
#include "Core/Settings/DailyMissionSettingsBase.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "Core/Settings/DeviceRangeSettingsBase.h"
#include "Core/Settings/EventSystemInputSettingsBase.h"
#include "Core/Settings/FTUESettingsBase.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Core/Settings/InternetConnectionSettingsBase.h"
#include "Core/Settings/JourneySettingsBase.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Settings/LocalNotificationsSettingsBase.h"
#include "Core/Settings/LocationSettingsBase.h"
#include "Core/Settings/MatchmakingSettingsBase.h"
#include "Core/Settings/PachinkoSettingsBase.h"
#include "Core/Settings/PaymentsSettingsBase.h"
#include "Core/Settings/PlatformSessionSettingsBase.h"
#include "Core/Settings/PopupsManagerSettingsBase.h"
#include "Core/Settings/PushNotificationsSettingsBase.h"
#include "Core/Settings/RateUsSettingsBase.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Core/Settings/URLSettingsBase.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/Settings/VersionControlSettingsBase.h"
#include "Core/Settings/WebSocketSettingsBase.h"

#include <memory>

namespace VIDazedize::Settings {

// The framework's settings: one category object per field, built once per start and shared read-only.
class VIDazedizeAppSettings : public AppSettingsBase {
public:
    // A handler copies the pointer and not the settings, so a reader shares the object and may
    // keep it even after the field has been given a new one. The order of the fields is free, as
    // no settings object is passed to the constructor of another.
    std::shared_ptr<LevelDataSettingsBase> LevelDataSettings;
    std::shared_ptr<VersionControlSettingsBase> VersionControlSettings;
    std::shared_ptr<PaymentsSettingsBase> PaymentsSettings;
    std::shared_ptr<LocationSettingsBase> LocationSettings;
    std::shared_ptr<AnalyticsSettingsBase> AnalyticsSettings;
    std::shared_ptr<CrashMonitoringSettingsBase> CrashMonitoringSettings;
    std::shared_ptr<AssetsManagerSettingsBase> AssetsManagerSettings;
    std::shared_ptr<RewardsSettingsBase> RewardsSettings;
    // The field and its request use the singular "Currency", while the type is
    // CurrenciesSettingsBase.
    std::shared_ptr<CurrenciesSettingsBase> CurrencySettings;
    std::shared_ptr<MatchmakingSettingsBase> MatchmakingSettings;
    // Readers must expect empty page addresses here when the server sent none.
    std::shared_ptr<URLSettingsBase> URLSettings;
    // UserFrameColors in this object is the parsed form of UserFrameColorsListString; when no
    // entry could be read, it holds the built-in palette beside the unread text.
    std::shared_ptr<UserDataSettingsBase> UserDataSettings;
    std::shared_ptr<ABSettingsBase> ABSettings;
    std::shared_ptr<LocalNotificationsSettingsBase> LocalNotificationsSettings;
    std::shared_ptr<PushNotificationsSettingsBase> PushNotificationsSettings;
    std::shared_ptr<AuthenticationSettingsBase> AuthenticationSettings;
    // Requested through Request_GetPopupsSettings, which lacks the "Manager" of the field's name.
    std::shared_ptr<PopupsManagerSettingsBase> PopupsManagerSettings;
    std::shared_ptr<CustomerSupportSettingsBase> CustomerSupportSettings;
    std::shared_ptr<GeneralAppSettingsBase> GeneralAppSettings;
    std::shared_ptr<PlatformSessionSettingsBase> PlatformSessionSettings;
    std::shared_ptr<FTUESettingsBase> FTUESettings;
    std::shared_ptr<InternetConnectionSettingsBase> InternetConnectionSettings;
    std::shared_ptr<CRMSettingsBase> CRMSettings;
    std::shared_ptr<RateUsSettingsBase> RateUsSettings;
    std::shared_ptr<LeaguesSettingsBase> LeaguesSettings;
    std::shared_ptr<JourneySettingsBase> JourneySettings;
    std::shared_ptr<PachinkoSettingsBase> PachinkoSettings;
    std::shared_ptr<EventSystemInputSettingsBase> EventSystemInputSettings;
    // Requested through Request_GetGameRoomSettings, so a search for the field's name does not
    // find the request key.
    std::shared_ptr<CoreGameSettingsBase> CoreGameSettings;
    std::shared_ptr<DebugSettingsBase> DebugSettings;
    std::shared_ptr<AdSettingsBase> AdSettings;
    std::shared_ptr<WebSocketSettingsBase> WebSocketSettings;
    std::shared_ptr<DailyMissionSettingsBase> DailyMissionSettings;
    std::shared_ptr<DeviceRangeSettingsBase> DeviceRangeSettings;

protected:
    // Replaces every field with an object built from _serverAppSettings, which has to be filled
    // first.
    void InitializeCustomSettingsObjects() override;
    // The counterpart without server input. It must cover the same fields, or a request for a
    // forgotten one would be answered with a null pointer.
    void InitializeDefaultSettingsObjects() override;
};

} // namespace VIDazedize::Settings
