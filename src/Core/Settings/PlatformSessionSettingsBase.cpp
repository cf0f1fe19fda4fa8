/*
 * Reads the two intervals with the silent parse and the endpoint as plain text, so an unreadable
 * interval becomes 0 while a missing key keeps 30.
 */
#include "Core/Settings/PlatformSessionSettingsBase.h"

namespace VIDazedize::Settings {

PlatformSessionSettingsBase::PlatformSessionSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadParse(settings, "AppRefreshSeconds", AppRefreshSeconds);
    ReadParse(settings, "UpdateUserSessionPingIntervalSeconds", UpdateUserSessionPingIntervalSeconds);
    ReadText(settings, "UpdateUserSessionEndpoint", UpdateUserSessionEndpoint);
}

} // namespace VIDazedize::Settings
