/*
 * Carries the answer to a version check as two flags, both false until set.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

struct VersionResponse {
    bool MustUpdate = false;
    bool CouldUpdate = false;

    JSON_RECORD(VersionResponse, MustUpdate, CouldUpdate)
};

} // namespace TGDataAccess::Models
