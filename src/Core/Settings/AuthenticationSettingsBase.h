#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// The social login SDK's ids ("AuthenticationSettings"). The client token is a credential.
class AuthenticationSettingsBase : public ManagerSettingsBase {
public:
    std::string FBAppId = BuildConfiguration::Current().SocialAppId;
    std::string FBClientToken = BuildConfiguration::Current().SocialClientToken;
    // The game globals' endpoint, never the server's: the server cannot send the login elsewhere. Empty
    // when no globals are registered.
    std::string BackendAuthenticationEndpoint = GlobalsEndpoint();

    AuthenticationSettingsBase() = default;
    explicit AuthenticationSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "AuthenticationSettings"; }

private:
    static std::string GlobalsEndpoint();
};

} // namespace VIDazedize::Settings
