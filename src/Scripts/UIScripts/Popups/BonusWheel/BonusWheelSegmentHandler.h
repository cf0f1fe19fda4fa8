#pragma once

#include "Core/Managers/Rewards/GameRewards.h"
#include "Core/Managers/Rewards/RewardSettings.h"
#include "Core/UI/Handlers/HandlerCollectionBase.h"
#include "Platform/Runtime/Quaternion.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tween/AnimationCurve.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelSegmentTemplate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Sequence;
class Transform;
} // namespace Platform

namespace VIDazedize::UI::Utils {
class BonusWheelFlipperAnimationHelper;
class CustomRadialLayout;
} // namespace VIDazedize::UI::Utils

namespace VIDazedize::UI::Handlers {

// The bonus wheel: one segment per reward of the wheel's settings laid out around the wheel, a spin that
// lands the rolled segment where segment 0 started, and the flash and chase of blinks on request. Sits on
// the object that turns; main thread only.
class BonusWheelSegmentHandler : public HandlerCollectionBase<Templates::BonusWheelSegmentTemplate,
                                                              Templates::BonusWheelSegmentTemplateDTO> {
public:
    using DailyRewardsResponse = ::VIDazedize::Managers::Rewards::DailyRewardsResponse;
    using RewardSettings = ::VIDazedize::Managers::Rewards::RewardSettings;
    using SegmentDTO = Templates::BonusWheelSegmentTemplateDTO;

    static constexpr float MaxRotationAngle = 360.0f;
    // The chase: three passes, one segment every 0.1 s, each blink fading in 0.08 s and held 0.15 s.
    static constexpr int ChasePasses = 3;
    static constexpr float ChaseStep = 0.1f;
    static constexpr float ChaseFade = 0.08f;
    static constexpr float ChaseHold = 0.15f;

    // The segments' data for the settings: each pair's amount, with its own currency or coins.
    static std::vector<SegmentDTO> SegmentsOf(const RewardSettings& settings);
    // The z angle the spin turns the wheel to, from rest angle `restAngle`.
    static float SpinTargetAngle(int segments, int indexWon, int dummyTurns, float restAngle);

    void Initialize(const std::shared_ptr<RewardSettings>& settings);
    void StartSpin(const std::shared_ptr<DailyRewardsResponse>& response);
    void StopSpin();
    float FlashWinningSegment(int index);
    Platform::Transform* GetWinningSegmentTransform(int index);
    void BlinkSegments();
    void Dispose() override;

    // The segments are copies of this template (the engine's stand-in for the segment prefab).
    std::string _segmentTemplateKey = "BonusWheelSegment";
    std::vector<std::string> _wheelSegmentSprites;
    std::shared_ptr<Utils::CustomRadialLayout> _layout;
    std::shared_ptr<Utils::BonusWheelFlipperAnimationHelper> _flipper;
    Platform::AnimationCurve _curve;
    int _dummyTurns = 10;
    float _animationTime = 5.0f;
    std::function<void(const std::shared_ptr<DailyRewardsResponse>&)> OnSpinAnimationStartedEvent =
        [](const std::shared_ptr<DailyRewardsResponse>&) {};
    std::function<void()> OnSpinAnimationEndedEvent = [] {};

    const std::shared_ptr<Platform::Sequence>& BlinkSequence() const noexcept { return _blinkSequence; }
    int SpriteIndex() const noexcept { return _spriteIndex; }
    bool IsSpinning() const noexcept;

    void Awake() override;
    void OnDisable() override;

protected:
    void SpawnTemplates(const std::vector<SegmentDTO>& data) override;
    void InitializeTemplate(const std::shared_ptr<Templates::BonusWheelSegmentTemplate>& instance,
                            const SegmentDTO& data) override;

private:
    std::string NextSprite();

    Platform::Quaternion _initialRotation;
    std::shared_ptr<RewardSettings> _rewardSettings;
    Platform::CancellationTokenSource _cancellationToken;
    int _spriteIndex = -1;
    std::shared_ptr<Platform::Sequence> _blinkSequence;
    std::shared_ptr<Platform::Tween> _spin;
};

} // namespace VIDazedize::UI::Handlers
