#pragma once

#include "Platform/Runtime/Vector3.h"

#include <memory>
#include <vector>

namespace Platform {

class Camera;

// A screen shake of the scene's main cameras: each camera is pushed around its rest position by up to
// `shakeStrength` per axis, fading to nothing over `duration`. The owner drives it: StartShake, then
// Animate with the seconds since the start, once a frame, while IsShaking.
//
// Ownership: the shake only observes its cameras (their objects own them); a destroyed camera is skipped.
// Threads: main thread only.
class CameraShake {
public:
    // Collects the cameras tagged "MainCamera" in the active scene now.
    CameraShake();

    void FetchCameras();
    std::size_t CameraCount() const noexcept { return _cameras.size(); }

    bool enabled() const noexcept { return _enabled; }
    void SetEnabled(bool value) noexcept { _enabled = value; }
    float duration() const noexcept { return _duration; }
    void SetDuration(float seconds) noexcept { _duration = seconds; }
    Vector3 shakeStrength() const noexcept { return _shakeStrength; }
    void SetShakeStrength(Vector3 value) noexcept { _shakeStrength = value; }
    bool IsShaking() const noexcept { return _isShaking; }

    // Notes where the cameras rest (a shake already running keeps its rest positions) and starts over.
    void StartShake();
    // Places every camera for `time` seconds into the shake; at or past the duration the cameras are back
    // at rest and the shake ends.
    void Animate(float time);
    // The cameras back at rest at once.
    void StopShake();

private:
    struct ShakenCamera {
        std::weak_ptr<Camera> camera;
        Vector3 rest;
    };

    std::vector<ShakenCamera> _cameras;
    bool _enabled = true;
    bool _isShaking = false;
    float _duration = 1.0f;
    Vector3 _shakeStrength{0.1f, 0.1f, 0.1f};
};

} // namespace Platform
