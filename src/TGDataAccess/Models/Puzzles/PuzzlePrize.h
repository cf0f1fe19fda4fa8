#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "TGDataAccess/Models/Puzzles/PuzzlePrizeType.h"

namespace TGDataAccess::Models::Puzzles {

// A prize for completing a picture. A prize without a type pays coins, not cash.
struct PuzzlePrize {
    ::Platform::Decimal Amount;
    PuzzlePrizeType Type = PuzzlePrizeType::Coins;

    PuzzlePrize() = default;
    PuzzlePrize(::Platform::Decimal amount, PuzzlePrizeType type) : Amount(amount), Type(type) {}

    JSON_RECORD(PuzzlePrize, Amount, Type)
};

} // namespace TGDataAccess::Models::Puzzles
