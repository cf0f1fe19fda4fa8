/*
 * Keeps the overlay stack as weak references, so an entry can go stale at any time and each method
 * deals with that itself. Reading skips dead cameras without erasing them; adding and removing
 * erase the expired entries they pass. Cloning redirects each entry through the clone map.
 */
#include "Platform/Render/AdditionalCameraData.h"

#include "Platform/Render/Camera.h"

#include <algorithm>

namespace Platform {

// Stacked cameras inside the copied tree are the copy's.
void AdditionalCameraData::AfterClone(const CloneMap& map) {
    Component::AfterClone(map);
    for (auto& camera : _cameraStack) {
        map.Remap(camera);
    }
}

std::vector<std::shared_ptr<Camera>> AdditionalCameraData::cameraStack() const {
    std::vector<std::shared_ptr<Camera>> cameras;
    cameras.reserve(_cameraStack.size());
    for (const auto& entry : _cameraStack) {
        // A camera that is destroyed but still held by someone locks successfully, so the second
        // test is needed to hide it.
        if (auto camera = entry.lock(); camera && !camera->IsDestroyed()) {
            cameras.push_back(std::move(camera));
        }
    }
    return cameras;
}

void AdditionalCameraData::AddToCameraStack(const std::shared_ptr<Camera>& camera) {
    if (!camera) {
        return;
    }
    std::erase_if(_cameraStack, [](const std::weak_ptr<Camera>& entry) { return entry.expired(); });
    const bool present =
        std::any_of(_cameraStack.begin(), _cameraStack.end(),
                    [&](const std::weak_ptr<Camera>& entry) { return entry.lock() == camera; });
    if (!present) {
        _cameraStack.push_back(camera);
    }
}

bool AdditionalCameraData::RemoveFromCameraStack(const Camera& camera) {
    bool found = false;
    std::erase_if(_cameraStack, [&](const std::weak_ptr<Camera>& entry) {
        auto held = entry.lock();
        if (held.get() == &camera) {
            found = true;
            return true;
        }
        // Expired entries are erased along the way but do not count as found.
        return !held;
    });
    return found;
}

} // namespace Platform
