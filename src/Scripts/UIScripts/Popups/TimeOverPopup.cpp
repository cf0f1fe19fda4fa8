/*
 * Offers extra time after a time-out and turns the player's choice into bus events. Initialize
 * reads the clock powerup's configuration, fixes the price and decides whether the ad button
 * shows. Buying and watching an ad both end in ActivateBooster, which reports the purchase,
 * triggers Trigger_AdditionalTimeBought and closes the popup; retry and quit send their own
 * events. The button handlers do nothing until the popup is initialised.
 */
#include "Scripts/UIScripts/Popups/TimeOverPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Popups/PowerupPurchase.h"
#include "Scripts/UIScripts/Popups/TimeOverPopupDTO.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Popups {

using Events::ZiBPlatformEvents;
using Managers::PowerupConfigDTO;
using Managers::PowerupType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Advertisements::AdUnitDTO;
using VIDazedize::Managers::Advertisements::ShowRewardedAdDTO;
using VIDazedize::Utils::Extensions;
using VIDazedize::Utils::StringCustomFormats;

void TimeOverPopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        auto popup = root->AddComponent<TimeOverPopup>();
        const Platform::Vector2 size(880.0f, 1100.0f);
        const Platform::Vector2 buttonSize(560.0f, 140.0f);
        auto panel = PopupLayout::AddPanel(root, "Panel", size);
        PopupLayout::AddText(panel, "Title", "Out of time!", PopupLayout::TitleFontSize, {0.0f, 440.0f},
                             {760.0f, 110.0f});
        popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));
        popup->_currencyTemplate = VIDazedize::UI::Templates::CurrencyTemplate::Create(panel, 0.0f, 330.0f);
        popup->_addedSecondsText =
            PopupLayout::AddText(panel, "AddedSecondsText", "+0", 120.0f, {0.0f, 170.0f}, {500.0f, 160.0f});
        // The "0" here and the "+0" above are placeholders that Initialize replaces.
        popup->_buyButton = PopupLayout::AddButton(panel, "BuyButton", "0", {0.0f, -20.0f}, buttonSize);
        // The cost label is the buy button's own caption, so writing the price changes the button
        // text. Passing true includes inactive objects in the search.
        popup->_buyTimeCost = popup->_buyButton->GetComponentInChildren<Platform::UI::Text>(true);
        popup->_buyTimeCost->SetRichText(true);
        popup->_watchAdButton = PopupLayout::AddButton(panel, "WatchAdButton", "Watch ad", {0.0f, -190.0f},
                                                       buttonSize, {0.25f, 0.45f, 0.85f, 1.0f});
        popup->_retryButton = PopupLayout::AddButton(panel, "RetryButton", "Retry", {0.0f, -360.0f},
                                                     buttonSize, PopupLayout::CloseButtonColor);
    });
}

void TimeOverPopup::Awake() {
    PopupBase::Awake();
    using Listener = Platform::UI::UIEvent<>::Listener;
    if (_buyButton) {
        _buyButton->onClick().AddListener(Listener::Bind(this, &TimeOverPopup::OnBuyButtonPressed));
    }
    if (_watchAdButton) {
        _watchAdButton->onClick().AddListener(Listener::Bind(this, &TimeOverPopup::OnWatchAdButtonPressed));
    }
    if (_retryButton) {
        _retryButton->onClick().AddListener(Listener::Bind(this, &TimeOverPopup::OnRetryButtonPressed));
    }
}

void TimeOverPopup::OnDestroy() {
    // The array holds pointers to the members, so no button reference is copied; a button that was
    // never set is skipped.
    for (const auto* button : {&_buyButton, &_watchAdButton, &_retryButton}) {
        if (*button) {
            (*button)->onClick().RemoveAllListeners();
        }
    }
    PopupBase::OnDestroy();
}

void TimeOverPopup::RegisterEventDTOs() {
    PopupBase::RegisterEventDTOs();
    // Kept while the shop covers this popup.
    _autoRemoveEventListenersOnDisable = false;
    // Because the handler outlives a disable, an ad that finishes loading while the shop is on top
    // still enables the ad button.
    _eventHandlers.emplace_back(std::string(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded.Text()),
                                EventListener::Bind(this, &TimeOverPopup::OnRewardedAdLoaded));
}

void TimeOverPopup::Initialize(const Platform::ArgsPtr& args) {
    // The base goes first: CastDTO takes no arguments and relies on the DTO the base has taken
    // from args.
    PopupBase::Initialize(args);
    auto& bus = EventManager::Instance();
    _timeOverDTO = CastDTO<TimeOverPopupDTO>();
    _levelEditor = bus.Request<bool>(CoreEvents::Gameplay::Request_IsLevelEditorMode);
    _powerupConfigDTO = bus.Request<std::shared_ptr<PowerupConfigDTO>>(
        ZiBPlatformEvents::Powerups::Request_PowerupData, PowerupType::ClockPowerup);
    // The editor path returns before the price and ad steps. OnBuyButtonPressed tests the same
    // flag and grants the time without a payment.
    if (_levelEditor) {
        if (_watchAdButton) {
            _watchAdButton->gameObject().SetActive(false);
        }
        // Free in the editor: the seconds still come from the configuration when there is one.
        if (_buyTimeCost) {
            _buyTimeCost->SetText("Free");
        }
        if (_addedSecondsText) {
            _addedSecondsText->SetText(
                fmt::format("+{0}", _powerupConfigDTO ? _powerupConfigDTO->PowerupValue : 0));
        }
        return;
    }
    // Without a configuration the buy and ad handlers return early too, which leaves retry and
    // quit as the working choices.
    if (!_powerupConfigDTO) {
        VIDazedize::Utils::CustomLogger::LogError(this, "_powerupConfigDTO is null for ClockPowerup");
        return;
    }
    const auto& config = *_powerupConfigDTO;
    if (_currencyTemplate) {
        _currencyTemplate->SetCurrencyType(config.CurrencyType);
    }
    // Stored once so that the label, the charge in OnBuyButtonPressed and the reported costAmount
    // all use the same figure.
    _moreTimeCost = GetTimeCost();
    if (_buyTimeCost) {
        _buyTimeCost->SetText(StringCustomFormats::FormatCurrency(config.CurrencyType, _moreTimeCost, true));
    }
    if (_addedSecondsText) {
        _addedSecondsText->SetText(fmt::format("+{0}", config.PowerupValue));
    }
    const std::string unit = config.AdUnitId.value_or(std::string());
    _adRewardEnabled = false;
    // With TimesShownThisPuzzle at 1 the ad may be offered; at 2 the block is skipped, the flag
    // stays false and the button is hidden below.
    if (_timeOverDTO->TimesShownThisPuzzle <= 1) {
        _adRewardEnabled = bus.Request<bool>(CoreEvents::Advertisements::Request_IsAdEnabledForID, unit);
        if (_adRewardEnabled) {
            const bool loaded =
                bus.Request<bool>(CoreEvents::Advertisements::Request_IsRewardedAdLoaded, unit, false);
            // An ad that is enabled but not loaded is requested now. Its button shows but cannot
            // be pressed until OnRewardedAdLoaded reports the same unit.
            if (!loaded) {
                bus.Trigger(CoreEvents::Advertisements::Trigger_LoadRewardedAd, unit, false);
            }
            if (_watchAdButton) {
                _watchAdButton->SetInteractable(loaded);
            }
        }
    }
    if (_watchAdButton) {
        _watchAdButton->gameObject().SetActive(_adRewardEnabled);
    }
}

Platform::Decimal TimeOverPopup::GetTimeCost() const {
    if (!_powerupConfigDTO) {
        return Platform::Decimal();
    }
    // CostForUsage counts earlier uses from zero: the first time-out asks for usage 0, the third
    // for usage 2. Without a DTO the first price applies.
    return _powerupConfigDTO->CostForUsage(_timeOverDTO ? _timeOverDTO->TimesShownThisPuzzle - 1 : 0);
}

void TimeOverPopup::OnBuyButtonPressed() {
    if (!IsInitialised()) {
        return;
    }
    if (_levelEditor) {
        ActivateBooster(false);
        return;
    }
    if (!_powerupConfigDTO) {
        return;
    }
    const auto currency = _powerupConfigDTO->CurrencyType;
    // Time is granted only when the payment succeeds.
    if (PowerupPurchase::TryPay(currency, _moreTimeCost)) {
        ActivateBooster(false);
        return;
    }
    // The popup stays open under the shop, so the player can top up and press buy again at the
    // same price.
    PowerupPurchase::PushShop(currency, _timeOverDTO ? _timeOverDTO->Priority : 0);
}

void TimeOverPopup::OnWatchAdButtonPressed() {
    if (!IsInitialised() || !_powerupConfigDTO || !_adRewardEnabled) {
        return;
    }
    auto ad = std::make_shared<ShowRewardedAdDTO>();
    ad->AdUnitLocalId = _powerupConfigDTO->AdUnitId.value_or(std::string());
    // The reward may arrive after this popup has closed, so the callback must not keep it alive. A
    // successful lock does not prove it is still in use, hence the destroyed and initialised
    // checks before any time is granted.
    std::weak_ptr<TimeOverPopup> weak = std::static_pointer_cast<TimeOverPopup>(SharedFromThis());
    ad->OnRewardedAdReceivedReward = [weak](const std::shared_ptr<AdUnitDTO>&) {
        if (auto self = weak.lock(); self && !self->IsDestroyed() && self->IsInitialised()) {
            self->ActivateBooster(true);
        }
    };
    EventManager::Instance().Trigger(CoreEvents::Advertisements::Trigger_ShowRewardedAd, ad);
}

void TimeOverPopup::ActivateBooster(bool paidWithAd) {
    // The same ID goes into the analytics event and the time event, so the two can be matched.
    const std::string correlationID = Platform::Guid::NewGuid().ToString();
    const float seconds = _powerupConfigDTO ? static_cast<float>(_powerupConfigDTO->PowerupValue) : 0.0f;
    // Editor use sends no analytics, but the time event below still goes out, with 0 seconds if
    // there is no configuration.
    if (!_levelEditor && _powerupConfigDTO && _timeOverDTO) {
        auto properties = PowerupPurchase::AnalyticsHead(_timeOverDTO->LevelID, _timeOverDTO->PuzzleIndex);
        // Counts the time-outs before this one: 0 at the first, 2 at the third.
        properties.push_back({"amountUsed", _timeOverDTO->TimesShownThisPuzzle - 1});
        properties.push_back({"paidWithAd", paidWithAd});
        properties.push_back({"freeUse", std::string("false")});
        properties.push_back({"costCurrencyType", _powerupConfigDTO->CurrencyType});
        // The currency price is reported for an ad as well; paidWithAd tells the two cases apart.
        properties.push_back({"costAmount", _moreTimeCost});
        properties.push_back({"powerup", PowerupType::ClockPowerup});
        properties.push_back({"correlationID", correlationID});
        PowerupPurchase::Send(PowerupPurchase::PowerupBoughtEvent, std::move(properties));
    }
    EventManager::Instance().Trigger(ZiBPlatformEvents::Game::Trigger_AdditionalTimeBought, seconds,
                                     PowerupType::ClockPowerup, correlationID);
    CloseUIElement();
}

void TimeOverPopup::OnRetryButtonPressed() {
    if (!IsInitialised()) {
        return;
    }
    // The popup closes before the retry event, so listeners that restart the level run after the
    // close.
    CloseUIElement();
    EventManager::Instance().Trigger(CoreEvents::Gameplay::Trigger_RetryGame);
}

// Only asks for the game to quit; it neither calls the base action nor closes the popup itself.
void TimeOverPopup::HandleCloseButtonAction() {
    EventManager::Instance().Trigger(CoreEvents::Gameplay::Trigger_GameQuit);
}

void TimeOverPopup::OnRewardedAdLoaded(const Platform::ArgsPtr& args) {
    auto unit = Extensions::GetNextArgAndDispose<std::shared_ptr<AdUnitDTO>>(args);
    if (!unit || !_powerupConfigDTO || !_adRewardEnabled || !_watchAdButton) {
        return;
    }
    // The event can concern another ad unit, so only a matching ID enables the button.
    if (unit->Id == _powerupConfigDTO->AdUnitId.value_or(std::string())) {
        _watchAdButton->SetInteractable(true);
    }
}

} // namespace ZiBPlatform::UI::Popups
