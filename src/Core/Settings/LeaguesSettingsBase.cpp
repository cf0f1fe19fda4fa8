/*
 * Reads the league switches, addresses and multipliers, then parses the reminder list, which
 * arrives as JSON text inside a setting.
 */
#include "Core/Settings/LeaguesSettingsBase.h"

#include "Platform/Console/Console.h"

namespace VIDazedize::Settings {

LeaguesSettingsBase::LeaguesSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting(settings, "IsLeaguesEnabled", IsLeaguesEnabled);
    CheckValidSetting<std::string>(settings, "LeagueLevelReq", LeagueLevelReq);
    CheckValidSetting(settings, "LeagueStructure", LeagueStructure);
    CheckValidSetting<std::string>(settings, "LeagueConfigURL", LeagueConfigURL);
    CheckValidSetting<std::string>(settings, "LeagueOpponentsURL", LeagueOpponentsURL);
    CheckValidSetting(settings, "LeagueAdMultiplier", LeagueAdMultiplier);
    CheckValidSetting(settings, "LeagueAdMultiplierDuration", LeagueAdMultiplierDuration);
    CheckValidSetting<std::string>(settings, "LeagueNotificationSetup", _leagueNotificationSetupRaw);
    // A second parse, run on whatever the raw text holds: [{"Day":1,"Key":"k"}] gives one Monday
    // reminder. The type is qualified with Settings because the member of the same name hides it.
    try {
        LeagueNotification =
            Platform::JsonSerializer::Deserialize<std::optional<std::vector<Settings::LeagueNotification>>>(
                _leagueNotificationSetupRaw);
    } catch (const std::exception& e) {
        // Malformed text costs just the reminders: the list becomes none, the error is logged, and
        // the settings read above stay in force.
        LeagueNotification.reset();
        Platform::Console::LogException(e);
    }
}

} // namespace VIDazedize::Settings
