/*
 * Numbers the kinds of power-up that PowerUp.h uses as commands. As the numbers are what is
 * carried, an existing one must keep its meaning, and a new kind needs an unused number.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// The library's power-up kinds, carried as their numbers.
enum class PowerupType : int {
    // The one negative value, so a test for "greater than None" leaves it out.
    Echo = -1,
    None = 0,
    ClockPowerup = 1,
    FreeDaubPowerup = 2,
    GoldenBallPowerup = 3,
    FreeColumnPowerup = 4,
    FreeLinePowerup = 5,
    Multiplier = 6,
    // A kind of its own beside GoldenBallPowerup (3); code that handles one doesn't cover the
    // other.
    GoldenBallPowerup_V2 = 7,
    HighlightBallPowerup = 8,
    UnlockableHole = 9,
    Undo = 10,
    RemoveScrew = 11,
    Hammer = 12,
    Replay = 13,
    LightningZap = 14,
    ClockPowerupPre = 15,
};
// Repeats the names above, so a new kind has to be added here too.
JSON_ENUM(PowerupType, Echo, None, ClockPowerup, FreeDaubPowerup, GoldenBallPowerup, FreeColumnPowerup,
          FreeLinePowerup, Multiplier, GoldenBallPowerup_V2, HighlightBallPowerup, UnlockableHole, Undo,
          RemoveScrew, Hammer, Replay, LightningZap, ClockPowerupPre)

} // namespace TGDataAccess::Models
