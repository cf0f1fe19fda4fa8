#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Outside pages and a few backend paths ("URLSettings").
class URLSettingsBase : public ManagerSettingsBase {
public:
    std::string TermsOfServiceURL;
    std::string PrivacyPolicyURL;
    // Server data: the update popup opens it only on the build's store host (BuildConfiguration).
    std::string GameStoreURL;
    std::string PowerupsEndpoint = "/be/appsetting/zib/powerup/{0}";
    // {0} the application version.
    std::string ThemeEndpoint = "/be/appsetting/zib/theme?userVersion={0}";

    URLSettingsBase() = default;
    explicit URLSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "URLSettings"; }
};

} // namespace VIDazedize::Settings
