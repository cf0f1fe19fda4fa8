/*
 * Formats a progression increment as text in two ways and holds the JSON_DEFINE lines for the
 * header's records.
 */
#include "TGDataAccess/Models/BeatTheHouseDailyConfig.h"

#include "Platform/Runtime/NumberFormat.h"

namespace TGDataAccess::Models {

std::string BthProgressionIncrement::ToString() const {
    // Negative widths pad on the right, and N0 groups digits without decimals: a lower limit of
    // 1500 becomes "1,500" and four spaces. That padding is what separates it from "to". Arguments
    // must stay in placeholder order.
    return ::Platform::NumberFormat::Composite(
        "coef={0,-5}, highIncr={1,-6}, %={2}, abs?={3,-5}, score={4,-9:N0}to {5,-10:N0}", IncrementCoef,
        HighTargetIncrementAmount, Percentile, IsAbsolute, LowerScoreLimit, UpperScoreLimit);
}

std::string BthProgressionIncrement::ToStringValues() const {
    // The same six values without labels, padding or digit grouping.
    return ::Platform::NumberFormat::Composite("{0}, {1}, {2}, {3}, {4} to {5}", IncrementCoef,
                                               HighTargetIncrementAmount, Percentile, IsAbsolute,
                                               LowerScoreLimit, UpperScoreLimit);
}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(DisplayInfo)
JSON_DEFINE(BeatTheHouseTargetWinning)
JSON_DEFINE(BeatTheHouseTarget)
JSON_DEFINE(BeatTheHouseDailyConfig)
JSON_DEFINE(BthProgressionIncrement)
JSON_DEFINE(BthProgression)
JSON_DEFINE(BthTargetHistory)
JSON_DEFINE(UserBeatTheHouseConfig)

} // namespace TGDataAccess::Models
