/*
 * Names the values shared by the bingo models: column letters, line shapes, shuffle kinds and game
 * elements, the last two with a JSON form.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// The values double as column indexes: BingoCard::ColumnNumbers casts column 0 to 4 straight to a
// letter, so reordering them would file columns under other letters.
enum class BingoLetter : int { B = 0, I = 1, N = 2, G = 3, O = 4 };

enum class LineType : int { Horizontal = 0, Vertical = 1, Diagonal1 = 2, Diagonal2 = 3, Corners = 4 };

enum class ShuffleMehod : int {
    ThreadSafeRandom = 0,
    RNGCryptoRandom = 1,
    WithOrderRNGCryptoRandom = 2,
    WithOrderRandom = 3,
};
JSON_ENUM(ShuffleMehod, ThreadSafeRandom, RNGCryptoRandom, WithOrderRNGCryptoRandom, WithOrderRandom)

enum class GameElement : int {
    None = 0,
    Daub = 1,
    FullBingo = 2,
    Clock = 3,
    Card = 4,
    BingoColumn = 5,
    BingoRow = 6,
    Penalty = 7,
    PowerUp = 8,
    BingoD1 = 9,
    BingoD2 = 10,
    DaubSpeedBonus = 11,
    DaubSplitBonus = 12,
    BingoComboBonus = 13,
    BingoCorner = 14,
    MultiScore = 15,
    TimeSpeedBonus = 16,
    RemainingPowerupsBonus = 17,
};
JSON_ENUM(GameElement, None, Daub, FullBingo, Clock, Card, BingoColumn, BingoRow, Penalty, PowerUp, BingoD1,
          BingoD2, DaubSpeedBonus, DaubSplitBonus, BingoComboBonus, BingoCorner, MultiScore, TimeSpeedBonus,
          RemainingPowerupsBonus)

} // namespace TGDataAccess::Models
