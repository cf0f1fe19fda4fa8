/*
 * Shows a store bundle inside another popup and starts its purchase. Create builds the hidden
 * parts once, Setup fills them from a DTO and keeps that DTO, and a press on the buy button reads
 * the kept DTO to send analytics and then trigger the top-up. Prices and the purchase itself go
 * through the event manager, so this component holds only its display parts and the DTO. The buy
 * listener is attached only between OnEnable and OnDisable.
 */
#include "Scripts/UIScripts/Popups/PowerupPopupSalesOffer.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Popups/PowerupPopupSalesOfferDTO.h"
#include "Scripts/UIScripts/Popups/PowerupPurchase.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <fmt/format.h>
#include <tuple>

namespace ZiBPlatform::UI::Popups {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::StringCustomFormats;

namespace {

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

// Reads the object's own active flag, not whether its parents are active, so Setup gets the right
// answer while the whole offer is still hidden. A missing or destroyed part counts as not showing.
bool Showing(const std::shared_ptr<Platform::SceneObject>& object) {
    return object && !object->IsDestroyed() && object->activeSelf();
}

// The price text comes back from the request as a finished string and is shown unchanged.
std::string LocalizedPrice(const std::shared_ptr<VIDazedize::Payments::TopUpOption>& option) {
    return EventManager::Instance().Request<std::string>(
        CoreEvents::Payments::TopUp::Request_GetLocalizedInAppPurchasePrice, option);
}

} // namespace

std::shared_ptr<PowerupPopupSalesOffer>
PowerupPopupSalesOffer::Create(const std::shared_ptr<Platform::SceneObject>& parent, float offsetY) {
    const Platform::Vector2 size(760.0f, 260.0f);
    auto root = PopupLayout::AddRect(parent, "SalesOffer", {0.0f, offsetY}, size);
    // Turned off before the component is added: on an active root OnEnable could run while
    // _buyButton is still null, and the press listener would not be attached.
    root->SetActive(false);
    auto offer = root->AddComponent<PowerupPopupSalesOffer>();
    offer->_backgroundImage = root->AddComponent<Platform::UI::Image>();
    offer->_backgroundImage->SetColor({0.35f, 0.2f, 0.55f, 1.0f});
    offer->_title = PopupLayout::AddText(root, "Title", "Special offer", PopupLayout::BodyFontSize,
                                         {0.0f, 90.0f}, {700.0f, 60.0f});
    // Each part shows what the offer grants: the no-ads mark, or a currency's icon and amount. The row lays
    // the parts shown side by side, centred, with their plus signs between them.
    auto row = PopupLayout::AddRect(root, "Grants", {0.0f, 10.0f}, {size.x - 20.0f, 70.0f});
    // The group positions the parts but leaves their sizes alone, so each keeps the width given
    // below. Coins and minor tickets with one plus take 150 + 30 + 150 and two gaps of 6, 342 in
    // all, centred in the row.
    auto flow = row->AddComponent<Platform::UI::HorizontalLayoutGroup>();
    flow->SetSpacing(6.0f);
    flow->SetChildAlignment(Platform::UI::TextAnchor::MiddleCenter);
    flow->SetChildControlWidth(false);
    flow->SetChildControlHeight(false);
    flow->SetChildForceExpandWidth(false);
    flow->SetChildForceExpandHeight(false);
    // Parts start hidden and at offset zero: Setup decides which to show and the row places them.
    auto part = [&row](const char* name, float width, const std::string& icon) {
        auto made = PopupLayout::AddCurrencyAmount(row, name, icon, {0.0f, 0.0f}, {width, 64.0f}, 32.0f);
        made.first->SetActive(false);
        return made;
    };
    // Returns the object rather than the text, since a plus sign is only ever shown or hidden.
    auto plus = [&row](const char* name) {
        auto text = PopupLayout::AddText(row, name, "+", 40.0f, {0.0f, 0.0f}, {30.0f, 60.0f});
        text->gameObject().SetActive(false);
        return text->gameObjectPtr();
    };
    // The row lays its children out in the order they are added, so parts and plus signs must be
    // created in this alternating order for each plus to stand between its neighbours. This part's
    // text is fixed here; Setup only shows or hides it.
    auto removeAds = part("RemoveAdsParent", 180.0f, "icon_no_ads");
    removeAds.second->SetText("No ads");
    offer->_removeAdsParent = removeAds.first;
    offer->_plus0 = plus("Plus0");
    std::tie(offer->_coinsParent, offer->_coinsAmount) =
        part("CoinsParent", 150.0f, StringCustomFormats::SpriteImagePath(CurrencyType::PlayMoneyCoins));
    offer->_plus1 = plus("Plus1");
    std::tie(offer->_ticketMinorParent, offer->_ticketMinorAmount) =
        part("TicketMinorParent", 150.0f, StringCustomFormats::SpriteImagePath(CurrencyType::TicketsMinor));
    offer->_plus2 = plus("Plus2");
    std::tie(offer->_ticketMajorParent, offer->_ticketMajorAmount) =
        part("TicketMajorParent", 150.0f, StringCustomFormats::SpriteImagePath(CurrencyType::TicketsMajor));
    offer->_buyButton = PopupLayout::AddButton(root, "BuyButton", "0", {120.0f, -80.0f}, {300.0f, 80.0f});
    // The "0" caption is needed: AddButton makes no text child for an empty one, and there would
    // be no label to hold the price. The lookup passes true to include inactive objects, as the
    // root is still off.
    offer->_priceText = offer->_buyButton->GetComponentInChildren<Platform::UI::Text>(true);
    auto discounted = PopupLayout::AddRect(root, "DiscountedPriceParent", {-200.0f, -80.0f}, {220.0f, 70.0f});
    offer->_discountedPriceText =
        PopupLayout::AddText(discounted, "DiscountedPrice", "", 34.0f, {0.0f, 0.0f}, {220.0f, 70.0f});
    // Stays hidden until Setup gets a DTO with a discounted option.
    discounted->SetActive(false);
    offer->_discountedPriceParent = discounted;
    return offer;
}

// Added on each enable and removed on each disable, so hiding and showing the offer again does not
// stack listeners and one press starts one purchase.
void PowerupPopupSalesOffer::OnEnable() {
    Component::OnEnable();
    if (_buyButton) {
        _buyButton->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &PowerupPopupSalesOffer::OnBuyButtonClicked));
    }
}

void PowerupPopupSalesOffer::OnDisable() {
    if (_buyButton) {
        // Bound to the same object and method as in OnEnable, which is how the listener to remove
        // is matched.
        _buyButton->onClick().RemoveListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &PowerupPopupSalesOffer::OnBuyButtonClicked));
    }
    Component::OnDisable();
}

// Can be called again with another DTO. It does not activate the offer itself; that is left to the
// caller. A null DTO is logged and leaves the earlier DTO and display in place.
void PowerupPopupSalesOffer::Setup(std::shared_ptr<PowerupPopupSalesOfferDTO> dto) {
    if (!dto) {
        CustomLogger::LogError(this, "PowerupPopupSalesOfferDTO is null");
        return;
    }
    // Kept before the option is checked, so a DTO without an option still replaces the earlier
    // one, and a press then logs an error instead of buying the previous bundle.
    _localDto = dto;
    const auto& option = dto->TopUpOption;
    if (!option) {
        CustomLogger::LogError(this, "TopUpOption is null");
        return;
    }
    if (_priceText) {
        _priceText->SetText(LocalizedPrice(option));
    }
    if (option->VisualLayout) {
        // An empty title or a colour that does not parse leaves the current title or background as
        // it is.
        if (_title && !option->VisualLayout->DisplayTitle.empty()) {
            _title->SetText(option->VisualLayout->DisplayTitle);
        }
        Platform::Color color;
        if (_backgroundImage && VIDazedize::Settings::UserDataSettingsBase::TryParseHtmlColor(
                                    option->VisualLayout->BackgroundColor, color)) {
            _backgroundImage->SetColor(color);
        }
    }
    // The loop below only turns parts on, so those left from an earlier Setup have to be turned
    // off first.
    SetActiveIfPresent(_coinsParent, false);
    SetActiveIfPresent(_ticketMinorParent, false);
    SetActiveIfPresent(_ticketMajorParent, false);
    if (option->Bonuses) {
        for (const auto& bonus : *option->Bonuses) {
            std::shared_ptr<Platform::SceneObject> parent;
            std::shared_ptr<Platform::UI::Text> amount;
            switch (bonus.BonusCurrencyType) {
            case CurrencyType::PlayMoneyCoins:
                parent = _coinsParent;
                amount = _coinsAmount;
                break;
            case CurrencyType::TicketsMajor:
                parent = _ticketMajorParent;
                amount = _ticketMajorAmount;
                break;
            case CurrencyType::TicketsMinor:
                parent = _ticketMinorParent;
                amount = _ticketMinorAmount;
                break;
            default:
                // A currency with no part in the row is skipped, going straight to the next bonus.
                continue;
            }
            SetActiveIfPresent(parent, true);
            if (amount) {
                // At most two decimals and no trailing zeros: 300 gives "x300" and 1.50 gives
                // "x1.5". If a currency occurs twice, the later amount replaces the earlier one.
                amount->SetText("x" + bonus.BonusAmount.ToString("0.##"));
            }
        }
    }
    SetActiveIfPresent(_removeAdsParent, dto->RemoveAdsBundle);
    // Read back from the parts rather than from the DTO, so a part that does not exist gets no
    // plus sign beside it.
    const bool removeAds = Showing(_removeAdsParent);
    const bool coins = Showing(_coinsParent);
    const bool minor = Showing(_ticketMinorParent);
    const bool major = Showing(_ticketMajorParent);
    // Each plus belongs to the part on its left and shows only if some part to the right of it
    // shows too. No ads with major tickets alone turns on just _plus0; coins, minor and major
    // tickets turn on _plus1 and _plus2. There is thus one plus fewer than the parts shown.
    SetActiveIfPresent(_plus0, removeAds && (coins || minor || major));
    SetActiveIfPresent(_plus1, coins && (minor || major));
    SetActiveIfPresent(_plus2, minor && major);
    if (dto->DiscountedTopUpOption) {
        SetActiveIfPresent(_discountedPriceParent, true);
        if (_discountedPriceText) {
            _discountedPriceText->SetText(LocalizedPrice(dto->DiscountedTopUpOption));
        }
    } else {
        // Clears a second price left by an earlier Setup.
        SetActiveIfPresent(_discountedPriceParent, false);
    }
}

void PowerupPopupSalesOffer::OnBuyButtonClicked() {
    if (!_localDto) {
        CustomLogger::LogError(this, "OnBuyButtonClicked PowerupPopupSalesOfferDTO is null");
        return;
    }
    // Copied, not referenced, so the option stays alive and the same through both events even if a
    // handler calls Setup with another DTO.
    const auto option = _localDto->TopUpOption;
    if (!option) {
        CustomLogger::LogError(this, "Cannot buy item, topUpOption is null");
        return;
    }
    // A failure while sending analytics is logged and goes no further, so it cannot keep the
    // player from buying.
    try {
        PowerupPurchase::Send("AnalyticsEvent.Powerups.StartBuySalesOffer",
                              {{"Id", option->Id},
                               {"Amount", option->Amount.ToString()},
                               {"Product_ID", option->InAppPurchaseId().value_or(std::string())},
                               {"Currency", option->CurrecnyISO}});
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            this, fmt::format("An exception occurred while sending analytics for PowerupPopupSalesOffer buy "
                              "attempt. Exception: {0}",
                              Platform::DescribeException(error)));
    }
    // Sent last, once the attempt has been reported. The offer stays as it is here; nothing is
    // hidden or cleared.
    EventManager::Instance().Trigger(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp, option);
}

} // namespace ZiBPlatform::UI::Popups
