#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/ExternalTransactionStatus.h"
#include "TGDataAccess/Models/PaymentPlatform.h"

#include <string>

namespace TGDataAccess::Models {

// A stored payment method of a user; the token is carried as received.
struct PaymentMethod : ::TGDataAccess::Models::BaseModel {
    std::string Id;
    std::string Merchant;
    std::string AccountId;
    std::string Token;
    bool IsDefault = false;

    JSON_RECORD_DERIVED(PaymentMethod, ::TGDataAccess::Models::BaseModel, Id, Merchant, AccountId, Token,
                        IsDefault)
};

struct Purchase : ::TGDataAccess::Models::BaseModel {
    std::string Id;
    std::string TransactionId;
    std::string PayerId;
    std::string UserId;
    std::string GameItemId;
    ::TGDataAccess::Models::PaymentPlatform Platform = ::TGDataAccess::Models::PaymentPlatform::None;
    ::TGDataAccess::Models::ExternalTransactionStatus Status =
        ::TGDataAccess::Models::ExternalTransactionStatus::Created;
    std::string Details;

    JSON_RECORD_DERIVED(Purchase, ::TGDataAccess::Models::BaseModel, Id, TransactionId, PayerId, UserId,
                        GameItemId, Platform, Status, Details)
};

struct PendingWithdrawalRequest : ::TGDataAccess::Models::BaseModel {
    std::string ExternalPlatformTransactionId;
    std::string UserId;
    ::Platform::Decimal Amount;
    ::TGDataAccess::Models::PaymentPlatform Platform = ::TGDataAccess::Models::PaymentPlatform::None;
    ::TGDataAccess::Models::ExternalTransactionStatus Status =
        ::TGDataAccess::Models::ExternalTransactionStatus::Created;
    std::string Details;

    JSON_RECORD_DERIVED(PendingWithdrawalRequest, ::TGDataAccess::Models::BaseModel,
                        ExternalPlatformTransactionId, UserId, Amount, Platform, Status, Details)
};

} // namespace TGDataAccess::Models
