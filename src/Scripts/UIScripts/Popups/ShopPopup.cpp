/*
 * Shows the shop's offers for one currency in a popup, sorted into four groups. Initialize takes
 * the filter from its DTO, sets the title and starts RefreshShopItems, which destroys the old
 * slots, waits a frame and calls BuildSlots. That picks the fitting offers and has
 * CreateShopSlotItem make a slot for each, remembered in _shopItems so that the next refresh can
 * destroy it. Groups left empty are switched off at the end. Destroying the popup cancels a
 * refresh that is still waiting.
 */
#include "Scripts/UIScripts/Popups/ShopPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Settings/PaymentsSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Popups/ShopPopupDto.h"
#include "Scripts/UIScripts/Shop/ShopSlots.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Popups {

using Shop::ShopOffers;
using Shop::ShopSlotBase;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Payments::IAPType;
using VIDazedize::Payments::TopUpType;
using VIDazedize::Utils::CustomLogger;

namespace {

// Makes an empty group that spans its parent's width and hangs from its top edge, so it grows
// downwards as slots come in. The layout sets the height of the slots but leaves their width
// alone. It starts inactive, and HideUnusedGroups switches it on once it has children.
std::shared_ptr<Platform::SceneObject> AddGroup(const std::shared_ptr<Platform::SceneObject>& parent,
                                                const std::string& name) {
    auto group = Platform::SceneObject::Create(name, &parent->transform());
    auto rect = group->AddComponent<Platform::UI::RectTransform>();
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    auto layout = group->AddComponent<Platform::UI::VerticalLayoutGroup>();
    layout->SetSpacing(20.0f);
    layout->SetChildAlignment(Platform::UI::TextAnchor::UpperCenter);
    layout->SetChildControlHeight(true);
    layout->SetChildControlWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildForceExpandWidth(false);
    group->SetActive(false);
    return group;
}

} // namespace

void ShopPopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        auto popup = root->AddComponent<ShopPopup>();
        const Platform::Vector2 size(1000.0f, 1500.0f);
        auto panel = PopupLayout::AddPanel(root, "Panel", size);
        // TitleFor gives its general title for None, which stands until Initialize sets the one
        // for the filter.
        popup->_shopTitle =
            PopupLayout::AddText(panel, "Title", TitleFor(CurrencyType::None), PopupLayout::TitleFontSize,
                                 {0.0f, 670.0f}, {PopupLayout::TitleWidth(size.x), 110.0f});
        popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));
        // Under the title, clear of it and of the list.
        popup->_balance = VIDazedize::UI::Templates::CurrencyTemplate::Create(panel, 0.0f, 565.0f);
        auto list = PopupLayout::AddRect(panel, "List", {0.0f, -100.0f}, {960.0f, 1220.0f});
        auto stack = list->AddComponent<Platform::UI::VerticalLayoutGroup>();
        stack->SetSpacing(30.0f);
        stack->SetChildAlignment(Platform::UI::TextAnchor::UpperCenter);
        stack->SetChildControlHeight(true);
        stack->SetChildControlWidth(true);
        stack->SetChildForceExpandHeight(false);
        // The list stacks its children in the order they are added, so these four lines also set
        // the order of the groups on screen.
        popup->_groupOnlyConsumableGroup = AddGroup(list, "GroupOnlyConsumableGroup");
        popup->_singleConsumableGroup = AddGroup(list, "SingleConsumableGroup");
        popup->_groupConsumableGroup = AddGroup(list, "GroupConsumableGroup");
        popup->_exchangeGroup = AddGroup(list, "ExchangeGroup");
        popup->_shopConsumableSlotTemplate = Shop::ShopConsumableSlot::TemplateKey;
        popup->_groupConsumableSlotTemplate = Shop::ShopGroupConsumableSlot::TemplateKey;
        popup->_exchangeSlotTemplate = Shop::ShopExchangeItem::TemplateKey;
    });
}

// Only the listed currencies have a title of their own; None and the rest share the general one.
std::string ShopPopup::TitleFor(CurrencyType currencyType) {
    switch (currencyType) {
    case CurrencyType::PlayMoneyCoins:
    case CurrencyType::TicketsMajor:
    case CurrencyType::TicketsMinor:
        return VIDazedize::Utils::StringCustomFormats::CurrencyDisplayName(currencyType);
    default:
        return "Popup Shop";
    }
}

void ShopPopup::SetTitle(CurrencyType currencyType) {
    if (_shopTitle) {
        _shopTitle->SetText(TitleFor(currencyType));
    }
    // A currency without an icon, such as a filter that stands for no single currency, leaves the
    // balance display on the currency it had.
    if (_balance && VIDazedize::Utils::StringCustomFormats::HasIcon(currencyType)) {
        _balance->SetCurrencyType(currencyType);
    }
}

void ShopPopup::OnDestroy() {
    _lifetime.Cancel();
    PopupBase::OnDestroy();
}

void ShopPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    _shopPopupDto = CastDTO<ShopPopupDto>();
    _paymentsSettings =
        EventManager::Instance().Request<std::shared_ptr<VIDazedize::Settings::PaymentsSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetPaymentsSettings);
    SetTitle(_shopPopupDto->FilterType);
    // Counts the refresh in before it starts. RefreshShopItems takes it off after its frame wait
    // and sets the count to zero when it fails.
    ++_refreshing;
    // Nobody awaits the task, so RefreshShopItems has to handle its own exceptions. The pointer
    // becomes a weak one in the call, and the refresh doesn't keep the popup alive.
    RefreshShopItems(std::static_pointer_cast<ShopPopup>(SharedFromThis()), _lifetime.Token()).Forget();
}

Platform::Task<> ShopPopup::RefreshShopItems(std::weak_ptr<ShopPopup> weak,
                                             Platform::CancellationToken token) {
    try {
        {
            auto popup = weak.lock();
            if (!popup) {
                co_return;
            }
            for (const auto& item : popup->_shopItems) {
                // A slot may have been destroyed by other means since it was listed, so that is
                // checked before its object is used.
                if (item && !item->IsDestroyed()) {
                    Platform::Destroy(item->gameObjectPtr());
                }
            }
        }
        // The old slots are gone before the groups are counted again.
        auto frame = Platform::DelayFrame(1, token);
        co_await frame;
        auto popup = weak.lock();
        // A destroyed popup can still be held in memory by another pointer, so a successful lock
        // alone doesn't show that it may be filled.
        if (!popup || popup->IsDestroyed()) {
            co_return;
        }
        --popup->_refreshing;
        popup->_shopItems.clear();
        popup->BuildSlots();
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& e) {
        if (auto popup = weak.lock()) {
            popup->_refreshing = 0;
            CustomLogger::LogError(
                popup.get(), fmt::format("RefreshShopItems exception: {0}", Platform::DescribeException(e)));
        }
    }
}

void ShopPopup::BuildSlots() {
    // Without a DTO the filter falls back to None, and GrantsCurrency decides which offers pass
    // for it.
    const auto filter = _shopPopupDto ? _shopPopupDto->FilterType : CurrencyType::None;
    // A null answer from the bus counts as an empty list, which leaves every group without new
    // slots. When the payments settings are missing, the offers are ordered on the client.
    auto options = ShopOffers::Ordered(
        [] {
            auto list = EventManager::Instance().Request<std::shared_ptr<std::vector<Shop::TopUpOptionPtr>>>(
                CoreEvents::Payments::TopUp::Request_GetTopUpOptions);
            return list ? *list : std::vector<Shop::TopUpOptionPtr>{};
        }(),
        !_paymentsSettings || _paymentsSettings->OrderProductsOnClient);
    int groupConsumables = 0;
    for (const auto& option : options) {
        if (option->TopUpType != TopUpType::IngameShop || !ShopOffers::GrantsCurrency(*option, filter)) {
            continue;
        }
        // For coins, every fitting offer goes into one group with the group slot, whatever its
        // purchase type, and the limit further down doesn't apply.
        if (filter == CurrencyType::PlayMoneyCoins) {
            CreateShopSlotItem(option, _groupOnlyConsumableGroup, _groupConsumableSlotTemplate);
            continue;
        }
        if (option->IAPType == IAPType::Exchange) {
            CreateShopSlotItem(option, _exchangeGroup, _exchangeSlotTemplate);
        } else if (option->IAPType == IAPType::Consumable) {
            // An offer with no bonus or one goes to the single slots, one with two or more to the
            // group slots. Those stop at MaxGroupConsumables, and as the options are already
            // ordered, the first ones keep their place and later ones are left out. Purchase types
            // other than exchange and consumable get no slot.
            if (ShopOffers::BonusCount(*option) < 2) {
                CreateShopSlotItem(option, _singleConsumableGroup, _shopConsumableSlotTemplate);
            } else if (groupConsumables < MaxGroupConsumables) {
                ++groupConsumables;
                CreateShopSlotItem(option, _groupConsumableGroup, _groupConsumableSlotTemplate);
            }
        }
    }
    // Goes over all four groups, not just those filled this time, so one that was filled for an
    // earlier filter is switched off when it is now empty.
    for (const auto* group :
         {&_singleConsumableGroup, &_exchangeGroup, &_groupConsumableGroup, &_groupOnlyConsumableGroup}) {
        HideUnusedGroups(*group);
    }
}

void ShopPopup::CreateShopSlotItem(const std::shared_ptr<VIDazedize::Payments::TopUpOption>& topUpOption,
                                   const std::shared_ptr<Platform::SceneObject>& parent,
                                   const std::string& slotTemplate) {
    // An offer whose slot can't be made is logged and skipped, and the others still appear. Only
    // slots that were created enter _shopItems.
    try {
        _shopItems.push_back(ShopSlotBase::Create(slotTemplate, parent, topUpOption));
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this, fmt::format("CreateShopSlotItem exception: {0}", Platform::DescribeException(e)));
    }
}

// Unlike the screen's, the popup's groups come back on when they are filled again.
void ShopPopup::HideUnusedGroups(const std::shared_ptr<Platform::SceneObject>& group) {
    if (group) {
        group->SetActive(group->transform().childCount() > 0);
    }
}

} // namespace ZiBPlatform::UI::Popups
