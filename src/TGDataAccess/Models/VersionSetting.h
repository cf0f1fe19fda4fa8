/*
 * Describes one platform's minimum and current version on top of BaseModel's fields.
 */
#pragma once

#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/Platform.h"

#include <string>

namespace TGDataAccess::Models {

struct VersionSetting : BaseModel {
    std::string Id;
    // Versions are kept as text; a plain string compare would put "10.0" before "9.0".
    std::string MinimumVersion;
    std::string CurrentVersion;
    Models::Platform Platform{};

    JSON_RECORD_DERIVED(VersionSetting, BaseModel, Id, MinimumVersion, CurrentVersion, Platform)
};

} // namespace TGDataAccess::Models
