/*
 * Plain JSON record pairing a percentile with its value, both integers starting at 0.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace TGDataAccess::Models {

struct GlobalPercentileValue {
    int Percentile = 0;
    int Value = 0;

    JSON_RECORD(GlobalPercentileValue, Percentile, Value)
};

} // namespace TGDataAccess::Models
