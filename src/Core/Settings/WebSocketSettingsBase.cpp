/*
 * Builds the push channel settings: two values are read from the server's category over the
 * header's defaults, while the event names come from a fixed table.
 */
#include "Core/Settings/WebSocketSettingsBase.h"

namespace VIDazedize::Settings {

// Most texts equal their key's name, but ShowNotificationPopup maps to
// "ShowAllowNotificationPopup", so the table can't be derived from the enumerators.
std::map<WebSocketSettingsBase::EventNamesKeys, std::string> WebSocketSettingsBase::DefaultEventNames() {
    return {
        {EventNamesKeys::NewUserQueueCRMs, "NewUserQueueCRMs"},
        {EventNamesKeys::CrashGame, "CrashGame"},
        {EventNamesKeys::RunLevelTests, "RunLevelTests"},
        {EventNamesKeys::DailyMissionProgress, "DailyMissionProgress"},
        {EventNamesKeys::SetLeagueIndex, "SetLeagueIndex"},
        {EventNamesKeys::FinishLeagueAtPosition, "FinishLeagueAtPosition"},
        {EventNamesKeys::ShowAdsMediationDebugger, "ShowAdsMediationDebugger"},
        {EventNamesKeys::SetLevelReplayMode, "SetLevelReplayMode"},
        {EventNamesKeys::DisableAds, "DisableAds"},
        {EventNamesKeys::CompleteLevel, "CompleteLevel"},
        {EventNamesKeys::ShowNotificationPopup, "ShowAllowNotificationPopup"},
    };
}

// EventNames isn't read here: it keeps the table from DefaultEventNames() whatever the server
// sends.
WebSocketSettingsBase::WebSocketSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadText(settings, "NotificationsEndpoint", NotificationsEndpoint);
    ReadParse(settings, "PingIntervalSeconds", PingIntervalSeconds);
}

} // namespace VIDazedize::Settings
