#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <vector>

namespace Platform {

class Camera;

// The render pipeline's per-camera data, on the scene object of a camera: whether the camera renders the
// post-processing pass, and the overlay cameras stacked on it, drawn after it in stack order. The stack
// only observes its cameras (their objects own them); a destroyed camera drops out of it. Main thread
// only.
class AdditionalCameraData : public Cloneable<AdditionalCameraData> {
public:
    AdditionalCameraData() = default;

    bool renderPostProcessing() const noexcept { return _renderPostProcessing; }
    void SetRenderPostProcessing(bool value) noexcept { _renderPostProcessing = value; }

    // The stacked cameras still alive, in stack order.
    std::vector<std::shared_ptr<Camera>> cameraStack() const;
    // Appends the camera; a camera already in the stack is not added twice.
    void AddToCameraStack(const std::shared_ptr<Camera>& camera);
    // True when the camera was in the stack.
    bool RemoveFromCameraStack(const Camera& camera);

protected:
    // Stacked cameras inside the copied tree are the copy's.
    void AfterClone(const CloneMap& map) override;

private:
    bool _renderPostProcessing = false;
    std::vector<std::weak_ptr<Camera>> _cameraStack;
};

} // namespace Platform
