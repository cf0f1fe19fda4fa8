#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <array>
#include <memory>
#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class CanvasGroup;
class ParticleText;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI {
class CustomButton;
} // namespace ZiBPlatform::UI

namespace ZiBPlatform::UI::Popups {

class LCChest;
class LCLeague;
class LCPassportStamps;
class LevelCompleteDto;

// The end of a travel level ("LevelCompletePopup"): a random headline with fireworks and confetti, the
// time the level took, and the chest and passport panels, whose prizes its one button claims (passport
// first, then the chest) before it closes and fires "Gameplay.LevelEndedPopupClosed". The instance is
// kept after it closes, so every push initialises all of its state and its panels again.
// Main thread only.
class LevelCompletePopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr std::array<const char*, 7> CongratsStrings = {
        "WELL DONE!", "GREAT JOB!", "YOU DID IT!", "NICE WORK!", "WOW!!!", "OUTSTANDING!", "CRUSHED IT!"};
    static constexpr float FadeInSeconds = 0.25f;
    static constexpr double FireworksSeconds = 1.0;
    static constexpr double ConfettiSeconds = 0.5;
    static constexpr double AfterChestSeconds = 1.0;

    static void RegisterTemplate();
    // "It took you MM:SS to complete!": whole minutes, then the seconds left truncated.
    static std::string TimeText(float seconds);

    void Initialize(const Platform::ArgsPtr& args) override;
    void CloseUIElement() override;
    void Hide() override;
    void RefocusFromHidden() override;

    void PlayBtnPressed();
    void AttemptToPlayNextLevel();

    const std::shared_ptr<LevelCompleteDto>& Dto() const noexcept { return _levelCompleteDto; }
    bool PlayButtonPressed() const noexcept { return _playBtnPressed; }

    // --- set on the template
    std::shared_ptr<Platform::UI::CanvasGroup> _popupCanvasGroup;
    std::shared_ptr<Platform::UI::Text> _timeToCompleteText;
    std::shared_ptr<CustomButton> _ctaButton; // with its own press sound
    std::shared_ptr<Platform::UI::Text> _ctaButtonText;
    std::shared_ptr<Platform::SceneObject> _fireworks;
    std::shared_ptr<Platform::SceneObject> _confettiRain;
    std::shared_ptr<Platform::UI::ParticleText> _congratsText;
    std::shared_ptr<LCChest> _lcChest;
    std::shared_ptr<LCPassportStamps> _lcPassportStamps;
    std::shared_ptr<LCLeague> _lcLeague;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RegisterEventDTOs() override;

private:
    std::shared_ptr<LevelCompletePopup> SharedSelf();
    static Platform::Task<> InitializeAsync(std::shared_ptr<LevelCompletePopup> self,
                                            Platform::CancellationToken token);
    static Platform::Task<> PlayIntroVisuals(std::shared_ptr<LevelCompletePopup> self,
                                             Platform::CancellationToken token);
    static Platform::Task<> SwitchToLeagueResults(std::shared_ptr<LevelCompletePopup> self,
                                                  Platform::CancellationToken token);
    static Platform::Task<> PlayBtnPressedAsync(std::shared_ptr<LevelCompletePopup> self,
                                                Platform::CancellationToken token);
    static Platform::Task<> ResumeAfterChest(std::shared_ptr<LevelCompletePopup> self,
                                             Platform::CancellationToken token);
    void CurrencyFlyUpCompleted(const Platform::ArgsPtr& args);
    void OnFailedToDisplayChest();
    void ShowLeagueOrContinue();
    void SetContentVisible(bool visible);

    std::shared_ptr<LevelCompleteDto> _levelCompleteDto;
    bool _playBtnPressed = false;
    bool _subscribedToChest = false;
    // One per show: a close or the object's end stops that show's routines at their next step.
    std::shared_ptr<Platform::CancellationTokenSource> _show;
};

} // namespace ZiBPlatform::UI::Popups
