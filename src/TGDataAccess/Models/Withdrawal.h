#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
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
    std::string Id;
    std::string ExternalPlatformTransactionId;
    std::string PayerId;
    std::string UserId;
    ::Platform::Decimal Amount;
    ::TGDataAccess::Models::PaymentPlatform Platform{};
    ::TGDataAccess::Models::ExternalTransactionStatus Status{};
    std::string Details;

    JSON_RECORD_DERIVED(Withdrawal, ::TGDataAccess::Models::BaseModel, Id, ExternalPlatformTransactionId,
                        PayerId, UserId, Amount, Platform, Status, Details)
};

struct WinningsToCollect {
    ::Platform::DateTime Created = ::Platform::DateTime::UtcNow();
    std::shared_ptr<::TGDataAccess::Models::Transaction> Transaction;
    std::shared_ptr<::TGDataAccess::Models::GameRoom> GameRoom;
    std::string TournamentId;

    JSON_RECORD(WinningsToCollect, Created, Transaction, GameRoom, TournamentId)
};

struct UserWinningsToCollect {
    std::string UserId;
    std::optional<std::vector<::TGDataAccess::Models::WinningsToCollect>> Collectables;

    JSON_RECORD(UserWinningsToCollect, UserId, Collectables)
};

} // namespace TGDataAccess::Models
