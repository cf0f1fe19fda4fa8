#pragma once

#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"

#include <memory>

namespace VIDazedize::DailyMission {
class DailyMissionSetData;
} // namespace VIDazedize::DailyMission

namespace VIDazedize::UI::Managers::Popups {

// The data of the daily-mission popups: the set they show.
class DailyMissionPopupDTO : public PopupBaseDTO {
public:
    std::shared_ptr<DailyMission::DailyMissionSetData> MissionData;
};

} // namespace VIDazedize::UI::Managers::Popups
