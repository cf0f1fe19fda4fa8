#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"

#include <memory>

namespace Platform::UI {
class Button;
}

namespace ZiBPlatform::UI::Popups {

// The pause popup of a played level ("GameplayPausePopup"): resume (its close button), retry, back to the
// main menu (hidden in the level editor) and the settings, which open over it. The popups manager keeps
// the instance after it closes and shows it again on the next pause. Main thread only.
class GameplayPausePopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "GameplayPausePopup";

    static void RegisterTemplate();

    const std::shared_ptr<Platform::UI::Button>& MainMenuButton() const noexcept { return _mainMenuButton; }
    const std::shared_ptr<Platform::UI::Button>& RetryButton() const noexcept { return _retryButton; }
    const std::shared_ptr<Platform::UI::Button>& SettingsButton() const noexcept { return _settingsButton; }

    void HandleCloseButtonAction() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnMainMenuPressed();
    void OnRetryPressed();
    void OnSettingsPressed();

    std::shared_ptr<Platform::UI::Button> _mainMenuButton;
    std::shared_ptr<Platform::UI::Button> _retryButton;
    std::shared_ptr<Platform::UI::Button> _settingsButton;
};

} // namespace ZiBPlatform::UI::Popups
