/*
 * Describes money on its way out and winnings that wait for a user, both as JSON records.
 * Withdrawal stands alone, while UserWinningsToCollect groups one user's WinningsToCollect
 * entries, which can carry a transaction, a game room and a tournament id.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/ExternalTransactionStatus.h"
#include "TGDataAccess/Models/GameRoom.h"
#include "TGDataAccess/Models/PaymentPlatform.h"
#include "TGDataAccess/Models/Transaction.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// One withdrawal of money to an outside payment platform.
struct Withdrawal : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString ExternalPlatformTransactionId;
    ::Platform::NullableString PayerId;
    ::Platform::NullableString UserId;
    ::Platform::Decimal Amount;
    ::TGDataAccess::Models::PaymentPlatform Platform{};
    ::TGDataAccess::Models::ExternalTransactionStatus Status{};
    ::Platform::NullableString Details;

    // Paired with JSON_DEFINE_COPIES in Withdrawal.cpp; add or remove the two together.
    JSON_COPIES(Withdrawal)

    JSON_RECORD_DERIVED(Withdrawal, ::TGDataAccess::Models::BaseModel, Id, ExternalPlatformTransactionId,
                        PayerId, UserId, Amount, Platform, Status, Details)
};

// One prize still to be collected. Created defaults to the moment the object is built, so an entry
// made in code is stamped without further work. The other fields are nullable and the type does
// not require any of them to be set, so check each before use.
struct WinningsToCollect {
    ::Platform::DateTime Created = ::Platform::DateTime::UtcNow();
    ::Platform::NullableRecord<::TGDataAccess::Models::Transaction> Transaction;
    ::Platform::NullableRecord<::TGDataAccess::Models::GameRoom> GameRoom;
    ::Platform::NullableString TournamentId;

    JSON_RECORD(WinningsToCollect, Created, Transaction, GameRoom, TournamentId)
};

struct UserWinningsToCollect {
    ::Platform::NullableString UserId;
    // No list and an empty list are different states, so test the optional before reading the
    // vector.
    std::optional<std::vector<::TGDataAccess::Models::WinningsToCollect>> Collectables;

    JSON_RECORD(UserWinningsToCollect, UserId, Collectables)
};

} // namespace TGDataAccess::Models
