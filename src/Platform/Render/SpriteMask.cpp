/*
 * Decides by the layers' sorting values, not their ids, whether a mask reaches a layer.
 */
#include "Platform/Render/SpriteMask.h"

#include <algorithm>

namespace Platform {

bool SpriteMask::Affects(int sortingLayerID) const {
    if (!_customRange) {
        return true;
    }
    int value = SortingLayer::GetLayerValueFromID(sortingLayerID);
    int low = SortingLayer::GetLayerValueFromID(_back);
    int high = SortingLayer::GetLayerValueFromID(_front);
    // Front and back may come in either order: values 2 and -1 cover -1 to 2 both ways.
    return value >= std::min(low, high) && value <= std::max(low, high);
}

} // namespace Platform
