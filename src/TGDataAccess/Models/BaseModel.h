#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"

namespace TGDataAccess::Models {

// The fields every stored backend model carries. A new model is stamped with two separate reads of the UTC
// clock.
struct BaseModel {
    int SchemeVer = 0;
    ::Platform::DateTime Created = ::Platform::DateTime::UtcNow();
    ::Platform::DateTime LastUpdated = ::Platform::DateTime::UtcNow();
    bool IsDeleted = false;

    JSON_RECORD(BaseModel, SchemeVer, Created, LastUpdated, IsDeleted)
};

} // namespace TGDataAccess::Models
