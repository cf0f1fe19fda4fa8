#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// Real, simulated or test player. The order matters to the leagues: a User sorts above a Fake with the same
// scores.
enum class GamePlayerType : int {
    User = 0,
    Fake = 1,
    Test = 2,
};
JSON_ENUM(GamePlayerType, User, Fake, Test)

} // namespace TGDataAccess::Models
