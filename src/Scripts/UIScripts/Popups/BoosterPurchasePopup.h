#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Decimal.h"
#include "Scripts/Gameplay/ZibTutorialGameplayManager.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI {
namespace Templates {
class CurrencyTemplate;
}
namespace Utils {
class CustomImage;
}
} // namespace VIDazedize::UI

namespace ZiBPlatform::Managers {
class PowerupConfigDTO;
}

namespace ZiBPlatform::UI::Popups {

class BoosterPurchasePopupDTO;
class PowerupPopupSalesOffer;

// Sells one booster at the moment of use ("BoosterPurchasePopup"), for currency or a rewarded ad, at a
// price that rises with the booster's uses in the puzzle. Paying closes it, reports the purchase and fires
// the opener's start key with the purchase's correlation id; short of currency it opens the shop over
// itself. It also hosts the ad tutorials of the tutorial puzzles and the current power-up sales offer.
// Every way it closes resumes the board. Main thread only.
class BoosterPurchasePopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    using GameplayTutorials = Gameplay::ZibTutorialGameplayManager::GameplayTutorials;
    static constexpr const char* TemplateKey = "BoosterPurchasePopup";

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void HandleCloseButtonAction() override;

    // The price after `AmountUsedThisPuzzle` uses.
    Platform::Decimal GetCost() const;
    void OnBuyButtonPressed();
    void OnWatchAdButtonPressed();

    const std::shared_ptr<Platform::UI::Button>& BuyButton() const noexcept { return _buyButton; }
    const std::shared_ptr<Platform::UI::Button>& WatchAdButton() const noexcept { return _watchAdButton; }
    const std::shared_ptr<Platform::UI::Button>& WatchAdButtonTutorial() const noexcept {
        return _watchAdButtonTutorial;
    }
    const std::shared_ptr<Platform::UI::Text>& PurchaseCost() const noexcept { return _purchaseCost; }
    const std::shared_ptr<Platform::UI::Text>& PowerupName() const noexcept { return _powerupName; }
    const std::shared_ptr<VIDazedize::UI::Templates::CurrencyTemplate>& Currency() const noexcept {
        return _currencyTemplate;
    }
    const std::shared_ptr<Platform::SceneObject>& TutorialTooltip() const noexcept { return _tutorialToolip; }
    const std::shared_ptr<Platform::SceneObject>& AdsBlockedNotice() const noexcept {
        return _adsBlockedDetectedContainer;
    }
    const std::shared_ptr<PowerupPopupSalesOffer>& SalesOffer() const noexcept { return _salesOffer; }
    GameplayTutorials CurrentTutorial() const noexcept { return _currentTutorial; }
    const std::string& AdUnitID() const noexcept { return _adUnitID; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void RegisterEventDTOs() override;
    // Builds the shared body under a root made by PopupLayout::MakeRoot.
    static void BuildTree(const std::shared_ptr<Platform::SceneObject>& root, BoosterPurchasePopup* popup,
                          const char* title);

    // Pays out the booster: closes, reports and fires the start key with the correlation id, then resumes.
    virtual void ActivateBooster(bool paidWithAd);
    void SendPowerupBought(bool paidWithAd);
    // A tutorial's ad failed to show: the booster is granted all the same, without analytics.
    virtual void GrantTutorialBooster();

    std::shared_ptr<BoosterPurchasePopupDTO> _popupDTO;
    std::shared_ptr<Managers::PowerupConfigDTO> _powerupConfigDTO;

private:
    bool TutorialRuns() const;
    void ShowTutorial(bool on);
    void RefreshSalesOffer();
    void OnAdDisplayFailed();
    // The ad ended without a reward: the watch buttons come back as the ad's readiness allows.
    void OnAdEndedWithoutReward();
    void SetWatchButtonsInteractable(bool on);
    void OnAdLoaded(const Platform::ArgsPtr& args);
    void OnAdBlockDetectedChanged(const Platform::ArgsPtr& args);
    void OnSalesOfferUpdated(const Platform::ArgsPtr& args);

    std::shared_ptr<Platform::UI::Button> _buyButton;
    std::shared_ptr<Platform::UI::Text> _purchaseCost;
    std::shared_ptr<Platform::UI::Button> _watchAdButton;
    std::shared_ptr<Platform::UI::Button> _watchAdButtonTutorial;
    std::shared_ptr<VIDazedize::UI::Templates::CurrencyTemplate> _currencyTemplate;
    std::shared_ptr<Platform::SceneObject> _adsBlockedDetectedContainer;
    std::shared_ptr<Platform::UI::Text> _powerupName;
    std::shared_ptr<VIDazedize::UI::Utils::CustomImage> _powerupImage;
    std::shared_ptr<Platform::SceneObject> _tutorialToolip;
    std::shared_ptr<PowerupPopupSalesOffer> _salesOffer;

    bool _adRewardEnabled = false;
    // A watch tap asked for an ad whose outcome has not come yet: the watch buttons take no second tap.
    bool _watchingAd = false;
    GameplayTutorials _currentTutorial = GameplayTutorials::None;
    std::string _adUnitID;
};

} // namespace ZiBPlatform::UI::Popups
