#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Connectivity messages and the address pinged to test the connection ("InternetConnectionSettings").
class InternetConnectionSettingsBase : public ManagerSettingsBase {
public:
    std::string InternetConnectionLostTitle = "No connection";
    std::string InternetConnectionLostMessage = "Please check your internet connection and try again.";
    std::string InternetConnectionGainedTitle = "Error";
    std::string InternetConnectionGainedMessage = "Internet connection is back! \n Please restart the app!";
    // Pinged by the connectivity check (and the ad-blocker check); see BuildConfiguration::EchoServer.
    std::string EchoServer = BuildConfiguration::Current().EchoServer;

    InternetConnectionSettingsBase() = default;
    explicit InternetConnectionSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "InternetConnectionSettings"; }
};

} // namespace VIDazedize::Settings
