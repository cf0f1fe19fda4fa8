#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::League {

// The backend's life-cycle state of a league instance; the client carries it unchanged. Stored as its number.
enum class LeagueInstaceStatus : int {
    Starting = 0,
    Live = 1,
    Processing = 2,
    Closed = 3,
};
JSON_ENUM(LeagueInstaceStatus, Starting, Live, Processing, Closed)

} // namespace TGDataAccess::Models::League
