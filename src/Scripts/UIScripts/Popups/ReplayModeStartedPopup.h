#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"

namespace VIDazedize::UI::Managers::Popups {

// The notice that replay mode has begun ("ReplayModeStartedPopup"). Closing it lets the game manager go on
// ("PlatformEvents.Game.Trigger_ReplayModeStartedPopupClose"), after the close and only when that call closed
// it. Main thread only.
class ReplayModeStartedPopup : public PopupBase {
public:
    static void RegisterTemplate();

    void CloseUIElement() override;
};

} // namespace VIDazedize::UI::Managers::Popups
