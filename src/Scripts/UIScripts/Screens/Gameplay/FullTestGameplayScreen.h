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

// The full-test mode's screen: the level's number, a marker on a level's second board, the area the
// board is fitted into and a pause button that leaves the walk ("Gameplay.Trigger_GameQuit"). Two frames
// after it is initialised (its layout has settled by then) it fits the board and tells the manager.
// Main thread only.
class FullTestGameplayScreen : public VIDazedize::UI::Managers::Screens::ScreenBase {
public:
    static constexpr const char* TemplateKey = "FullTestGameplayScreen";
    static constexpr unsigned FramesBeforeFit = 2;

    // Registers "FullTestGameplayScreen": a full-screen canvas with the label, the marker, the board
    // area and the pause button.
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;

    const std::shared_ptr<Platform::UI::Text>& LevelText() const noexcept { return _levelText; }
    const std::shared_ptr<Platform::SceneObject>& SecondBoardMarker() const noexcept {
        return _secondBoardMarker;
    }
    const std::shared_ptr<Platform::UI::Button>& PauseButton() const noexcept { return _pauseButton; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Platform::Task<> FitBoardLater(std::weak_ptr<FullTestGameplayScreen> screen,
                                          Platform::CancellationToken token);
    void FitBoard();
    void OnPausePressed();

    std::shared_ptr<Platform::UI::Text> _levelText;
    std::shared_ptr<Platform::SceneObject> _secondBoardMarker;
    std::shared_ptr<Platform::UI::RectTransform> _boardArea;
    std::shared_ptr<Platform::UI::Button> _pauseButton;
    // Ends a fit still waiting for its frames when the screen goes.
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::UI::Screens
