#pragma once

#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class Image;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Popups {

class PowerupPopupSalesOfferDTO;

// The bundle offered inside the booster purchase popup: what it grants (remove ads, coins, tickets), its
// store price and a buy button that starts the store purchase. Main thread only.
class PowerupPopupSalesOffer : public Platform::Component {
public:
    // Builds the offer's parts under `parent`, hidden.
    static std::shared_ptr<PowerupPopupSalesOffer>
    Create(const std::shared_ptr<Platform::SceneObject>& parent, float offsetY);

    void Setup(std::shared_ptr<PowerupPopupSalesOfferDTO> dto);
    void OnBuyButtonClicked();
    const std::shared_ptr<PowerupPopupSalesOfferDTO>& LocalDto() const noexcept { return _localDto; }

    std::shared_ptr<Platform::SceneObject> _removeAdsParent;
    std::shared_ptr<Platform::SceneObject> _coinsParent;
    std::shared_ptr<Platform::UI::Text> _coinsAmount;
    std::shared_ptr<Platform::SceneObject> _ticketMinorParent;
    std::shared_ptr<Platform::UI::Text> _ticketMinorAmount;
    std::shared_ptr<Platform::SceneObject> _ticketMajorParent;
    std::shared_ptr<Platform::UI::Text> _ticketMajorAmount;
    std::shared_ptr<Platform::SceneObject> _plus0;
    std::shared_ptr<Platform::SceneObject> _plus1;
    std::shared_ptr<Platform::SceneObject> _plus2;
    std::shared_ptr<Platform::UI::Text> _title;
    std::shared_ptr<Platform::UI::Button> _buyButton;
    std::shared_ptr<Platform::UI::Text> _priceText;
    std::shared_ptr<Platform::UI::Image> _backgroundImage;
    std::shared_ptr<Platform::SceneObject> _discountedPriceParent;
    std::shared_ptr<Platform::UI::Text> _discountedPriceText;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<PowerupPopupSalesOfferDTO> _localDto;
};

} // namespace ZiBPlatform::UI::Popups
