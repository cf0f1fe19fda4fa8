#pragma once

#include "Platform/Render/Camera.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace VIDazedize::Managers::DeviceRange {

// A component of the main scene: once loading completes, on the lowest device tier it switches the main
// camera's post-processing off and removes the separate post-processing camera, so weak devices render
// without that pass. It acts once per scene load. The cameras are set when the scene is built; the setter
// only observes them. Main thread only.
class MainCameraSetter : public Platform::Component {
public:
    void SetMainCamera(const std::shared_ptr<Platform::Camera>& camera) { _mainCamera = camera; }
    void SetPostProcessingCamera(const std::shared_ptr<Platform::Camera>& camera) {
        _postProcessingCamera = camera;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLoadingBarCompleted(const Platform::ArgsPtr& args);
    void AdjustCamera();

    std::weak_ptr<Platform::Camera> _mainCamera;
    std::weak_ptr<Platform::Camera> _postProcessingCamera;
};

} // namespace VIDazedize::Managers::DeviceRange
