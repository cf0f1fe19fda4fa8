#pragma once

#include "Core/Managers/DailyMission/DailyMissionDtos.h"

#include <string>

namespace ZiBPlatform::UI::Modular::DailyMission {

// The progress texts and ratios every daily-mission view shows. Rounded numbers go through single
// precision and round halves to even; numbers are written in the invariant culture.
class DailyMissionUtils {
public:
    // "done/total" by the set's type: missions completed for Normal, the last rung for the video quest,
    // dollars for Superstar, nothing for DediroVuruzivav, the first mission otherwise. Empty for a set
    // without missions.
    static std::string GetProgressText(const VIDazedize::DailyMission::DailyMissionSetData& set);
    // 1 when completed, 0 when not cumulative, else progress / target clamped to 0..1 (0 for a target of 0).
    static float GetProgressRatio(const VIDazedize::DailyMission::DailyMissionData& mission);
    // progress / target clamped to 0..1; 0 for a target of 0 or less.
    static float Ratio(const Platform::Decimal& progress, const Platform::Decimal& target);
    // The decimal through single precision, halves to even.
    static int Rounded(const Platform::Decimal& value);
    // The decimal's integer part.
    static long long Truncated(const Platform::Decimal& value);
};

} // namespace ZiBPlatform::UI::Modular::DailyMission
