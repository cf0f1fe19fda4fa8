/*
 * Matches the offer ids of a sale content against the store's options and puts the results into
 * the template's slots. Initialize lets the base popup load the content first, then rebuilds the
 * option list and sets up or disables each slot. A press on a slot's button leads to StartPayment,
 * which announces the purchase and closes the popup.
 */
#include "Scripts/UIScripts/CRM/GenericShopIAPCRM.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"

namespace ZiBPlatform::UI::CRM {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Payments::TopUpOption;
using VIDazedize::Utils::CustomLogger;

void GenericShopIAPCRM::Initialize(const Platform::ArgsPtr& args) {
    GenericCRMPopUp::Initialize(args);
    _options.clear();
    std::vector<std::string> offerIds;
    const auto& body = _content ? _content->Content : nullptr;
    if (body && body->SaleCrmContent && body->SaleCrmContent->ContentItems) {
        for (const auto& entry : *body->SaleCrmContent->ContentItems) {
            if (entry.ContentId == OfferEntryId) {
                offerIds.push_back(entry.TopUpOfferId);
            }
        }
    } else {
        // Only logged: with no offer ids collected, the loop below hides the buy button of every
        // slot.
        CustomLogger::LogError(this, "[CRM] the shop popup's content has no sale content");
    }
    auto& bus = EventManager::Instance();
    const auto store = bus.Request<std::shared_ptr<std::vector<std::shared_ptr<TopUpOption>>>>(
        CoreEvents::Payments::TopUp::Request_GetTopUpOptions);
    if (store) {
        // The outer loop runs over the content's ids, so their order wins over the store's. Ids b,
        // a, x against a store holding a and b give the options b, a; x is dropped without leaving
        // a gap. An id listed twice fills two slots.
        for (const auto& id : offerIds) {
            for (const auto& option : *store) {
                if (option && option->Id == id) {
                    _options.push_back(option);
                }
            }
        }
    }
    // With three slots and two options, slots 0 and 1 are set up and slot 2 loses its button.
    // Options beyond the last slot stay in the list but are not displayed.
    for (std::size_t i = 0; i < _iapGroups.size(); ++i) {
        auto& group = _iapGroups[i];
        if (i < _options.size()) {
            SetupGroup(group, _options[i]);
        } else if (group.BuyButton && !group.BuyButton->IsDestroyed()) {
            group.BuyButton->gameObject().SetActive(false);
            group.BuyButton->onClick().RemoveAllListeners();
        }
    }
}

void GenericShopIAPCRM::SetupGroup(GenericCRMIAPGroup& group, const std::shared_ptr<TopUpOption>& option) {
    if (group.Title && option->VisualLayout && !option->VisualLayout->DisplayTitle.empty()) {
        group.Title->SetText(option->VisualLayout->DisplayTitle);
    }
    if (group.PriceText) {
        group.PriceText->SetText(EventManager::Instance().Request<std::string>(
            CoreEvents::Payments::TopUp::Request_GetLocalizedInAppPurchasePrice, option));
    }
    if (group.BuyButton && !group.BuyButton->IsDestroyed()) {
        group.BuyButton->gameObject().SetActive(true);
        // Clearing first keeps a repeated Initialize from stacking listeners, which would start
        // several payments on one press. The lambda holds its own shared pointer, so the option
        // outlives a later clearing of the list.
        group.BuyButton->onClick().RemoveAllListeners();
        group.BuyButton->onClick().AddListener(Platform::UI::UIEvent<>::Listener(
            this, "GenericShopIAPCRM.StartPayment", [this, option] { StartPayment(option); }));
    }
    if (group.Rewards && !group.Rewards->IsDestroyed()) {
        group.Rewards->SetRewards(option->Bonuses);
    }
}

void GenericShopIAPCRM::StartPayment(const std::shared_ptr<TopUpOption>& option) {
    if (!option) {
        return;
    }
    auto& bus = EventManager::Instance();
    // The CRM side is told the offer id before the payment is triggered with the whole option. The
    // popup then closes without looking at the payment's outcome.
    bus.Trigger(CoreEvents::CRM::Trigger_StartMakingTopUp, option->Id);
    bus.Trigger(CoreEvents::Payments::TopUp::Trigger_StartMakingTopUp, option);
    CloseUIElement();
}

} // namespace ZiBPlatform::UI::CRM
