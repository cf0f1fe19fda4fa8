#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"

namespace VIDazedize::UI::Managers::Popups {

// The first-time introduction of the ice blockers ("IceFeatureFtuePopup"). Closing it resumes the paused
// board ("ZibGameplayEvents.Trigger_ResumeGameAfterAdTooltip"), after the close and only when that call
// closed it. Main thread only.
class IceFeatureFtuePopup : public PopupBase {
public:
    static void RegisterTemplate();

    void CloseUIElement() override;
};

} // namespace VIDazedize::UI::Managers::Popups
