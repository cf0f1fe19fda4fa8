/*
 * Carries a user's payment data as three separate records: stored methods, purchases and
 * withdrawals still pending. They share the BaseModel part but hold no pointers to each other;
 * users, items and transactions are referred to by id texts. Purchases and withdrawals both start
 * with platform None and status Created, so a record that was never filled in looks like a fresh
 * one.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/ExternalTransactionStatus.h"
#include "TGDataAccess/Models/PaymentPlatform.h"

#include <string>

namespace TGDataAccess::Models {

// A stored payment method of a user; the token is carried as received.
struct PaymentMethod : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString Merchant;
    ::Platform::NullableString AccountId;
    ::Platform::NullableString Token;
    bool IsDefault = false;

    JSON_RECORD_DERIVED(PaymentMethod, ::TGDataAccess::Models::BaseModel, Id, Merchant, AccountId, Token,
                        IsDefault)
};

// Holds no price or currency: what was bought is known only through GameItemId. Id is the record's
// own, apart from TransactionId. Once the member Platform is declared, that name means the member
// inside the struct, so the runtime types need their leading "::".
struct Purchase : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString TransactionId;
    ::Platform::NullableString PayerId;
    ::Platform::NullableString UserId;
    ::Platform::NullableString GameItemId;
    ::TGDataAccess::Models::PaymentPlatform Platform = ::TGDataAccess::Models::PaymentPlatform::None;
    ::TGDataAccess::Models::ExternalTransactionStatus Status =
        ::TGDataAccess::Models::ExternalTransactionStatus::Created;
    ::Platform::NullableString Details;

    JSON_RECORD_DERIVED(Purchase, ::TGDataAccess::Models::BaseModel, Id, TransactionId, PayerId, UserId,
                        GameItemId, Platform, Status, Details)
};

// Has no Id of its own, only the outside platform's transaction id. Amount is a Decimal, not text
// as in the PayPal records, and no currency stands beside it.
struct PendingWithdrawalRequest : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString ExternalPlatformTransactionId;
    ::Platform::NullableString UserId;
    ::Platform::Decimal Amount;
    ::TGDataAccess::Models::PaymentPlatform Platform = ::TGDataAccess::Models::PaymentPlatform::None;
    ::TGDataAccess::Models::ExternalTransactionStatus Status =
        ::TGDataAccess::Models::ExternalTransactionStatus::Created;
    ::Platform::NullableString Details;

    JSON_RECORD_DERIVED(PendingWithdrawalRequest, ::TGDataAccess::Models::BaseModel,
                        ExternalPlatformTransactionId, UserId, Amount, Platform, Status, Details)
};

} // namespace TGDataAccess::Models
