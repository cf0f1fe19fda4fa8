#pragma once

#include "Platform/Scene/Component.h"

#include <memory>
#include <vector>

namespace Platform {
class SceneObject;
class Transform;
} // namespace Platform

namespace ZiBPlatform::UI {

// A short burst at each touch during play, from a fixed pool of bursts: a touch that begins shows the
// first idle burst where it is and hides it again after the effect's duration of real time; a touch held
// down shows one burst, and when every burst is busy a new touch shows none. While the game is paused
// touches show nothing. The pause question is asked only when a touch begins, never every frame.
//
// Owned by its scene object, which parents the bursts. Main thread only.
class TapEffect : public Platform::Component {
public:
    // --- set on the template
    int _defaultPoolSize = 8;
    // The burst copied into the pool; kept inactive.
    std::shared_ptr<Platform::SceneObject> _tapEffect;
    float _effectDuration = 0.75f;

    // Called by the hosting screen: builds the pool under this object and switches the effect on.
    void Initialize();

    bool EnableEffect() const noexcept { return _enabled; }
    void SetEnableEffect(bool value) noexcept { _enabled = value; }
    const std::vector<std::shared_ptr<Platform::SceneObject>>& ExplosionPool() const noexcept {
        return _explosionPool;
    }

    std::string TypeName() const override { return "ZiBPlatform.UI.TapEffect"; }

    // Template "TapEffect": the effect with a burst of a few spark particles.
    static constexpr const char* TemplateKey = "TapEffect";
    static void RegisterTemplate();

protected:
    void Update() override;
    // The hides still pending are dropped, so no burst is left to a stale call.
    void OnDisable() override;

private:
    void ShowBurst();

    Platform::Transform* _parentTransform = nullptr;
    std::vector<std::shared_ptr<Platform::SceneObject>> _explosionPool;
    bool _initialized = false;
    bool _enabled = false;
    bool isTouching = false;
};

} // namespace ZiBPlatform::UI
