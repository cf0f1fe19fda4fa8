#pragma once

#include "Core/Managers/UI/Elements/ScreenBase.h"
#include "Core/Managers/UI/ScreensManager.h"
#include "Platform/Render/CameraShake.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/Tween.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupType.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform {
class RewardContainer;
namespace UI {
class TapEffect;
}
} // namespace ZiBPlatform

namespace ZiBPlatform::UI::Modular {
class AdBannerCloseBtn;
} // namespace ZiBPlatform::UI::Modular

namespace ZiBPlatform::UI::Screens {

class ComboTextUI;
class GameplayTutorialTooltip;
class GameplayScreenDTO;

// The head-up display over a played puzzle ("GameplayScreen"): the level label or progress, the stage
// dots of a two-puzzle level, the countdown, the booster buttons, combo texts and the added-time and
// booster animations. It holds no game rules: it follows the board engine's events and fires pause and
// booster requests back; outside the level editor a booster button opens the booster purchase popup,
// which starts the booster when paid. Every tween it makes targets its own transform, so one kill on
// disable stops them all. Main thread only.
class GameplayScreen : public VIDazedize::UI::Managers::Screens::ScreenBase {
public:
    static constexpr const char* TemplateKey = "GameplayScreen";
    static constexpr const char* BoosterPurchasePopupName = "BoosterPurchasePopup";
    static constexpr unsigned FramesBeforeReady = 2;

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;

    void UpdateBoardTime(float seconds);
    void FinalCountdown(int seconds);
    void OnBoosterButtonPressed(Managers::PowerupType type, const std::string& startBoosterEvent);
    void EnableBoosterButtons();
    // Shows on each booster button the price of its next use, from the power-up's configuration and this
    // puzzle's usage count; a badge without a configuration (or in the level editor) hides.
    void RefreshBoosterPrices();
    void DisableBoosterButtons();
    void HideAdTooltip();
    // Shows the skip-level offer (its ad is loaded).
    void HandleShowSkipLevelAd();
    void ComboMessaging(int streak, float worldX, float worldY, const std::vector<int>& targets);
    // The added-time animation; the task ends with it (at once while the screen is not showing).
    Platform::Task<> OnTimeAdded(float seconds);

    // --- template parts, reachable for the runner and tests
    const std::shared_ptr<Platform::UI::Text>& LevelText() const noexcept { return _levelText; }
    const std::shared_ptr<Platform::UI::Text>& TimerText() const noexcept { return _timerText; }
    const std::shared_ptr<Platform::SceneObject>& TimerContainer() const noexcept { return _timerContainer; }
    const std::shared_ptr<Platform::SceneObject>& TopbarDefaultContainer() const noexcept {
        return _topbarDefaultContainer;
    }
    const std::shared_ptr<Platform::SceneObject>& TopbarProgressContainer() const noexcept {
        return _topbarProgressContainer;
    }
    const std::shared_ptr<Platform::UI::Text>& TopbarProgressText() const noexcept {
        return _topbarProgressText;
    }
    const std::shared_ptr<Platform::UI::Image>& TopbarProgressFill() const noexcept {
        return _topbarProgressFill;
    }
    const std::shared_ptr<Platform::SceneObject>& LevelMeter() const noexcept { return _levelMeter; }
    const std::shared_ptr<Platform::SceneObject>& Stage02Dot() const noexcept { return _stage02Dot; }
    const std::shared_ptr<Platform::UI::Button>& PauseButton() const noexcept { return _pauseButton; }
    const std::shared_ptr<Platform::UI::Button>& UndoButton() const noexcept { return _boosterUndoButton; }
    const std::shared_ptr<Platform::UI::Button>& RemoveScrewButton() const noexcept {
        return _boosterRemoveScrewButton;
    }
    const std::shared_ptr<Platform::UI::Button>& HammerButton() const noexcept {
        return _boosterHammerButton;
    }
    const std::shared_ptr<Platform::UI::Button>& ReplayButton() const noexcept {
        return _boosterReplayButton;
    }
    // The price badge of a booster button (Undo, RemoveScrew, Hammer, Replay): its amount text; null for
    // other types.
    std::shared_ptr<Platform::UI::Text> BoosterPriceText(Managers::PowerupType type) const;
    const std::shared_ptr<Platform::SceneObject>& HammerOverlay() const noexcept {
        return _powerupHammerOverlay;
    }
    const std::shared_ptr<Platform::SceneObject>& TimeAddedOverlay() const noexcept {
        return _powerupTimeAddedOverlay;
    }
    const std::shared_ptr<Platform::UI::Text>& TimeAddedText() const noexcept { return _timeAddedText; }
    const std::shared_ptr<Platform::SceneObject>& PuzzleCompleteAnim() const noexcept {
        return _puzzleCompleteAnim;
    }
    const std::shared_ptr<Platform::SceneObject>& OutOfMovesVisuals() const noexcept {
        return _outOfMovesVisuals;
    }
    const std::shared_ptr<Platform::UI::Button>& OutOfMovesBoosterButton() const noexcept {
        return _outOfMovesBoosterButton;
    }
    const std::shared_ptr<Platform::SceneObject>& SkipLevelAdVisuals() const noexcept {
        return _skipLevelAdVisuals;
    }
    const std::shared_ptr<Platform::UI::Button>& SkipLevelAdButton() const noexcept {
        return _skipLevelAdButton;
    }
    bool ShowSkipLevelAdOnAdLoaded() const noexcept { return _showSkipLevelAdOnAdLoaded; }
    const std::shared_ptr<Platform::SceneObject>& RewardBanner() const noexcept {
        return _rewardBannerContainter;
    }
    const std::vector<std::shared_ptr<ComboTextUI>>& ComboTexts(int tier) const;
    const std::shared_ptr<Platform::UI::RectTransform>& GameboardRect() const noexcept {
        return _gameboardRectTransform;
    }
    const std::shared_ptr<GameplayTutorialTooltip>& ScrewPowerupTooltip() const noexcept {
        return _screwPowerupTooltip;
    }
    const std::shared_ptr<GameplayTutorialTooltip>& UnlockableHoleTooltip() const noexcept {
        return _unlockableHoleTooltip;
    }
    const std::shared_ptr<Platform::SceneObject>& AdTooltipContainer() const noexcept {
        return _adTooltipContainer;
    }
    const std::shared_ptr<Platform::UI::Button>& NoAdsButton() const noexcept { return _noAdbtn; }
    const std::shared_ptr<Modular::AdBannerCloseBtn>& AdBannerCloseButton() const noexcept {
        return _adBannerCloseBtn;
    }
    const Platform::CameraShake* Shake() const noexcept { return _cameraShake.get(); }
    bool Final30Shake() const noexcept { return _final30Shake; }
    int PrevTime() const noexcept { return _prevTime; }

    ~GameplayScreen() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void RegisterEventDTOs() override;

    // The screen's tree under a root made by PopupLayout::MakeRoot, its parts wired into `screen`.
    static void BuildTree(const std::shared_ptr<Platform::SceneObject>& root, GameplayScreen* screen);

    // Runs once the layout has settled: fits the board and reports the screen ready.
    virtual void FinishInitialization();

    std::shared_ptr<GameplayScreenDTO> _gameplayScreenDTO;
    bool _isLevelEditorMode = false;
    bool _disableTimer = false;

private:
    static Platform::Task<> FinishLater(std::weak_ptr<GameplayScreen> screen,
                                        Platform::CancellationToken token);
    bool Showing() const;
    void AttachClickHandlers();
    void DetachClickHandlers();
    void SetSortingLayer(bool afterBackground);
    void PulseTimer();
    void ShakeTimer();
    void SetTapEffects(bool on);
    void FadeGroup(const std::shared_ptr<Platform::UI::CanvasGroup>& group, float to, float duration,
                   std::function<void()> onComplete = {});

    // --- bus
    void OnBoardTimeChanged(const Platform::ArgsPtr& args);
    void OnUndoEnabledChanged(const Platform::ArgsPtr& args);
    void OnRemoveScrewEnabledChanged(const Platform::ArgsPtr& args);
    void OnHammerEnabledChanged(const Platform::ArgsPtr& args);
    void OnRemoveScrewStart(const Platform::ArgsPtr& args);
    void OnRemoveScrewEnd(const Platform::ArgsPtr& args);
    void OnHammerStart(const Platform::ArgsPtr& args);
    void OnHammerEnd(const Platform::ArgsPtr& args);
    void OnLightingZapStart(const Platform::ArgsPtr& args);
    void OnShowPuzzleComplete(const Platform::ArgsPtr& args);
    void OnPauseGame(const Platform::ArgsPtr& args);
    void OnResumeGame(const Platform::ArgsPtr& args);
    void OnOutOfMovesChanged(const Platform::ArgsPtr& args);
    void OnDestroyComboIncrement(const Platform::ArgsPtr& args);
    void OnRemoveScrewButtonPressedEvent(const Platform::ArgsPtr& args);
    void OnBlockStatusChanged(const Platform::ArgsPtr& args);
    void OnBannerAdDisplayed(const Platform::ArgsPtr& args);
    void OnShowSkipLevelAd(const Platform::ArgsPtr& args);
    void OnRewardedAdLoaded(const Platform::ArgsPtr& args);
    void OnShowAdTooltip(const Platform::ArgsPtr& args);
    void OnShowScrewPowerupTooltip(const Platform::ArgsPtr& args);
    void OnShowUnlockableHoleTooltip(const Platform::ArgsPtr& args);
    void OnPopupGainFocus(const Platform::ArgsPtr& args);
    void HideTutorialTooltips();
    Platform::Value OnDisplayAdditionalTime(const Platform::ArgsPtr& args);

    // --- clicks
    void OnPausePressed();
    void OnNoAdsPressed();
    void OnUndoPressed();
    void OnRemoveScrewPressed();
    void OnHammerPressed();
    void OnReplayPressed();
    void OnOutOfMovesBoosterPressed();
    void OnSkipLevelAdPressed();
    void SendOutOfMovesBought(const std::string& correlationID);
    void SlideIn(const std::shared_ptr<Platform::UI::Button>& button, float fromOffsetX);

    std::shared_ptr<Platform::UI::Text> _levelText;
    std::shared_ptr<Platform::SceneObject> _levelMeter;
    std::shared_ptr<Platform::SceneObject> _stage01Dot;
    std::shared_ptr<Platform::SceneObject> _stage02Dot;
    std::shared_ptr<Platform::UI::Button> _pauseButton;
    std::shared_ptr<Platform::UI::Button> _noAdbtn;
    // The game's own close button over the banner.
    std::shared_ptr<Modular::AdBannerCloseBtn> _adBannerCloseBtn;
    std::shared_ptr<Platform::SceneObject> _topbarDefaultContainer;
    std::shared_ptr<Platform::UI::Text> _topbarProgressText;
    std::shared_ptr<Platform::UI::Image> _topbarProgressFill;
    std::shared_ptr<Platform::SceneObject> _topbarProgressContainer;
    std::shared_ptr<Platform::SceneObject> _powerupHammerOverlay;
    std::shared_ptr<Platform::SceneObject> _powerupTimeAddedOverlay;
    std::shared_ptr<Platform::SceneObject> _powerupLightningOverlay;
    std::shared_ptr<Platform::UI::Text> _timeAddedText;
    std::shared_ptr<Platform::SceneObject> _timeAddedFX;
    std::shared_ptr<Platform::SceneObject> _timeAddedContentContainer;
    std::shared_ptr<Platform::SceneObject> _timeAddedDestination;
    std::shared_ptr<Platform::SceneObject> _lightningIcon;
    std::shared_ptr<Platform::SceneObject> _puzzleCompleteAnim;
    std::shared_ptr<TapEffect> _tapEffect;
    std::shared_ptr<Platform::UI::Button> _boosterUndoButton;
    std::shared_ptr<Platform::UI::Button> _boosterRemoveScrewButton;
    std::shared_ptr<Platform::UI::Button> _boosterHammerButton;
    std::shared_ptr<Platform::UI::Button> _boosterReplayButton;
    // Each booster button's badge, in the buttons' order (Undo, Remove Screw, Hammer, Replay): what its next
    // use costs in this puzzle, beside the currency's icon. Every use is bought, so this is what the button
    // counts.
    struct BoosterPrice {
        std::shared_ptr<Platform::SceneObject> badge;
        std::shared_ptr<Platform::UI::Image> icon;
        std::shared_ptr<Platform::UI::Text> amount;
    };
    std::array<BoosterPrice, 4> _boosterPrices;
    std::shared_ptr<Platform::UI::RectTransform> _gameboardRectTransform;
    std::shared_ptr<Platform::SceneObject> _outOfMovesVisuals;
    std::shared_ptr<Platform::UI::CanvasGroup> _outOfMovesCanvasGroup;
    std::shared_ptr<Platform::UI::Button> _outOfMovesBoosterButton;
    std::shared_ptr<Platform::SceneObject> _skipLevelAdVisuals;
    std::shared_ptr<Platform::UI::CanvasGroup> _skipLevelAdCanvasGroup;
    std::shared_ptr<Platform::UI::Button> _skipLevelAdButton;
    std::string _skipLevelRewardAdUnitID;
    bool _showSkipLevelAdOnAdLoaded = false;
    std::shared_ptr<Platform::SceneObject> _rewardBannerContainter;
    std::shared_ptr<RewardContainer> _levelRewards;
    std::shared_ptr<Platform::SceneObject> _adTooltipContainer;
    std::shared_ptr<GameplayTutorialTooltip> _unlockableHoleTooltip;
    std::shared_ptr<GameplayTutorialTooltip> _screwPowerupTooltip;
    Platform::DateTime _adToolTipShownTime;
    std::shared_ptr<Platform::SceneObject> _timerContainer;
    std::shared_ptr<Platform::UI::Text> _timerText;
    std::shared_ptr<Platform::SceneObject> _comboEffectParent;
    std::vector<std::shared_ptr<ComboTextUI>> _combo2;
    std::vector<std::shared_ptr<ComboTextUI>> _combo3;
    std::vector<std::shared_ptr<ComboTextUI>> _combo4;
    std::vector<std::shared_ptr<ComboTextUI>> _combo5;

    int _prevTime = -1;
    bool _final30Shake = false;
    // The whole second the timer text shows; the text is rebuilt only when it changes.
    int _shownSecond = -1;
    std::shared_ptr<Platform::Tween> _timerPulse;
    std::unique_ptr<Platform::CameraShake> _cameraShake;
    float _shakeTime = 0.0f;
    bool _clickHandlersAttached = false;
    // Ends a set-up still waiting for its frames when the screen goes.
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::UI::Screens
