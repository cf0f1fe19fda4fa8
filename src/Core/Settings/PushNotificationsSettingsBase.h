/*
 * Holds the push-notification endpoint, popup intervals and timeout, either built in or read from
 * the server settings.
 */
#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Push notifications and their permission popup ("PushNotificationSettings").
class PushNotificationsSettingsBase : public ManagerSettingsBase {
public:
    // Put together at construction from the current build's service address; "{0}" stays in the
    // text as the place for the user id.
    std::string PostOneSignalIDEndpoint =
        BuildConfiguration::Current().UserDataServiceAddress + "/dev/onesignalid?userId={0}";
    int NumberOfSessionsToReshowThePopup = 1;
    int NumberOfDaysToReshowThePopup = 0;
    int ShowPopupFirstTimeAfterLevel = 5;
    int ShowPopupEveryXLevels = 10;
    int PermissionTimeoutMS = 5000;

    PushNotificationsSettingsBase() = default;
    explicit PushNotificationsSettingsBase(const ServerAppSettings& serverAppSettings);

    // The key has the singular "Notification", unlike the class name, and is looked up by its
    // exact text.
    std::string_view _categoryName() const override { return "PushNotificationSettings"; }
};

} // namespace VIDazedize::Settings
