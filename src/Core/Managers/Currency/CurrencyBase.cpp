#include "Core/Managers/Currency/CurrencyBase.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"

#include <memory>

namespace VIDazedize::Managers::Currencies {

void CurrencyBase::SetBalance(const Platform::Decimal& value) {
    _balance = value;
    if (!_raiseEvents) {
        return;
    }
    // Listeners get a snapshot: changing it must not announce again, nor touch this balance.
    auto copy = std::make_shared<CurrencyBase>(Clone());
    EventManager::Instance().Trigger(Events::CoreEvents::Currencies::Trigger_BalanceHasChanged, copy);
}

} // namespace VIDazedize::Managers::Currencies
