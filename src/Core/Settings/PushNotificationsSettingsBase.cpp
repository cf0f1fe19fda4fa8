/*
 * Lays the server's push-notification values over the built-in ones, reading one key per field.
 */
#include "Core/Settings/PushNotificationsSettingsBase.h"

namespace VIDazedize::Settings {

PushNotificationsSettingsBase::PushNotificationsSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    // Returning here keeps the built-in values of all six fields, for instance 5 and 10 for the
    // two level settings and 5000 for PermissionTimeoutMS.
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting<std::string>(settings, "PostOneSignalIDEndpoint", PostOneSignalIDEndpoint);
    CheckValidSetting(settings, "NumberOfSessionsToReshowThePopup", NumberOfSessionsToReshowThePopup);
    CheckValidSetting(settings, "NumberOfDaysToReshowThePopup", NumberOfDaysToReshowThePopup);
    CheckValidSetting(settings, "ShowPopupFirstTimeAfterLevel", ShowPopupFirstTimeAfterLevel);
    CheckValidSetting(settings, "ShowPopupEveryXLevels", ShowPopupEveryXLevels);
    CheckValidSetting(settings, "PermissionTimeoutMS", PermissionTimeoutMS);
}

} // namespace VIDazedize::Settings
