#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace ZiBPlatform::Managers {

// The power-ups of a puzzle; the numbers are the stored and transmitted values.
enum class PowerupType : int {
    None = 0,
    ClockPowerup = 1,
    UnlockableHole = 9,
    Undo = 10,
    RemoveScrew = 11,
    Hammer = 12,
    Replay = 13,
    LightningZap = 14,
    ClockPowerupPre = 15,
};
JSON_ENUM(PowerupType, None, ClockPowerup, UnlockableHole, Undo, RemoveScrew, Hammer, Replay, LightningZap,
          ClockPowerupPre)

} // namespace ZiBPlatform::Managers
