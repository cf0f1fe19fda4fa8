#pragma once

#include "Core/Managers/UI/Elements/ScreenBase.h"
#include "Core/Managers/UI/ScreensManager.h"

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

namespace VIDazedize::Settings {
class RewardsSettingsBase;
} // namespace VIDazedize::Settings

namespace ZiBPlatform::UI::Utils {
class ProgressBar;
class Speedometer;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::Lobby {
class LobbyBottomBar;
class LobbyMapController;
class MultiplierAdMedallion;
} // namespace ZiBPlatform::UI::Lobby

namespace ZiBPlatform::UI::Modular {
class AdBannerCloseBtn;
} // namespace ZiBPlatform::UI::Modular

namespace ZiBPlatform::UI::Screens {

// The home screen between levels ("LobbyScreen"): over the current theme's lobby background, the level map,
// Play, the daily-login button with its dot, the bonus wheel with its progress to the next spin and the
// league multiplier gauge and button. The buttons only raise bus keys the lobby state answers. While it
// shows and no popup is showing or queued it pings the lobby once a second. Main thread only.
class LobbyScreen : public VIDazedize::UI::Managers::Screens::ScreenBase {
public:
    static constexpr const char* TemplateKey = "LobbyScreen";
    static constexpr const char* TooltipString = "Complete {0} more<br>levels to spin";
    static constexpr float ContentFadeSeconds = 0.2f;
    static constexpr float TooltipFadeSeconds = 0.25f;
    static constexpr float PingSeconds = 1.0f;
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    // The progress text and bar for `left` of `total` levels; a total of 0 shows "0/0" and an empty bar.
    static std::string ProgressText(int left, int total);
    static float ProgressValue(int left, int total) noexcept;

    void OnPlayPressed();
    void OnDailyLoginPressed();
    void OnBonusWheelPressed();

    std::shared_ptr<Platform::UI::Image> _themeBG;
    std::shared_ptr<Platform::UI::Button> _playGameButton;
    std::shared_ptr<Platform::UI::Button> _dailyLoginButton;
    std::shared_ptr<Platform::UI::Button> _bonusWheelButton;
    std::shared_ptr<Platform::UI::Button> _debugButton;
    std::shared_ptr<Lobby::LobbyMapController> _mapController;
    std::shared_ptr<Platform::UI::Text> _debugText;
    std::shared_ptr<Platform::SceneObject> _dailyLoginNotificationPip;
    std::shared_ptr<Platform::UI::Text> _bonusWheelProgressText;
    std::shared_ptr<Utils::ProgressBar> _bonusWheelProgressBar;
    std::shared_ptr<Platform::SceneObject> _bonusWheelProgressParent;
    std::shared_ptr<Platform::SceneObject> _bonusWheelTooltip;
    std::shared_ptr<Platform::UI::Text> _bonusWheelTooltipText;
    std::shared_ptr<Platform::SceneObject> _bonusWheelSpinButton;
    std::shared_ptr<Utils::Speedometer> _speedometer;
    std::shared_ptr<Platform::UI::Button> _multiplierBtn;
    std::shared_ptr<Platform::UI::CanvasGroup> _contentCanvasGroup;
    std::shared_ptr<Lobby::LobbyBottomBar> _bottomBar;
    // The game's own close button over the banner.
    std::shared_ptr<Modular::AdBannerCloseBtn> _adBannerCloseBtn;
    std::shared_ptr<Lobby::MultiplierAdMedallion> _medallion;
    float _bonusWheelTooltipTimeout = 3.0f;

    int GamesLeftToUnlockBonusWheel() const noexcept { return _gamesLeftToUnlockBonusWheel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void RegisterEventDTOs() override;

private:
    void SetupBonusWheel(const VIDazedize::Settings::RewardsSettingsBase& settings);
    void RefreshBackground();
    void RefreshDailyLoginPip();
    void SetMultiplierGauge(float multiplier);
    void OnThemeImagesChanged(const Platform::ArgsPtr& args);
    void OnBonusWheelSpun(const Platform::ArgsPtr& args);
    void OnDailyRewardClaimed(const Platform::ArgsPtr& args);
    void OnBlockStatusChanged(const Platform::ArgsPtr& args);
    void OnBannerAdDisplayed(const Platform::ArgsPtr& args);
    void OnMultiplierPressed();

    int _gamesLeftToUnlockBonusWheel = 0;
    float _pingTimer = 0.0f;
    bool _leaguesEnabled = true;
};

} // namespace ZiBPlatform::UI::Screens
