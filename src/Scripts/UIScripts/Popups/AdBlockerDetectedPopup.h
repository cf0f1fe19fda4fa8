#pragma once

#include "Scripts/UIScripts/Popups/ModalPopup.h"

#include <memory>

namespace VIDazedize::UI::Managers::Popups {

// The ad-blocker notice ("AdBlockerDetectedPopup"): open only while the ad manager holds a blocker as
// detected (pushed when it does not, it closes in its initialisation and is never shown; it also closes
// when the blocker goes); its call-to-action opens the shop on the tickets. Main thread only.
class AdBlockerDetectedPopup : public ModalPopup {
public:
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void OnMainButtonClick() override;

protected:
    void RegisterEventDTOs() override;

private:
    void OnAdBlockDetectedChanged(const Platform::ArgsPtr& args);
};

} // namespace VIDazedize::UI::Managers::Popups
