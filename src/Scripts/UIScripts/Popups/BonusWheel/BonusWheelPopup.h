#pragma once

#include "Core/Managers/Rewards/GameRewards.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace Platform {
class SceneObject;
class Tween;
namespace UI {
class Button;
class CanvasGroup;
class UIShineEffect;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Handlers {
class BonusWheelSegmentHandler;
}

namespace VIDazedize::UI::Managers::Popups {

// The bonus wheel as the player sees it ("BonusWheelPopup"): an intro, one free spin that lands on the
// segment the bonus wheel manager rolls, the win celebrated and flown into the balance, and an offer to
// double it with a rewarded ad. It never decides or credits anything itself: it asks the manager to roll
// and tells it when to credit, after its own animation. A popup disabled after the roll and before that
// step still has the manager credit the spin, so a rolled spin is never lost. Main thread only.
class BonusWheelPopup : public PopupBase {
public:
    using DailyRewardsResponse = VIDazedize::Managers::Rewards::DailyRewardsResponse;
    static constexpr const char* TemplateKey = "BonusWheelPopup";
    static constexpr const char* SegmentTemplateKey = "BonusWheelSegment";
    // A wait of the flows while the popup exists.
    static constexpr int CelebrateMilliseconds = 500;

    static void RegisterTemplates();

    void Initialize(const Platform::ArgsPtr& args) override;

    void OnFreeSpinClicked();
    void OnDoubleUpClicked();
    void OnContinueClicked();

    // The template's parts, set by its builder.
    std::shared_ptr<Handlers::BonusWheelSegmentHandler> _wheelSegmentHandler;
    std::shared_ptr<Platform::SceneObject> _startContainer;
    std::shared_ptr<Platform::UI::Button> _freeSpinButton;
    std::shared_ptr<Platform::SceneObject> _doubleUpContainer;
    std::shared_ptr<Platform::UI::Button> _doubleUpButton;
    std::shared_ptr<Platform::UI::Button> _continueButton;
    std::shared_ptr<Platform::UI::CanvasGroup> _introGroup;
    std::shared_ptr<Platform::SceneObject> _spinThatWheelText;
    std::shared_ptr<Platform::SceneObject> _winFX;
    std::shared_ptr<Platform::SceneObject> _doubleWinFX;
    std::shared_ptr<Platform::UI::CanvasGroup> _buttonGlow;
    std::shared_ptr<Platform::SceneObject> _doubleButtonGlow;
    std::shared_ptr<Platform::SceneObject> _confettiRain;
    float _delayAfterSpinEnded = 1.0f;

    const std::shared_ptr<DailyRewardsResponse>& Response() const noexcept { return _dailyRewardsResponse; }
    bool IsSpinningDoubleUp() const noexcept { return _isSpinningDoubleUp; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RegisterEventDTOs() override;

private:
    void OnSpinStarted(const std::shared_ptr<DailyRewardsResponse>& response);
    void OnSpinEnded();
    void RefreshDoubleUpButton();
    void OnRefreshDoubleUpAd(const Platform::ArgsPtr& args);
    void OnCompleteDoubleUpRewardFromAd(const Platform::ArgsPtr& args);
    void RequestFlyUp(const char* errorFormat);
    void RunPulse();
    void StartWiggle();
    void Close();

    static Platform::Task<> IntroAsync(std::weak_ptr<BonusWheelPopup> weak, Platform::CancellationToken token,
                                       Platform::CancellationToken destroyed);
    static Platform::Task<bool> CelebrateAsync(std::weak_ptr<BonusWheelPopup> weak,
                                               std::shared_ptr<Platform::SceneObject> BonusWheelPopup::*fx,
                                               Platform::CancellationToken token,
                                               Platform::CancellationToken destroyed);
    static Platform::Task<> SpinEndedAsync(std::weak_ptr<BonusWheelPopup> weak,
                                           Platform::CancellationToken token,
                                           Platform::CancellationToken destroyed);
    static Platform::Task<> ClaimDoubleUpAsync(std::weak_ptr<BonusWheelPopup> weak,
                                               Platform::CancellationToken token,
                                               Platform::CancellationToken destroyed);

    std::shared_ptr<DailyRewardsResponse> _dailyRewardsResponse;
    Platform::CancellationTokenSource _cancellationToken;
    Platform::CancellationTokenSource _destroyCancellation;
    bool _isSpinningDoubleUp = false;
    // The manager was told to credit the spin shown (or had nothing to credit).
    bool _claimFired = true;
    std::shared_ptr<Platform::Tween> _buttonWiggle;
};

} // namespace VIDazedize::UI::Managers::Popups
