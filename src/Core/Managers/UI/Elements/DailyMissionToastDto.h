/*
 * Carries the content of a daily-mission progress toast, on top of the display condition it
 * inherits.
 */
#pragma once

#include "Core/Managers/DailyMission/DailyMissionSetType.h"
#include "Core/Managers/UI/Elements/ToastBaseDTO.h"

#include <memory>
#include <string>

namespace VIDazedize::DailyMission {
// Declared only, which is enough for the shared pointer; code that reads its members needs the
// full definition.
class DailyMissionSetData;
} // namespace VIDazedize::DailyMission

namespace VIDazedize::UI::Managers::Toasts {

// The data of the daily-mission progress toast ("DailySingleMissionToast").
class DailyMissionToastDto : public ToastBaseDTO {
public:
    std::string Title;
    std::string Text;
    DailyMission::DailyMissionSetType Type = DailyMission::DailyMissionSetType::Normal;
    // Null until the pusher sets it.
    std::shared_ptr<DailyMission::DailyMissionSetData> DailyMissionSetData;
};

} // namespace VIDazedize::UI::Managers::Toasts
