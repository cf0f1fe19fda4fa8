/*
 * Pushes the collected cameras along one sine curve per axis, with a strength that falls linearly
 * to zero, then puts them back. Rest positions are noted when cameras are collected or a shake
 * starts, and each animated frame writes rest plus offset, so offsets do not add up from frame to
 * frame. The running flag tells whether a camera's current position may be taken as its rest.
 */
#include "Platform/Render/CameraShake.h"

#include "Platform/Loop/Application.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Incommensurate frequencies (radians per second) so the axes never move in step; a fixed pattern keeps
// the shake repeatable and leaves the shared random source to the game.
constexpr float FrequencyX = 53.0f;
constexpr float FrequencyY = 67.0f;
constexpr float FrequencyZ = 41.0f;

} // namespace

CameraShake::CameraShake() {
    FetchCameras();
}

void CameraShake::FetchCameras() {
    // Has to come before the clear: the rest positions go with the list, and a camera collected
    // again in mid-shake would have its shifted place stored as rest.
    StopShake();
    _cameras.clear();
    auto* app = Application::TryCurrent();
    if (!app) {
        return;
    }
    for (const auto& camera : app->ActiveScene().FindObjectsOfType<Camera>()) {
        if (camera->CompareTag(Camera::MainCameraTag)) {
            _cameras.push_back({camera, camera->transform().localPosition()});
        }
    }
}

void CameraShake::StartShake() {
    // In mid-shake the cameras stand off their rest, so reading them now would make the current
    // offset permanent.
    if (!_isShaking) {
        for (auto& entry : _cameras) {
            if (auto camera = entry.camera.lock(); camera && !camera->IsDestroyed()) {
                entry.rest = camera->transform().localPosition();
            }
        }
    }
    _isShaking = true;
}

void CameraShake::Animate(float time) {
    if (!_isShaking) {
        return;
    }
    if (time >= _duration || _duration <= 0.0f) {
        StopShake();
        return;
    }
    // With a duration of 2, a time of 0.5 gives a fade of 0.75, so a strength of 0.1 reaches 0.075
    // at most. The check above has already ruled out a division by zero.
    const float fade = 1.0f - std::max(time, 0.0f) / _duration;
    const Vector3 offset{_shakeStrength.x * fade * std::sin(time * FrequencyX),
                         _shakeStrength.y * fade * std::sin(time * FrequencyY + 1.3f),
                         _shakeStrength.z * fade * std::sin(time * FrequencyZ + 2.1f)};
    for (const auto& entry : _cameras) {
        if (auto camera = entry.camera.lock(); camera && !camera->IsDestroyed()) {
            camera->transform().SetLocalPosition(
                {entry.rest.x + offset.x, entry.rest.y + offset.y, entry.rest.z + offset.z});
        }
    }
}

void CameraShake::StopShake() {
    if (!_isShaking) {
        return;
    }
    _isShaking = false;
    for (const auto& entry : _cameras) {
        if (auto camera = entry.camera.lock(); camera && !camera->IsDestroyed()) {
            camera->transform().SetLocalPosition(entry.rest);
        }
    }
}

} // namespace Platform
