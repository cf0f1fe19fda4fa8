#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <string>

namespace ZiBPlatform {

// What a live-op medallion press carries, read from the JSON text of its bus argument.
struct MedallionInfo {
    TGDataAccess::Models::League::LeagueLevel LeagueType{};
    std::string CrmContent;

    JSON_FIELDS(MedallionInfo, LeagueType, CrmContent)
};

} // namespace ZiBPlatform
