/*
 * Fills the text, bar and gift of a mission set, leaving the number rules to DailyMissionUtils.
 */
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionProgressBar.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionUtils.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"

namespace ZiBPlatform::UI::Modular::DailyMission {

namespace {

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

} // namespace

void DailyMissionProgressBar::Setup(const VIDazedize::DailyMission::DailyMissionSetData& set) {
    if (_progressText) {
        _progressText->SetText(DailyMissionUtils::GetProgressText(set));
    }
    // Text and bar can differ: in a Normal set of three with just the first mission completed, the
    // text reads "1/3" while the bar is full.
    const auto* first = set.Missions.empty() ? nullptr : &set.Missions.front();
    if (_progressBar) {
        _progressBar->SetValue(first ? DailyMissionUtils::GetProgressRatio(*first) : 0.0f);
    }
    // False whenever first is null, so the && below never dereferences a null pointer.
    const bool giftShown = first && !set.Collected;
    SetActiveIfPresent(_normalGift, giftShown && !first->Completed);
    SetActiveIfPresent(_completedGift, giftShown && first->Completed);
}

} // namespace ZiBPlatform::UI::Modular::DailyMission
