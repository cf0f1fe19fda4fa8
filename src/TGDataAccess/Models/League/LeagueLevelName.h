#pragma once

#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <string>

namespace TGDataAccess::Models::League {

// The tier's name, as logs and analytics write it; a number outside the enumeration gives that number.
inline std::string LeagueLevelName(LeagueLevel level) {
    return ::Platform::JsonDetail::EnumName(::Platform::JsonDetail::EnumTable<LeagueLevel>(),
                                            static_cast<long long>(level));
}

} // namespace TGDataAccess::Models::League
