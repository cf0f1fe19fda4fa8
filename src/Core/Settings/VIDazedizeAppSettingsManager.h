/*
 * Loads the settings at start-up and serves them through request handlers, one for each category
 * and one for the whole set. The constructor takes the address from the globals, Initialize starts
 * the loading and turns its outcome into completion or error, and RegisterEvents installs the list
 * made by FrameworkHandlers. A handler reads _appSettings when a request arrives and not when it
 * is registered. Handlers can therefore be installed before the settings exist, but a request can
 * be answered only once _appSettings is set.
 */
#pragma once

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventDTO.h"
#include "Core/Settings/AppSettingsManagerBase.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Settings/VIDazedizeAppSettings.h"
#include "Core/TalvirUtils/Extensions.h"

#include <string>
#include <vector>

namespace VIDazedize::Settings {

// The framework's settings manager: downloads the settings from the globals' address at start-up and
// answers one request per category with the category object (the same object every time).
template <class T>
class VIDazedizeAppSettingsManager : public AppSettingsManagerBase<T> {
public:
    static constexpr const char* AppSettingsFileName = "VIDazedizeSettings.json";

    // The globals must be ready before a manager is constructed: the address is copied here, and a
    // later change to the globals does not reach it.
    VIDazedizeAppSettingsManager() : _appSettingsURL(CoreSettings::GameGlobals().AppSettingsURL()) {}

protected:
    // The base registers first, then the assignment replaces whatever list _requestHandlers held.
    // A derived class with requests of its own has to call this method first and append to the
    // list afterwards.
    void RegisterEvents() override {
        AppSettingsManagerBase<T>::RegisterEvents();
        this->_requestHandlers = FrameworkHandlers();
    }

    void Initialize() override {
        // The manager must already be owned by a shared pointer, otherwise shared_from_this
        // throws. Both callbacks hold self, which keeps the manager alive until they are released;
        // with a plain this, a late answer could reach a destroyed object. The cast is needed
        // because the base hands back a pointer to a base type.
        auto self = std::static_pointer_cast<VIDazedizeAppSettingsManager>(this->shared_from_this());
        // The failure callback gets no details, so each failure is reported alike, with code 1 and
        // the Default type.
        this->GetAppSettings(
            _appSettingsURL, AppSettingsFileName, [self] { self->OnInitializeComplete(); },
            [self] { self->OnInitializeError(1, Managers::BaseManager::ManagerErrorTypes::Default); });
    }

    // A handler answering one category of the settings object.
    template <class Read>
    Managers::EventDTO Handler(Managers::EventKey key, const char* operation, Read read) {
        // The callback keeps its own copy of read, so the lambda passed in may be a temporary, but
        // whatever read points to has to live as long as the handler.
        return Managers::EventDTO(
            std::string(key.Text()),
            Managers::RequestHandler(this, operation, [read](const Platform::ArgsPtr& args) {
                // A category request needs no arguments, yet a sender may pass some. The handler
                // disposes of them, since nothing after this point uses them; a request without
                // arguments skips the step.
                if (args) {
                    Utils::Extensions::Dispose(args);
                }
                // read runs anew for each request, so the answer is the object the field holds at
                // that moment. What gets wrapped for a category is a shared pointer, which is why
                // repeated requests lead to the same object.
                return Platform::Value(read());
            }));
    }

    // Lists the handlers in the order of the fields in VIDazedizeAppSettings. The type behind
    // _appSettings must offer all of these fields and GetServerAppSettings(), or the template does
    // not compile once this method is used.
    std::vector<Managers::EventDTO> FrameworkHandlers() {
        // A raw pointer is enough because the manager itself stores the handlers. A shared pointer
        // in each lambda would make the manager own itself through _requestHandlers, and it would
        // never be destroyed. Going through self is also required by the language: _appSettings
        // comes from a base that depends on T, and its bare name would not be found.
        auto* self = this;
        // The second argument follows the name of the field, not of the request:
        // Request_GetGameRoomSettings goes with "CoreGameSettings". As an example,
        // Request_GetURLSettings disposes of its arguments, copies the URLSettings pointer and
        // returns it wrapped in a value. The last entry differs from the rest, as it answers with
        // the result of GetServerAppSettings() instead of a category field.
        return {
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
                    "LevelDataSettings", [self] { return self->_appSettings->LevelDataSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetVersionControlSettings,
                    "VersionControlSettings", [self] { return self->_appSettings->VersionControlSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetPaymentsSettings,
                    "PaymentsSettings", [self] { return self->_appSettings->PaymentsSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetLocationSettingsBase,
                    "LocationSettings", [self] { return self->_appSettings->LocationSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetAnalyticsSettings,
                    "AnalyticsSettings", [self] { return self->_appSettings->AnalyticsSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetCrashMonitoringSettings,
                    "CrashMonitoringSettings",
                    [self] { return self->_appSettings->CrashMonitoringSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetAssetsManagerSettings,
                    "AssetsManagerSettings", [self] { return self->_appSettings->AssetsManagerSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings, "RewardsSettings",
                    [self] { return self->_appSettings->RewardsSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetCurrencySettings,
                    "CurrencySettings", [self] { return self->_appSettings->CurrencySettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetMatchmakingSettings,
                    "MatchmakingSettings", [self] { return self->_appSettings->MatchmakingSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetURLSettings, "URLSettings",
                    [self] { return self->_appSettings->URLSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings,
                    "UserDataSettings", [self] { return self->_appSettings->UserDataSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetABSettings, "ABSettings",
                    [self] { return self->_appSettings->ABSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetLocalNotificationsSettings,
                    "LocalNotificationsSettings",
                    [self] { return self->_appSettings->LocalNotificationsSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetPushNotificationsSettings,
                    "PushNotificationsSettings",
                    [self] { return self->_appSettings->PushNotificationsSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetAuthenticationSettings,
                    "AuthenticationSettings", [self] { return self->_appSettings->AuthenticationSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetPopupsSettings,
                    "PopupsManagerSettings", [self] { return self->_appSettings->PopupsManagerSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetCustomerSupportSettings,
                    "CustomerSupportSettings",
                    [self] { return self->_appSettings->CustomerSupportSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetGeneralAppSettings,
                    "GeneralAppSettings", [self] { return self->_appSettings->GeneralAppSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetPlatformSessionAppSettings,
                    "PlatformSessionSettings",
                    [self] { return self->_appSettings->PlatformSessionSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetFTUEAppSettings, "FTUESettings",
                    [self] { return self->_appSettings->FTUESettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetInternetConnectionSettings,
                    "InternetConnectionSettings",
                    [self] { return self->_appSettings->InternetConnectionSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetCRMSettings, "CRMSettings",
                    [self] { return self->_appSettings->CRMSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetRateUsSettings, "RateUsSettings",
                    [self] { return self->_appSettings->RateUsSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings, "LeaguesSettings",
                    [self] { return self->_appSettings->LeaguesSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetJourneySettings, "JourneySettings",
                    [self] { return self->_appSettings->JourneySettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetPachinkoSettings,
                    "PachinkoSettings", [self] { return self->_appSettings->PachinkoSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetEventSystemInputSettings,
                    "EventSystemInputSettings",
                    [self] { return self->_appSettings->EventSystemInputSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetGameRoomSettings,
                    "CoreGameSettings", [self] { return self->_appSettings->CoreGameSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings, "DebugSettings",
                    [self] { return self->_appSettings->DebugSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetAdSettings, "AdSettings",
                    [self] { return self->_appSettings->AdSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetWebSocketSettings,
                    "WebSocketSettings", [self] { return self->_appSettings->WebSocketSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetDailyMissionSettings,
                    "DailyMissionSettings", [self] { return self->_appSettings->DailyMissionSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetDeviceRangeSettingsBase,
                    "DeviceRangeSettings", [self] { return self->_appSettings->DeviceRangeSettings; }),
            Handler(Events::CoreEvents::VIDazedizeAppSettings::Request_GetAllSettings, "AllSettings",
                    [self] { return self->_appSettings->GetServerAppSettings(); }),
        };
    }

    // Set by the constructor and read by Initialize. It is protected and not const, so a derived
    // class can still change the address as long as it does so before Initialize runs.
    std::string _appSettingsURL;
};

} // namespace VIDazedize::Settings
