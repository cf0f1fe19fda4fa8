#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/Transaction.h"

#include <memory>
#include <string>

namespace TGDataAccess::DTOs {

struct UserBalanceDto {
    std::string Id;
    std::shared_ptr<::TGDataAccess::Models::Balance> Balance;

    JSON_RECORD(UserBalanceDto, Id, Balance)
};

} // namespace TGDataAccess::DTOs
