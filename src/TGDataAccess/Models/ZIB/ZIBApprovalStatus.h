#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::ZIB {

// Review state of a level or puzzle record; the same numbers as the game's own.
enum class ZIBApprovalStatus : int { InDesign = 0, InReview = 1, Approved = 2, Published = 3 };
JSON_ENUM(ZIBApprovalStatus, InDesign, InReview, Approved, Published)

} // namespace TGDataAccess::Models::ZIB
