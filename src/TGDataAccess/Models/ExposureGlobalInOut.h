/*
 * Holds the records for analytics runs and for money exposure, both overall and per user. Only the
 * daily in-and-out record has logic: its exposure is worked out from three totals on request and
 * then stored like any other member. The other exposure records just carry values computed
 * elsewhere. Amounts use Decimal, while counts are plain integers.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/CurrencyType.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// No member 0: a new status names no member until it is set.
enum class AnalyticsType : int {
    // The values start at 1, so AnalyticsType{} in a new AnalyticsUpdateStatus is 0 and matches
    // none of them. Code that switches on the type has to allow for that.
    GameRoomAnalytics = 1,
    PurchaseAnalytics = 2,
    WithdrawalsAnlaytics = 3,
    RewardsAnalytrics = 4,
};
JSON_ENUM(AnalyticsType, GameRoomAnalytics, PurchaseAnalytics, WithdrawalsAnlaytics, RewardsAnalytrics)

struct AnalyticsGamesEventConfig : ::TGDataAccess::Models::BaseModelWithId {
    ::TGDataAccess::Models::CurrencyType Currency{};
    int GamesCount = 0;
    // Either end of the range may be missing, so test each before comparing.
    std::optional<int> FromDateNumber;
    std::optional<int> ToDateNumber;

    JSON_RECORD_DERIVED(AnalyticsGamesEventConfig, ::TGDataAccess::Models::BaseModelWithId, Currency,
                        GamesCount, FromDateNumber, ToDateNumber)
};

// One run of the backend's analytics processing.
struct AnalyticsUpdateStatus {
    ::Platform::NullableString Id;
    ::Platform::DateTime StartDate;
    ::Platform::DateTime EndDate;
    ::TGDataAccess::Models::AnalyticsType AnalyticsType{};
    // Rooms, purchases and withdrawals each have a count and a list of failures. One record has
    // room for all three, whatever its AnalyticsType says.
    int RoomsProcessedCount = 0;
    // An unset list differs from an empty one, so check that it is present before reading its
    // size.
    std::optional<std::vector<std::string>> RoomsFailed;
    int PurchasesProcessedCount = 0;
    std::optional<std::vector<std::string>> PurchasesFailed;
    int WithdrawalsProcessedCount = 0;
    std::optional<std::vector<std::string>> WithdrawalsFailed;

    JSON_RECORD(AnalyticsUpdateStatus, Id, StartDate, EndDate, AnalyticsType, RoomsProcessedCount,
                RoomsFailed, PurchasesProcessedCount, PurchasesFailed, WithdrawalsProcessedCount,
                WithdrawalsFailed)
};

// An empty record with no members to store.
struct Escrow {

    // Written by hand, since there are no members to list: the empty tuple gives the serializer no
    // fields. This is also why the source file has no JSON_DEFINE for it.
    static auto JsonFields() { return std::tuple<>(); }
};

// Withdrawals against purchases for one day.
struct ExposureGlobalInOut : ::TGDataAccess::Models::BaseModel {
    ::Platform::DateTime Date;
    ::Platform::Decimal TotalWithdrawals;
    ::Platform::Decimal TotalPossibleWithdrawals;
    ::Platform::Decimal TotalPurchases;
    ::Platform::Decimal ProcessedWithdrawalsAmount;
    ::Platform::Decimal ProcessedPurchasesAmount;
    // The processed counts and amounts are kept for information and play no part in
    // ComputeExposure.
    int ProcessedWithdrawalsCount = 0;
    int ProcessedPurchasesCount = 0;
    ::Platform::Decimal Exposure;

    // Exposure = withdrawals made and possible, less purchases. OverflowException leaves Exposure as it was.
    void ComputeExposure();

    // Exposure is written as a stored value and is not refreshed when a total changes. Set the
    // three totals first, then call ComputeExposure, and only then serialize; otherwise the old
    // figure goes out.
    JSON_RECORD_DERIVED(ExposureGlobalInOut, ::TGDataAccess::Models::BaseModel, Date, TotalWithdrawals,
                        TotalPossibleWithdrawals, TotalPurchases, ProcessedWithdrawalsAmount,
                        ProcessedPurchasesAmount, ProcessedWithdrawalsCount, ProcessedPurchasesCount,
                        Exposure)
};

// Exposure here is supplied by the caller, with no totals beside it to recompute it from.
struct ExposureGlobalTransaction : ::TGDataAccess::Models::BaseModel {
    ::Platform::DateTime Date;
    ::Platform::Decimal Exposure;
    ::Platform::Decimal RealisedLoss;

    JSON_RECORD_DERIVED(ExposureGlobalTransaction, ::TGDataAccess::Models::BaseModel, Date, Exposure,
                        RealisedLoss)
};

// Keyed by user and, unlike the global records, without a date.
struct ExposureUserGame : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString UserId;
    ::Platform::Decimal CreditsExposure;
    ::Platform::Decimal RealisedLoss;

    JSON_RECORD_DERIVED(ExposureUserGame, ::TGDataAccess::Models::BaseModel, UserId, CreditsExposure,
                        RealisedLoss)
};

// Has the same members as ExposureUserGame but is a separate type, so the two cannot be passed in
// place of each other.
struct ExposureUserTransaction : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString UserId;
    ::Platform::Decimal CreditsExposure;
    ::Platform::Decimal RealisedLoss;

    JSON_RECORD_DERIVED(ExposureUserTransaction, ::TGDataAccess::Models::BaseModel, UserId, CreditsExposure,
                        RealisedLoss)
};

} // namespace TGDataAccess::Models
