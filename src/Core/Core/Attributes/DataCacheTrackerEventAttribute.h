#pragma once

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventKey.h"

#include <array>
#include <cstdint>

namespace VIDazedize::Core {

// Tags a bus-key constant with the data-cache action it stands for. A declarative tag for content tooling:
// nothing reads it while the game runs.
struct DataCacheTrackerEventAttribute {
    enum class TrackerActionTypes : std::int32_t { Fetch = 0, OnUpdate = 1, Reset = 2 };

    TrackerActionTypes Type;
};

// The tagged constants, each with its tag (C++ has no attributes on values, so the tags are listed here).
struct DataCacheTrackedEventKey {
    Managers::EventKey Key;
    DataCacheTrackerEventAttribute Tag;
};

inline constexpr std::array<DataCacheTrackedEventKey, 2> DataCacheTrackedEventKeys{{
    {Events::CoreEvents::Rewards::Request_GetAvailableRewardsCount,
     {DataCacheTrackerEventAttribute::TrackerActionTypes::Fetch}},
    {Events::CoreEvents::Rewards::Trigger_OnUpdateAvailableRewardsCount,
     {DataCacheTrackerEventAttribute::TrackerActionTypes::OnUpdate}},
}};

} // namespace VIDazedize::Core
