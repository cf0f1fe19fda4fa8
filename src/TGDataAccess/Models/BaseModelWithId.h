#pragma once

#include "TGDataAccess/Models/BaseModel.h"

#include <string>

namespace TGDataAccess::Models {

struct BaseModelWithId : BaseModel {
    std::string Id;

    JSON_RECORD_DERIVED(BaseModelWithId, BaseModel, Id)
};

} // namespace TGDataAccess::Models
