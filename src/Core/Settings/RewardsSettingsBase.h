#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Settings/ManagerSettingsBase.h"

#include <string>

namespace VIDazedize::Settings {

// Rewards, daily login and the bonus wheel ("RewardsSettings").
class RewardsSettingsBase : public ManagerSettingsBase {
public:
    // The tail of the rewards endpoint: {0} the user id, {1} the platform.
    std::string RewardsEndpoint = "1?userId={0}&platform={1}&wheelType=DailyWheelBonusCash";
    bool IsDailyLoginRewardEnabled = true;
    int DailyLoginStartDay = 1;
    bool IsBonusWheelRewardEnabled = true;
    // Kept apart from DailyLoginStartDay: the two keys name different things.
    int LevelsNeededToUnlockBonusWheel = 0;
    Managers::Currencies::CurrencyType DailyLoginAdRewardCurrencyType =
        Managers::Currencies::CurrencyType::TicketsMajor;
    int DailyLoginAdRewardAmount = 1;

    RewardsSettingsBase() = default;
    explicit RewardsSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "RewardsSettings"; }
};

} // namespace VIDazedize::Settings
