#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"

#include <memory>

namespace Platform::UI {
class Button;
}

namespace ZiBPlatform::UI::Popups {

// The prompt that asks the player to allow notifications ("AllowNotificationsPopup"): the accept button
// asks for the system permission, the close button declines for now (the prompt may come back). Both save
// the user record first and report the choice. Main thread only.
class AllowNotificationsPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static void RegisterTemplate();

    const std::shared_ptr<Platform::UI::Button>& AcceptButton() const noexcept { return _acceptButton; }

    void HandleCloseButtonAction() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAccept();
    static void SaveRecord();
    static void SendChoice(const char* choice);

    std::shared_ptr<Platform::UI::Button> _acceptButton;
};

} // namespace ZiBPlatform::UI::Popups
