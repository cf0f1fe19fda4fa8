/*
 * Finds the letter of a ball number by testing five adjoining ranges of fifteen numbers in turn.
 */
#pragma once

#include "TGDataAccess/Bingo/Models/BingoEnumerations.h"

namespace TGDataAccess::Models {

// The five letter columns of the numbers 1 to 75.
struct BingoNumbersRanges {
    // Both ends belong to a range, so 15 is B and 16 is I. A bound can only move together with its
    // neighbour; a number left in a gap would fall through to O.
    static constexpr int FromB = 1;
    static constexpr int ToB = 15;
    static constexpr int FromI = 16;
    static constexpr int ToI = 30;
    static constexpr int FromN = 31;
    static constexpr int ToN = 45;
    static constexpr int FromG = 46;
    static constexpr int ToG = 60;
    static constexpr int FromO = 61;
    static constexpr int ToO = 75;

    // O for every number past G, also outside 1 to 75.
    static constexpr BingoLetter GetBingoLetterFromNumber(int number) noexcept {
        if (number >= FromB && number <= ToB) {
            return BingoLetter::B;
        }
        if (number >= FromI && number <= ToI) {
            return BingoLetter::I;
        }
        if (number >= FromN && number <= ToN) {
            return BingoLetter::N;
        }
        if (number >= FromG && number <= ToG) {
            return BingoLetter::G;
        }
        return BingoLetter::O;
    }
};

} // namespace TGDataAccess::Models
