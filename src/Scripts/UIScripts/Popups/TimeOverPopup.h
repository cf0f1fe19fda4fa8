#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Decimal.h"

#include <memory>

namespace Platform {
namespace UI {
class Button;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Templates {
class CurrencyTemplate;
}

namespace ZiBPlatform::Managers {
class PowerupConfigDTO;
}

namespace ZiBPlatform::UI::Popups {

class TimeOverPopupDTO;

// Opens when a puzzle's countdown ends ("TimeOverPopup"): more time for currency (dearer at each time-out
// of the puzzle), for a rewarded ad at the first time-out only, a retry of the level, or quitting by its
// close button. The price is fixed when it opens. In the level editor the extra time is free. Main thread
// only.
class TimeOverPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "TimeOverPopup";

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void HandleCloseButtonAction() override;

    Platform::Decimal GetTimeCost() const;
    void OnBuyButtonPressed();
    void OnWatchAdButtonPressed();
    void OnRetryButtonPressed();

    const std::shared_ptr<Platform::UI::Button>& BuyButton() const noexcept { return _buyButton; }
    const std::shared_ptr<Platform::UI::Button>& WatchAdButton() const noexcept { return _watchAdButton; }
    const std::shared_ptr<Platform::UI::Button>& RetryButton() const noexcept { return _retryButton; }
    const std::shared_ptr<Platform::UI::Text>& AddedSecondsText() const noexcept { return _addedSecondsText; }
    const std::shared_ptr<Platform::UI::Text>& BuyTimeCost() const noexcept { return _buyTimeCost; }
    const Platform::Decimal& MoreTimeCost() const noexcept { return _moreTimeCost; }
    bool AdRewardEnabled() const noexcept { return _adRewardEnabled; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void RegisterEventDTOs() override;

private:
    void ActivateBooster(bool paidWithAd);
    void OnRewardedAdLoaded(const Platform::ArgsPtr& args);

    std::shared_ptr<VIDazedize::UI::Templates::CurrencyTemplate> _currencyTemplate;
    std::shared_ptr<Platform::UI::Button> _buyButton;
    std::shared_ptr<Platform::UI::Button> _watchAdButton;
    std::shared_ptr<Platform::UI::Button> _retryButton;
    std::shared_ptr<Platform::UI::Text> _addedSecondsText;
    std::shared_ptr<Platform::UI::Text> _buyTimeCost;

    bool _adRewardEnabled = false;
    bool _levelEditor = false;
    Platform::Decimal _moreTimeCost;
    std::shared_ptr<TimeOverPopupDTO> _timeOverDTO;
    std::shared_ptr<Managers::PowerupConfigDTO> _powerupConfigDTO;
};

} // namespace ZiBPlatform::UI::Popups
