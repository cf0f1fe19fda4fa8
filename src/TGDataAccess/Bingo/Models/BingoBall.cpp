/*
 * Builds a called ball, with the letter worked out from the number or given by the caller, and
 * refuses numbers off the card range.
 */
#include "TGDataAccess/Bingo/Models/BingoBall.h"

#include "Platform/Runtime/Exceptions.h"
#include "TGDataAccess/Bingo/Models/BingoNumbersRanges.h"

#include <string>

namespace TGDataAccess::Models {

namespace {
void Check(int number) {
    if (!BingoBall::IsBingoBallNumberValid(number)) {
        throw ::Platform::ArgumentException("Unable to create bingo ball for number " +
                                            std::to_string(number));
    }
}
} // namespace

BingoBall::BingoBall(int number)
    : Letter(BingoNumbersRanges::GetBingoLetterFromNumber(number)), Number(number) {
    // The letter lookup answers O even for 0 or 76, so it cannot catch a bad number.
    Check(number);
}

BingoBall::BingoBall(BingoLetter letter, int number) : Letter(letter), Number(number) {
    Check(number);
}

} // namespace TGDataAccess::Models
