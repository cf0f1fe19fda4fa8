/*
 * Adds a nullable Id to the BaseModel fields, for stored models that derive from it.
 */
#pragma once

#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModel.h"

#include <string>

namespace TGDataAccess::Models {

struct BaseModelWithId : BaseModel {
    ::Platform::NullableString Id;

    JSON_RECORD_DERIVED(BaseModelWithId, BaseModel, Id)
};

} // namespace TGDataAccess::Models
