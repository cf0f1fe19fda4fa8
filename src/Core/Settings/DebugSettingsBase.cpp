/*
 * Reads the support aids the server may control. The ad cooldown, level test and theme link flags
 * are left out on purpose, since a key for them here would let server data switch them on.
 */
#include "Core/Settings/DebugSettingsBase.h"

namespace VIDazedize::Settings {

DebugSettingsBase::DebugSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting<std::string>(settings, "PostUserIDViaSlackURL", PostUserIDViaSlackURL);
    CheckValidSetting(settings, "ForwardFBDeeplinkTargetURLToInternal", ForwardFBDeeplinkTargetURLToInternal);
    CheckValidSetting(settings, "EnableSendingIdViaSlack", EnableSendingIdViaSlack);
}

} // namespace VIDazedize::Settings
