#pragma once

#include "Platform/Tasks/Task.h"
#include "Scripts/UIScripts/Popups/ModalPopup.h"

#include <memory>

namespace VIDazedize::UI::Managers::Popups {

// The ad-blocker notice ("AdBlockerDetectedPopup"): open only while the ad manager holds a blocker as
// detected (it closes on the frame after it was pushed when it does not, and when the blocker goes); its
// call-to-action opens the shop on the tickets. Main thread only.
class AdBlockerDetectedPopup : public ModalPopup {
public:
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void OnMainButtonClick() override;

protected:
    void RegisterEventDTOs() override;

private:
    static Platform::Task<> CloseThisShowingNextFrame(std::weak_ptr<AdBlockerDetectedPopup> weakPopup,
                                                      int uniqueId);
    void OnAdBlockDetectedChanged(const Platform::ArgsPtr& args);
};

} // namespace VIDazedize::UI::Managers::Popups
