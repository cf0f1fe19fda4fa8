#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::Puzzles {

// What a completed picture pays out. Declared in the backend's order: the numbers, not the order, are what
// travels, so Coins (30) comes before the chests (3 to 6).
enum class PuzzlePrizeType : int {
    Cash = 0,
    BonusCash = 1,
    Diamonds = 2,
    Coins = 30,
    TicketsMajor = 31,
    TicketsMinor = 32,
    ChestStandard = 3,
    ChestMajor = 4,
    ChestGrand = 5,
    ChestLuxury = 6,
};
JSON_ENUM(PuzzlePrizeType, Cash, BonusCash, Diamonds, Coins, TicketsMajor, TicketsMinor, ChestStandard,
          ChestMajor, ChestGrand, ChestLuxury)

} // namespace TGDataAccess::Models::Puzzles
