/*
 * Holds the endpoint template of the local notifications service, with a default that works
 * without server settings.
 */
#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// The local notifications service ("LocalNotificationsSettings").
class LocalNotificationsSettingsBase : public ManagerSettingsBase {
public:
    // Built anew for each object from the current build configuration, before the constructor body
    // can override it. The {0} is left for the code that uses the address to fill.
    std::string GetLocalNotificationsEndpoint =
        BuildConfiguration::Current().NotificationServiceAddress + "/dev/LocalNotificationSetting/{0}";

    LocalNotificationsSettingsBase() = default;
    explicit LocalNotificationsSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "LocalNotificationsSettings"; }
};

} // namespace VIDazedize::Settings
