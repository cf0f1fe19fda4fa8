#pragma once

#include "Core/Managers/EventManager/EventComponent.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Vector2.h"

#include <memory>

namespace Platform {
class SceneObject;
namespace UI {
class Image;
class RectTransform;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Screens {

// The boulder-drop visuals of an earthquake and the icon of a board that has one. Changes nothing of the
// game. Main thread only.
class EarthquakeEnvEffectView : public VIDazedize::Managers::EventComponent {
public:
    static constexpr float BoulderFXSeconds = 2.0f;

    std::shared_ptr<Platform::SceneObject> _earthquakeEffectGroup;
    std::shared_ptr<Platform::SceneObject> _earthquakeIcon;

    void AssignEventListeners() override;

protected:
    void OnEnable() override;
    void RegisterEventDTOs() override;

private:
    void OnBoulderFX(const Platform::ArgsPtr& args);
};

// The wind's visuals: shown while the board's wind runs, turned and flashed at each change of direction.
// Main thread only.
class WindEnvEffectView : public VIDazedize::Managers::EventComponent {
public:
    std::shared_ptr<Platform::UI::RectTransform> _windEffectGroup;
    std::shared_ptr<Platform::UI::Image> _windEffectFlash;
    std::shared_ptr<Platform::SceneObject> _windEffectVignette;
    std::shared_ptr<Platform::SceneObject> _windEffectIcon;

    bool EffectIsActive() const noexcept { return _effectIsActive; }

protected:
    void RegisterEventDTOs() override;

private:
    void OnEnviromentEffectActive(const Platform::ArgsPtr& args);
    void OnWindChangedDirection(const Platform::ArgsPtr& args);

    Platform::Vector2 _prevWindDir{0.0f, 0.0f};
    bool _effectIsActive = false;
};

// Holds the inverted-gravity visuals; no behaviour of its own.
class GravityEnvEffectView : public VIDazedize::Managers::EventComponent {
public:
    std::shared_ptr<Platform::SceneObject> _gravityEffectGroup;
};

} // namespace ZiBPlatform::UI::Screens
