/*
 * Reads the two social login ids over their build defaults and supplies the login endpoint, which
 * is deliberately not read from the server's category.
 */
#include "Core/Settings/AuthenticationSettingsBase.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Settings/CoreSettings.h"

#include <exception>

namespace VIDazedize::Settings {

AuthenticationSettingsBase::AuthenticationSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadText(settings, "FBAppId", FBAppId);
    ReadText(settings, "FBClientToken", FBClientToken);
}

// Called while the members are being initialised, where an escaping exception would make
// constructing the settings fail.
std::string AuthenticationSettingsBase::GlobalsEndpoint() {
    try {
        return CoreSettings::GameGlobals().BackendAuthenticationEndpoint();
    } catch (const std::exception&) {
        // Settings made before the game's globals: nothing reads this member then.
        return {};
    }
}

} // namespace VIDazedize::Settings
