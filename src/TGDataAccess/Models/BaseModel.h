#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"

namespace TGDataAccess::Models {

// The fields every stored backend model carries.
struct BaseModel {
    int SchemeVer = 0;
    ::Platform::DateTime Created;
    ::Platform::DateTime LastUpdated;
    bool IsDeleted = false;

    JSON_FIELDS(BaseModel, SchemeVer, Created, LastUpdated, IsDeleted)
};

} // namespace TGDataAccess::Models
