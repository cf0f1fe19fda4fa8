/*
 * Builds the shop's offer slots from code templates, fills them from top-up options and orders the
 * offers for display. Templates are registered under a key first; ShopSlotBase::Create then
 * instantiates one under a group and hands it its option, and throws when the key yields no slot.
 * Setting the option fills price, title and background, then calls the slot type's SetRewards for
 * amounts and icons. Prices, settings, balances, purchases and exchanges all go through the
 * EventManager, so slots hold no payment logic. The exchange slot also listens for an event that
 * tells it the reward animation is over, and keeps its buy button locked until then.
 */
#include "Scripts/UIScripts/Shop/ShopSlots.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Settings/PaymentsSettingsBase.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIShineEffect.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZiBPlatform::UI::Shop {

using Events::ZiBPlatformEvents;
using Popups::PopupLayout;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Payments::IAPType;
using VIDazedize::Payments::TopUpLabel;
using VIDazedize::Payments::TopUpOption;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::StringCustomFormats;

namespace {

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

// Skips a text that was never assigned as well as one whose object has been destroyed while the
// slot still holds the pointer.
void SetText(const std::shared_ptr<Platform::UI::Text>& text, const std::string& value) {
    if (text && !text->IsDestroyed()) {
        text->SetText(value);
    }
}

// Returns null both when the option has no bonus list and when the list is empty. The pointer
// refers into the option, so it is valid only while the option lives and its list is unchanged.
const VIDazedize::Payments::TopUpBonus* FirstBonus(const TopUpOption& option) {
    return option.Bonuses && !option.Bonuses->empty() ? &option.Bonuses->front() : nullptr;
}

// The layout's icon when the assets manager has it, else the default.
std::string IconKey(const TopUpOption& option, std::string fallback) {
    // The name is tested for emptiness before the request, so the assets manager is never asked
    // about an empty name.
    if (option.VisualLayout && !option.VisualLayout->MainIconAssetName.empty() &&
        EventManager::Instance().Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable,
                                               option.VisualLayout->MainIconAssetName)) {
        return option.VisualLayout->MainIconAssetName;
    }
    return fallback;
}

void LoadIcon(const std::shared_ptr<VIDazedize::UI::Utils::CustomImage>& image, const std::string& key) {
    if (image && !image->IsDestroyed()) {
        image->LoadSprite(key);
    }
}

// The slot's root: a rectangle the group's layout stacks by its preferred height.
std::shared_ptr<Platform::UI::Image> MakeSlotRoot(const std::shared_ptr<Platform::SceneObject>& root,
                                                  float height) {
    auto rect = root->AddComponent<Platform::UI::RectTransform>();
    // The size delta and the preferred size get the same numbers, so the slot has one height
    // whether or not a layout group drives it.
    rect->SetSizeDelta({900.0f, height});
    auto layout = root->AddComponent<Platform::UI::LayoutElement>();
    layout->SetPreferredHeight(height);
    layout->SetPreferredWidth(900.0f);
    auto background = root->AddComponent<Platform::UI::Image>();
    background->SetColor({0.2f, 0.24f, 0.4f, 1.0f});
    return background;
}

// Places what every slot type shares. The title's offset depends on the height, which keeps it
// equally far from the top edge: at height 220 it sits at y 65, at 200 at y 55.
void AddCommonParts(const std::shared_ptr<Platform::SceneObject>& root, ShopSlotBase& slot, float height) {
    slot._backgroundImage = MakeSlotRoot(root, height);
    slot._title =
        PopupLayout::AddText(root, "Title", "", 40.0f, {-170.0f, height / 2 - 45.0f}, {520.0f, 60.0f});
    slot._buyButton = PopupLayout::AddButton(root, "BuyButton", "0", {320.0f, -10.0f}, {220.0f, 110.0f});
    // The price is the buy button's own label, so the "0" given above is only a placeholder until
    // an option is set.
    slot._priceText = slot._buyButton->GetComponentInChildren<Platform::UI::Text>(true);
    // Exchange prices contain a sprite tag, which would show as plain characters without rich
    // text.
    slot._priceText->SetRichText(true);
}

std::shared_ptr<VIDazedize::UI::Utils::CustomImage>
AddIcon(const std::shared_ptr<Platform::SceneObject>& root, Platform::Vector2 offset) {
    auto holder = PopupLayout::AddRect(root, "RewardImage", offset, {140.0f, 140.0f});
    return holder->AddComponent<VIDazedize::UI::Utils::CustomImage>();
}

// Each part is the currency's icon and its amount, joined by plus signs, left of the buy button; side by
// side, none over the next.
void BuildGroupParts(const std::shared_ptr<Platform::SceneObject>& root, ShopGroupConsumableSlot& slot) {
    // With these widths the coins span -440 to -260, the first plus -260 to -220, minor tickets
    // -220 to -40, the second plus -40 to 0 and major tickets 0 to 180. The buy button starts at
    // 210, so widening a part by more than 10 makes the last one run into it.
    constexpr float PartWidth = 180.0f;
    constexpr float PlusWidth = 40.0f;
    constexpr float Left = -440.0f;
    auto part = [&root](const char* name, CurrencyType currency, float left) {
        // Offsets name the centre of a rectangle, hence half the width is added to the left edge:
        // the coins part is centred at -350.
        return PopupLayout::AddCurrencyAmount(root, name, StringCustomFormats::SpriteImagePath(currency),
                                              {left + PartWidth / 2, -20.0f}, {PartWidth, 60.0f}, 36.0f);
    };
    auto plus = [&root](const char* name, float left) {
        return PopupLayout::AddText(root, name, "+", 40.0f, {left + PlusWidth / 2, -20.0f},
                                    {PlusWidth, 60.0f})
            ->gameObjectPtr();
    };
    std::tie(slot._coinsParent, slot._coinsAmount) = part("CoinsParent", CurrencyType::PlayMoneyCoins, Left);
    slot._plus1 = plus("Plus1", Left + PartWidth);
    std::tie(slot._ticketMinorParent, slot._ticketMinorAmount) =
        part("TicketMinorParent", CurrencyType::TicketsMinor, Left + PartWidth + PlusWidth);
    slot._plus2 = plus("Plus2", Left + 2 * PartWidth + PlusWidth);
    std::tie(slot._ticketMajorParent, slot._ticketMajorAmount) =
        part("TicketMajorParent", CurrencyType::TicketsMajor, Left + 2 * PartWidth + 2 * PlusWidth);
}

} // namespace

// ---- order and texts

int ShopOffers::CurrencyKey(const TopUpOption& option) {
    // Only a consumable or exchange with exactly one bonus belongs to a single currency. Bundles,
    // other purchase types and options without bonuses share key 0, so the client-side sort treats
    // them as one block.
    if ((option.IAPType == IAPType::Consumable || option.IAPType == IAPType::Exchange) && option.Bonuses &&
        option.Bonuses->size() == 1) {
        return static_cast<int>(option.Bonuses->front().BonusCurrencyType);
    }
    return 0;
}

std::vector<TopUpOptionPtr> ShopOffers::Ordered(const std::vector<TopUpOptionPtr>& options,
                                                bool orderOnClient) {
    std::vector<TopUpOptionPtr> ordered;
    ordered.reserve(options.size());
    // Nulls are dropped before sorting because the comparison dereferences both options.
    std::copy_if(options.begin(), options.end(), std::back_inserter(ordered),
                 [](const auto& option) { return option != nullptr; });
    if (orderOnClient) {
        // Sorts by currency key, then by ascending amount: two offers of one currency at 4.99 and
        // 0.99 end up as 0.99, 4.99. The sort is stable, so offers equal in both keep the order in
        // which they came.
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
            const int keyA = CurrencyKey(*a);
            const int keyB = CurrencyKey(*b);
            if (keyA != keyB) {
                return keyA < keyB;
            }
            return a->Amount < b->Amount;
        });
    }
    return ordered;
}

std::vector<TopUpOptionPtr> ShopOffers::FromStore() {
    auto& bus = EventManager::Instance();
    auto settings = bus.Request<std::shared_ptr<VIDazedize::Settings::PaymentsSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetPaymentsSettings);
    auto options = bus.Request<std::shared_ptr<std::vector<TopUpOptionPtr>>>(
        CoreEvents::Payments::TopUp::Request_GetTopUpOptions);
    // A missing option list gives an empty result, so callers need no null check.
    if (!options) {
        return {};
    }
    // Client ordering is also the default when no payments settings are available; otherwise the
    // settings flag decides whether the received order is kept.
    return Ordered(*options, !settings || settings->OrderProductsOnClient);
}

std::string ShopOffers::AmountText(Platform::Decimal amount) {
    // Shows at most two decimals and no trailing zeros: 100 becomes "x100" and 2.50 becomes
    // "x2.5".
    return "x" + amount.ToString("0.##");
}

std::string ShopOffers::ExchangePriceText(Platform::Decimal amount) {
    // The price of an exchange is an amount followed by an inline sprite, for example "50
    // x<sprite=0>", so the text showing it must have rich text enabled.
    return amount.ToString("0.##") + " x<sprite=0>";
}

std::size_t ShopOffers::BonusCount(const TopUpOption& option) {
    return option.Bonuses ? option.Bonuses->size() : 0;
}

// Looks through all bonuses, so a bundle matches each currency it contains, unlike CurrencyKey,
// which gives a bundle no currency.
bool ShopOffers::GrantsCurrency(const TopUpOption& option, CurrencyType currency) {
    return option.Bonuses &&
           std::any_of(option.Bonuses->begin(), option.Bonuses->end(),
                       [currency](const auto& b) { return b.BonusCurrencyType == currency; });
}

// ---- ShopSlotBase

const std::optional<std::vector<VIDazedize::Payments::TopUpBonus>>* ShopSlotBase::TopUpBonuses() const {
    // Two cases must be told apart by the caller: a null pointer means no option has been set,
    // while an empty optional behind the pointer means the option has no bonuses. The pointer
    // refers into the held option and should not be kept across SetTopUpOption.
    return _topUpOption ? &_topUpOption->Bonuses : nullptr;
}

std::shared_ptr<ShopSlotBase> ShopSlotBase::Create(const std::string& slotTemplate,
                                                   const std::shared_ptr<Platform::SceneObject>& group,
                                                   TopUpOptionPtr topUpOption) {
    // Checked first because the group's transform is dereferenced on the next step.
    if (!group) {
        throw Platform::InvalidOperationException("the slot's group is missing");
    }
    auto object = Platform::Templates::Instantiate(slotTemplate, &group->transform());
    auto slot = object ? object->GetComponent<ShopSlotBase>() : nullptr;
    // Covers both an instantiation that returned nothing and a template whose root carries no slot
    // component.
    if (!slot) {
        throw Platform::InvalidOperationException(fmt::format("no slot template '{0}'", slotTemplate));
    }
    slot->SetTopUpOption(std::move(topUpOption));
    return slot;
}

// Fills the parts common to all slots, then lets the slot type add its own. A null option is
// logged and ignored, so a slot keeps the option and texts it had before.
void ShopSlotBase::SetTopUpOption(TopUpOptionPtr topUpOption) {
    if (!topUpOption) {
        CustomLogger::LogError(this, "topUpOption is null");
        return;
    }
    _topUpOption = std::move(topUpOption);
    // The price is requested already localized, which is why no number or currency formatting
    // happens here.
    SetText(_priceText,
            EventManager::Instance().Request<std::string>(
                CoreEvents::Payments::TopUp::Request_GetLocalizedInAppPurchasePrice, _topUpOption));
    const auto& layout = _topUpOption->VisualLayout;
    // An empty display title leaves the template's caption standing, such as "No ads".
    if (_title && layout && !layout->DisplayTitle.empty()) {
        _title->SetText(layout->DisplayTitle);
    }
    Platform::Color color;
    // The colour is applied only if the layout's string parses; otherwise the background set by
    // the template remains.
    if (_backgroundImage && layout &&
        VIDazedize::Settings::UserDataSettingsBase::TryParseHtmlColor(layout->BackgroundColor, color)) {
        _backgroundImage->SetColor(color);
    }
    // Must stay last: ShopExchangeItem::SetRewards replaces the localized price written above with
    // its own price text.
    SetRewards();
}

void ShopSlotBase::OnEnable() {
    Component::OnEnable();
    if (_buyButton) {
        // Added on each enable and cleared on each disable, so a slot that is switched off and on
        // again still reacts once to a click.
        _buyButton->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &ShopSlotBase::OnBuyButtonClicked));
    }
}

void ShopSlotBase::OnDisable() {
    if (_buyButton) {
        // Clears the whole click event, including listeners that other code may have added to this
        // button.
        _buyButton->onClick().RemoveAllListeners();
    }
    Component::OnDisable();
}

void ShopSlotBase::StartTopUp() {
    if (!_topUpOption) {
        CustomLogger::LogError(this, "Cannot buy item, _topUpOption is null");
        return;
    }
    // Only announces the option. The outcome of the purchase is not awaited, and the slot's state
    // does not change here.
    EventManager::Instance().Trigger(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp, _topUpOption);
}

// ---- ShopConsumableSlot

void ShopConsumableSlot::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        auto slot = root->AddComponent<ShopConsumableSlot>();
        AddCommonParts(root, *slot, 220.0f);
        slot->_rewardImage = AddIcon(root, {-340.0f, -10.0f});
        slot->_rewardShine = slot->_rewardImage->gameObject().AddComponent<Platform::UI::UIShineEffect>();
        slot->_rewardAmount =
            PopupLayout::AddText(root, "RewardAmount", "x0", 48.0f, {-100.0f, -10.0f}, {300.0f, 80.0f});
        // Both badges occupy the same spot and start hidden. An option has a single label, so
        // SetRewards shows at most one of them.
        auto badge = [&root](const char* name, const char* text) {
            auto object = PopupLayout::AddRect(root, name, {330.0f, 85.0f}, {220.0f, 50.0f});
            object->AddComponent<Platform::UI::Image>()->SetColor({0.85f, 0.6f, 0.1f, 1.0f});
            PopupLayout::AddText(object, "Text", text, 30.0f, {0.0f, 0.0f}, {220.0f, 50.0f});
            object->SetActive(false);
            return object;
        };
        slot->_bestValueBadge = badge("BestValueBadge", "Best value");
        slot->_mostPopularBadge = badge("MostPopularBadge", "Most popular");
        // These object names are what a layout's ParticleName is compared with, so renaming one
        // breaks the match. Their order matters too, as the position in _effects sets the strength
        // of the shine.
        for (const char* name : {"Sparkles", "Glow"}) {
            auto effect = PopupLayout::AddRect(root, name, {-340.0f, -10.0f}, {180.0f, 180.0f});
            effect->SetActive(false);
            slot->_effects.push_back(effect);
        }
    });
}

void ShopConsumableSlot::SetRewards() {
    if (!_topUpOption) {
        return;
    }
    const auto* first = FirstBonus(*_topUpOption);
    // Without a first bonus the slot keeps the template's "x0" and hidden badges. Further bonuses
    // are not displayed by this slot type.
    if (!first) {
        return;
    }
    SetText(_rewardAmount, ShopOffers::AmountText(first->BonusAmount));
    // Major tickets have their own default icon; every other currency falls back to the minor
    // ticket icon.
    const std::string key = IconKey(*_topUpOption, first->BonusCurrencyType == CurrencyType::TicketsMajor
                                                       ? "icon_ticket_major_stack03"
                                                       : "icon_ticket_minor_stack03");
    SetActiveIfPresent(_bestValueBadge, _topUpOption->TopUpLabel == TopUpLabel::BestValue);
    SetActiveIfPresent(_mostPopularBadge, _topUpOption->TopUpLabel == TopUpLabel::MostPopular);
    const auto& layout = _topUpOption->VisualLayout;
    if (layout && !layout->ParticleName.empty()) {
        for (std::size_t i = 0; i < _effects.size(); ++i) {
            if (!_effects[i] || _effects[i]->name() != layout->ParticleName) {
                continue;
            }
            _effects[i]->SetActive(true);
            // Restarted with a brighter, later sweep for each further match.
            if (_rewardShine) {
                // The step comes from the position in _effects: "Sparkles" at index 0 gets
                // brightness 0.25 and delay 0.5, "Glow" at index 1 gets 0.5 and 1.0.
                const auto step = static_cast<float>(i + 1);
                // The shine is set to play on enable, so it is switched off, configured and
                // switched on again to start with the new values.
                _rewardShine->SetEnabled(false);
                _rewardShine->SetBrightness(step * 0.25f);
                _rewardShine->SetInitialPlayDelay(step * 0.5f);
                _rewardShine->SetPlayOnEnable(true);
                _rewardShine->SetEnabled(true);
            }
        }
    }
    LoadIcon(_rewardImage, key);
}

// ---- ShopGroupConsumableSlot and ShopNonConsumableSlot

void ShopGroupConsumableSlot::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        auto slot = root->AddComponent<ShopGroupConsumableSlot>();
        AddCommonParts(root, *slot, PreferredHeight);
        BuildGroupParts(root, *slot);
    });
}

bool ShopGroupConsumableSlot::PartShown(const std::shared_ptr<Platform::SceneObject>& part) const {
    return part && part->activeSelf();
}

void ShopGroupConsumableSlot::SetRewards() {
    // All parts are hidden first, so one shown for an earlier option does not linger when the new
    // option lacks that currency.
    SetActiveIfPresent(_coinsParent, false);
    SetActiveIfPresent(_ticketMinorParent, false);
    SetActiveIfPresent(_ticketMajorParent, false);
    if (_topUpOption && _topUpOption->Bonuses) {
        // Bonuses in other currencies are ignored. If a currency occurs twice, the later amount
        // overwrites the earlier one rather than being added to it.
        for (const auto& bonus : *_topUpOption->Bonuses) {
            switch (bonus.BonusCurrencyType) {
            case CurrencyType::PlayMoneyCoins:
                SetActiveIfPresent(_coinsParent, true);
                SetText(_coinsAmount, ShopOffers::AmountText(bonus.BonusAmount));
                break;
            case CurrencyType::TicketsMajor:
                SetActiveIfPresent(_ticketMajorParent, true);
                SetText(_ticketMajorAmount, ShopOffers::AmountText(bonus.BonusAmount));
                break;
            case CurrencyType::TicketsMinor:
                SetActiveIfPresent(_ticketMinorParent, true);
                SetText(_ticketMinorAmount, ShopOffers::AmountText(bonus.BonusAmount));
                break;
            default:
                break;
            }
        }
    }
    const bool coins = PartShown(_coinsParent);
    const bool minor = PartShown(_ticketMinorParent);
    const bool major = PartShown(_ticketMajorParent);
    // The first plus follows the coins and needs any part after it; the second stands strictly
    // between the two ticket parts. Coins with major tickets show only the first plus, both
    // tickets without coins only the second, and a lone part shows none.
    SetActiveIfPresent(_plus1, coins && (minor || major));
    SetActiveIfPresent(_plus2, minor && major);
}

void ShopNonConsumableSlot::RegisterTemplates() {
    const auto build = [](float height, const char* caption) {
        // Height and caption are captured by value because the returned builder outlives this
        // call. The caption is a bare pointer, so pass string literals or other text that lives as
        // long as the template.
        return [height, caption](const std::shared_ptr<Platform::SceneObject>& root) {
            auto slot = root->AddComponent<ShopNonConsumableSlot>();
            AddCommonParts(root, *slot, height);
            slot->_title->SetText(caption);
            BuildGroupParts(root, *slot);
        };
    };
    Platform::Templates::Register(NoAdTemplateKey, build(200.0f, "No ads"));
    Platform::Templates::Register(NoAdBundleTemplateKey, build(PreferredHeight, "No ads bundle"));
}

bool ShopNonConsumableSlot::PartShown(const std::shared_ptr<Platform::SceneObject>& part) const {
    // Stricter than the group slot's check: a part counts as shown only if its ancestors are
    // active too, so under an inactive parent it counts as hidden although its own flag is on.
    return part && part->activeInHierarchy();
}

// ---- ShopExchangeItem

void ShopExchangeItem::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        auto slot = root->AddComponent<ShopExchangeItem>();
        AddCommonParts(root, *slot, 200.0f);
        slot->_rewardImage = AddIcon(root, {-340.0f, -10.0f});
        slot->_rewardAmount =
            PopupLayout::AddText(root, "RewardAmount", "x0", 48.0f, {-100.0f, -25.0f}, {300.0f, 70.0f});
    });
}

void ShopExchangeItem::SetRewards() {
    if (!_topUpOption) {
        return;
    }
    // Set before the bonus check, so the exchange price appears even for an option without
    // bonuses.
    SetText(_priceText, ShopOffers::ExchangePriceText(_topUpOption->Amount));
    const auto* first = FirstBonus(*_topUpOption);
    if (!first) {
        return;
    }
    SetText(_rewardAmount, ShopOffers::AmountText(first->BonusAmount));
    LoadIcon(_rewardImage, IconKey(*_topUpOption, first->BonusCurrencyType == CurrencyType::TicketsMajor
                                                      ? "icon_ticket_major_stack01"
                                                      : "icon_ticket_minor_stack01"));
}

void ShopExchangeItem::OnEnable() {
    ShopSlotBase::OnEnable();
    // Listens only while enabled. OnDisable removes the listener by binding the same object and
    // method again, so both calls must name the same pair.
    EventManager::Instance().AddEventListener(
        ZiBPlatformEvents::Shop::Trigger_ShopExchangeParticlesFinished,
        EventListener::Bind(this, &ShopExchangeItem::OnParticlesFinished));
}

void ShopExchangeItem::OnDisable() {
    EventManager::Instance().RemoveEventListener(
        ZiBPlatformEvents::Shop::Trigger_ShopExchangeParticlesFinished,
        EventListener::Bind(this, &ShopExchangeItem::OnParticlesFinished));
    ShopSlotBase::OnDisable();
}

void ShopExchangeItem::SetBuyInteractable(bool on) {
    if (_buyButton && !_buyButton->IsDestroyed()) {
        _buyButton->SetInteractable(on);
    }
}

// The event's arguments are not matched against this slot, so a finished fly-up unlocks every
// enabled exchange slot, and for several bonuses the first to finish is enough.
void ShopExchangeItem::OnParticlesFinished(const Platform::ArgsPtr& args) {
    VIDazedize::Utils::Extensions::Dispose(args);
    SetBuyInteractable(true);
}

// Runs an exchange instead of a store purchase: balance displays are held, the exchange is
// requested, the button is locked, and one fly-up is started per bonus.
void ShopExchangeItem::OnBuyButtonClicked() {
    if (!_topUpOption) {
        CustomLogger::LogError(this, "Cannot buy item, _topUpOption is null");
        return;
    }
    auto& bus = EventManager::Instance();
    // Holds the balance displays at their value until the fly-ups land.
    if (_topUpOption->Bonuses) {
        for (const auto& bonus : *_topUpOption->Bonuses) {
            bus.Trigger(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate, bonus.BonusCurrencyType);
        }
    }
    // A refused exchange ends here, before the button is locked and before any fly-up is created.
    if (!bus.Request<bool>(CoreEvents::Payments::Exchange::Request_ProcessStoreExchange, _topUpOption)) {
        return;
    }
    SetBuyInteractable(false);
    if (!_topUpOption->Bonuses) {
        return;
    }
    // Fly-ups start from the buy button, or from the origin if the slot has none.
    const auto spawn = _buyButton ? _buyButton->transform().position() : Platform::Vector3{};
    for (const auto& bonus : *_topUpOption->Bonuses) {
        auto dto = std::make_shared<VIDazedize::UI::Utils::CurrencyParticlesDTO>();
        const auto balance = bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                                            bonus.BonusCurrencyType);
        // The balance is read after the exchange and taken to include the reward, so the reward is
        // subtracted to get the value the count-up starts from: a balance of 120 after a bonus of
        // 20 starts at 100.
        dto->StartingCurrency = balance - bonus.BonusAmount;
        dto->CurrencyAmount = bonus.BonusAmount;
        dto->CurrencyType = bonus.BonusCurrencyType;
        dto->SpawnPosition = {spawn.x, spawn.y};
        // Names the event that OnParticlesFinished listens to; this is what links the end of the
        // animation to unlocking the button.
        dto->OnCompleteEvent =
            std::string(ZiBPlatformEvents::Shop::Trigger_ShopExchangeParticlesFinished.Text());
        if (!bus.Request<bool>(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, dto)) {
            // If the fly-up is refused, the button is unlocked at once instead of waiting for a
            // completion event.
            SetBuyInteractable(true);
        }
    }
}

} // namespace ZiBPlatform::UI::Shop
