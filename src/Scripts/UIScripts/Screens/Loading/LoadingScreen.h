#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
} // namespace Platform

namespace Platform::UI {
class Button;
class Text;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Utils {
class ProgressBar;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI {

class SplashScreenAnim;

// The main scene's start-up screen: the splash first, then the loading view with the bar and its
// percentage while the managers start, and the failure panel with the failing managers' codes and a retry
// button when one reports a failure. The loading state hides it at bootstrap complete (deactivated, not
// destroyed); a restart reloads the scene and with it a new screen.
//
// Owned by its scene object. It listens to the bus from its creation (Awake) until its destruction, with
// listeners bound to itself. Main thread only, except ShowErrorPopup, which may be called from any thread
// and moves to the main thread before it touches the view.
class LoadingScreen : public Platform::Component {
public:
    // The asset key of the screen's template.
    static constexpr const char* TemplateKey = "LoadingScreen";
    // Between two codes on the failure panel, so several failures read apart.
    static constexpr const char* ErrorCodeSeparator = ", ";
    // The failure panel's message: a failed connection, unless a start-up threw while the data folder cannot
    // be created or written.
    static constexpr const char* ConnectionFailureMessage =
        "The game could not start. Check your connection and try again.";
    static constexpr const char* DataFolderFailureMessage =
        "The game could not save its data on this device. Check that its data folder can be created and "
        "written, then try again.";

    // Registers "LoadingScreen": a screen-space overlay canvas with the splash view (active) and the
    // loading view (inactive) holding the bar, the percentage and the hidden failure panel. Needs the
    // "ProgressBar" template when instantiated.
    static void RegisterTemplate();

    // The bar at `fraction` and the percentage as its whole part: 0.999 shows "99%".
    void UpdatePercentage(float fraction);
    // The splash has finished: the loading view replaces it, and the loading state hears of it.
    void SwitchToLoadingView();
    void BootstrapComplete();
    // Adds the code to the failure panel and shows it; completes once that is done on the main thread.
    Platform::Task<> ShowErrorPopup(int code);
    // The retry button: hides the failure panel and asks for the game's restart.
    void RestartGame();

    // Whether the persistent-data folder exists (or can be made now) and can be written.
    static bool IsDataFolderUsable();

    // "{0}%" of the whole part of fraction × 100, kept within 0..100.
    static std::string PercentageText(float fraction);

    const std::shared_ptr<Platform::SceneObject>& SplashScreenParent() const noexcept {
        return _splashScreenParent;
    }
    const std::shared_ptr<SplashScreenAnim>& SplashAnim() const noexcept { return _splashScreenAnim; }
    const std::shared_ptr<Platform::SceneObject>& LoadingParent() const noexcept { return _loadingParent; }
    const std::shared_ptr<Utils::ProgressBar>& LoadingBar() const noexcept { return _loadingBar; }
    const std::shared_ptr<Platform::UI::Text>& LoadingPercent() const noexcept { return _loadingPercent; }
    const std::shared_ptr<Platform::UI::Text>& ErrorText() const noexcept { return _errorText; }
    const std::shared_ptr<Platform::UI::Text>& MessageText() const noexcept { return _messageText; }
    const std::shared_ptr<Platform::SceneObject>& NoInternetParent() const noexcept {
        return _noInternetParent;
    }
    const std::shared_ptr<Platform::UI::Button>& RetryBtn() const noexcept { return _retryBtn; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLoadingPercentageChanged(const Platform::ArgsPtr& args);
    void OnBootstrapComplete(const Platform::ArgsPtr& args);
    void OnManagerFailed(const Platform::ArgsPtr& args);
    void AppendErrorCode(int code);

    std::shared_ptr<Platform::SceneObject> _splashScreenParent;
    std::shared_ptr<SplashScreenAnim> _splashScreenAnim;
    std::shared_ptr<Platform::SceneObject> _loadingParent;
    std::shared_ptr<Utils::ProgressBar> _loadingBar;
    std::shared_ptr<Platform::UI::Text> _loadingPercent;
    std::shared_ptr<Platform::UI::Text> _errorText;
    std::shared_ptr<Platform::UI::Text> _messageText;
    std::shared_ptr<Platform::SceneObject> _noInternetParent;
    std::shared_ptr<Platform::UI::Button> _retryBtn;
};

} // namespace ZiBPlatform::UI
