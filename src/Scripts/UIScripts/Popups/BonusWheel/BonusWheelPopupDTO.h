#pragma once

#include "Core/Managers/Rewards/GameRewards.h"
#include "Core/Managers/UI/GameSceneContext.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"

#include <memory>

namespace VIDazedize::UI::Managers::Popups {

// Opens the bonus wheel; it shows in the lobby only.
class BonusWheelPopupDTO : public PopupBaseDTO {
public:
    BonusWheelPopupDTO() { AllowedScreenContexts = Screens::GameSceneContext::Lobby; }
    void SetDefaultData() override { AllowedScreenContexts = Screens::GameSceneContext::Lobby; }
};

// A daily-login reward response for a popup; declared with the popup DTOs, opened by no popup.
class DailyLoginRewardPopupDTO : public PopupBaseDTO {
public:
    std::shared_ptr<VIDazedize::Managers::Rewards::DailyLoginRewardResponse> Response;
};

} // namespace VIDazedize::UI::Managers::Popups
