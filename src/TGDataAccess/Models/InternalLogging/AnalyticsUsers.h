/*
 * A record without fields: JsonFields returns an empty tuple, so no members are listed for JSON.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models::InternalLogging {

struct AnalyticsUsers {

    static auto JsonFields() { return std::tuple<>(); }
};

} // namespace TGDataAccess::Models::InternalLogging
