#pragma once

#include "Scripts/UIScripts/Popups/BoosterPurchasePopup.h"

#include <memory>

namespace ZiBPlatform::UI::Popups {

class UnlockGameboardHolePopupDTO;

// The booster purchase popup for unlocking one locked board hole ("UnlockGameboardHolePopup"): paying (or
// a tutorial ad that fails to show) fires "ZibGameplayEvents.Boosters.Trigger_UnlockHole" with the hole and
// the correlation id instead of a start key. Main thread only.
class UnlockGameboardHolePopup : public BoosterPurchasePopup {
public:
    static constexpr const char* TemplateKey = "UnlockGameboardHolePopup";

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;

protected:
    void ActivateBooster(bool paidWithAd) override;
    void GrantTutorialBooster() override;

private:
    void UnlockHole();

    std::shared_ptr<UnlockGameboardHolePopupDTO> _uhPopupDTO;
};

} // namespace ZiBPlatform::UI::Popups
