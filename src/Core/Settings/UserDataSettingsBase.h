#pragma once

#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/ManagerSettingsBase.h"
#include "Platform/Runtime/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::Settings {

// The user record's endpoints and consent switches ("UserDataSettings") and the profile defaults, read
// from the second category "UserDefaults" only when "UserDataSettings" is present as well.
class UserDataSettingsBase : public ManagerSettingsBase {
public:
    static constexpr std::string_view UserDefaultsCategoryName = "UserDefaults";

    std::string PATCHUserDataUpdateEndpoint =
        BuildConfiguration::Current().UserDataServiceAddress + "/dev/info?userId={0}";
    std::string POSTUserNameRefreshEndpoint =
        BuildConfiguration::Current().UserDataServiceAddress + "/dev/username/refresh?userId={0}";
    std::string POSTUserStartupFlagsUpdateEndpoint =
        BuildConfiguration::Current().UserDataServiceAddress + "/dev/startupflags?userId={0}";
    std::string POSTInternalAdIdsEndpoint =
        BuildConfiguration::Current().UserDataServiceAddress + "/dev/adidentifiers?userId={0}";
    bool ForceShowUserAppTrackingPopup = true;
    bool BypassGDPRConsent = false;
    int UserNameMaxLength = 18;
    int UserAvatarsCount = 6;
    // The frame colours as the server sent them; empty when not sent.
    std::string UserFrameColorsListString;
    std::vector<Platform::Color> UserFrameColors = DefaultUserFrameColors();

    UserDataSettingsBase() = default;
    explicit UserDataSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "UserDataSettings"; }

    static std::vector<Platform::Color> DefaultUserFrameColors();
    // An HTML colour: "#" and 3, 4, 6 or 8 hexadecimal digits, or a basic colour name ("red", "teal").
    static bool TryParseHtmlColor(std::string_view text, Platform::Color& color);

private:
    void ParseUserFrameColors();
};

} // namespace VIDazedize::Settings
