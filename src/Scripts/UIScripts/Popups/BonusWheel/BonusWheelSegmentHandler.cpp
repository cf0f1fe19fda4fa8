/*
 * Builds the wheel's segments from the reward settings and turns the wheel until the segment named
 * by a response rests at the pointer. Initialize converts the settings into segment data, and
 * SpawnTemplates makes the instances, whose order is the index used for the flash, the blink and
 * the winning transform. StartSpin needs those settings first; it announces the start, tweens
 * progress from 0 to 1 into an angle, and announces the end on completion. Spin and blink both
 * have the wheel's transform as their target, so killing the tweens of that transform stops both.
 */
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelSegmentHandler.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelFlipperAnimationHelper.h"
#include "Scripts/UIScripts/Popups/BonusWheel/CustomRadialLayout.h"

#include <fmt/format.h>

#include <cmath>

namespace VIDazedize::UI::Handlers {

using Templates::BonusWheelSegmentTemplate;
using ::VIDazedize::Managers::Currencies::CurrencyType;
using ::VIDazedize::Utils::CustomLogger;

namespace {
// Brings an angle back into one turn: 1935 becomes 135, and -90 becomes 270.
float Normalised(float degrees) {
    float angle = std::fmod(degrees, 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}
} // namespace

std::vector<BonusWheelSegmentHandler::SegmentDTO>
BonusWheelSegmentHandler::SegmentsOf(const RewardSettings& settings) {
    // One entry per reward in the same order, so that a position here matches IndexWon.
    std::vector<SegmentDTO> segments;
    if (!settings.roulettePossibleRewards) {
        return segments;
    }
    const auto& currencies = settings.roulettePossibleRewardsCurrency;
    for (std::size_t i = 0; i < settings.roulettePossibleRewards->size(); ++i) {
        SegmentDTO dto;
        dto.RewardValue = (*settings.roulettePossibleRewards)[i].Item1;
        dto.CurrencyType = CurrencyType::PlayMoneyCoins;
        // The currency list may be absent, shorter than the rewards or hold None; such entries
        // stay play money coins. With three rewards and one currency, only the first can differ.
        if (currencies && i < currencies->size() && (*currencies)[i] != CurrencyType::None) {
            dto.CurrencyType = (*currencies)[i];
        }
        segments.push_back(dto);
    }
    return segments;
}

float BonusWheelSegmentHandler::SpinTargetAngle(int segments, int indexWon, int dummyTurns, float restAngle) {
    // With 8 segments, index 3, 5 extra turns, a rest angle of 0 and a MaxRotationAngle of 360,
    // this gives 45 * 3 + 1800 = 1935, which comes to rest at 135. The count must not be 0;
    // StartSpin checks that before calling.
    return (MaxRotationAngle / static_cast<float>(segments)) * static_cast<float>(indexWon) +
           static_cast<float>(dummyTurns) * MaxRotationAngle - restAngle;
}

void BonusWheelSegmentHandler::Awake() {
    // StopSpin returns the wheel to this rotation, so it must be taken before the first spin.
    _initialRotation = transform().rotation();
    _spriteIndex = -1;
}

void BonusWheelSegmentHandler::Initialize(const std::shared_ptr<RewardSettings>& settings) {
    _cancellationToken.Dispose();
    // A cancelled source stays cancelled, so each initialisation needs a new one.
    _cancellationToken = Platform::CancellationTokenSource();
    _rewardSettings = settings;
    // Null settings are stored as well, which makes StartSpin refuse to spin; the segments already
    // shown are left alone.
    if (!settings) {
        return;
    }
    HandlerCollectionBase::Initialize(SegmentsOf(*settings));
}

void BonusWheelSegmentHandler::SpawnTemplates(const std::vector<SegmentDTO>& data) {
    ClearTemplates();
    Platform::Transform* parent = _parent ? _parent : &transform();
    for (const auto& item : data) {
        auto object = Platform::Templates::Instantiate(_segmentTemplateKey, parent);
        auto instance = object ? object->GetComponent<BonusWheelSegmentTemplate>() : nullptr;
        if (!instance) {
            continue;
        }
        // Must come before the push: the new segment's index is read from the current size of the
        // list.
        InitializeTemplate(instance, item);
        _instancedTemplates.push_back(std::move(instance));
    }
    // Laid out once, after the loop, because the spacing depends on how many segments there are.
    if (_layout && !_layout->IsDestroyed()) {
        _layout->CalculateRadial();
        _layout->SetChildrenRotation();
    }
}

std::string BonusWheelSegmentHandler::NextSprite() {
    if (_wheelSegmentSprites.empty()) {
        CustomLogger::LogError(this, "No wheel segment sprites assigned");
        return std::string();
    }
    int next = _spriteIndex + 1;
    // Wraps to the first sprite after the last: two sprites give 0, 1, 0, 1.
    if (next < 0 || next >= static_cast<int>(_wheelSegmentSprites.size())) {
        next = 0;
    }
    _spriteIndex = next;
    return _wheelSegmentSprites[static_cast<std::size_t>(next)];
}

void BonusWheelSegmentHandler::InitializeTemplate(const std::shared_ptr<BonusWheelSegmentTemplate>& instance,
                                                  const SegmentDTO& data) {
    const int index = static_cast<int>(_instancedTemplates.size());
    instance->Initialize(index, NextSprite(), data);
}

bool BonusWheelSegmentHandler::IsSpinning() const noexcept {
    // A finished tween can still be held in _spin, hence the check for completion.
    return _spin && _spin->IsActive() && !_spin->IsComplete();
}

void BonusWheelSegmentHandler::StopSpin() {
    // Also ends a running blink, which has the same target.
    Platform::Tweens::Kill(&transform());
    _spin.reset();
    transform().SetRotation(_initialRotation);
}

void BonusWheelSegmentHandler::StartSpin(const std::shared_ptr<DailyRewardsResponse>& response) {
    // Runs before the checks, so even a refused request ends the current spin and puts the wheel
    // back.
    StopSpin();
    const int n = _rewardSettings && _rewardSettings->roulettePossibleRewards
                      ? static_cast<int>(_rewardSettings->roulettePossibleRewards->size())
                      : 0;
    // A wheel without segments is not spun: there is nothing to land on.
    if (!_rewardSettings || !response || n == 0) {
        CustomLogger::LogError(this, "Cannot start spin, no reward data");
        return;
    }
    const auto& pairs = *_rewardSettings->roulettePossibleRewards;
    // Guards the lookup for the log text below.
    const bool known = response->IndexWon >= 0 && response->IndexWon < n;
    Platform::Console::Log(fmt::format(
        "Index: {0}\nValue:{1}", response->IndexWon,
        known ? pairs[static_cast<std::size_t>(response->IndexWon)].Item1.ToString() : std::string()));
    // Raised before the tween exists, so IsSpinning is still false for whoever handles it.
    OnSpinAnimationStartedEvent(response);
    const Platform::Vector3 rest = transform().localEulerAngles();
    const float a = Normalised(rest.z);
    if (_flipper) {
        _flipper->Initialize(n, Utils::RotationDirections::Counterclockwise);
    }
    const float target = SpinTargetAngle(n, response->IndexWon, _dummyTurns, a);
    Platform::Transform* wheel = &transform();
    const Platform::AnimationCurve curve = _curve;
    auto flipper = _flipper;
    // Every intermediate angle is passed (the rotation goes beyond 360 degrees), eased by the curve.
    _spin =
        Platform::Tweens::Float(0.0f, 1.0f, _animationTime,
                                [wheel, rest, a, target, curve](float t) {
                                    // Without keys the spin runs evenly. From 0 to 1935, an eased
                                    // value of 0.5 sets 967.5 degrees, which the flipper receives
                                    // as 247.5.
                                    const float eased = curve.length() > 0 ? curve.Evaluate(t) : t;
                                    wheel->SetLocalEulerAngles({rest.x, rest.y, a + (target - a) * eased});
                                })
            ->SetTarget(wheel)
            ->SetUpdate(true)
            ->OnUpdate([wheel, flipper] {
                // The captured pointer keeps the helper's memory alive but not its scene object,
                // so that is checked at each update.
                if (flipper && !flipper->IsDestroyed()) {
                    flipper->UpdateAnimation(Normalised(wheel->localEulerAngles().z));
                }
            })
            ->SetLink(gameObject())
            ->OnComplete([this] { OnSpinAnimationEndedEvent(); });
}

float BonusWheelSegmentHandler::FlashWinningSegment(int index) {
    if (index < 0 || index >= static_cast<int>(_instancedTemplates.size())) {
        // An unknown index still gives the usual duration, so a caller that waits for the flash
        // keeps its timing.
        return BonusWheelSegmentTemplate::WinningAnimationSeconds;
    }
    return _instancedTemplates[static_cast<std::size_t>(index)]->PlayWinningSegmentAnimation();
}

Platform::Transform* BonusWheelSegmentHandler::GetWinningSegmentTransform(int index) {
    if (index < 0 || index >= static_cast<int>(_instancedTemplates.size())) {
        // Falls back to the wheel itself, so the result is never null. A segment's pointer is good
        // only while that segment exists.
        return &transform();
    }
    return &_instancedTemplates[static_cast<std::size_t>(index)]->transform();
}

void BonusWheelSegmentHandler::BlinkSegments() {
    const int n = static_cast<int>(_instancedTemplates.size());
    auto sequence = Platform::Tweens::Sequence();
    for (int r = 0; r < ChasePasses; ++r) {
        for (int j = 0; j < n; ++j) {
            // Blinks start one ChaseStep apart and passes follow without a pause: with 8 segments,
            // the third one in the second pass starts at 8 + 2 = 10 steps. Inserting at fixed
            // times lets neighbouring blinks overlap.
            const float at =
                static_cast<float>(n) * ChaseStep * static_cast<float>(r) + static_cast<float>(j) * ChaseStep;
            auto blink = _instancedTemplates[static_cast<std::size_t>(j)]->BlinkSegment(ChaseFade, ChaseHold);
            sequence->Insert(at, blink);
        }
    }
    sequence->SetTarget(&transform());
    sequence->SetUpdate(true);
    _blinkSequence = sequence;
}

void BonusWheelSegmentHandler::Dispose() {
    // Cancels before the base class takes its part down, so holders of the token are told first.
    _cancellationToken.Cancel();
    HandlerCollectionBase::Dispose();
}

void BonusWheelSegmentHandler::OnDisable() {
    // The wheel stays at the angle it had reached; the next StartSpin resets it through StopSpin.
    Platform::Tweens::Kill(&transform());
    _spin.reset();
}

} // namespace VIDazedize::UI::Handlers
