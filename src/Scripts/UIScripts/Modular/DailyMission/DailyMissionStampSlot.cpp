/*
 * Shows one mission's progress as an image fill and a capped "done/target" text.
 */
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionStampSlot.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionUtils.h"

#include <algorithm>

namespace ZiBPlatform::UI::Modular::DailyMission {

void DailyMissionStampSlot::Setup(const VIDazedize::DailyMission::DailyMissionData& mission) {
    DailyMissionId = mission.Id.value_or("");
    if (_filledImage) {
        _filledImage->SetFillAmount(DailyMissionUtils::GetProgressRatio(mission));
    }
    if (_progressText) {
        // The text object is hidden for completed and non-cumulative missions, yet its text is
        // still written below.
        _progressText->gameObject().SetActive(mission.Cumulative && !mission.Completed);
        const int target = DailyMissionUtils::Rounded(mission.Target);
        // Capped after rounding so that overshoot doesn't show: progress 12 of 10 reads "10/10".
        const int done = std::min(DailyMissionUtils::Rounded(mission.Progress), target);
        _progressText->SetText(std::to_string(done) + "/" + std::to_string(target));
    }
}

} // namespace ZiBPlatform::UI::Modular::DailyMission
