#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"

#include <string>

namespace VIDazedize::BE::Models {

// Base of the framework's own backend records. Both dates start as the current UTC time.
struct BaseModel {
    int SchemeVer = 0;
    Platform::DateTime Created = Platform::DateTime::UtcNow();
    Platform::DateTime LastUpdated = Platform::DateTime::UtcNow();
    bool IsDeleted = false;

    JSON_FIELDS(BaseModel, SchemeVer, Created, LastUpdated, IsDeleted)
};

struct BaseModelWithId : BaseModel {
    std::string Id;

    JSON_FIELDS_DERIVED(BaseModelWithId, BaseModel, Id)
};

} // namespace VIDazedize::BE::Models
