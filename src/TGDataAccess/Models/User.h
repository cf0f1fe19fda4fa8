#pragma once

#include "TGDataAccess/Models/BaseModel.h"

#include <string>

namespace TGDataAccess::Models {

// The data library's record of one player. Only the player's id is carried so far: the A/B assignment
// reads nothing else.
struct User : BaseModel {
    std::string Id;
};

} // namespace TGDataAccess::Models
