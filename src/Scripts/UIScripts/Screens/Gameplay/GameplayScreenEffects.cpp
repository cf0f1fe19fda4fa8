/*
 * Plays the gameplay screen's transient effects: the lightning zap, the combo texts with their
 * haptics and camera shake, and the added-time box that flies into the timer. Bus handlers unpack
 * their arguments and then run the effect; the combo and added-time effects sit in public methods
 * that can also be called directly. Tweens carry the zap and the added-time box, while the camera
 * shake is advanced frame by frame in Update from the shared _shakeTime. Effects that finish later
 * hold weak pointers and check them again, because the screen or its parts may be destroyed in
 * between.
 */
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"

#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenParts.h"

namespace ZiBPlatform::UI::Screens {

using namespace GameplayScreenParts;

// Runs for one second: the icon pops to full size by 0.35 s, holds until 0.5 s, then shrinks to a
// quarter while flying off the top. The arguments carry nothing used here, so they are released
// before the early return.
void GameplayScreen::OnLightingZapStart(const Platform::ArgsPtr& args) {
    if (args) {
        args->ReleaseCursor();
    }
    if (!Showing() || !_powerupLightningOverlay || !_lightningIcon) {
        return;
    }
    SetActiveIfPresent(_powerupLightningOverlay, true);
    auto& icon = _lightningIcon->transform();
    icon.SetLocalScale(Platform::Vector3::zero());
    Platform::Tweens::LocalScale(icon, Platform::Vector3::one(), 0.35f)
        ->SetEase(Platform::Ease::OutBack)
        ->SetTarget(&transform());
    // The 0.5 s delay outlasts the 0.35 s pop, so the two scale tweens never drive the icon at the
    // same time.
    Platform::Tweens::LocalScale(icon, {0.25f, 0.25f, 0.25f}, 0.5f)->SetDelay(0.5f)->SetTarget(&transform());
    auto overlayRect = Rect(_powerupLightningOverlay);
    // Without a rect the top edge is taken as 960, which puts the icon's target at 960 + 300 =
    // 1260, beyond the overlay's edge.
    const float top = overlayRect ? overlayRect->rect().yMax() : 960.0f;
    std::weak_ptr<Platform::SceneObject> overlay = _powerupLightningOverlay;
    std::weak_ptr<Platform::SceneObject> iconObject = _lightningIcon;
    auto position = icon.localPosition();
    Platform::Tweens::LocalMove(icon, {position.x, top + 300.0f, position.z}, 0.5f)
        ->SetDelay(0.5f)
        ->SetEase(Platform::Ease::InBack)
        ->SetTarget(&transform())
        ->OnComplete([overlay, iconObject] {
            if (auto o = overlay.lock(); o && !o->IsDestroyed()) {
                o->SetActive(false);
            }
            if (auto i = iconObject.lock(); i && !i->IsDestroyed()) {
                // Back to the centre at full size, since the next zap reads its starting x and z
                // from wherever the icon was left.
                i->transform().SetLocalPosition(Platform::Vector3::zero());
                i->transform().SetLocalScale(Platform::Vector3::one());
            }
        });
}

// ---- combos

const std::vector<std::shared_ptr<ComboTextUI>>& GameplayScreen::ComboTexts(int tier) const {
    // Takes the tier as 2 to 5, unlike the 0 to 3 index inside ComboMessaging; any other value
    // gets the last list.
    switch (tier) {
    case 2:
        return _combo2;
    case 3:
        return _combo3;
    case 4:
        return _combo4;
    default:
        return _combo5;
    }
}

void GameplayScreen::OnDestroyComboIncrement(const Platform::ArgsPtr& args) {
    // The reads must keep this order, as each one advances the cursor, and the last also disposes
    // the arguments.
    const int streak = Extensions::GetNextArg<int>(args);
    const auto position = Extensions::GetNextArg<Platform::Vector3>(args);
    const auto targets = Extensions::GetNextArgAndDispose<std::vector<int>>(args);
    ComboMessaging(streak, position.x, position.y, targets);
}

void GameplayScreen::ComboMessaging(int streak, float worldX, float worldY, const std::vector<int>& targets) {
    // Set on every call, even without a match, so the longer shake of an earlier top combo does
    // not carry over.
    if (_cameraShake) {
        _cameraShake->SetDuration(0.2f);
    }
    const std::vector<std::shared_ptr<ComboTextUI>>* lists[] = {&_combo2, &_combo3, &_combo4, &_combo5};
    int tier = -1;
    // Only an exact match counts, and the first one wins. With targets {3, 6, 9, 12}, a streak of
    // 9 gives index 2 and so _combo4, while 10 shows nothing. Fewer than four targets leave the
    // higher lists unused; extra ones are ignored.
    for (std::size_t i = 0; i < std::size(lists) && i < targets.size(); ++i) {
        if (streak == targets[i]) {
            tier = static_cast<int>(i);
            break;
        }
    }
    if (tier < 0) {
        return;
    }
    if (tier == 3 && _cameraShake) {
        _cameraShake->SetDuration(0.5f);
    }
    const auto& list = *lists[tier];
    // An empty list ends the call before any haptic or shake.
    if (list.empty()) {
        return;
    }
    try {
        auto settings = GameplaySettings();
        // Missing settings count as both effects enabled.
        if (!settings || settings->ComboHapticsEnabled) {
            EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback,
                                             ComboAmplitudes[tier], 1.0f);
        }
        if ((!settings || settings->ComboShakeEnabled) && _cameraShake) {
            _shakeTime = 0.0f;
            _cameraShake->SetEnabled(true);
            _cameraShake->SetShakeStrength({0.04f, 0.04f, 0.04f});
            _cameraShake->StartShake();
        }
        std::shared_ptr<ComboTextUI> chosen;
        // Takes the last idle text, an inactive object being one that is free. When all are
        // showing, the front one is played again.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (*it && !(*it)->IsDestroyed() && !(*it)->gameObject().activeSelf()) {
                chosen = *it;
                break;
            }
        }
        if (!chosen) {
            chosen = list.front();
        }
        if (chosen && !chosen->IsDestroyed()) {
            chosen->Play(worldX, worldY);
        }
    } catch (const std::exception& error) {
        // A failed effect is logged and goes no further, so it does not reach whoever raised the
        // combo event.
        CustomLogger::LogError(this, fmt::format("ZibBaseGameplayManager comboStreak:{0} exception: {1}",
                                                 streak, Platform::DescribeException(error)));
    }
}

void GameplayScreen::Update() {
    ScreenBase::Update();
    // The touch is polled directly: nothing here asks the bus.
    if (_adTooltipContainer && _adTooltipContainer->activeSelf() &&
        Platform::Touchscreen::wasPressedThisFrame() &&
        (Platform::DateTime::Now() - _adToolTipShownTime).TotalSeconds() > 1.0) {
        HideAdTooltip();
    }
    // Animate gets the time before this frame's delta is added, so a new shake starts at exactly
    // 0.
    if (_cameraShake && _cameraShake->enabled() && _cameraShake->IsShaking()) {
        _cameraShake->Animate(_shakeTime);
        _shakeTime += Platform::Time::deltaTime();
    }
}

// ---- added time

Platform::Value GameplayScreen::OnDisplayAdditionalTime(const Platform::ArgsPtr& args) {
    // Read before the visibility check, so the arguments are disposed on both paths. The returned
    // value carries the animation's task for the sender to wait on, or is empty when nothing
    // plays.
    const float seconds = Extensions::GetNextArgAndDispose<float>(args);
    if (!Showing()) {
        return Platform::Value();
    }
    return Platform::Value(OnTimeAdded(seconds));
}

namespace {
// The sequence is taken by value so that the coroutine keeps it alive while suspended.
Platform::Task<> AwaitSequence(std::shared_ptr<Platform::Tween> sequence) {
    try {
        auto done = sequence->ToTask();
        co_await done;
    } catch (const Platform::OperationCanceledException&) {
        // Killed with the screen: the wait ends all the same.
    }
}
} // namespace

// Three steps of 0.35 s each: grow, move to the destination while swelling to 1.5, then jump onto
// the timer while flattening. The task ends after about 1.05 s, and the box is reset 0.35 s later,
// outside the task.
Platform::Task<> GameplayScreen::OnTimeAdded(float seconds) {
    if (!Showing() || !_timeAddedContentContainer || !_timerText) {
        return Platform::Task<>::CompletedTask();
    }
    auto& container = _timeAddedContentContainer->transform();
    // Taken before any tween moves the box; the final reset puts it back here.
    const auto start = container.localPosition();
    if (_timeAddedText) {
        _timeAddedText->SetText(fmt::format("+{0}", seconds));
    }
    auto sequence = Platform::Tweens::Sequence();
    // Held until every step is in place and the overlay is active.
    sequence->Pause();
    sequence->SetTarget(&transform());

    container.SetLocalScale(Platform::Vector3::zero());
    sequence->Append(Platform::Tweens::LocalScale(container, Platform::Vector3::one(), 0.35f)
                         ->SetEase(Platform::Ease::OutBack));
    const auto destination =
        _timeAddedDestination ? _timeAddedDestination->transform().position() : container.position();
    // The tweens work in the parent's local space, so world positions are converted; without a
    // parent the two are the same.
    auto* parent = container.parent();
    const auto destinationLocal = parent ? parent->InverseTransformPoint(destination) : destination;
    sequence->Append(
        Platform::Tweens::LocalMove(container, destinationLocal, 0.35f)->SetEase(Platform::Ease::InBack));
    sequence->Join(
        Platform::Tweens::LocalScale(container, {1.5f, 1.5f, 1.5f}, 0.35f)->SetEase(Platform::Ease::OutBack));

    // One jump onto the timer, its arc 0.75 of the reference screen's hundred units high.
    const auto timerLocal = parent ? parent->InverseTransformPoint(_timerText->transform().position())
                                   : _timerText->transform().position();
    constexpr float JumpPower = 0.75f * 100.0f;
    auto jump = Platform::Tweens::LocalJump(container, timerLocal, JumpPower, 1, 0.35f)
                    ->SetEase(Platform::Ease::InQuart);
    sequence->Append(jump);
    // 0.15 s delay plus 0.2 s makes 0.35 s, so the box is flat just as the jump lands.
    sequence->Join(Platform::Tweens::LocalScaleY(container, 0.0f, 0.2f)
                       ->SetDelay(0.15f)
                       ->SetEase(Platform::Ease::InBack));

    std::weak_ptr<GameplayScreen> weak = std::static_pointer_cast<GameplayScreen>(SharedFromThis());
    sequence->AppendCallback([weak] {
        auto self = weak.lock();
        if (!self || self->IsDestroyed() || self->_lifetime.IsCancellationRequested()) {
            return;
        }
        SetActiveIfPresent(self->_timeAddedFX, true);
        auto& bus = EventManager::Instance();
        bus.Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 0.6f, 1.0f);
        bus.Trigger(CoreEvents::Audio::Trigger_AudioPlay,
                    VIDazedize::Settings::Audio::AudioTypeId::SFX_Booster_TimeAdded);
    });
    sequence->AppendCallback([weak, start] {
        auto owner = weak.lock();
        if (!owner || owner->IsDestroyed()) {
            return;
        }
        Platform::Tweens::DelayedCall(
            0.35f,
            [weak, start] {
                auto self = weak.lock();
                if (!self || self->IsDestroyed() || self->_lifetime.IsCancellationRequested()) {
                    return;
                }
                SetActiveIfPresent(self->_powerupTimeAddedOverlay, false);
                if (self->_timeAddedContentContainer) {
                    auto& box = self->_timeAddedContentContainer->transform();
                    box.SetLocalPosition(start);
                    // The sequence leaves it flattened; the next one starts from a whole box.
                    box.SetLocalScale(Platform::Vector3::one());
                }
                SetActiveIfPresent(self->_timeAddedFX, false);
            },
            true)
            ->SetTarget(&owner->transform());
    });

    SetActiveIfPresent(_powerupTimeAddedOverlay, true);
    sequence->Play();
    // Both return to their initial values as soon as the animation starts, not when it ends, so
    // the countdown starts afresh with the new time.
    _final30Shake = false;
    _prevTime = -1;
    return AwaitSequence(sequence);
}

} // namespace ZiBPlatform::UI::Screens
