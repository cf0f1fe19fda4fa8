/*
 * Holds the callbacks, user id and chosen option that a concrete purchase service works with. A
 * caller assigns the listeners and user before starting a top-up; the derived class implements
 * completion and reports through the protected callbacks.
 */
#pragma once

#include "Core/Managers/Payments/InAppPurchaseDTOs/ServiceTopUpDTOs.h"

#include <functional>
#include <memory>
#include <string>

namespace VIDazedize::Payments {

// The provider-neutral form of a purchase service: it reports each purchase through three callbacks.
class TopUpService {
public:
    using Success = std::function<void(std::shared_ptr<ServiceTopUpSuccessDTO>)>;
    using Failure = std::function<void(std::shared_ptr<ServiceTopUpErrorDTO>)>;
    using Canceled = std::function<void(std::shared_ptr<ServiceTopUpCanceledDTO>)>;

    virtual ~TopUpService() = default;

    // Replaces all three callbacks together; an empty function passed here overwrites the earlier
    // listener.
    void AssignEventListeners(Success onTopUpSuccess, Failure onTopUpFailed,
                              Canceled onInAppPurchaseTopUpClosed) {
        _onTopUpSuccess = std::move(onTopUpSuccess);
        _onTopUpFailed = std::move(onTopUpFailed);
        _onInAppPurchaseTopUpClosed = std::move(onInAppPurchaseTopUpClosed);
    }
    void SetUserId(std::string id) { _userId = std::move(id); }

    // The base only remembers the option, so an override that relies on _topUpOption must call it
    // or set the field itself.
    virtual void StartMakingTopUp(std::shared_ptr<TopUpOption> topUpOption) {
        _topUpOption = std::move(topUpOption);
    }
    virtual void CompleteTopUp(bool isSuccess, const std::string& purchaseID, const std::string& message) = 0;
    // Drops the user and option but keeps the callbacks.
    virtual void Dispose() {
        _userId.clear();
        _topUpOption.reset();
    }

protected:
    Success _onTopUpSuccess;
    Failure _onTopUpFailed;
    Canceled _onInAppPurchaseTopUpClosed;
    std::string _userId;
    std::shared_ptr<TopUpOption> _topUpOption;
};

} // namespace VIDazedize::Payments
