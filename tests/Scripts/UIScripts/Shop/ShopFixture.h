/*
 * Builds shop popups, screens and single slots from their real templates and lets tests see what
 * they send. SetUp clears the shared bus, registers the templates and installs answers that read
 * the fixture's fields, so offers, assets and the record can be filled in before a form is opened.
 * Selected triggers are recorded with their args instead of being acted on. TearDown undoes this
 * step by step, because the bus, the templates, the tweens and the layout rebuilder are global and
 * would reach into the next test.
 */
#pragma once

// The shop's forms and slots from their templates over a bus that answers what the store, the settings,
// the saved record, the assets and the balances would.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Settings/PaymentsSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Popups/ShopPopup.h"
#include "Scripts/UIScripts/Popups/ShopPopupDto.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreen.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreenDTO.h"
#include "Scripts/UIScripts/Shop/ShopSlots.h"
#include "Scripts/UIScripts/UiUtils/NavigationButtonAnimations.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ShopTests {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Payments::IAPType;
using VIDazedize::Payments::TopUpLabel;
using VIDazedize::Payments::TopUpOption;
using VIDazedize::Payments::TopUpType;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::UI::Popups::ShopPopup;
using ZiBPlatform::UI::Popups::ShopPopupDto;
using ZiBPlatform::UI::Screens::ShopScreen;
using ZiBPlatform::UI::Screens::ShopScreenDTO;
using namespace ZiBPlatform::UI::Shop;
using Bonuses = std::vector<std::pair<double, CurrencyType>>;

constexpr auto Coins = CurrencyType::PlayMoneyCoins;
constexpr auto Minor = CurrencyType::TicketsMinor;
constexpr auto Major = CurrencyType::TicketsMajor;

// An exchange offer is priced in coins and every other kind in real money. With kind Exchange, an
// amount of 100 and the bonuses {{5, Minor}}, the option costs 100 coins and carries one bonus of
// 5 Minor.
inline std::shared_ptr<TopUpOption> Offer(const std::string& id, TopUpType where, IAPType kind, double amount,
                                          const Bonuses& bonuses) {
    auto option = std::make_shared<TopUpOption>();
    option->Id = id;
    option->TopUpType = where;
    option->IAPType = kind;
    option->Amount = Platform::Decimal(amount);
    option->AmountCurrency = kind == IAPType::Exchange ? Coins : CurrencyType::RealMoney;
    std::vector<VIDazedize::Payments::TopUpBonus> list;
    for (const auto& [value, currency] : bonuses) {
        list.push_back({Platform::Decimal(value), currency});
    }
    option->Bonuses = std::move(list);
    return option;
}

// Keeps the order of the options, so a test can compare sorting as well as content. The pointers
// must not be null.
inline std::vector<std::string> Ids(const std::vector<std::shared_ptr<TopUpOption>>& options) {
    std::vector<std::string> ids;
    for (const auto& option : options) {
        ids.push_back(option->Id);
    }
    return ids;
}

class ShopTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        // The bus is a singleton, so handlers from earlier are dropped first. This must come
        // before the calls to Answer and Record below, or it would drop those as well.
        EventManager::Instance().ResetForTests();
        ShopConsumableSlot::RegisterTemplate();
        ShopGroupConsumableSlot::RegisterTemplate();
        ShopNonConsumableSlot::RegisterTemplates();
        ShopExchangeItem::RegisterTemplate();
        ShopScreen::RegisterTemplate();
        ShopPopup::RegisterTemplate();
        settings = std::make_shared<VIDazedize::Settings::PaymentsSettingsBase>();
        record = std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetPaymentsSettings,
               [this](const Platform::ArgsPtr&) { return Platform::Value(settings); });
        // The answer is a pointer to the store's own list and not a copy, so offers that a test
        // adds are there at the next request.
        Answer(CoreEvents::Payments::TopUp::Request_GetTopUpOptions,
               [this](const Platform::ArgsPtr&) { return Platform::Value(store); });
        Answer(CoreEvents::Payments::TopUp::Request_GetLocalizedInAppPurchasePrice,
               [](const Platform::ArgsPtr& args) {
                   auto option = Extensions::GetNextArg<std::shared_ptr<TopUpOption>>(args);
                   // The price text comes from the amount with two decimals, so 5 becomes "$5.00".
                   // The kind of offer plays no part.
                   return Platform::Value("$" + option->Amount.ToString("0.00"));
               });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject,
               [this](const Platform::ArgsPtr&) { return Platform::Value(record); });
        Answer(CoreEvents::Assets::Request_IsAssetAvailable, [this](const Platform::ArgsPtr& args) {
            // An asset counts as available only if its name is in the set, which starts out empty.
            return Platform::Value(available.count(Extensions::GetNextArg<std::string>(args)) > 0);
        });
        // Every currency is answered with 50, whichever one is asked for, so offers can be priced
        // on either side of that.
        Answer(CoreEvents::Currencies::Request_CurrencyBalance,
               [](const Platform::ArgsPtr&) { return Platform::Value(Platform::Decimal(50)); });
        // These triggers are only written down. Starting a top-up buys nothing here and changes no
        // balance; a test looks at the recorded args instead.
        for (auto key : {CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp,
                         CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate,
                         CoreEvents::Advertisements::Trigger_HideBannerCloseBtn,
                         CoreEvents::Advertisements::Trigger_ShowBannerCloseBtn,
                         CoreEvents::Advertisements::Trigger_UnhideBannerCloseBtn}) {
            Record(key);
        }
    }
    void TearDown() override {
        // Tweens are stopped first, so that none is left to move an object after it has been
        // destroyed below.
        Platform::Tweens::KillAll();
        for (auto& object : objects) {
            if (object && !object->IsDestroyed()) {
                // Destroyed at once, since no frame is run here that could carry out a delayed
                // destroy before the templates are unregistered.
                Platform::DestroyImmediate(object);
            }
        }
        objects.clear();
        // These keys have to match the templates registered in SetUp, where the non-consumable
        // slot accounts for two. A template added there needs its key here, or it stays registered
        // for later tests.
        for (const char* key :
             {ShopConsumableSlot::TemplateKey, ShopGroupConsumableSlot::TemplateKey,
              ShopNonConsumableSlot::NoAdTemplateKey, ShopNonConsumableSlot::NoAdBundleTemplateKey,
              ShopExchangeItem::TemplateKey, ShopScreen::TemplateKey, ShopPopup::TemplateKey}) {
            Platform::Templates::Unregister(key);
        }
        Platform::UI::LayoutRebuilder::Reset();
        EventManager::Instance().ResetForTests();
        LoopFixture::TearDown();
    }

    static EventManager& Bus() { return EventManager::Instance(); }
    void Answer(EventKey key, std::function<Platform::Value(const Platform::ArgsPtr&)> answer) {
        // The args are released after the answer has been worked out, since the answer may still
        // read from them. Answers here can therefore use GetNextArg without disposing, and null
        // args are left alone.
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     auto value = answer(args);
                                     if (args) {
                                         args->ReleaseCursor();
                                     }
                                     return value;
                                 }));
    }
    void Record(EventKey key) {
        // The name is copied into a string that the listener owns, because the listener lives on
        // after this call has returned.
        const std::string name(key.Text());
        Bus().AddEventListener(key, EventListener([this, name](const Platform::ArgsPtr& args) {
                                   // The args are stored unread, so the test can take the
                                   // arguments from the first one on.
                                   fired.emplace_back(name, args);
                               }));
    }
    // Picks the recorded triggers by the key's text, in the order they were fired. A key that was
    // never passed to Record gives an empty list, just like one that didn't fire.
    std::vector<Platform::ArgsPtr> All(EventKey key) const {
        std::vector<Platform::ArgsPtr> found;
        for (const auto& [name, args] : fired) {
            if (name == key.Text()) {
                found.push_back(args);
            }
        }
        return found;
    }

    std::shared_ptr<ShopPopup> OpenPopup(CurrencyType filter) {
        auto root = Platform::Templates::Instantiate(ShopPopup::TemplateKey);
        // Stored before anything else can go wrong, so TearDown destroys the popup even if the
        // test stops halfway.
        objects.push_back(root);
        root->SetActive(true);
        auto popup = root->GetComponent<ShopPopup>();
        auto dto = std::make_shared<ShopPopupDto>();
        dto->FilterType = filter;
        popup->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
        // The popup may still be refreshing when Initialize returns, so frames are run until it is
        // done, with 10 as the limit. Callers can then look at its slots straight away.
        RunUntil([&] { return !popup->Refreshing(); }, 10);
        return popup;
    }
    // Unlike OpenPopup this runs no frames, so a test that depends on later layout or scrolling
    // has to advance the loop itself.
    std::shared_ptr<ShopScreen> OpenScreen(CurrencyType focus, bool exchange = false) {
        auto root = Platform::Templates::Instantiate(ShopScreen::TemplateKey);
        objects.push_back(root);
        root->SetActive(true);
        auto screen = root->GetComponent<ShopScreen>();
        auto dto = std::make_shared<ShopScreenDTO>();
        dto->FocusOnCurrency = focus;
        dto->FocusOnExchange = exchange;
        screen->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Screens::ScreenBaseDTO>(dto)));
        return screen;
    }
    // Makes one slot without a shop form around it and gives it its option directly. T must be the
    // component on the root of the template with this key. The root isn't activated here, unlike
    // the roots of the popup and the screen.
    template <class T>
    std::shared_ptr<T> Slot(const std::string& key, std::shared_ptr<TopUpOption> option) {
        auto root = Platform::Templates::Instantiate(key);
        objects.push_back(root);
        auto slot = root->GetComponent<T>();
        slot->SetTopUpOption(std::move(option));
        return slot;
    }
    // The ids of the slots under a group, in their order.
    static std::vector<std::string> In(const std::vector<std::shared_ptr<ShopSlotBase>>& slots,
                                       const std::shared_ptr<Platform::SceneObject>& group) {
        std::vector<std::string> ids;
        for (const auto& slot : slots) {
            // Only direct children of the group count, because the parent is compared by address.
            // Null and destroyed slots are passed over before their transform is touched. The
            // order is that of the list passed in, not of the scene.
            if (slot && !slot->IsDestroyed() && slot->transform().parent() == &group->transform()) {
                ids.push_back(slot->TopUpOption()->Id);
            }
        }
        return ids;
    }

    std::shared_ptr<VIDazedize::Settings::PaymentsSettingsBase> settings;
    std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO> record;
    // Starts as an empty list and not as null, so a shop opened without offers still gets a valid
    // answer.
    std::shared_ptr<std::vector<std::shared_ptr<TopUpOption>>> store =
        std::make_shared<std::vector<std::shared_ptr<TopUpOption>>>();
    std::set<std::string> available;
    // Pairs of trigger name and args in firing order. Nothing empties it during a test, so checks
    // after several steps see the earlier triggers too.
    std::vector<std::pair<std::string, Platform::ArgsPtr>> fired;
    std::vector<std::shared_ptr<Platform::SceneObject>> objects;
};

} // namespace ShopTests
