#pragma once

#include "TGDataAccess/Bingo/Models/BingoEnumerations.h"

namespace TGDataAccess::Models {

// One called number. Both constructors raise ArgumentException for a number outside 1 to 75.
struct BingoBall {
    BingoLetter Letter = BingoLetter::B;
    int Number = 0;
    bool IsMarked = false;

    explicit BingoBall(int number);
    BingoBall(BingoLetter letter, int number);

    static constexpr bool IsBingoBallNumberValid(int number) noexcept { return number >= 1 && number <= 75; }
};

} // namespace TGDataAccess::Models
