#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Args.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"

#include <memory>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Utils {
class ProgressBar;
class TimerCounter;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::CRM::Pachinko {

class PachinkoEventOverPopupDTO;

// "PachinkoEventOverPopup", opened by a machine that ran out of balls: while journey levels remain it
// invites the player to play them (the journey popup), otherwise it says the event is over. Leaving it by
// its close button, or confirming with no balls of either kind, returns to the lobby. Main thread only.
class PachinkoEventOverPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "PachinkoEventOverPopup";

    // --- set on the template
    std::shared_ptr<Platform::UI::Text> _progressText;
    std::shared_ptr<UI::Utils::ProgressBar> _progressFill;
    std::shared_ptr<UI::Utils::TimerCounter> _timerCounter;
    std::shared_ptr<Platform::SceneObject> _outOfBallsContainer;
    std::shared_ptr<Platform::UI::Button> _playLevelsButton;
    std::shared_ptr<Platform::UI::Button> _infoButton;
    std::shared_ptr<Platform::SceneObject> _eventOverContainer;
    std::shared_ptr<Platform::UI::Button> _confirmButton;

    void Initialize(const Platform::ArgsPtr& args) override;
    void HandleCloseButtonAction() override;

    void OnPlayLevelsButtonClick();
    void OnInfoButtonClick();
    void OnConfirmButtonClick();

    int CurrentLevel() const noexcept { return _currentLevel; }

    std::string TypeName() const override { return "ZiBPlatform.CRM.Pachinko.PachinkoEventOverPopup"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string JourneyId() const;

    std::shared_ptr<PachinkoEventOverPopupDTO> _popupDTO;
    std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey> _journeyData;
    int _currentLevel = 0;
};

} // namespace ZiBPlatform::CRM::Pachinko
