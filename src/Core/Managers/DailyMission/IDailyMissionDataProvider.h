#pragma once

#include "Core/Managers/DailyMission/DailyMissionDtos.h"

#include <memory>

namespace VIDazedize::DailyMission {

// Where the daily-mission manager gets its state and sends its claims. Each operation returns at once; the
// record's callbacks come later, on the main thread. A callback that is not set is skipped.
class IDailyMissionDataProvider {
public:
    virtual ~IDailyMissionDataProvider() = default;
    virtual void LoadState(std::shared_ptr<DailyMissionLoadStateDto> dto) = 0;
    // Claims the set's own winnings.
    virtual void Collect(std::shared_ptr<DailyMissionCollectDto> dto) = 0;
    // Claims every claimable mission of the set.
    virtual void CollectAllSingleMissions(std::shared_ptr<DailyMissionCollectDto> dto) = 0;
};

} // namespace VIDazedize::DailyMission
