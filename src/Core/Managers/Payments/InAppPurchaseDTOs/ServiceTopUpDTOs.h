#pragma once

#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/Payments/TopUpService/NativePurchaseReceipt.h"

#include <memory>
#include <string>

namespace VIDazedize::Payments {

// What the purchase service reports to the in-app purchase manager.
class ServiceTopUpSuccessDTO : public Platform::Object {
public:
    std::shared_ptr<::VIDazedize::Payments::TopUpOption> TopUpOption;
    std::shared_ptr<NativePurchaseReceipt> PurchaseReceipt;
};

class InAppPurchaseServiceTopUpSuccessDTO : public ServiceTopUpSuccessDTO {
public:
    // The store delivered the purchase outside a purchase started in this run.
    bool IsProductPurchasedOnStart = false;
};

class ServiceTopUpErrorDTO : public Platform::Object {
public:
    std::shared_ptr<::VIDazedize::Payments::TopUpOption> TopUpOption;
    // The player-facing reason; may be empty.
    std::string Error;
    // The failed flow was a delivery outside a purchase started in this run.
    bool IsProductPurchasedOnStart = false;
};

class ServiceTopUpCanceledDTO : public Platform::Object {
public:
    std::shared_ptr<::VIDazedize::Payments::TopUpOption> TopUpOption;
};

// The argument of "Payments.TopUp.Trigger_OnTopUpSuccess".
class TopUpSuccessDTO : public Platform::Object {
public:
    bool IsPurchasedOnStart = false;
    std::string TopUpOptionID;
};

} // namespace VIDazedize::Payments
