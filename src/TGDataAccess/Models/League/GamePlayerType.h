#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::League {

// Who a leaderboard row stands for. The order matters: a User sorts above a Fake with the same scores.
// Stored as its number.
enum class GamePlayerType : int {
    User = 0,
    Fake = 1,
    Test = 2,
};
JSON_ENUM(GamePlayerType, User, Fake, Test)

} // namespace TGDataAccess::Models::League
