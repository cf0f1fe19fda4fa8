#pragma once

#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/AnimationCurve.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Material;
class Sequence;
class Transform;
class Tween;
namespace UI {
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Utils {

class CurrencyParticlesDTO;

// One currency fly-up: a burst of icons at the spawn point floats for the start delay, then each icon flies
// along the curves to the target, icon i landing the delay between particles after icon i - 1; each landing
// pulses the target, plays the currency's sound and a haptic tick and raises ParticleReachedTarget; the last
// one ends the fly-up. A safety timeout ends a fly-up whose icons never land. The effect object is pooled by
// the fly-up manager and reused once it is idle. Owned by its scene object; main thread only.
class CurrencyParticles : public Platform::Component {
public:
    using CurrencyType = ::VIDazedize::Managers::Currencies::CurrencyType;
    using Request = std::shared_ptr<CurrencyParticlesDTO>;
    static constexpr const char* TemplateKey = "CurrencyParticles";
    static constexpr std::size_t ParticleBufferSize = 1000;

    // The effect's own template: the icon emitter, two sparkle emitters and the amount text.
    static void RegisterTemplate();

    std::string TypeName() const override { return "VIDazedize.UI.Utils.CurrencyParticles"; }

    // (landed, total, request) per landing.
    Platform::Event<int, int, Request> ParticleReachedTarget;
    Platform::Event<> FirstParticleReachedTarget;
    Platform::Event<std::shared_ptr<CurrencyParticles>, Request> AllParticlesHaveReachedTarget;

    // Plays one fly-up; completes when its routine has ended (landed, timed out, cancelled or refused).
    Platform::Task<> Initialize(Request request);
    void SetupParticles(int amount);
    void SetCurrencyType(CurrencyType type);
    void PlayMessageText();
    void PlayParticles();
    void OnTweenUpdate(int index, float time);
    void OnParticleReachedTarget(int index);
    void OnFirstParticleReachedTarget();
    void SetPulseTween();
    void OnAllParticlesReachedTarget();

    bool IsAnimating() const noexcept { return _isAnimating; }
    bool IsAnimatingAndEnabled() const;
    float ParticleAnimationTime() const noexcept { return _particleAnimationTime; }
    float TotalAnimationTime() const noexcept { return _totalAnimationTime; }
    Platform::Transform* ParentCanvasTransform() const noexcept { return _parentCanvasTransform; }
    void SetParentCanvasTransform(Platform::Transform* canvas) noexcept { _parentCanvasTransform = canvas; }
    const Request& CurrentRequest() const noexcept { return _currencyParticlesDTO; }
    int CapturedCount() const noexcept { return _capturedCount; }
    const std::string& AmountText() const;
    ::VIDazedize::Settings::Audio::AudioTypeId AudioType() const noexcept { return _audioTypeID; }

    std::shared_ptr<Platform::ParticleSystem> _particleSystem;
    std::shared_ptr<Platform::UI::Text> _amountText;
    Platform::AnimationCurve _curve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Platform::AnimationCurve _positionCurve = Platform::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    float _duration = 1.0f;
    float _delayBetweenParticles = 0.1f;
    float _startDelay = 0.5f;
    std::shared_ptr<Platform::Material> _coinMat, _minorMat, _majorMat, _ballSilverMat, _ballGoldMat;
    int _maxParticles = 20;
    std::shared_ptr<Platform::ParticleSystem> _sparkles1, _sparkles2;
    Platform::ParticleGradient _coinGradient, _minorGradient, _majorGradient;
    float _finalRotation = 35.0f;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Platform::Task<> Run(std::weak_ptr<CurrencyParticles> weakSelf, Request request);
    void WriteBack();
    void EndFlyUp();
    std::shared_ptr<CurrencyParticles> Self();

    Platform::Transform* _parentCanvasTransform = nullptr;
    Request _currencyParticlesDTO;
    std::shared_ptr<Platform::Sequence> _pulseTween;
    Platform::Transform* _pulseTarget = nullptr;
    // Allocated once with the effect: the captured icons.
    std::vector<Platform::Particle> _particles;
    int _capturedCount = 0;
    Platform::Vector3 _targetPosition;
    std::vector<Platform::Vector3> _initialParticlesPosition;
    std::vector<float> _initialParticlesRotation;
    std::vector<bool> _disabledParticles;
    int _landedCount = 0;
    bool _isAnimating = false;
    float _particleAnimationTime = 0.0f;
    float _totalAnimationTime = 0.0f;
    ::VIDazedize::Settings::Audio::AudioTypeId _audioTypeID =
        ::VIDazedize::Settings::Audio::AudioTypeId::Null;
    float _textJumpAmount = 50.0f;
    std::optional<Platform::CancellationTokenSource> _timeoutSource;
    Platform::CancellationTokenSource _destroySource;
};

} // namespace VIDazedize::UI::Utils
