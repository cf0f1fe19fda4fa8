/*
 * JSON record of a percentile table for one game setting, with the total score count beside it. It
 * extends BaseModelWithId and holds its GlobalPercentileValue entries by value.
 */
#pragma once

#include "Platform/Runtime/DateTime.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/CurrencyType.h"
#include "TGDataAccess/Models/GlobalPercentileValue.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

struct GlobalPercentiles : BaseModelWithId {
    ::Platform::DateTime Since;
    std::string GameSettingId;
    // Empty means no currency is given, which stays distinct from every CurrencyType value.
    std::optional<CurrencyType> Currency;
    int TotalScoresCount = 0;
    std::vector<GlobalPercentileValue> Percentiles;
    bool IsLive = false;

    JSON_RECORD_DERIVED(GlobalPercentiles, BaseModelWithId, Since, GameSettingId, Currency, TotalScoresCount,
                        Percentiles, IsLive)
};

} // namespace TGDataAccess::Models
