/*
 * Pairs an id with a balance that may be null, as one JSON record.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/Transaction.h"

#include <memory>
#include <string>

namespace TGDataAccess::DTOs {

// A null Balance is a different value from a balance of zero.
struct UserBalanceDto {
    ::Platform::NullableString Id;
    ::Platform::NullableRecord<::TGDataAccess::Models::Balance> Balance;

    JSON_RECORD(UserBalanceDto, Id, Balance)
};

} // namespace TGDataAccess::DTOs
