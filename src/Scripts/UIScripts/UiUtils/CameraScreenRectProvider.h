#pragma once

#include "Platform/Render/Camera.h"
#include "Platform/Runtime/Rect.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace ZiBPlatform::UI::Utils {

// On the main camera: the world rectangle the screen shows, worked out once when the component is made.
class CameraScreenRectProvider : public Platform::Component {
public:
    CameraScreenRectProvider() = default;

    Platform::Rect ScreenRect() const noexcept { return _screenRect; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Platform::Camera> _mainCamera;
    Platform::Rect _screenRect;
};

} // namespace ZiBPlatform::UI::Utils
