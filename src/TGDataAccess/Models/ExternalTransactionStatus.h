#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

// The state of a transaction at an outside payment platform.
enum class ExternalTransactionStatus : int {
    Created = 0,
    Pending = 1,
    Executed = 2,
    Cancelled = 3,
    PendingAdminApproval = 4,
    AdminApproved = 5,
    AdminRejected = 6,
};
JSON_ENUM(ExternalTransactionStatus, Created, Pending, Executed, Cancelled, PendingAdminApproval,
          AdminApproved, AdminRejected)

} // namespace TGDataAccess::Models
