#pragma once

#include "Scripts/UIScripts/Popups/BoosterPurchasePopupDTO.h"

#include <memory>

namespace ZiBPlatform::Gameplay {
class GameboardHole;
}

namespace ZiBPlatform::UI::Popups {

// The unlock offer for one locked board hole; its confirmation fires
// "ZibGameplayEvents.Boosters.Trigger_UnlockHole" with the hole and the correlation id.
class UnlockGameboardHolePopupDTO : public BoosterPurchasePopupDTO {
public:
    UnlockGameboardHolePopupDTO() { PowerupType = Managers::PowerupType::UnlockableHole; }

    std::shared_ptr<Gameplay::GameboardHole> GameboardHole;
};

} // namespace ZiBPlatform::UI::Popups
