/*
 * Holds the intervals and the address template for session pings, with defaults that stand until
 * the server's category overrides them.
 */
#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Play-session pings ("PlatformSessionSettings").
class PlatformSessionSettingsBase : public ManagerSettingsBase {
public:
    int AppRefreshSeconds = 30;
    int UpdateUserSessionPingIntervalSeconds = 30;
    // The numbered placeholders are filled by the code that uses the template, so a server
    // replacement must keep their order of meaning: user, session, focus flag.
    std::string UpdateUserSessionEndpoint =
        BuildConfiguration::Current().SessionServiceAddress +
        "/Stage/updateUserSession?userId={0}&sessionId={1}&isFocusOut={2}";

    PlatformSessionSettingsBase() = default;
    explicit PlatformSessionSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "PlatformSessionSettings"; }
};

} // namespace VIDazedize::Settings
