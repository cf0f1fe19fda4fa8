// Compile-time checks of the small shared declarations that nothing else in the tree includes yet: their
// integer values travel in JSON and their texts name renderer layers and bus keys.
#include "Core/Core/Attributes/DataCacheTrackerEventAttribute.h"
#include "Core/Core/Attributes/EngineEditorIgnoreAttribute.h"
#include "Core/Core/PlatformUtils.h"
#include "Core/Core/SortingLayers.h"
#include "Core/Mediators/BaseMediator.h"

#include <string_view>
#include <type_traits>

namespace {

using namespace VIDazedize::Core;
using Tracker = DataCacheTrackerEventAttribute::TrackerActionTypes;

static_assert(static_cast<int>(PlatformEnums::Platform::None) == -1);
static_assert(static_cast<int>(PlatformEnums::Platform::iOS) == 2);
static_assert(PlatformUtils::CurrentPlatform() == PlatformEnums::Platform::Android);
static_assert(std::string_view(SortingLayers::UIToasts) == "UI Toast");
static_assert(static_cast<int>(Tracker::Reset) == 2);
static_assert(DataCacheTrackedEventKeys[0].Key.Text() == "Rewards.RewardsManager.GetAvailableRewardsCount");
static_assert(DataCacheTrackedEventKeys[0].Tag.Type == Tracker::Fetch);
static_assert(DataCacheTrackedEventKeys[1].Tag.Type == Tracker::OnUpdate);
static_assert(std::string_view(*EngineEditorIgnoredMembers[0]) == "NONE");
static_assert(std::is_base_of_v<VIDazedize::Managers::EventObject, VIDazedize::Mediators::BaseMediator>);

} // namespace
