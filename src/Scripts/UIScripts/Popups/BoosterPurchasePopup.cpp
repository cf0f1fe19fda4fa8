/*
 * Builds and runs the popup that offers one booster for currency or for a rewarded ad. Initialize
 * asks the event bus for the booster's config, the running tutorial and the ad's state, and fills
 * the view from them; later bus events update the watch buttons, the ad-block notice and the sales
 * offer. A payment and an earned ad reward both end in ActivateBooster, which closes the popup,
 * reports the purchase, fires the DTO's purchase event and resumes the game. Between a press on a
 * watch button and the ad's end, _watchingAd holds off further presses.
 */
#include "Scripts/UIScripts/Popups/BoosterPurchasePopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Managers/Advertisements/ShowRewardedAdDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopupDTO.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Popups/PowerupPopupSalesOffer.h"
#include "Scripts/UIScripts/Popups/PowerupPopupSalesOfferDTO.h"
#include "Scripts/UIScripts/Popups/PowerupPurchase.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Popups {

using Events::ZibGameplayEvents;
using Events::ZiBPlatformEvents;
using Managers::PowerupConfigDTO;
using Managers::PowerupType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Advertisements::AdManagerPlacements;
using VIDazedize::Managers::Advertisements::AdUnitDTO;
using VIDazedize::Managers::Advertisements::ShowRewardedAdDTO;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using VIDazedize::Utils::StringCustomFormats;

namespace {

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

// A missing or destroyed button is passed over, so callers can hand in parts that the popup's tree
// may lack.
void ShowButton(const std::shared_ptr<Platform::UI::Button>& button, bool on) {
    if (button && !button->IsDestroyed()) {
        button->gameObject().SetActive(on);
    }
}

void SetInteractable(const std::shared_ptr<Platform::UI::Button>& button, bool on) {
    if (button && !button->IsDestroyed()) {
        button->SetInteractable(on);
    }
}

// Null means the type has no icon here, and Initialize then leaves the picture alone.
const char* IconKey(PowerupType type) {
    switch (type) {
    case PowerupType::Undo:
        return "PowerupUndoIcon";
    case PowerupType::RemoveScrew:
        return "PowerupRemoveScrewIcon";
    case PowerupType::Hammer:
        return "PowerupHammerIcon";
    case PowerupType::Replay:
        return "PowerupReplayIcon";
    default:
        return nullptr;
    }
}

// The name comes from the enum's JSON table, so logs and analytics spell it as the JSON does.
std::string PowerupTypeName(PowerupType type) {
    return Platform::JsonDetail::EnumName(Platform::JsonDetail::EnumTable<PowerupType>(),
                                          static_cast<long long>(type));
}

} // namespace

// ---- the template

void BoosterPurchasePopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        BuildTree(root, root->AddComponent<BoosterPurchasePopup>().get(), "Booster");
    });
}

// The title and the buy button's "0" are placeholders that Initialize overwrites with the config's
// title and price.
void BoosterPurchasePopup::BuildTree(const std::shared_ptr<Platform::SceneObject>& root,
                                     BoosterPurchasePopup* popup, const char* title) {
    const Platform::Vector2 size(880.0f, 1240.0f);
    const Platform::Vector2 buttonSize(560.0f, 140.0f);
    auto panel = PopupLayout::AddPanel(root, "Panel", size);
    popup->_powerupName = PopupLayout::AddText(panel, "PowerupName", title, PopupLayout::TitleFontSize,
                                               {0.0f, 520.0f}, {PopupLayout::TitleWidth(size.x), 110.0f});
    popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));
    popup->_currencyTemplate = VIDazedize::UI::Templates::CurrencyTemplate::Create(panel, 0.0f, 410.0f);
    auto icon = PopupLayout::AddRect(panel, "PowerupImage", {0.0f, 230.0f}, {220.0f, 220.0f});
    popup->_powerupImage = icon->AddComponent<VIDazedize::UI::Utils::CustomImage>();
    // The booster's own picture, in its own colours.
    popup->_powerupImage->SetPreserveAspect(true);
    popup->_buyButton = PopupLayout::AddButton(panel, "BuyButton", "0", {0.0f, 40.0f}, buttonSize);
    // The price is written into the buy button's own label, so the button has to be built first.
    popup->_purchaseCost = popup->_buyButton->GetComponentInChildren<Platform::UI::Text>(true);
    popup->_purchaseCost->SetRichText(true);
    popup->_watchAdButton = PopupLayout::AddButton(panel, "WatchAdButton", "Watch ad", {0.0f, -120.0f},
                                                   buttonSize, {0.25f, 0.45f, 0.85f, 1.0f});
    auto blocked =
        PopupLayout::AddRect(panel, "AdsBlockedDetectedContainer", {0.0f, -220.0f}, {760.0f, 60.0f});
    PopupLayout::AddText(blocked, "Text", "Ad blocker detected", 34.0f, {0.0f, 0.0f}, {760.0f, 60.0f});
    // Hidden until Initialize or OnAdBlockDetectedChanged learns of an ad blocker.
    blocked->SetActive(false);
    popup->_adsBlockedDetectedContainer = blocked;
    popup->_salesOffer = PowerupPopupSalesOffer::Create(panel, -420.0f);

    // The tutorial's hint covers the panel's lower part and brings its own watch button.
    auto tooltip = PopupLayout::AddRect(root, "TutorialTooltip", {0.0f, -380.0f}, {860.0f, 380.0f});
    tooltip->AddComponent<Platform::UI::Image>()->SetColor({0.1f, 0.1f, 0.15f, 0.95f});
    PopupLayout::AddText(tooltip, "Text", "Watch an ad to get it for free!", PopupLayout::BodyFontSize,
                         {0.0f, 90.0f}, {800.0f, 100.0f});
    popup->_watchAdButtonTutorial =
        PopupLayout::AddButton(tooltip, "WatchAdButtonTutorial", "Watch ad", {0.0f, -60.0f}, buttonSize);
    // The tooltip's active flag doubles as state: RefreshSalesOffer reads it to tell whether a
    // tutorial is on show, so it has to start inactive.
    tooltip->SetActive(false);
    popup->_tutorialToolip = tooltip;
}

// ---- life cycle

void BoosterPurchasePopup::Awake() {
    PopupBase::Awake();
    using Listener = Platform::UI::UIEvent<>::Listener;
    if (_buyButton) {
        _buyButton->onClick().AddListener(Listener::Bind(this, &BoosterPurchasePopup::OnBuyButtonPressed));
    }
    // Both watch buttons share one handler, and with it the _watchingAd guard, so a press on one
    // also blocks the other.
    for (const auto* button : {&_watchAdButton, &_watchAdButtonTutorial}) {
        if (*button) {
            (*button)->onClick().AddListener(
                Listener::Bind(this, &BoosterPurchasePopup::OnWatchAdButtonPressed));
        }
    }
}

// The listeners call into this object, so they are taken off the buttons before the base class
// tears down.
void BoosterPurchasePopup::OnDestroy() {
    for (const auto* button : {&_buyButton, &_watchAdButton, &_watchAdButtonTutorial}) {
        if (*button) {
            (*button)->onClick().RemoveAllListeners();
        }
    }
    PopupBase::OnDestroy();
}

void BoosterPurchasePopup::RegisterEventDTOs() {
    PopupBase::RegisterEventDTOs();
    // Kept while a newer popup (the shop) covers this one.
    _autoRemoveEventListenersOnDisable = false;
    using S = BoosterPurchasePopup;
    // Collects key and listener pairs in _eventHandlers; the lambda itself makes no call to the
    // bus.
    auto listen = [this](EventKey key, EventListener listener) {
        _eventHandlers.emplace_back(std::string(key.Text()), std::move(listener));
    };
    listen(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded, EventListener::Bind(this, &S::OnAdLoaded));
    // The same handler under another owner key, so both registrations stay.
    listen(CoreEvents::Advertisements::Trigger_OnInterstitialAdLoaded,
           EventListener(this, "OnInterstitialAdLoaded",
                         [this](const Platform::ArgsPtr& args) { OnAdLoaded(args); }));
    listen(CoreEvents::Advertisements::Trigger_AdBlockDetectedChanged,
           EventListener::Bind(this, &S::OnAdBlockDetectedChanged));
    listen(ZiBPlatformEvents::Powerups::Trigger_PowerupSalesOfferUpdated,
           EventListener::Bind(this, &S::OnSalesOfferUpdated));
}

// ---- opening

void BoosterPurchasePopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    auto& bus = EventManager::Instance();
    // The cast gives null when the popup was opened with another kind of DTO. Set-up then stops,
    // and the buy and watch handlers test _popupDTO again before they act.
    _popupDTO = std::dynamic_pointer_cast<BoosterPurchasePopupDTO>(dto());
    if (!_popupDTO) {
        CustomLogger::LogError(this, "PopupDTO is null");
        return;
    }
    const auto& data = *_popupDTO;
    _powerupConfigDTO = bus.Request<std::shared_ptr<PowerupConfigDTO>>(
        ZiBPlatformEvents::Powerups::Request_PowerupData, data.PowerupType);
    const bool levelEditor = bus.Request<bool>(CoreEvents::Gameplay::Request_IsLevelEditorMode);
    if (levelEditor) {
        // Free in the editor, whatever the backend says.
        auto free = std::make_shared<PowerupConfigDTO>();
        // The config is copied rather than edited, because the bus handed out a shared object and
        // a zero price written into it would reach its other holders. The incremental costs go as
        // well, so that no per-use price remains beside the zero cost.
        if (_powerupConfigDTO) {
            *free = *_powerupConfigDTO;
        }
        free->CurrencyType = CurrencyType::TicketsMinor;
        free->IsPayableWithAd = false;
        free->Cost = Platform::Decimal();
        free->IncrementalCosts.reset();
        free->PowerupType = data.PowerupType;
        _powerupConfigDTO = free;
    } else if (!_powerupConfigDTO) {
        CustomLogger::LogError(
            this, fmt::format("_powerupConfigDTO is null for {0}", PowerupTypeName(data.PowerupType)));
        return;
    }
    const auto& config = *_powerupConfigDTO;

    _currentTutorial = bus.Request<GameplayTutorials>(
        ZibGameplayEvents::Tutorials::Request_AdTutorialForLevel, data.LevelID, data.PuzzleIndex);
    // The config's own ad unit is the default, and the two tutorials replace it with the unit of
    // their placement. This has to be settled before the ad requests below, which all pass
    // _adUnitID, and OnAdLoaded later compares incoming units with it.
    _adUnitID = config.AdUnitId.value_or(std::string());
    if (_currentTutorial == GameplayTutorials::UseUnlockableHole) {
        _adUnitID = bus.Request<std::string>(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
                                             AdManagerPlacements::PlacementID::UnlockHoleTutorial);
    } else if (_currentTutorial == GameplayTutorials::UseScrewPowerup) {
        _adUnitID = bus.Request<std::string>(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement,
                                             AdManagerPlacements::PlacementID::ScrewRewardTutorial);
    }
    ShowButton(_watchAdButton, config.IsPayableWithAd && !levelEditor);
    if (_purchaseCost) {
        _purchaseCost->SetText(StringCustomFormats::FormatCurrency(config.CurrencyType, GetCost(), true));
    }

    _adRewardEnabled = bus.Request<bool>(CoreEvents::Advertisements::Request_IsAdEnabledForID, _adUnitID);
    bool loaded = false;
    // An enabled ad that is not loaded yet is asked for here, and OnAdLoaded enables the buttons
    // when it arrives. With ads disabled for the unit the tutorial is dropped, since it would hide
    // the close button and ask for an ad that is not on offer.
    if (_adRewardEnabled) {
        loaded = bus.Request<bool>(CoreEvents::Advertisements::Request_IsRewardedAdLoaded, _adUnitID, true);
        if (!loaded) {
            bus.Trigger(CoreEvents::Advertisements::Trigger_LoadRewardedAd, _adUnitID, true);
        }
    } else {
        _currentTutorial = GameplayTutorials::None;
    }
    // Clears what an earlier opening may have left behind; while the flag is set, OnAdLoaded
    // ignores loaded ads.
    _watchingAd = false;
    SetWatchButtonsInteractable(loaded);

    if (_currencyTemplate) {
        _currencyTemplate->SetCurrencyType(config.CurrencyType);
    }
    SetActiveIfPresent(_adsBlockedDetectedContainer,
                       bus.Request<bool>(CoreEvents::Advertisements::Request_AdBlockDetected));
    if (_powerupName) {
        _powerupName->SetText(config.UITitle.value_or(std::string()));
    }
    if (const char* key = IconKey(data.PowerupType); key && _powerupImage) {
        _powerupImage->TryLoadSprite(key);
    }
    // The tutorial comes first because RefreshSalesOffer looks at the tooltip to decide whether
    // the offer may show. If the ad is still loading, the tutorial waits and OnAdLoaded brings it
    // up.
    ShowTutorial(loaded && TutorialRuns());
    RefreshSalesOffer();
}

// Just these two tutorials are played out in this popup; any other value of _currentTutorial
// counts as none.
bool BoosterPurchasePopup::TutorialRuns() const {
    return _currentTutorial == GameplayTutorials::UseUnlockableHole ||
           _currentTutorial == GameplayTutorials::UseScrewPowerup;
}

// Switching the tutorial on hides the close button and the sales offer. Switching it off brings
// back the close button only; whether the offer returns is left to RefreshSalesOffer.
void BoosterPurchasePopup::ShowTutorial(bool on) {
    if (on) {
        PowerupPurchase::Send("Tutorials.FTUE.BoosterTutorialShown",
                              {{"currentTutorial", static_cast<int>(_currentTutorial)}});
    }
    SetActiveIfPresent(_tutorialToolip, on);
    // During a tutorial the player must watch the ad.
    ShowButton(CloseBtn(), !on);
    if (on && _salesOffer) {
        _salesOffer->gameObject().SetActive(false);
    }
}

// Can be called at any time after set-up: it shows the offer when the bus returns one and hides it
// when there is none or the tutorial's tooltip is up.
void BoosterPurchasePopup::RefreshSalesOffer() {
    if (!_salesOffer || _salesOffer->IsDestroyed()) {
        return;
    }
    if (_tutorialToolip && _tutorialToolip->activeSelf()) {
        _salesOffer->gameObject().SetActive(false);
        return;
    }
    auto& bus = EventManager::Instance();
    // Sent before the offer is requested, and so also when the request then returns nothing.
    bus.Trigger(ZiBPlatformEvents::Powerups::Trigger_ViewCurrentPowerupSalesOffer);
    auto offer = bus.Request<std::shared_ptr<PowerupPopupSalesOfferDTO>>(
        ZiBPlatformEvents::Powerups::Request_CurrentPowerupSalesOffer);
    // A null offer leaves the old contents in place, which does no harm as the box is hidden on
    // the next step.
    if (offer) {
        _salesOffer->Setup(offer);
    }
    _salesOffer->gameObject().SetActive(offer != nullptr);
}

// ---- buying

Platform::Decimal BoosterPurchasePopup::GetCost() const {
    // A missing config reads as a price of zero, which is why OnBuyButtonPressed checks for the
    // config before it tries to pay.
    if (!_powerupConfigDTO) {
        return Platform::Decimal();
    }
    // The price depends on how often the booster was used in this puzzle: with
    // AmountUsedThisPuzzle at 2, CostForUsage(2) sets it. The label, the payment and the analytics
    // all take it from here, so they agree.
    return _powerupConfigDTO->CostForUsage(_popupDTO ? _popupDTO->AmountUsedThisPuzzle : 0);
}

void BoosterPurchasePopup::OnBuyButtonPressed() {
    // Set-up stopped early: there is no price to pay.
    if (!IsInitialised() || !_popupDTO || !_powerupConfigDTO) {
        return;
    }
    const auto currency = _powerupConfigDTO->CurrencyType;
    // When the payment fails, the shop is pushed with this popup's priority and the popup is not
    // closed, so the player can press Buy again afterwards.
    if (PowerupPurchase::TryPay(currency, GetCost())) {
        ActivateBooster(false);
        return;
    }
    PowerupPurchase::PushShop(currency, _popupDTO->Priority);
}

void BoosterPurchasePopup::SetWatchButtonsInteractable(bool on) {
    SetInteractable(_watchAdButton, on);
    SetInteractable(_watchAdButtonTutorial, on);
}

// Starts the ad and returns; the outcome arrives through one of the three callbacks. The flag and
// the disabled buttons are set before the ad is triggered, so a callback that runs at once finds
// them in place and can undo them.
void BoosterPurchasePopup::OnWatchAdButtonPressed() {
    if (!IsInitialised() || !_popupDTO || !_powerupConfigDTO || _watchingAd) {
        return;
    }
    _watchingAd = true;
    SetWatchButtonsInteractable(false);
    auto ad = std::make_shared<ShowRewardedAdDTO>();
    ad->AdUnitLocalId = _adUnitID;
    // The ad's DTO may outlive the popup, so the callbacks hold it weakly and do not keep it
    // alive. The IsDestroyed test is still needed, as a destroyed component can remain allocated
    // while someone shares it.
    std::weak_ptr<BoosterPurchasePopup> weak =
        std::static_pointer_cast<BoosterPurchasePopup>(SharedFromThis());
    ad->OnRewardedAdDisplayFailed = [weak](const std::shared_ptr<AdUnitDTO>&) {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) {
            self->OnAdDisplayFailed();
        }
    };
    ad->OnRewardedAdDismissed = [weak](const std::shared_ptr<AdUnitDTO>&) {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) {
            self->OnAdEndedWithoutReward();
        }
    };
    ad->OnRewardedAdReceivedReward = [weak](const std::shared_ptr<AdUnitDTO>&) {
        // IsInitialised is tested here because ActivateBooster does not do it; the other two
        // callbacks leave that test to the methods they call.
        if (auto self = weak.lock(); self && !self->IsDestroyed() && self->IsInitialised()) {
            self->ActivateBooster(true);
        }
    };
    ad->ForceCheck = true;
    auto& bus = EventManager::Instance();
    // Read once, so the completion trigger and the analytics event are sent together or not at
    // all, even if a handler changes _currentTutorial in between. The trigger goes out when the ad
    // is requested, before its outcome is known.
    const bool tutorial = TutorialRuns();
    if (tutorial) {
        bus.Trigger(ZibGameplayEvents::Tutorials::Trigger_AdTutorialCompleted, _currentTutorial);
    }
    bus.Trigger(CoreEvents::Advertisements::Trigger_ShowRewardedAd, ad);
    if (tutorial) {
        PowerupPurchase::Send("Tutorials.FTUE.BoosterTutorialComplete",
                              {{"currentTutorial", static_cast<int>(_currentTutorial)}});
    }
}

void BoosterPurchasePopup::OnAdDisplayFailed() {
    // Outside the tutorials the popup stays open for another try.
    if (!TutorialRuns() || !IsInitialised()) {
        OnAdEndedWithoutReward();
        return;
    }
    // In a tutorial the close button is hidden, so an ad that cannot be shown gives the booster
    // away instead of holding the player here.
    GrantTutorialBooster();
}

// The flag is cleared before the early return, so it does not stay set when the rest is skipped.
// The ad just shown may be used up, so the bus is asked again whether one is loaded; if not, the
// buttons stay disabled until OnAdLoaded.
void BoosterPurchasePopup::OnAdEndedWithoutReward() {
    _watchingAd = false;
    if (!IsInitialised() || !_adRewardEnabled) {
        return;
    }
    SetWatchButtonsInteractable(EventManager::Instance().Request<bool>(
        CoreEvents::Advertisements::Request_IsRewardedAdLoaded, _adUnitID, true));
}

// Ends like ActivateBooster but without SendPowerupBought, since nothing was paid and no ad was
// watched. The caller has checked IsInitialised, and _popupDTO must be set.
void BoosterPurchasePopup::GrantTutorialBooster() {
    CloseUIElement();
    auto& bus = EventManager::Instance();
    if (!_popupDTO->PurchaseEvent.empty()) {
        bus.Trigger(EventKey(_popupDTO->PurchaseEvent), _popupDTO->CorrelationID);
    }
    bus.Trigger(ZibGameplayEvents::Trigger_ResumeGame);
}

// Needs both DTOs to be set. costAmount is the currency price even when an ad paid for it: a
// booster priced at 50 is reported with costAmount 50 and paidWithAd true.
void BoosterPurchasePopup::SendPowerupBought(bool paidWithAd) {
    const auto& data = *_popupDTO;
    auto properties = PowerupPurchase::AnalyticsHead(data.LevelID, data.PuzzleIndex);
    properties.push_back({"amountUsed", data.AmountUsedThisPuzzle});
    properties.push_back({"paidWithAd", paidWithAd});
    properties.push_back({"freeUse", std::string("false")});
    properties.push_back({"costCurrencyType", _powerupConfigDTO->CurrencyType});
    properties.push_back({"costAmount", GetCost()});
    properties.push_back({"correlationID", data.CorrelationID});
    properties.push_back({"powerup", PowerupTypeName(data.PowerupType)});
    PowerupPurchase::Send(PowerupPurchase::PowerupBoughtEvent, std::move(properties));
}

// The DTOs are still read after CloseUIElement, so closing must leave them in place. Without a
// PurchaseEvent name the booster's event is skipped, but the game resumes all the same.
void BoosterPurchasePopup::ActivateBooster(bool paidWithAd) {
    CloseUIElement();
    SendPowerupBought(paidWithAd);
    auto& bus = EventManager::Instance();
    if (!_popupDTO->PurchaseEvent.empty()) {
        bus.Trigger(EventKey(_popupDTO->PurchaseEvent), _popupDTO->CorrelationID);
    }
    bus.Trigger(ZibGameplayEvents::Trigger_ResumeGame);
}

// Leaving without a booster has to resume the game too, as the two granting paths do at their end.
void BoosterPurchasePopup::HandleCloseButtonAction() {
    EventManager::Instance().Trigger(ZibGameplayEvents::Trigger_ResumeGame);
}

// ---- bus

void BoosterPurchasePopup::OnAdLoaded(const Platform::ArgsPtr& args) {
    // The argument is taken before any check, so it is consumed even when the event concerns
    // another ad unit or comes at the wrong moment.
    auto unit = Extensions::GetNextArgAndDispose<std::shared_ptr<AdUnitDTO>>(args);
    // While its ad plays, a reload of the unit gives the watch buttons no second tap.
    if (!unit || unit->Id != _adUnitID || !_popupDTO || !IsInitialised() || _watchingAd) {
        return;
    }
    SetWatchButtonsInteractable(true);
    // Asked again because Initialize may have held the tutorial back while the ad was loading.
    // This only ever switches the tutorial on; a result of none leaves the view as it is.
    _currentTutorial = EventManager::Instance().Request<GameplayTutorials>(
        ZibGameplayEvents::Tutorials::Request_AdTutorialForLevel, _popupDTO->LevelID, _popupDTO->PuzzleIndex);
    if (TutorialRuns()) {
        ShowTutorial(true);
    }
}

void BoosterPurchasePopup::OnAdBlockDetectedChanged(const Platform::ArgsPtr& args) {
    SetActiveIfPresent(_adsBlockedDetectedContainer, Extensions::GetNextArgAndDispose<bool>(args));
}

void BoosterPurchasePopup::OnSalesOfferUpdated(const Platform::ArgsPtr& args) {
    // No argument is read here, so the cursor is released by hand; the handlers that do read one
    // leave that to GetNextArgAndDispose.
    if (args) {
        args->ReleaseCursor();
    }
    if (IsInitialised()) {
        RefreshSalesOffer();
    }
}

} // namespace ZiBPlatform::UI::Popups
