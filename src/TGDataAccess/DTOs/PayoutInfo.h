/*
 * Carries withdrawals, payouts and purchases as JSON records, from what a user may withdraw,
 * through the request and its validation, to the outcome. Types that need a value from their maker
 * hide their default constructor and befriend the JSON layer, which can then create an object and
 * fill it. The withdrawal entries are polymorphic: their shared read and write hooks settle the
 * concrete type, so a list of base pointers keeps the fields of derived entries.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/ExternalTransactionStatus.h"
#include "TGDataAccess/Models/PaymentPlatform.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::DTOs {

// One platform a user may withdraw to. Built only from its platform. Held by shared_ptr, an entry travels as
// the type of its platform (a PayPal entry with its e-mail address), never cut to this base.
struct WithdrawalInfo {
    ::TGDataAccess::Models::PaymentPlatform Platform{};

    // Explicit, so that a bare platform value does not silently turn into an entry.
    explicit WithdrawalInfo(::TGDataAccess::Models::PaymentPlatform platform) : Platform(platform) {}
    virtual ~WithdrawalInfo() = default;

    // Dispatched on the object's real type; a derived entry that adds fields has to override it,
    // or they are lost when written through a base pointer.
    virtual ::Platform::JsonValue JsonWriteShared(::Platform::JsonDetail::Context& context) const;
    // Static, because the type to create is not known until the JSON has been looked at.
    static std::shared_ptr<WithdrawalInfo> JsonReadShared(const ::Platform::JsonValue& json,
                                                          ::Platform::JsonDetail::Context& context);

protected:
    friend struct ::Platform::JsonAccess;
    WithdrawalInfo() = default;

public:
    JSON_RECORD(WithdrawalInfo, Platform)
};

// The PayPal entry, with the receiving e-mail address.
struct PaypalWithdrawalInfo : ::TGDataAccess::DTOs::WithdrawalInfo {
    ::Platform::NullableString Email;

    explicit PaypalWithdrawalInfo(std::string email)
        : WithdrawalInfo(::TGDataAccess::Models::PaymentPlatform::Paypal), Email(std::move(email)) {}

    ::Platform::JsonValue JsonWriteShared(::Platform::JsonDetail::Context& context) const override;

private:
    friend struct ::Platform::JsonAccess;
    // Sets the platform before JSON is read, so the entry is a PayPal one even while its address
    // is unset.
    PaypalWithdrawalInfo() : WithdrawalInfo(::TGDataAccess::Models::PaymentPlatform::Paypal) {}

public:
    // Names the base record so that Platform is handled along with Email.
    JSON_RECORD_DERIVED(PaypalWithdrawalInfo, ::TGDataAccess::DTOs::WithdrawalInfo, Email)
};

// How much a user may withdraw now, why, and to which platforms.
struct PayoutInfo {
    ::Platform::NullableString UserId;
    ::Platform::Decimal MaxWithdrawalAmount;
    ::Platform::NullableString MaxWithdrawalAmountReason;
    // The member has the same name as its element type, hence the full namespace. None means no
    // list, unlike an empty one.
    std::optional<std::vector<std::shared_ptr<::TGDataAccess::DTOs::WithdrawalInfo>>> WithdrawalInfo;

    JSON_RECORD(PayoutInfo, UserId, MaxWithdrawalAmount, MaxWithdrawalAmountReason, WithdrawalInfo)
};

// The ids, status and error of one payout. Success and Status are separate members, and nothing
// here keeps them in step.
struct PaypalPayoutResult {
    ::Platform::NullableString UserId;
    ::Platform::NullableString BatchId;
    ::Platform::NullableString WithdrawalId;
    ::Platform::NullableString ExternalPlatformTransactionId;
    ::TGDataAccess::Models::ExternalTransactionStatus Status{};
    // False until set, so a result that was not filled in does not read as a success.
    bool Success = false;
    ::Platform::NullableString Error;

    JSON_RECORD(PaypalPayoutResult, UserId, BatchId, WithdrawalId, ExternalPlatformTransactionId, Status,
                Success, Error)
};

// Built only from its two values.
struct UserWithdrawalData {
    ::Platform::Decimal Balance;
    bool HasPendingWithdrawals = false;

    UserWithdrawalData(::Platform::Decimal balance, bool hasPendingWithdrawals)
        : Balance(balance), HasPendingWithdrawals(hasPendingWithdrawals) {}

private:
    friend struct ::Platform::JsonAccess;
    // Exists for the JSON layer; HasPendingWithdrawals stays false until it is read.
    UserWithdrawalData() = default;

public:
    JSON_RECORD(UserWithdrawalData, Balance, HasPendingWithdrawals)
};

// Whether a game room or a withdrawal passed validation and, if not, why.
struct ValidationResult {
    bool Valid = false;
    std::optional<std::string> Reason;

    // The reason may be left out for either outcome: ValidationResult(false) is a failure whose
    // Reason is none.
    explicit ValidationResult(bool valid, std::optional<std::string> reason = std::nullopt)
        : Valid(valid), Reason(std::move(reason)) {}
    virtual ~ValidationResult() = default;

protected:
    friend struct ::Platform::JsonAccess;
    ValidationResult() = default;

public:
    JSON_RECORD(ValidationResult, Valid, Reason)
};

// Adds no data to its base; as a type of its own it cannot be passed where a WithdrawalValidation
// is expected.
struct GameRoomValidation : ::TGDataAccess::DTOs::ValidationResult {
    using ValidationResult::ValidationResult;

private:
    friend struct ::Platform::JsonAccess;
    // Without this line the compiler would supply a public default constructor, since inherited
    // constructors do not suppress it.
    GameRoomValidation() = default;

public:
};

// Same shape as GameRoomValidation, for withdrawals.
struct WithdrawalValidation : ::TGDataAccess::DTOs::ValidationResult {
    using ValidationResult::ValidationResult;

private:
    friend struct ::Platform::JsonAccess;
    // Declared private for the same reason as in GameRoomValidation.
    WithdrawalValidation() = default;

public:
};

// Asks to withdraw Amount to Platform. Built only from its platform.
struct WithdrawalRequest {
    ::Platform::NullableString UserId;
    ::Platform::NullableString Description;
    ::Platform::Decimal Amount;
    ::TGDataAccess::Models::PaymentPlatform Platform{};

    // Sets the platform alone; user, description and amount are left for the caller to fill.
    explicit WithdrawalRequest(::TGDataAccess::Models::PaymentPlatform paymentPlatform)
        : Platform(paymentPlatform) {}
    virtual ~WithdrawalRequest() = default;

protected:
    friend struct ::Platform::JsonAccess;
    WithdrawalRequest() = default;

public:
    JSON_RECORD(WithdrawalRequest, UserId, Description, Amount, Platform)
};

struct PaypalWithdrawalRequest : ::TGDataAccess::DTOs::WithdrawalRequest {
    ::Platform::NullableString PaypalEmail;

    // Public, unlike the base's default constructor, because the platform is already known here.
    // Platform remains a public member, so later code can still change it.
    PaypalWithdrawalRequest() : WithdrawalRequest(::TGDataAccess::Models::PaymentPlatform::Paypal) {}

    JSON_RECORD_DERIVED(PaypalWithdrawalRequest, ::TGDataAccess::DTOs::WithdrawalRequest, PaypalEmail)
};

// Ties a transaction to its user, item and platform; it has no status, unlike
// PurchaseAnalyticsDto.
struct ExecutedPurchase {
    ::Platform::NullableString TransactionId;
    ::Platform::NullableString UserId;
    ::Platform::NullableString GameItemId;
    ::TGDataAccess::Models::PaymentPlatform Platform{};

    JSON_RECORD(ExecutedPurchase, TransactionId, UserId, GameItemId, Platform)
};

// One purchase with its status and times; the platform is not among its fields.
struct PurchaseAnalyticsDto {
    ::Platform::NullableString Id;
    ::Platform::NullableString UserId;
    ::Platform::NullableString GameItemId;
    ::TGDataAccess::Models::ExternalTransactionStatus Status{};
    ::Platform::DateTime Created;
    ::Platform::DateTime LastUpdated;

    JSON_RECORD(PurchaseAnalyticsDto, Id, UserId, GameItemId, Status, Created, LastUpdated)
};

} // namespace TGDataAccess::DTOs
