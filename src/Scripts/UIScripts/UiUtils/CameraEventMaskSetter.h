#pragma once

#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
class Camera;
}

namespace ZiBPlatform::UI::Utils {

// Sets its camera's event layers: from the gameplay configuration's default when it starts, or as asked.
// Owned by the camera's object; main thread only.
class CameraEventMaskSetter : public Platform::Component {
public:
    CameraEventMaskSetter() = default;

    void SetEventMask(int layerMask);

protected:
    void Start() override;

private:
    std::shared_ptr<Platform::Camera> _camera;
};

} // namespace ZiBPlatform::UI::Utils
