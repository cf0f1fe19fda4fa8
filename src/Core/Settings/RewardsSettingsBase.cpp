/*
 * Lays the server's rewards values over the built-in ones for the endpoint, daily login, bonus
 * wheel and ad reward.
 */
#include "Core/Settings/RewardsSettingsBase.h"

namespace VIDazedize::Settings {

RewardsSettingsBase::RewardsSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    // Returning here leaves daily login and the bonus wheel enabled, with an ad reward of 1
    // TicketsMajor.
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting<std::string>(settings, "RewardsEndpoint", RewardsEndpoint);
    CheckValidSetting(settings, "IsDailyLoginRewardEnabled", IsDailyLoginRewardEnabled);
    CheckValidSetting(settings, "DailyLoginStartDay", DailyLoginStartDay);
    CheckValidSetting(settings, "IsBonusWheelRewardEnabled", IsBonusWheelRewardEnabled);
    CheckValidSetting(settings, "LevelsNeededToUnlockBonusWheel", LevelsNeededToUnlockBonusWheel);
    // The table holds text only, so the type of the field decides that this value is read as a
    // CurrencyType.
    CheckValidSetting(settings, "DailyLoginAdRewardCurrencyType", DailyLoginAdRewardCurrencyType);
    CheckValidSetting(settings, "DailyLoginAdRewardAmount", DailyLoginAdRewardAmount);
}

} // namespace VIDazedize::Settings
