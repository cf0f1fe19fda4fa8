#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {

// An orthographic camera looking down +z from its object's position; it sees `orthographicSize` world
// units above and below its centre and as far sideways as the screen's aspect gives. Main thread only;
// owned by its scene object.
class Camera : public Cloneable<Camera> {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    Camera() = default;

    float orthographicSize() const noexcept { return _orthographicSize; }
    void SetOrthographicSize(float size) noexcept { _orthographicSize = size; }
    float nearClipPlane() const noexcept { return _near; }
    void SetNearClipPlane(float value) noexcept { _near = value; }
    // Layers that receive pointer events through this camera.
    int eventMask() const noexcept { return _eventMask; }
    void SetEventMask(int mask) noexcept { _eventMask = mask; }
    // What the camera clears the screen to before it draws; the engine's default blue.
    Color backgroundColor() const noexcept { return _backgroundColor; }
    void SetBackgroundColor(Color color) noexcept { _backgroundColor = color; }
    // Screen width over height.
    float aspect() const;

    // A screen point in pixels (z = distance from the camera) to world space, and back.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // A viewport point (0..1 across the screen) to world space.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // The first enabled camera tagged "MainCamera" in the active scene; null when there is none.
    static std::shared_ptr<Camera> main();

private:
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    int _eventMask = -1;
    Color _backgroundColor{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 1.0f};
};

} // namespace Platform
