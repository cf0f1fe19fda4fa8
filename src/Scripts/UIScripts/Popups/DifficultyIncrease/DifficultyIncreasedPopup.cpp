/*
 * Builds the difficulty popup in code and runs it from the announcement banner to the booster
 * hand-over. Initialize resets the widgets, asks for prices and the streak, then goes straight to
 * ShowLuggagePopup or starts PlayIntro, which gets there after a wait. Both buy buttons go through
 * Buy, which takes the payment and appends to _powerupsBought. CloseUIElement joins that list to
 * the boosters earned by the streak and sends both in one event. Prices, test values, streak and
 * earned boosters are all requested over the EventManager bus, so nothing here calls their owners
 * directly.
 */
#include "Scripts/UIScripts/Popups/DifficultyIncrease/DifficultyIncreasedPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"
#include "Scripts/UIScripts/Popups/DifficultyIncrease/DifficultyBanner.h"
#include "Scripts/UIScripts/Popups/DifficultyIncreasedPopupDTO.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Popups/PowerupPurchase.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZiBPlatform::UI::Popups {

using Events::ZiBPlatformEvents;
using Managers::PowerupConfigDTO;
using Managers::PowerupMapping;
using Managers::PowerupMappingList;
using Managers::PowerupType;
using TGDataAccess::Models::LevelTypeDescriptor;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using VIDazedize::Utils::StringCustomFormats;

namespace {

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

// Null, destroyed and inactive objects all count as not showing. Only the object's own flag is
// read, not its parents': a suitcase set up during the intro already counts as showing although
// the view around it is still inactive.
bool Showing(const std::shared_ptr<Platform::SceneObject>& object) {
    return object && !object->IsDestroyed() && object->activeSelf();
}

// Callers compare the result with one exact string, so any other value, an empty one included,
// keeps the default behaviour.
std::string ABValue(const char* key) {
    return EventManager::Instance().Request<std::string>(CoreEvents::ABTest::Request_FindABValue,
                                                         std::string(key));
}

std::shared_ptr<Platform::SceneObject> Box(const std::shared_ptr<Platform::SceneObject>& parent,
                                           const char* name, Platform::Vector2 at, Platform::Color color,
                                           const char* caption) {
    auto box = PopupLayout::AddRect(parent, name, at, {150.0f, 120.0f});
    box->AddComponent<Platform::UI::Image>()->SetColor(color);
    PopupLayout::AddText(box, "Text", caption, 30.0f, {0.0f, 0.0f}, {150.0f, 120.0f});
    return box;
}

} // namespace

// ---- the template

void DifficultyIncreasedPopup::RegisterTemplate() {
    // The builder stores the widgets it creates straight in the popup's fields. Nothing looks them
    // up by name later, so a widget that code must reach has to be assigned here.
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        auto popup = root->AddComponent<DifficultyIncreasedPopup>();
        const Platform::Vector2 size(900.0f, 1080.0f);
        auto view = PopupLayout::AddRect(root, "PowerUpsView", {0.0f, -80.0f}, size);
        view->AddComponent<Platform::UI::CanvasGroup>();
        view->AddComponent<Platform::UI::Image>()->SetColor(PopupLayout::PanelColor);
        popup->_powerUpsViewCanvas = view->GetComponent<Platform::UI::CanvasGroup>();
        // The close button carries the caption "Play" because closing the popup is what hands the
        // boosters over for the coming puzzle.
        popup->SetCloseBtn(
            PopupLayout::AddButton(view, "CloseBtn", "Play", {0.0f, -430.0f}, {520.0f, 130.0f}));
        PopupLayout::AddText(view, "StreakTitle", "Level streak", PopupLayout::BodyFontSize, {0.0f, 400.0f},
                             {800.0f, 70.0f});
        // The closed and the open box of a suitcase share one position, so just one of each pair
        // may be active. SetupSuitcases makes that choice.
        popup->_suitcase1Closed =
            Box(view, "Suitcase1Closed", {-120.0f, 280.0f}, {0.45f, 0.35f, 0.25f, 1.0f}, "Closed");
        popup->_suitcase1Open =
            Box(view, "Suitcase1Open", {-120.0f, 280.0f}, {0.95f, 0.75f, 0.25f, 1.0f}, "Open!");
        popup->_suitcase2Closed =
            Box(view, "Suitcase2Closed", {120.0f, 280.0f}, {0.45f, 0.35f, 0.25f, 1.0f}, "Closed");
        popup->_suitcase2Open =
            Box(view, "Suitcase2Open", {120.0f, 280.0f}, {0.95f, 0.75f, 0.25f, 1.0f}, "Open!");
        {
            auto bar = PopupLayout::AddRect(view, "ProgressBar", {0.0f, 170.0f}, {600.0f, 36.0f});
            bar->AddComponent<Platform::UI::Image>()->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
            // The fill has the same 600 by 36 size as the bar, so a progress of 0.5 covers 300
            // units of it.
            auto fill = PopupLayout::AddRect(bar, "Fill", {0.0f, 0.0f}, {600.0f, 36.0f})
                            ->AddComponent<Platform::UI::Image>();
            fill->SetColor({0.35f, 0.8f, 0.3f, 1.0f});
            fill->SetType(Platform::UI::ImageType::Filled);
            fill->SetFillMethod(Platform::UI::FillMethod::Horizontal);
            // The fill lies over the bar and must not take pointer input.
            fill->SetRaycastTarget(false);
            auto progress = bar->AddComponent<Utils::ProgressBar>();
            progress->SetProgressFillImage(fill);
            progress->OnValidate();
            popup->_progressBar = progress;
        }
        const Platform::Vector2 buy(360.0f, 130.0f);
        // The headline over two offers, or over Lightning Zap alone when the timer is off.
        auto offers = PopupLayout::AddRect(view, "DefaultContainer", {0.0f, 70.0f}, {860.0f, 60.0f});
        PopupLayout::AddText(offers, "Text", "Boosters for the next puzzle", 36.0f, {0.0f, 0.0f},
                             {860.0f, 60.0f});
        // This headline occupies the same spot as DefaultContainer. It starts hidden, and
        // Initialize shows one of the two depending on the timer test.
        auto lightningOnly =
            PopupLayout::AddRect(view, "LightningOnlyContainer", {0.0f, 70.0f}, {860.0f, 60.0f});
        PopupLayout::AddText(lightningOnly, "Text", "A booster for the next puzzle", 36.0f, {0.0f, 0.0f},
                             {860.0f, 60.0f});
        lightningOnly->SetActive(false);
        popup->_defaultContainer = offers;
        popup->_LightningOnlyContainer = lightningOnly;
        auto lightning = PopupLayout::AddRect(view, "LightningPowerup", {-210.0f, -120.0f}, {400.0f, 400.0f});
        PopupLayout::AddText(lightning, "LightningTitle", "Lightning Zap", PopupLayout::BodyFontSize,
                             {0.0f, 140.0f}, {400.0f, 70.0f});
        popup->_buyLightningZapPowerup =
            PopupLayout::AddButton(lightning, "BuyLightningZap", "0", {0.0f, 20.0f}, buy);
        // The price is the button's own caption: the "0" passed to AddButton is a placeholder that
        // Initialize overwrites through this pointer.
        popup->_lightningZapCost =
            popup->_buyLightningZapPowerup->GetComponentInChildren<Platform::UI::Text>(true);
        popup->_lightningZapTickmark = PopupLayout::AddText(lightning, "LightningZapTickmark", "Bought",
                                                            36.0f, {0.0f, -90.0f}, {300.0f, 60.0f})
                                           ->gameObjectPtr();
        // The two offers are 400 wide with centres 420 apart, which leaves a gap of 20 between
        // them.
        auto time = PopupLayout::AddRect(view, "TimePowerupBtn", {210.0f, -120.0f}, {400.0f, 400.0f});
        popup->_timePowerupBtn = time;
        popup->_extraTimeAmount = PopupLayout::AddText(
            time, "ExtraTimeAmount", "+0", PopupLayout::BodyFontSize, {0.0f, 140.0f}, {400.0f, 70.0f});
        popup->_buyExtraTimePowerup = PopupLayout::AddButton(time, "BuyExtraTime", "0", {0.0f, 20.0f}, buy);
        popup->_extraTimeCost = popup->_buyExtraTimePowerup->GetComponentInChildren<Platform::UI::Text>(true);
        popup->_extraTimeTickmark =
            PopupLayout::AddText(time, "ExtraTimeTickmark", "Bought", 36.0f, {0.0f, -90.0f}, {300.0f, 60.0f})
                ->gameObjectPtr();
        // Prices are set from FormatCurrency, and with rich text on, markup in that string is
        // rendered instead of printed.
        for (const auto& text : {popup->_lightningZapCost, popup->_extraTimeCost}) {
            text->SetRichText(true);
        }
        auto blocked =
            PopupLayout::AddRect(view, "AdsBlockedDetectedContainer", {0.0f, -320.0f}, {800.0f, 60.0f});
        PopupLayout::AddText(blocked, "Text", "Ad blocker detected", 34.0f, {0.0f, 0.0f}, {800.0f, 60.0f});
        blocked->SetActive(false);
        popup->_adsBlockedDetectedContainer = blocked;
        popup->_showInfoButton =
            PopupLayout::AddButton(view, "ShowInfoButton", "?", {380.0f, 400.0f}, {90.0f, 90.0f});
        // The info panel hangs under the root rather than the view, so its visibility is switched
        // separately by the "?" and "OK" buttons.
        auto info = PopupLayout::AddPanel(root, "InfoPopup", {800.0f, 600.0f});
        PopupLayout::AddText(info, "Text", "Finish levels in a row to open suitcases with free boosters.",
                             PopupLayout::BodyFontSize, {0.0f, 80.0f}, {740.0f, 300.0f});
        popup->_closeInfoButton =
            PopupLayout::AddButton(info, "CloseInfoButton", "OK", {0.0f, -200.0f}, {300.0f, 110.0f});
        info->SetActive(false);
        popup->_infoPopup = info;
        // The view stays hidden while the banner plays; ShowLuggagePopup activates it.
        view->SetActive(false);
        popup->_powerUpsView = view;
        // The banners are children of the root, not of the view, so they can be seen while the
        // view is still inactive.
        popup->_difficultyIncreaseGroup = DifficultyBanner::Create(
            root, "DifficultyIncreaseGroup", "Difficulty increased!", "Harder puzzle ahead");
        popup->_hardmodeGroup =
            DifficultyBanner::Create(root, "HardmodeGroup", "Hard level!", "Hard puzzle ahead");
        popup->_bossmodeGroup =
            DifficultyBanner::Create(root, "BossmodeGroup", "Boss level!", "Boss puzzle ahead");
    });
}

// Listeners are attached only here, so a button that is still null at this point never reacts to
// presses, even if it is assigned later.
void DifficultyIncreasedPopup::Awake() {
    PopupBase::Awake();
    using Listener = Platform::UI::UIEvent<>::Listener;
    using S = DifficultyIncreasedPopup;
    if (_buyLightningZapPowerup) {
        _buyLightningZapPowerup->onClick().AddListener(
            Listener::Bind(this, &S::OnBuyLightningZapButtonPressed));
    }
    if (_buyExtraTimePowerup) {
        _buyExtraTimePowerup->onClick().AddListener(Listener::Bind(this, &S::OnBuyExtraTimeButtonPressed));
    }
    if (_showInfoButton) {
        _showInfoButton->onClick().AddListener(
            Listener(this, "ShowInfo", [this] { SetActiveIfPresent(_infoPopup, true); }));
    }
    if (_closeInfoButton) {
        _closeInfoButton->onClick().AddListener(
            Listener(this, "CloseInfo", [this] { SetActiveIfPresent(_infoPopup, false); }));
    }
}

void DifficultyIncreasedPopup::OnDestroy() {
    // Cancelling ends a pending intro wait, so PlayIntro leaves through its cancellation handler
    // instead of resuming for a destroyed popup.
    _lifetime.Cancel();
    // The listeners hold this popup as their target, so they are dropped before the base class
    // finishes the teardown.
    for (const auto* button :
         {&_buyLightningZapPowerup, &_buyExtraTimePowerup, &_showInfoButton, &_closeInfoButton}) {
        if (*button) {
            (*button)->onClick().RemoveAllListeners();
        }
    }
    PopupBase::OnDestroy();
}

void DifficultyIncreasedPopup::RegisterEventDTOs() {
    PopupBase::RegisterEventDTOs();
    _autoRemoveEventListenersOnDisable = false;
    // This event only reports changes. The state at opening time is requested separately in
    // ShowLuggagePopup, and both paths drive the same container.
    _eventHandlers.emplace_back(
        std::string(CoreEvents::Advertisements::Trigger_AdBlockDetectedChanged.Text()),
        EventListener::Bind(this, &DifficultyIncreasedPopup::OnAdBlockDetectedChanged));
}

// ---- opening

void DifficultyIncreasedPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    auto& bus = EventManager::Instance();
    _difficultyPopupDTO = CastDTO<DifficultyIncreasedPopupDTO>();
    // Purchases belong to one opening. Clearing the list together with the buttons and tick marks
    // lets a second Initialize sell both boosters again.
    _powerupsBought.clear();
    for (const auto* button : {&_buyLightningZapPowerup, &_buyExtraTimePowerup}) {
        if (*button) {
            (*button)->SetInteractable(true);
        }
    }
    SetActiveIfPresent(_lightningZapTickmark, false);
    SetActiveIfPresent(_extraTimeTickmark, false);
    SetActiveIfPresent(_infoPopup, false);

    // A config that comes back null leaves the price texts as they were, and Buy then ignores
    // presses on that offer.
    _lightningPowerupConfigDTO = bus.Request<std::shared_ptr<PowerupConfigDTO>>(
        ZiBPlatformEvents::Powerups::Request_PowerupData, PowerupType::LightningZap);
    _timePowerupConfigDTO = bus.Request<std::shared_ptr<PowerupConfigDTO>>(
        ZiBPlatformEvents::Powerups::Request_PowerupData, PowerupType::ClockPowerupPre);
    // These prices are the plain cost: the incremental list is for uses within a puzzle.
    if (_lightningPowerupConfigDTO && _lightningZapCost) {
        _lightningZapCost->SetText(StringCustomFormats::FormatCurrency(
            _lightningPowerupConfigDTO->CurrencyType, _lightningPowerupConfigDTO->Cost, true));
    }
    if (_timePowerupConfigDTO) {
        if (_extraTimeCost) {
            _extraTimeCost->SetText(StringCustomFormats::FormatCurrency(_timePowerupConfigDTO->CurrencyType,
                                                                        _timePowerupConfigDTO->Cost, true));
        }
        if (_extraTimeAmount) {
            // A PowerupValue of 30 reads "+30".
            _extraTimeAmount->SetText(fmt::format("+{0}", _timePowerupConfigDTO->PowerupValue));
        }
    }
    SetActiveIfPresent(_powerUpsView, false);

    const auto hardLevelPopup = ABValue("HardLevelPopup");
    // Only the exact value "ShowAlertWithoutIntro" skips the intro.
    const bool quick = !hardLevelPopup.empty() && hardLevelPopup == "ShowAlertWithoutIntro";
    const auto descriptor = _difficultyPopupDTO->LevelTypeDescriptor;
    // The three conditions exclude each other, so one banner at most is enabled. Every descriptor
    // other than Hard and Boss, None included, falls to the general difficulty increase.
    if (_difficultyIncreaseGroup) {
        _difficultyIncreaseGroup->Setup(descriptor != LevelTypeDescriptor::Hard &&
                                        descriptor != LevelTypeDescriptor::Boss);
    }
    if (_hardmodeGroup) {
        _hardmodeGroup->Setup(descriptor == LevelTypeDescriptor::Hard);
    }
    if (_bossmodeGroup) {
        _bossmodeGroup->Setup(descriptor == LevelTypeDescriptor::Boss);
    }
    // Suitcases and progress bar are filled in before either branch below, so they are right when
    // the view appears.
    SetupSuitcases();
    if (quick) {
        ShowLuggagePopup(true);
    } else {
        // The coroutine receives a weak pointer, so the wait does not keep the popup alive. Nobody
        // awaits the task, which is why PlayIntro handles its exceptions itself.
        PlayIntro(std::static_pointer_cast<DifficultyIncreasedPopup>(SharedFromThis()), _lifetime.Token())
            .Forget();
    }
    // With the timer disabled extra time would be pointless, so its offer and the two-offer
    // headline give way to the Lightning Zap one.
    const auto timer = ABValue("GameplayTimer");
    const bool timerDisabled = !timer.empty() && timer == "Disabled";
    SetActiveIfPresent(_defaultContainer, !timerDisabled);
    SetActiveIfPresent(_timePowerupBtn, !timerDisabled);
    SetActiveIfPresent(_LightningOnlyContainer, timerDisabled);
}

// Turns the level streak into a bar value and two suitcase states. With 3 potential boosters, a
// streak of 1 gives a bar of one third, suitcase 1 open and suitcase 2 closed; a streak of 5 is
// cut to 3, a full bar and both open.
void DifficultyIncreasedPopup::SetupSuitcases() {
    auto& bus = EventManager::Instance();
    const auto potentials = bus.Request<std::vector<PowerupType>>(
        ZiBPlatformEvents::LevelRewards::LevelStreakPowerups::Request_PotentialPowerups);
    const int count = static_cast<int>(potentials.size());
    // The clamp keeps the fraction between 0 and 1. With no potential boosters the streak becomes
    // 0, so both suitcases stay closed.
    const int streak = std::clamp(
        bus.Request<int>(ZiBPlatformEvents::LevelRewards::LevelStreakPowerups::Request_LevelStreak), 0,
        count);
    if (_progressBar) {
        // No potential booster at all shows an empty bar.
        _progressBar->SetValue(count > 0 ? static_cast<float>(streak) / static_cast<float>(count) : 0.0f);
    }
    // Each pair tests complementary conditions, so a suitcase is never open and closed at once:
    // the first opens at a streak of 1, the second at 2.
    SetActiveIfPresent(_suitcase1Closed, streak <= 0);
    SetActiveIfPresent(_suitcase1Open, streak > 0);
    SetActiveIfPresent(_suitcase2Closed, streak < 2);
    SetActiveIfPresent(_suitcase2Open, streak > 1);
}

// Static, with its parameters taken by value: the coroutine outlives the call that started it and
// must not rely on a raw this pointer.
Platform::Task<> DifficultyIncreasedPopup::PlayIntro(std::weak_ptr<DifficultyIncreasedPopup> weak,
                                                     Platform::CancellationToken token) {
    try {
        EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_AudioPlay,
                                         VIDazedize::Settings::Audio::AudioTypeId::SFX_DifficultySpike);
        // IntroTime is in milliseconds and Delay takes seconds. Dividing by 1000.0 gives 2.5,
        // where integer division would give 2.
        auto wait = Platform::Delay(IntroTime / 1000.0, Platform::TimeBase::Game, token);
        co_await wait;
        // The popup may have gone during the wait, so it is locked and checked again before
        // anything is touched.
        auto self = weak.lock();
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        // On level 1 the popup closes itself after the banner, without offering boosters. Closing
        // still fires the hand-over event. The quick path does not come through here.
        if (self->_difficultyPopupDTO && self->_difficultyPopupDTO->LevelID == 1) {
            self->CloseUIElement();
        } else {
            self->ShowLuggagePopup(false);
        }
    } catch (const Platform::OperationCanceledException&) {
        // Destroyed meanwhile.
    } catch (const std::exception& error) {
        // A failed intro must not leave the player on a banner with no button, so the offers are
        // shown anyway if the popup still exists.
        auto self = weak.lock();
        CustomLogger::LogError(self.get(), "PlayInto exception: " + Platform::DescribeException(error));
        if (self && !self->IsDestroyed()) {
            self->ShowLuggagePopup(false);
        }
    }
}

// Moves from banner to offers. Initialize calls it at once with quick set; PlayIntro calls it
// without, after the wait or after an error.
void DifficultyIncreasedPopup::ShowLuggagePopup(bool quick) {
    for (const auto* banner : {&_difficultyIncreaseGroup, &_hardmodeGroup, &_bossmodeGroup}) {
        if (*banner) {
            (*banner)->Switch(quick);
        }
    }
    // The alpha is zeroed before the view is activated, so the view does not flash at full opacity
    // ahead of the fade.
    if (_powerUpsViewCanvas) {
        _powerUpsViewCanvas->SetAlpha(0.0f);
    }
    SetActiveIfPresent(_powerUpsView, true);
    SetActiveIfPresent(
        _adsBlockedDetectedContainer,
        EventManager::Instance().Request<bool>(CoreEvents::Advertisements::Request_AdBlockDetected));
    if (_powerUpsViewCanvas) {
        // The tween's callbacks hold the canvas group weakly, so a running fade neither keeps it
        // alive nor touches it once it is gone. The fade starts after 0.6 s and ends at 0.95 s,
        // whether quick is set or not.
        std::weak_ptr<Platform::UI::CanvasGroup> weak = _powerUpsViewCanvas;
        Platform::Tweens::To<float>(
            *_powerUpsViewCanvas,
            [weak] {
                auto g = weak.lock();
                return g ? g->alpha() : 0.0f;
            },
            [weak](float a) {
                if (auto g = weak.lock()) {
                    g->SetAlpha(a);
                }
            },
            1.0f, 0.35f)
            ->SetDelay(0.6f)
            ->SetTarget(&transform());
    }
}

// ---- buying

void DifficultyIncreasedPopup::OnBuyLightningZapButtonPressed() {
    Buy(PowerupType::LightningZap, _lightningPowerupConfigDTO, _buyLightningZapPowerup,
        _lightningZapTickmark);
}

void DifficultyIncreasedPopup::OnBuyExtraTimeButtonPressed() {
    Buy(PowerupType::ClockPowerupPre, _timePowerupConfigDTO, _buyExtraTimePowerup, _extraTimeTickmark);
}

// Sells one booster, at most once per opening. The order matters: duplicates are refused before
// payment, and the report, the list entry and the tick mark follow only when payment succeeded.
void DifficultyIncreasedPopup::Buy(PowerupType type, const std::shared_ptr<PowerupConfigDTO>& config,
                                   const std::shared_ptr<Platform::UI::Button>& button,
                                   const std::shared_ptr<Platform::SceneObject>& tick) {
    if (!IsInitialised() || !config) {
        return;
    }
    // The list, not the button's state, is what prevents a double sale: a second Lightning Zap
    // press finds the first mapping and returns before any payment.
    const bool bought = std::any_of(_powerupsBought.begin(), _powerupsBought.end(),
                                    [type](const PowerupMapping& m) { return m.PowerupType == type; });
    if (bought) {
        return;
    }
    // One ID goes into both the analytics event and the mapping handed to the game, so a later use
    // can be matched to this purchase.
    const std::string correlationID = Platform::Guid::NewGuid().ToString();
    // When payment fails, the shop for the missing currency is pushed and nothing is recorded, so
    // the button stays usable for another try.
    if (!PowerupPurchase::TryPay(config->CurrencyType, config->Cost)) {
        PowerupPurchase::PushShop(config->CurrencyType,
                                  _difficultyPopupDTO ? _difficultyPopupDTO->Priority : 0);
        return;
    }
    SendBought(*config, false, correlationID);
    _powerupsBought.push_back({type, correlationID});
    if (button) {
        button->SetInteractable(false);
    }
    SetActiveIfPresent(tick, true);
}

// Reports a booster the player obtained, whether paid for here or earned by the streak. Without a
// DTO the level and puzzle go out as 0.
void DifficultyIncreasedPopup::SendBought(const PowerupConfigDTO& config, bool freeUse,
                                          const std::string& correlationID) {
    auto properties =
        PowerupPurchase::AnalyticsHead(_difficultyPopupDTO ? _difficultyPopupDTO->LevelID : 0,
                                       _difficultyPopupDTO ? _difficultyPopupDTO->PuzzleIndex : 0);
    properties.push_back({"amountUsed", 0});
    properties.push_back({"paidWithAd", false});
    properties.push_back({"freeUse", freeUse});
    // The listed price is sent for earned boosters too; freeUse tells whether it was really
    // charged.
    properties.push_back({"costCurrencyType", config.CurrencyType});
    properties.push_back({"costAmount", config.Cost});
    properties.push_back({"powerup", config.PowerupType});
    properties.push_back({"correlationID", correlationID});
    PowerupPurchase::Send(PowerupPurchase::PowerupBoughtEvent, std::move(properties));
}

// ---- closing

void DifficultyIncreasedPopup::CloseUIElement() {
    // Without this check, closing before Initialize would fire a hand-over for a popup that never
    // opened.
    if (!IsInitialised()) {
        return;
    }
    PopupBase::CloseUIElement();
    auto& bus = EventManager::Instance();
    // The earned boosters come first in the list and the bought ones are appended after the loop.
    // With one earned and one bought, two are handed over but only the earned one is reported
    // here, since Buy already reported the other.
    auto handOver = bus.Request<PowerupMappingList>(
        ZiBPlatformEvents::LevelRewards::AccumulatedPowerup::Request_AccumulatedPowerups);
    for (const auto& earned : handOver) {
        auto config = bus.Request<std::shared_ptr<PowerupConfigDTO>>(
            ZiBPlatformEvents::Powerups::Request_PowerupData, earned.PowerupType);
        // A missing config only skips the report; the booster itself stays in the list and is
        // still handed over.
        if (config) {
            SendBought(*config, true, earned.correlationID);
        }
    }
    // The purchases are copied, so PowerupsBought() still returns them after closing.
    handOver.insert(handOver.end(), _powerupsBought.begin(), _powerupsBought.end());
    bus.Trigger(ZiBPlatformEvents::Game::Trigger_DifficultyIncreasePopupShown, std::move(handOver));
}

// The container sits inside the view, so a change during the intro becomes visible only once the
// view is active.
void DifficultyIncreasedPopup::OnAdBlockDetectedChanged(const Platform::ArgsPtr& args) {
    SetActiveIfPresent(_adsBlockedDetectedContainer, Extensions::GetNextArgAndDispose<bool>(args));
}

// ---- what the tests read

float DifficultyIncreasedPopup::Progress() const {
    return _progressBar ? _progressBar->Value() : 0.0f;
}

// Both boxes are checked, so a pair left with both active does not count as open.
bool DifficultyIncreasedPopup::Suitcase1Open() const {
    return Showing(_suitcase1Open) && !Showing(_suitcase1Closed);
}

bool DifficultyIncreasedPopup::Suitcase2Open() const {
    return Showing(_suitcase2Open) && !Showing(_suitcase2Closed);
}

// Needs the two-offer headline as well as the time column, since the timer test switches them
// together.
bool DifficultyIncreasedPopup::TimeOfferShown() const {
    return Showing(_timePowerupBtn) && Showing(_defaultContainer);
}

} // namespace ZiBPlatform::UI::Popups
