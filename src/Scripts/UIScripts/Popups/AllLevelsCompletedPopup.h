#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"

namespace VIDazedize::UI::Managers::Popups {

// The all-levels-completed notice ("AllLevelsCompletedPopup"). Closing it leaves the level
// ("Gameplay.Trigger_GameQuit"), after the close and only when that call closed it. Main thread only.
class AllLevelsCompletedPopup : public PopupBase {
public:
    static void RegisterTemplate();

    void CloseUIElement() override;
};

} // namespace VIDazedize::UI::Managers::Popups
