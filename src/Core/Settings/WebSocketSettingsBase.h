/*
 * Pairs the push channel's connection values with a map from event keys to action names. The
 * initialisers run before either constructor's body, so both start from the same defaults. The
 * default address is taken from the build configuration each time an object is built.
 */
#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <map>
#include <string>

namespace VIDazedize::Settings {

// The push channel ("WebSocketSettings"): its address, ping interval and the action names of server
// messages.
class WebSocketSettingsBase : public ManagerSettingsBase {
public:
    enum class EventNamesKeys : int {
        NewUserQueueCRMs = 0,
        CrashGame = 1,
        RunLevelTests = 2,
        DailyMissionProgress = 3,
        SetLeagueIndex = 4,
        FinishLeagueAtPosition = 5,
        ShowAdsMediationDebugger = 6,
        SetLevelReplayMode = 7,
        DisableAds = 8,
        CompleteLevel = 9,
        ShowNotificationPopup = 10,
    };
    // Repeats the enum's list by name, so a new enumerator belongs in the enum, here and in
    // DefaultEventNames().
    JSON_ENUM_IN_CLASS(EventNamesKeys, NewUserQueueCRMs, CrashGame, RunLevelTests, DailyMissionProgress,
                       SetLeagueIndex, FinishLeagueAtPosition, ShowAdsMediationDebugger, SetLevelReplayMode,
                       DisableAds, CompleteLevel, ShowNotificationPopup)

    std::string NotificationsEndpoint = BuildConfiguration::Current().PushChannelAddress + "/v1";
    // The default of 660 seconds is 11 minutes.
    int PingIntervalSeconds = 660;
    std::map<EventNamesKeys, std::string> EventNames = DefaultEventNames();

    WebSocketSettingsBase() = default;
    explicit WebSocketSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "WebSocketSettings"; }

    static std::map<EventNamesKeys, std::string> DefaultEventNames();
};

} // namespace VIDazedize::Settings
