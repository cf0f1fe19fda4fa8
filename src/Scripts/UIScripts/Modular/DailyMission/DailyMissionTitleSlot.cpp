/*
 * Copies one mission into the slot's public fields and its widgets. Setup passes the parts on to
 * the setters, which can also be called singly.
 */
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionTitleSlot.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionUtils.h"

namespace ZiBPlatform::UI::Modular::DailyMission {

void DailyMissionTitleSlot::Setup(const VIDazedize::DailyMission::DailyMissionData& mission) {
    DailyMissionId = mission.Id.value_or("");
    SetTitle(mission.Title.value_or(""));
    SetComplete(mission.Completed);
    FillProgress(mission.Cumulative, mission.Completed, mission.Progress, mission.Target);
}

void DailyMissionTitleSlot::SetTitle(const std::string& title) {
    // Stored before the widget check, so Title is right even when no text is bound.
    Title = title;
    if (_titleText) {
        _titleText->SetText(title);
    }
}

void DailyMissionTitleSlot::SetComplete(bool complete) {
    Complete = complete;
    if (_checkbox && !_checkbox->IsDestroyed()) {
        _checkbox->SetActive(complete);
    }
}

void DailyMissionTitleSlot::FillProgress(bool cumulativeMission, bool completed,
                                         const Platform::Decimal& progress, const Platform::Decimal& target) {
    if (!_filledImage) {
        return;
    }
    if (cumulativeMission && !completed) {
        _filledImage->SetFillAmount(DailyMissionUtils::Ratio(progress, target));
    } else {
        // A cumulative mission gets here only when completed, so the fill is 1 exactly for
        // completed missions. A running cumulative one took the branch above: 3 of 4 fills 0.75.
        _filledImage->SetFillAmount(cumulativeMission || completed ? 1.0f : 0.0f);
    }
}

} // namespace ZiBPlatform::UI::Modular::DailyMission
