/*
 * Applies an event layer mask to the camera on the same object, doing nothing when there is no
 * camera.
 */
#include "Scripts/UIScripts/UiUtils/CameraEventMaskSetter.h"

#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"

namespace ZiBPlatform::UI::Utils {

void CameraEventMaskSetter::Start() {
    _camera = GetComponent<Platform::Camera>();
    auto config = ZiBPlatform::Gameplay::ZibGameplayLocalConfiguration::Instance();
    if (_camera && config) {
        _camera->SetEventMask(config->DefaultEventLayerMask);
    }
}

void CameraEventMaskSetter::SetEventMask(int layerMask) {
    // Looked up here too, so a call before Start works; Start then applies the configured default
    // over that mask.
    if (!_camera) {
        _camera = GetComponent<Platform::Camera>();
    }
    if (_camera) {
        _camera->SetEventMask(layerMask);
    }
}

} // namespace ZiBPlatform::UI::Utils
