#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

#include <memory>

namespace VIDazedize::Payments {
class TopUpOption;
}

namespace VIDazedize::Managers::Payments {

using ::VIDazedize::Payments::TopUpOption;

// Sells shop offers paid with a game currency: with enough of the offer's currency the price is taken and
// every bonus credited, through the currency bus keys; short of it the shop opens on coins and no balance
// changes. Client-side only, no state of its own. Main thread only.
class StoreExchangeManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::StoreExchangeManager; }

    bool ProcessStoreExchange(const TopUpOption& option);

protected:
    void RegisterEvents() override;
    void Initialize() override { OnInitializeComplete(); }

private:
    Platform::Value OnProcessStoreExchange(const Platform::ArgsPtr& args);
};

} // namespace VIDazedize::Managers::Payments
