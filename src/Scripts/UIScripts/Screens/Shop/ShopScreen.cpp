/*
 * Builds the shop screen's scene template and runs the screen: it reads the store's offers, sorts
 * them into four groups of slots and can scroll the list to an offer the caller asked for. The
 * template callback fills the component's fields, which the later steps rely on. Initialize then
 * creates the slots and starts the focus scroll, while a DTO update starts just a new scroll over
 * the existing slots. The slot list and the current DTO are the state these steps share. The
 * scroll is a detached coroutine that holds the screen weakly between its waits and is cancelled
 * when the screen is destroyed.
 */
#include "Scripts/UIScripts/Screens/Shop/ShopScreen.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Settings/PaymentsSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/ScrollToCenterHelper.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Lobby/LobbyBottomBar.h"
#include "Scripts/UIScripts/Modular/AdBannerCloseBtn.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreenDTO.h"
#include "Scripts/UIScripts/Shop/ShopSlots.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace ZiBPlatform::UI::Screens {

using Events::ZiBPlatformEvents;
using Popups::PopupLayout;
using Shop::ShopOffers;
using Shop::ShopSlotBase;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Payments::IAPType;
using VIDazedize::Payments::TopUpType;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

namespace {

// A group of slots stacked top-down at their preferred heights, itself sized to them.
std::shared_ptr<Platform::SceneObject> AddGroup(const std::shared_ptr<Platform::SceneObject>& content,
                                                const std::string& name) {
    auto group = Platform::SceneObject::Create(name, &content->transform());
    group->AddComponent<Platform::UI::RectTransform>();
    auto layout = group->AddComponent<Platform::UI::VerticalLayoutGroup>();
    layout->SetSpacing(24.0f);
    layout->SetChildAlignment(Platform::UI::TextAnchor::UpperCenter);
    // Heights come from the slots' preferred sizes, while widths stay as each slot template set
    // them. With force-expand off, spare room is not shared out among the slots.
    layout->SetChildControlHeight(true);
    layout->SetChildControlWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildForceExpandWidth(false);
    return group;
}

// A slot without an option counts as not matching; the null test must come first because the
// option is dereferenced after it.
bool HasBonusOf(const ShopSlotBase& slot, CurrencyType currency) {
    return slot.TopUpOption() && ShopOffers::GrantsCurrency(*slot.TopUpOption(), currency);
}

} // namespace

void ShopScreen::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakeRoot(root);
        auto screen = root->AddComponent<ShopScreen>();
        auto bg = PopupLayout::AddRect(root, "ThemeBG", {0.0f, 0.0f}, {1080.0f, 1920.0f});
        screen->_themeBG = bg->AddComponent<Platform::UI::Image>();
        screen->_themeBG->SetColor({0.1f, 0.12f, 0.22f, 1.0f});
        // Top down under the top bar (800 and up): the title, the silver-ticket balance, the list; each in
        // its own band, so none lies over another.
        PopupLayout::AddText(root, "Title", "Shop", PopupLayout::TitleFontSize, {0.0f, 735.0f},
                             {800.0f, 110.0f});
        // The top bar shows coins and platinum tickets; the silver tickets the exchanges sell land here.
        VIDazedize::UI::Templates::CurrencyTemplate::Create(root, 0.0f, 620.0f)
            ->SetCurrencyType(VIDazedize::Managers::Currencies::CurrencyType::TicketsMinor);

        // The bands in numbers: the title covers 680 to 790, the ticket balance sits at 620, and
        // the list covers -740 to 550. Moving or resizing one means checking it against its
        // neighbours.
        auto view = PopupLayout::AddRect(root, "ScrollView", {0.0f, -95.0f}, {1000.0f, 1290.0f});
        auto content = Platform::SceneObject::Create("Content", &view->transform());
        auto contentRect = content->AddComponent<Platform::UI::RectTransform>();
        // Anchored across the top edge with the pivot at the top, so the content is as wide as the
        // view and grows downwards as slots are added. The zero height set here is replaced by the
        // fitter below, which takes the stack's preferred height.
        contentRect->SetAnchorMin({0.0f, 1.0f});
        contentRect->SetAnchorMax({1.0f, 1.0f});
        contentRect->SetPivot({0.5f, 1.0f});
        contentRect->SetSizeDelta({0.0f, 0.0f});
        auto stack = content->AddComponent<Platform::UI::VerticalLayoutGroup>();
        stack->SetSpacing(40.0f);
        stack->SetChildAlignment(Platform::UI::TextAnchor::UpperCenter);
        stack->SetChildControlHeight(true);
        // Unlike the groups, the stack does control width: each group is stretched across the
        // list, and its slots are then centred inside it at their own widths.
        stack->SetChildControlWidth(true);
        stack->SetChildForceExpandHeight(false);
        content->AddComponent<Platform::UI::ContentSizeFitter>()->SetVerticalFit(
            Platform::UI::FitMode::PreferredSize);
        screen->_scrollRect = view->AddComponent<Platform::UI::ScrollRect>();
        screen->_scrollRect->SetContent(contentRect);
        // The view's own rectangle doubles as the viewport, so there is no separate viewport
        // object.
        screen->_scrollRect->SetViewport(Platform::UI::RectTransform::Of(*view));
        screen->_scrollRect->SetHorizontal(false);
        screen->_scrollRect->SetMovementType(Platform::UI::MovementType::Clamped);

        // Top down: the packs first, then the bundles, the ad removal and the exchanges.
        screen->_singleConsumableGroup = AddGroup(content, "SingleConsumableGroup");
        screen->_groupConsumableGroup = AddGroup(content, "GroupConsumableGroup");
        screen->_noAdGroup = AddGroup(content, "NoAdGroup");
        screen->_exchangeGroup = AddGroup(content, "ExchangeGroup");
        // Slots are created later by template key, so the screen stores names here and
        // RefreshShopItems picks among them for each offer.
        screen->_shopConsumableSlotTemplate = Shop::ShopConsumableSlot::TemplateKey;
        screen->_exchangeSlotTemplate = Shop::ShopExchangeItem::TemplateKey;
        screen->_noAdSlotTemplate = Shop::ShopNonConsumableSlot::NoAdTemplateKey;
        screen->_noAdBundleSlotTemplate = Shop::ShopNonConsumableSlot::NoAdBundleTemplateKey;
        screen->_groupConsumableSlotTemplate = Shop::ShopGroupConsumableSlot::TemplateKey;
        // Kept on the screen because the focus scroll builds its offset from this height.
        screen->_groupConsumableSlotHeight = Shop::ShopGroupConsumableSlot::PreferredHeight;

        screen->_bottomBar =
            Lobby::LobbyBottomBar::Build(root, Lobby::LobbyBottomBar::ButtonTypes::Shop, nullptr);
        screen->_adBannerCloseBtn = Modular::AdBannerCloseBtn::Build(root);

        // The screen's entrance: the list slides up into place.
        auto entrance = PopupLayout::AddRect(root, "InAnimation", {0.0f, 0.0f}, {1.0f, 1.0f});
        // The tween component sits on a helper object but moves the scroll view, which is why the
        // target is set explicitly.
        auto slide = entrance->AddComponent<Platform::TweenAnimation>();
        slide->animationType = Platform::TweenAnimationType::LocalMove;
        slide->target = view->transform().SharedFromThis();
        // Relative and "from" together make this the starting displacement, not the destination:
        // the view starts 200 below its place, at -295, and ends at -95 where it was laid out.
        slide->endValueV3 = {0.0f, -200.0f, 0.0f};
        slide->isRelative = true;
        slide->isFrom = true;
        slide->duration = 0.3f;
        slide->easeType = Platform::Ease::OutCubic;
        // OnEnable starts the animation, so it must not start by itself as well.
        slide->autoPlay = false;
        screen->_inAnimationObj = entrance;
    });
}

// Adds the two advertisement events to the handler list after the base class has added its own.
void ShopScreen::RegisterEventDTOs() {
    ScreenBase::RegisterEventDTOs();
    _eventHandlers.emplace_back(std::string(CoreEvents::Advertisements::Trigger_BlockStatusChanged.Text()),
                                EventListener::Bind(this, &ShopScreen::OnBlockStatusChanged));
    _eventHandlers.emplace_back(std::string(CoreEvents::Advertisements::Trigger_BannerAdDisplayed.Text()),
                                EventListener::Bind(this, &ShopScreen::OnBannerAdDisplayed));
}

// Plays the entrance each time the screen is enabled, not just the first time. A screen without an
// entrance object simply appears.
void ShopScreen::OnEnable() {
    ScreenBase::OnEnable();
    if (_inAnimationObj) {
        auto animations = _inAnimationObj->GetComponents<Platform::TweenAnimation>();
        Utils::TweenUtils::PlayAllAnimationsInArray(&animations, false);
    }
}

// Cancels first, so a focus scroll still waiting on a frame or a tween is told to stop before the
// base class tears the screen down.
void ShopScreen::OnDestroy() {
    _lifetime.Cancel();
    ScreenBase::OnDestroy();
}

// Order matters: the DTO is read after the base class has processed the arguments, and the slots
// are built before the scroll that searches them is started.
void ShopScreen::Initialize(const Platform::ArgsPtr& args) {
    auto& bus = EventManager::Instance();
    _paymentsSettings = bus.Request<std::shared_ptr<VIDazedize::Settings::PaymentsSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetPaymentsSettings);
    ScreenBase::Initialize(args);
    // Null if the DTO is of another type. The screen still lists its offers then, and the focus
    // scroll ends without doing anything.
    _shopDTO = std::dynamic_pointer_cast<ShopScreenDTO>(dto());
    const auto background = bus.Request<std::string>(ZiBPlatformEvents::Theme::Request_CurrentLobbyBG);
    // With no lobby background the template's plain dark blue stays. With one, the tint is reset
    // to white, since the dark colour would otherwise tint the sprite.
    if (!background.empty() && _themeBG) {
        _themeBG->SetSprite(background);
        _themeBG->SetColor(Platform::Color::white());
    }
    RefreshShopItems();
    StartFocusScroll();
    bus.Trigger(CoreEvents::Advertisements::Trigger_UnhideBannerCloseBtn);
}

// Takes over the new focus request and scrolls to it; the slots are kept as they are.
void ShopScreen::HandleUpdatedDTO(const std::shared_ptr<VIDazedize::UI::Managers::UIElementDTO>& updatedDTO) {
    _shopDTO = std::dynamic_pointer_cast<ShopScreenDTO>(updatedDTO);
    StartFocusScroll();
}

// The event-handler form: the arguments carry nothing this method reads, so they are disposed
// before the real refresh runs.
void ShopScreen::RefreshShopItems(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    RefreshShopItems();
}

// Rebuilds the list from scratch: destroys the old slots, creates one for each suitable offer,
// then hides the groups that got none.
void ShopScreen::RefreshShopItems() {
    // A slot may already have been destroyed elsewhere, so it is checked before its object is
    // touched.
    for (const auto& item : _shopItems) {
        if (item && !item->IsDestroyed()) {
            Platform::Destroy(item->gameObjectPtr());
        }
    }
    _shopItems.clear();
    const auto options = ShopOffers::FromStore();
    auto record = EventManager::Instance()
                      .Request<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>>(
                          CoreEvents::PersistentUserData::Request_GetPUDObject);
    // Without a user record ads count as not blocked, so the ad-removal offers are shown.
    const bool adsBlocked = record && record->BNRAFU;
    for (const auto& option : options) {
        // Offers meant for other places than the shop are left out.
        if (option->TopUpType != TopUpType::Shop) {
            continue;
        }
        // Two bonuses are the line between a plain offer and a bundle, for ad removal and
        // consumables alike. A consumable with one bonus goes to the single group; with two it
        // goes to the bundle group and its larger slot.
        const std::size_t bonuses = ShopOffers::BonusCount(*option);
        if (option->FeatureUnlock) {
            // Ad removal is recognised by the unlock's name, not by the purchase type, and is
            // offered only while ads are not yet blocked. This check is independent of the type
            // check below.
            for (const auto& unlock : *option->FeatureUnlock) {
                if (unlock && unlock->Item1 == "NoForcedAds" && !adsBlocked) {
                    CreateShopSlotItem(option, _noAdGroup,
                                       bonuses >= 2 ? _noAdBundleSlotTemplate : _noAdSlotTemplate);
                }
            }
        }
        // Other purchase types get no slot from this branch.
        if (option->IAPType == IAPType::Exchange) {
            CreateShopSlotItem(option, _exchangeGroup, _exchangeSlotTemplate);
        } else if (option->IAPType == IAPType::Consumable) {
            if (bonuses >= 2) {
                CreateShopSlotItem(option, _groupConsumableGroup, _groupConsumableSlotTemplate);
            } else {
                CreateShopSlotItem(option, _singleConsumableGroup, _shopConsumableSlotTemplate);
            }
        }
    }
    // Runs after all slots are made, since a group is judged by its child count. The list holds
    // pointers to the fields, which avoids copying the shared pointers.
    for (const auto* group :
         {&_singleConsumableGroup, &_exchangeGroup, &_noAdGroup, &_groupConsumableGroup}) {
        HideUnusedGroups(*group);
    }
}

// Creates one slot and remembers it for later refreshes and the focus search. If creation throws,
// nothing is added to the list and the error is logged, so one bad offer does not keep the rest of
// the shop from being built.
void ShopScreen::CreateShopSlotItem(const std::shared_ptr<VIDazedize::Payments::TopUpOption>& topUpOption,
                                    const std::shared_ptr<Platform::SceneObject>& parent,
                                    const std::string& slotTemplate) {
    try {
        _shopItems.push_back(ShopSlotBase::Create(slotTemplate, parent, topUpOption));
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this, fmt::format("CreateShopSlotItem exception: {0}", Platform::DescribeException(e)));
    }
}

// The screen only ever hides a group: one emptied stays hidden for the screen's life.
void ShopScreen::HideUnusedGroups(const std::shared_ptr<Platform::SceneObject>& group) {
    if (group && group->transform().childCount() == 0) {
        group->SetActive(false);
    }
}

// Reacts just to ads having become blocked, by asking for the banner's close button to be hidden.
// A missing record or unblocked ads lead to no action.
void ShopScreen::OnBlockStatusChanged(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    auto record = EventManager::Instance()
                      .Request<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>>(
                          CoreEvents::PersistentUserData::Request_GetPUDObject);
    if (record && record->BNRAFU) {
        EventManager::Instance().Trigger(CoreEvents::Advertisements::Trigger_HideBannerCloseBtn);
    }
}

// A banner on screen needs its close button, so its display is answered with the request to show
// one.
void ShopScreen::OnBannerAdDisplayed(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    EventManager::Instance().Trigger(CoreEvents::Advertisements::Trigger_ShowBannerCloseBtn);
}

void ShopScreen::StartFocusScroll() {
    // Counted before the call, because the coroutine may finish at once, for example when no focus
    // is wanted, and its end lowers the counter again.
    ++_focusRuns;
    // Nobody awaits the task, so it has to deal with its own exceptions. It receives the screen as
    // a weak pointer and therefore does not prolong its life.
    AnimateToFocusedCurrency(std::static_pointer_cast<ShopScreen>(SharedFromThis()), _lifetime.Token())
        .Forget();
}

// Finds the topmost matching slot by world height, or null if none matches. The caller must have
// checked that the DTO is set, as it is dereferenced here. Starting from minus infinity lets any
// finite height win the first comparison: with matches at 120 and 300, the one at 300 is returned.
// On equal heights the earlier slot in the list stays.
std::shared_ptr<ShopSlotBase> ShopScreen::FocusTarget() const {
    std::shared_ptr<ShopSlotBase> best;
    float bestY = -std::numeric_limits<float>::infinity();
    for (const auto& slot : _shopItems) {
        if (!slot || slot->IsDestroyed()) {
            continue;
        }
        // With a currency given, any kind of slot that grants it qualifies. Without one, the
        // request is for exchanges, and the slot's class and its option's type must both say so.
        const bool candidate = _shopDTO->FocusOnCurrency != CurrencyType::None
                                   ? HasBonusOf(*slot, _shopDTO->FocusOnCurrency)
                                   : std::dynamic_pointer_cast<Shop::ShopExchangeItem>(slot) &&
                                         slot->TopUpOption() &&
                                         slot->TopUpOption()->IAPType == IAPType::Exchange;
        if (candidate && slot->transform().position().y > bestY) {
            bestY = slot->transform().position().y;
            best = slot;
        }
    }
    return best;
}

// Static, with a weak pointer, because the screen may be destroyed during either wait. It is
// locked again after the first wait and every condition is tested anew.
Platform::Task<> ShopScreen::AnimateToFocusedCurrency(std::weak_ptr<ShopScreen> weak,
                                                      Platform::CancellationToken token) {
    // Lowers the run counter in its destructor, so each way out is covered: early return,
    // cancellation, error or normal end. If the screen is gone there is no counter left to
    // correct.
    struct RunEnd {
        std::weak_ptr<ShopScreen> screen;
        ~RunEnd() {
            if (auto s = screen.lock()) {
                --s->_focusRuns;
            }
        }
    } end{weak};
    // Cancellation is the normal end when the screen closes and is swallowed silently; other
    // standard exceptions are logged.
    try {
        {
            // The inner scope drops this strong reference before the wait, which would otherwise
            // keep the screen alive. It stops early unless a currency or the exchange focus was
            // requested.
            auto screen = weak.lock();
            if (!screen || !screen->_shopDTO ||
                (screen->_shopDTO->FocusOnCurrency == CurrencyType::None &&
                 !screen->_shopDTO->FocusOnExchange)) {
                co_return;
            }
        }
        auto wait = Platform::DelayFrame(FramesBeforeFocus, token);
        co_await wait;
        auto screen = weak.lock();
        if (!screen || screen->IsDestroyed() || !screen->_shopDTO || !screen->_scrollRect) {
            co_return;
        }
        // Headless runs draw no frame, so nothing has laid the slots out yet.
        if (auto view = Platform::UI::RectTransform::Of(screen->_scrollRect->gameObject())) {
            // Has to happen before the search, since FocusTarget compares slot positions.
            Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*view);
        }
        auto target = screen->FocusTarget();
        if (!target) {
            co_return;
        }
        // A slot's local position is relative to its group, so the group's own offset is added to
        // get the height within the content. A slot at -300 in a group at -500 gives -800, and the
        // extra 100 makes it -700, a point somewhat above the slot's origin.
        const auto* group = target->transform().parent();
        const float y =
            target->transform().localPosition().y + (group ? group->localPosition().y : 0.0f) + 100.0f;
        const float offset = screen->_groupConsumableSlotHeight + 320.0f;
        const float to =
            VIDazedize::UI::ScrollToCenterHelper::GetScrollVerticalPos(screen->_scrollRect.get(), y, offset);
        // The tween's callbacks hold the scroll view weakly: if it disappears mid-scroll, reading
        // yields 0 and writing does nothing.
        std::weak_ptr<Platform::UI::ScrollRect> scroll = screen->_scrollRect;
        auto tween = Platform::Tweens::To<float>(
            *screen->_scrollRect,
            [scroll] {
                auto s = scroll.lock();
                return s ? s->verticalNormalizedPosition() : 0.0f;
            },
            [scroll](float v) {
                if (auto s = scroll.lock()) {
                    s->SetNormalizedPosition({0.0f, v});
                }
            },
            to, FocusScrollSeconds);
        tween->SetTarget(screen->_scrollRect.get());
        // The strong reference is released before waiting for the tween, so the scroll cannot keep
        // a closed screen alive for its duration.
        screen.reset();
        auto done = Utils::TweenUtils::AsyncWaitForCompletion(tween, token);
        co_await done;
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& e) {
        // A static coroutine has no object to log for, and the screen may be gone, so a typed null
        // pointer is passed just for its class.
        CustomLogger::LogError(
            static_cast<const ShopScreen*>(nullptr),
            fmt::format("AnimateToFocusedCurrency exception: {0}", Platform::DescribeException(e)));
    }
}

} // namespace ZiBPlatform::UI::Screens
