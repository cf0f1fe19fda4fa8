/*
 * Converts points between screen pixels, the 0..1 viewport and the world, and finds the active
 * scene's main camera. The conversions read only the camera's position, its orthographic size and
 * the screen's size, so the object's rotation has no effect. They divide by these sizes, which
 * must not be zero.
 */
#include "Platform/Render/Camera.h"

#include "Platform/Loop/Application.h"
#include "Platform/Render/Screen.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 centre = transform().position();
    float halfHeight = _orthographicSize;
    float halfWidth = _orthographicSize * aspect();
    // Maps 0..1 to -1..1 around the centre: with a half width of 10, x = 0.75 lies 5 units right
    // of it.
    return {centre.x + (viewport.x * 2.0f - 1.0f) * halfWidth,
            centre.y + (viewport.y * 2.0f - 1.0f) * halfHeight, centre.z + viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(Screen::width()),
                                 screen.y / static_cast<float>(Screen::height()), screen.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 centre = transform().position();
    float halfHeight = _orthographicSize;
    float halfWidth = _orthographicSize * aspect();
    // The inverse of ViewportToWorldPoint: 5 units right of the centre with a half width of 10
    // gives 0.75, pixel 750 on a screen 1000 wide.
    float vx = ((world.x - centre.x) / halfWidth + 1.0f) / 2.0f;
    float vy = ((world.y - centre.y) / halfHeight + 1.0f) / 2.0f;
    return {vx * static_cast<float>(Screen::width()), vy * static_cast<float>(Screen::height()),
            world.z - centre.z};
}

std::shared_ptr<Camera> Camera::main() {
    auto* app = Application::TryCurrent();
    if (!app) {
        return nullptr;
    }
    for (const auto& camera : app->ActiveScene().FindObjectsOfType<Camera>()) {
        if (camera->enabled() && camera->CompareTag(MainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

} // namespace Platform
