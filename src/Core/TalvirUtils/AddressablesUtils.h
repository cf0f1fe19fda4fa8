#pragma once

#include "Platform/Content/ContentSystem.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"

#include <string>
#include <vector>

namespace VIDazedize::Utils {

// Generic loads straight from the content system, keeping no handle. The assets manager's service is the
// loader the game uses; these serve code that needs an asset without it.
class AddressablesUtils {
public:
    enum class MergeMode { Union, Intersection };

    // The asset, or the load's failure as the task's exception.
    static Platform::Task<Platform::Value> LoadAssetAsync(std::string key, bool asSprite = false);
    // Every asset found for the keys (Union: under any of them; Intersection: entries every key finds, keys
    // being entry keys or labels), failing with the first load's failure.
    static Platform::Task<std::vector<Platform::Value>>
    LoadAssetsAsync(std::vector<std::string> keys, MergeMode mode, bool asSprite = false);
};

} // namespace VIDazedize::Utils
