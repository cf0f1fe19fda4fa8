#pragma once

#include "Core/Managers/UI/Elements/ScreenBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class RectTransform;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Screens {

class FullTestGameplayScreenDTO;

// The full-test mode's screen: the level's number, the stage dots (the second shows on a level's second
// board), the area the board is fitted into and a pause button that leaves the walk
// ("Gameplay.Trigger_GameQuit"). Two frames after it is initialised (its layout has settled by then) it
// fits the board when it was handed a scaler and tells the manager. It is destroyed when it closes. Main
// thread only.
class FullTestGameplayScreen : public VIDazedize::UI::Managers::Screens::ScreenBase {
public:
    static constexpr const char* TemplateKey = "FullTestGameplayScreen";
    static constexpr unsigned FramesBeforeFit = 2;

    // Registers "FullTestGameplayScreen": a full-screen canvas with the label, the marker, the board
    // area and the pause button.
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;

    const std::shared_ptr<Platform::UI::Text>& LevelText() const noexcept { return _levelText; }
    const std::shared_ptr<Platform::SceneObject>& Stage02Dot() const noexcept { return _stage02Dot; }
    const std::shared_ptr<Platform::UI::Button>& PauseButton() const noexcept { return _pauseButton; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Platform::Task<> FitBoardLater(std::weak_ptr<FullTestGameplayScreen> screen,
                                          Platform::CancellationToken token);
    void FitBoard();
    void OnPausePressed();

    std::shared_ptr<Platform::UI::Text> _levelText;
    std::shared_ptr<Platform::SceneObject> _stage01Dot;
    std::shared_ptr<Platform::SceneObject> _stage02Dot;
    std::shared_ptr<Platform::UI::RectTransform> _gameboardRectTransform;
    std::shared_ptr<Platform::UI::Button> _pauseButton;
    std::shared_ptr<FullTestGameplayScreenDTO> _gameplayScreenDTO;
    // Ends a fit still waiting for its frames when the screen goes.
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::UI::Screens
