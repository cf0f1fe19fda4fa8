#pragma once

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
    std::string EchoServer = "8.8.8.8";

    InternetConnectionSettingsBase() = default;
    explicit InternetConnectionSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "InternetConnectionSettings"; }
};

} // namespace VIDazedize::Settings
