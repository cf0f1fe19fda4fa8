/*
 * Holds the league defaults, so an object built without server data already has a full set of
 * values. The reminders exist in two forms: raw JSON text, which starts as the built-in setup, and
 * a parsed list, which starts empty. The member initializers copy the text but parse nothing, so a
 * default-constructed object has reminder text and no parsed reminders.
 */
#pragma once

#include "Core/Settings/LeagueNotification.h"
#include "Core/Settings/ManagerSettingsBase.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Settings {

// Weekly and live-op leagues ("Leagues").
class LeaguesSettingsBase : public ManagerSettingsBase {
public:
    using LeagueLevel = TGDataAccess::Models::League::LeagueLevel;

    bool IsLeaguesEnabled = true;
    // The level required to join, as text.
    std::string LeagueLevelReq = "4";
    std::vector<LeagueLevel> LeagueStructure = {
        LeagueLevel::Starter, LeagueLevel::Rookie,   LeagueLevel::Bronze,  LeagueLevel::Silver,
        LeagueLevel::Gold,    LeagueLevel::Platinum, LeagueLevel::Scarlet, LeagueLevel::Legend};
    std::string LeagueConfigURL = "/be/league/configs";
    std::string LeagueOpponentsURL = "/be/user/opponents?amount={0}";
    float LeagueAdMultiplier = 2.0f;
    int LeagueAdMultiplierDuration = 10;
    // The constant is declared further down; a member initializer may still use it because it is
    // compiled as if the class were complete.
    std::string _leagueNotificationSetupRaw = DefaultLeagueNotificationSetup;
    // The parsed reminders; none when the category is absent or the text does not parse.
    std::optional<std::vector<Settings::LeagueNotification>> LeagueNotification;

    // Five records of Day and Key; the Monday key goes with 8, the other four with 3, 5, 6 and 7.
    static constexpr const char* DefaultLeagueNotificationSetup =
        "[{\"Day\":8,\"Key\":\"LeagueReminderMon\"}, {\"Day\":3,\"Key\":\"LeagueReminderWed\"}, "
        "{\"Day\":5,\"Key\":\"LeagueReminderFri\"},{\"Day\":6,\"Key\":\"LeagueReminderSat\"},"
        "{\"Day\":7,\"Key\":\"LeagueReminderSun\"}]";

    LeaguesSettingsBase() = default;
    explicit LeaguesSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "Leagues"; }
};

} // namespace VIDazedize::Settings
