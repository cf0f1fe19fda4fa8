/*
 * Exchanges an option's price in one of the player's currencies for its bonuses, working entirely
 * through the event bus. The request handler unwraps the option and passes it on, and the
 * resulting bool becomes the reply. Both checks come before the first balance change, so a refused
 * exchange alters no balance.
 */
#include "Core/Managers/Payments/StoreExchangeManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::Payments {

using Currencies::CurrencyType;
using Events::CoreAnalyticEvents;
using Events::CoreEvents;

void StoreExchangeManager::RegisterEvents() {
    RegisterEventDTOs(
        {}, {EventDTO(std::string(CoreEvents::Payments::Exchange::Request_ProcessStoreExchange.Text()),
                      RequestHandler::Bind(this, &StoreExchangeManager::OnProcessStoreExchange))});
}

Platform::Value StoreExchangeManager::OnProcessStoreExchange(const Platform::ArgsPtr& args) {
    const auto option = Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<TopUpOption>>(args);
    if (!option) {
        // A null option gets the same false reply as a refused or unaffordable one.
        return false;
    }
    return ProcessStoreExchange(*option);
}

bool StoreExchangeManager::ProcessStoreExchange(const TopUpOption& option) {
    // Options also come from server content: one whose amounts would pay the player is never exchanged.
    if (const auto key = option.RefusedAmountKey()) {
        Utils::CustomLogger::LogError(
            this, fmt::format("Store exchange {0} refused: {1} is negative", option.Id, *key));
        // Leaves before the balance is requested, with a log entry but no analytic event.
        return false;
    }
    auto& bus = EventManager::Instance();
    const auto balance = bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                                        option.AmountCurrency);
    // A balance equal to the price is enough: 200 against 200 passes and leaves 0.
    if (balance < option.Amount) {
        bus.Trigger(CoreEvents::Payments::Trigger_OpenShopScreen, CurrencyType::PlayMoneyCoins);
        bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                    std::string(CoreAnalyticEvents::StoreExchange::StoreExchangeFailed));
        return false;
    }
    // Sends an absolute value worked out from the earlier reading, so it must precede the bonuses:
    // with 500 held and a price of 200 it sets 300, and would overwrite a bonus already added in
    // the same currency.
    bus.Trigger(CoreEvents::Currencies::Trigger_SetBalance, option.AmountCurrency, balance - option.Amount);
    // An absent list grants nothing, as an empty one does.
    if (option.Bonuses) {
        for (const auto& bonus : *option.Bonuses) {
            bus.Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, bonus.BonusCurrencyType,
                        bonus.BonusAmount);
        }
    }
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string(CoreAnalyticEvents::StoreExchange::StoreExchangeSuccess));
    return true;
}

} // namespace VIDazedize::Managers::Payments
