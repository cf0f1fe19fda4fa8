#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace ZiBPlatform::Managers::Models {

// Review state of a level or puzzle record.
enum class ZIBApprovalStatus { InDesign = 0, InReview = 1, Approved = 2, Published = 3 };
JSON_ENUM(ZIBApprovalStatus, InDesign, InReview, Approved, Published)

} // namespace ZiBPlatform::Managers::Models
