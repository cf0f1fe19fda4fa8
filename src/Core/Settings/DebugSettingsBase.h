#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Debug and support aids ("GameDebugSettings").
class DebugSettingsBase : public ManagerSettingsBase {
public:
    std::string PostUserIDViaSlackURL = "/be/user/slack/senduserid";
    bool ForwardFBDeeplinkTargetURLToInternal = true;
    bool EnableSendingIdViaSlack = true;
    // Not a server key, set in code only: interstitials then skip their cooldown check.
    bool IgnoreAdCooldown = false;
    // Not a server key, set in code only: the push channel's "RunLevelTests" may then start the full-test
    // walk. Off, a remote message cannot put a player's game into the test mode.
    bool AllowRemoteLevelTests = false;
    // Not a server key, set in code only: a "TestStartingTheme" deep link may then set the starting theme.
    // Off, a link from outside cannot choose a player's theme.
    bool AllowStartingThemeTestLinks = false;

    DebugSettingsBase() = default;
    explicit DebugSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "GameDebugSettings"; }
};

} // namespace VIDazedize::Settings
