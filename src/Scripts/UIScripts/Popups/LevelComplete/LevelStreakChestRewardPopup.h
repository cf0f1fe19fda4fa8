#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Decimal.h"

#include <memory>

namespace Platform::UI {
class Text;
}

namespace VIDazedize::UI::Utils {
class CustomImage;
}

namespace ZiBPlatform::UI::Popups {

// What "LevelStreakChestReward" shows: one currency reward.
class LevelStreakChestRewardDTO : public VIDazedize::UI::Managers::Popups::PopupBaseDTO {
public:
    VIDazedize::Managers::Currencies::CurrencyType RewardType{};
    Platform::Decimal RewardAmount;
};

// A small popup with one currency reward: "x" and the amount, with the currency's icon. Whoever pushes
// its name supplies the DTO.
class LevelStreakChestRewardPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;

    // --- set on the template
    std::shared_ptr<Platform::UI::Text> _rewardAmount;
    std::shared_ptr<VIDazedize::UI::Utils::CustomImage> _rewardImage;
};

} // namespace ZiBPlatform::UI::Popups
