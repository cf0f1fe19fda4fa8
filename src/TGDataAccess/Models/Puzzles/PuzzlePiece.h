#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "TGDataAccess/Models/CurrencyType.h"

namespace TGDataAccess::Models::Puzzles {

// One piece of a picture and what it costs to unlock.
struct PuzzlePiece {
    int Id = 0;
    ::Platform::Decimal Amount;
    Models::CurrencyType CurrencyType = Models::CurrencyType::PlayMoneyDiamonds;

    PuzzlePiece() = default;
    PuzzlePiece(int id, ::Platform::Decimal amount, Models::CurrencyType currencyType)
        : Id(id), Amount(amount), CurrencyType(currencyType) {}

    JSON_RECORD(PuzzlePiece, Id, Amount, CurrencyType)
};

} // namespace TGDataAccess::Models::Puzzles
