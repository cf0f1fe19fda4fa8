/*
 * Measures the screen in world units by projecting two opposite pixel corners at the near clip
 * distance.
 */
#include "Scripts/UIScripts/UiUtils/CameraScreenRectProvider.h"

#include "Platform/Render/Screen.h"

namespace ZiBPlatform::UI::Utils {

void CameraScreenRectProvider::Awake() {
    _mainCamera = GetComponent<Platform::Camera>();
    if (!_mainCamera) {
        return;
    }
    float distance = _mainCamera->nearClipPlane();
    auto a = _mainCamera->ScreenToWorldPoint({0, 0, distance});
    auto b = _mainCamera->ScreenToWorldPoint({static_cast<float>(Platform::Screen::width()),
                                              static_cast<float>(Platform::Screen::height()), distance});
    // Computed once from the camera's placement and screen size at this moment; later changes to
    // either are not followed.
    _screenRect = Platform::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

} // namespace ZiBPlatform::UI::Utils
