#pragma once

#include "TGDataAccess/Models/GamePlayerType.h"

namespace TGDataAccess::Models::League {

// The leaderboard rows use the library's shared enumeration.
using Models::GamePlayerType;

} // namespace TGDataAccess::Models::League
