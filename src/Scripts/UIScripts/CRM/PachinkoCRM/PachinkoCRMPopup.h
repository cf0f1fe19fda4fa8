#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Delegate.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/UIScripts/CRM/GenericCRMPopUp.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Templates {
class CurrencyTemplate;
}

namespace ZiBPlatform {
class RewardContainer;
}

namespace ZiBPlatform::UI::CRM {
class DynamicCRMContent;
}

namespace ZiBPlatform::UI::Utils {
class ProgressBar;
class TimerCounter;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::CRM::Pachinko {

// The journey popup, a CRM popup shown for the journey's live-op content (its entity id is the journey's
// id): progress through the levels, the next level's prize and the grand prize, the button that plays the
// next level, and the journey's two machines with the player's balls for each (a machine is offered only
// with enough balls for its cheapest bucket). A prize pending from the last won level is paid here with
// fly-ups. The first visit runs the guidance: balls are topped up and only the left machine is offered.
// Closing it tells the game flow ("PlatformEvents.Journey.Trigger_CrmPopupClosed"). Main thread only; its
// waits end with the popup.
class PachinkoCRMPopup : public UI::CRM::GenericCRMPopUp {
public:
    static constexpr const char* TemplateKey = "PachinkoCRMPopup";
    static constexpr double AwardDelaySeconds = 0.5;
    static constexpr float MissingBallsDelaySeconds = 0.35f;

    // --- set on the template
    std::shared_ptr<Platform::UI::Button> _infoBtn;
    std::shared_ptr<RewardContainer> _nextRewards;
    std::shared_ptr<RewardContainer> _finalReward;
    std::shared_ptr<Platform::UI::Button> _playBtn;
    std::shared_ptr<Platform::UI::Text> _progressText;
    std::shared_ptr<UI::Utils::TimerCounter> _timerCounter;
    std::shared_ptr<UI::Utils::ProgressBar> _progressFill;
    std::shared_ptr<Platform::SceneObject> _levelsCompleteVisuals;
    std::shared_ptr<Platform::UI::Button> _pachinkoLBtn;
    std::shared_ptr<VIDazedize::UI::Templates::CurrencyTemplate> _pachinkoLCurrency;
    std::shared_ptr<Platform::UI::Image> _slotBGL;
    std::shared_ptr<Platform::UI::Image> _redGlowL;
    std::shared_ptr<Platform::UI::Button> _pachinkoRBtn;
    std::shared_ptr<VIDazedize::UI::Templates::CurrencyTemplate> _pachinkoRCurrency;
    std::shared_ptr<Platform::UI::Image> _slotBGR;
    std::shared_ptr<Platform::UI::Image> _redGlowR;
    std::shared_ptr<Platform::UI::CanvasGroup> _ftueVisuals;
    std::shared_ptr<Platform::SceneObject> _completedVisuals;
    std::shared_ptr<Platform::UI::Button> _completedBtn;
    std::shared_ptr<Platform::SceneObject> _machineVisuals;

    void Initialize(const Platform::ArgsPtr& args) override;
    void HandleCloseButtonAction() override;
    void Dispose() override;

    void OnPlayButtonClick();
    void OnLeftMachineClick();
    void OnRightMachineClick();
    void OnInfoButtonClick();
    void OnCompletedButtonClick();
    // Sets that button's interactivity.
    void EnablePachinkoBtn(const std::shared_ptr<Platform::UI::Button>& button, bool enabled);

    // The smallest ball count of the machine's buckets; the largest int without buckets or machine.
    static int SmallestBallCount(const TGDataAccess::Models::PachinkoGameMode* machine);

    const std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey>& JourneyData() const noexcept {
        return _journeyData;
    }
    const std::string& NextLevelID() const noexcept { return _nextLevelID; }
    int CurrentLevel() const noexcept { return _currentLevel; }
    bool AllLevelsCompleted() const noexcept { return _allLevelsCompleted; }
    bool FtueActive() const noexcept { return _ftueActive; }

    std::string TypeName() const override { return "ZiBPlatform.CRM.Pachinko.PachinkoCRMPopup"; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Platform::Task<> AwardPrize(std::weak_ptr<PachinkoCRMPopup> weakSelf,
                                       Platform::CancellationToken token);
    std::weak_ptr<PachinkoCRMPopup> Weak();
    void SetRewards(bool pending);
    void EnableMachines();
    void OnRewardParticlesFinished();
    void OnJourneyOver();
    void PlayMachine(const std::shared_ptr<TGDataAccess::Models::PachinkoGameMode>& machine);
    void StopTweens(bool complete);
    void StopListening();

    std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey> _journeyData;
    std::string _nextLevelID;
    bool _allLevelsCompleted = false;
    int _currentLevel = 0;
    std::shared_ptr<TGDataAccess::Models::PachinkoGameMode> _pachinkoL;
    std::shared_ptr<TGDataAccess::Models::PachinkoGameMode> _pachinkoR;
    std::shared_ptr<UI::CRM::DynamicCRMContent> _dynamicCRMContent;
    bool _ftueActive = false;
    Platform::Delegate<void()> _journeyOverHandler;
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::CRM::Pachinko
