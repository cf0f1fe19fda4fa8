#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
class SceneObject;
class Transform;
class Tween;
namespace UI {
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Utils {
class Speedometer;
class TimerCounter;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::Lobby {

// The lobby medallion of the rewarded-ad league multiplier: "x2" for "10 min" while inactive; while the
// multiplier runs, its time left counted down on the network time and its card shaking for a second every
// three. Its end fires "League.Trigger_LeagueAdMultiplierChanged", on which it looks again. Main thread only.
class MultiplierAdMedallion : public Platform::Component {
public:
    static constexpr float ShakeDegrees = 15.0f;
    static constexpr float ShakeSeconds = 1.0f;
    static constexpr float ShakeDelaySeconds = 2.0f;

    // Builds the standard medallion (without a gauge) under a screen root, its centre at `offset`.
    static std::shared_ptr<MultiplierAdMedallion> Build(const std::shared_ptr<Platform::SceneObject>& root,
                                                        Platform::Vector2 offset);

    // Pauses the card shake at its start; nothing when there is none.
    void PauseShakeAnimation();
    void Refresh();
    const std::shared_ptr<Platform::Tween>& CardShake() const noexcept { return _cardShake; }

    std::shared_ptr<Utils::TimerCounter> _timerCounter;
    std::shared_ptr<Platform::UI::Text> _multiplierText;
    std::shared_ptr<Platform::UI::Text> _lengthText;
    std::shared_ptr<Platform::Transform> _cardRT;
    std::shared_ptr<Platform::SceneObject> _inactiveLabel;
    std::shared_ptr<Platform::SceneObject> _inactiveDarkener;
    std::shared_ptr<Platform::SceneObject> _timerContainer;
    std::shared_ptr<Platform::SceneObject> _activeFX;
    std::shared_ptr<Utils::Speedometer> _speedometer;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMultiplierChanged(const Platform::ArgsPtr& args);
    void BuildCardShake();

    std::shared_ptr<Platform::Tween> _cardShake;
};

} // namespace ZiBPlatform::UI::Lobby
