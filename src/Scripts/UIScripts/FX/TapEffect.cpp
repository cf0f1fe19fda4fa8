/*
 * Polls the touchscreen once per update and turns the start of a touch into a burst taken from a
 * pool that Initialize has filled. A burst's own active state says whether it is in use: ShowBurst
 * activates an inactive one, and a delayed call deactivates it, which returns it to the pool. The
 * delayed calls carry this object's transform as their target, so OnDisable can drop them
 * together.
 */
#include "Scripts/UIScripts/FX/TapEffect.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"

namespace ZiBPlatform::UI {

using VIDazedize::Utils::CustomLogger;

// _tapEffect has to be set before this runs, otherwise the pool stays empty and each touch only
// logs a warning. Each call appends _defaultPoolSize bursts, so it is meant to run once per
// object.
void TapEffect::Initialize() {
    _parentTransform = &transform();
    if (!_parentTransform) {
        CustomLogger::LogError(this, "_parentCanvasTransform for TapEffect is null");
    }
    if (_tapEffect) {
        for (int i = 0; i < _defaultPoolSize; ++i) {
            auto burst = Platform::Instantiate(*_tapEffect, _parentTransform);
            burst->SetActive(false);
            _explosionPool.push_back(std::move(burst));
        }
    }
    _initialized = true;
    _enabled = true;
}

void TapEffect::Update() {
    if (!_initialized || !_enabled || !Platform::Touchscreen::HasTouchscreen()) {
        return;
    }
    const bool inProgress = Platform::Touchscreen::isPressed();
    if (inProgress && Platform::Touchscreen::wasPressedThisFrame() && !isTouching) {
        // Only a beginning touch needs the answer: asked then, not every frame.
        const bool paused = VIDazedize::Managers::EventManager::Instance().Request<bool>(
            ZiBPlatform::Events::ZibGameplayEvents::Request_IsPaused);
        // isTouching stays false here, yet a finger still down when the pause ends shows nothing,
        // because wasPressedThisFrame holds only in the frame of the press.
        if (paused) {
            return;
        }
        isTouching = true;
        ShowBurst();
        return;
    }
    if (!inProgress || Platform::Touchscreen::wasReleasedThisFrame()) {
        isTouching = false;
    }
}

void TapEffect::ShowBurst() {
    if (_explosionPool.empty()) {
        CustomLogger::LogWarning(this, "_explosionPool is empty - did you forget to initialize?");
        return;
    }
    std::shared_ptr<Platform::SceneObject> burst;
    for (const auto& candidate : _explosionPool) {
        if (candidate && !candidate->IsDestroyed() && !candidate->activeInHierarchy()) {
            burst = candidate;
            break;
        }
    }
    if (!burst) {
        return;
    }
    burst->SetActive(true);
    // Without a main camera the burst still plays, at the place it already had.
    if (auto camera = Platform::Camera::main()) {
        const auto touch = Platform::Touchscreen::position();
        auto world = camera->ScreenToWorldPoint(Platform::Vector3(touch.x, touch.y, 0.0f));
        // The depth that comes out of the conversion is dropped, so bursts lie in the plane z = 0
        // wherever the camera stands.
        world.z = 0.0f;
        burst->transform().SetPosition(world);
    }
    if (auto particles = burst->GetComponent<Platform::ParticleSystem>()) {
        particles->Play();
    }
    // The pending call holds the burst weakly, so it does not keep a burst alive after the pool
    // and the scene have let go of it.
    std::weak_ptr<Platform::SceneObject> weak = burst;
    Platform::Tweens::DelayedCall(_effectDuration, [weak] {
        if (auto shown = weak.lock(); shown && !shown->IsDestroyed()) {
            shown->SetActive(false);
        }
    })->SetTarget(&transform());
}

void TapEffect::OnDisable() {
    Platform::Tweens::Kill(&transform());
}

void TapEffect::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        auto effect = root->AddComponent<TapEffect>();
        auto burst = Platform::SceneObject::Create("TapBurst", &root->transform());
        auto sparks = burst->AddComponent<Platform::ParticleSystem>();
        sparks->main.duration = 0.3f;
        sparks->main.startLifetime = 0.4f;
        sparks->main.startSizeX = 0.12f;
        sparks->main.startSizeY = 0.12f;
        // No steady stream, only the ten sparks of the burst. Even a spark born at the end of the
        // 0.3 s duration is gone by 0.3 + 0.4 = 0.7 s, before the default hide at 0.75 s.
        sparks->rateOverTime = 0.0f;
        sparks->burstCount = 10;
        burst->SetActive(false);
        effect->_tapEffect = burst;
    });
}

} // namespace ZiBPlatform::UI
