/*
 * Turns mission data into the progress texts and fill ratios of the daily-mission views.
 * GetProgressText picks a rule by set type, and GetProgressRatio settles completed and
 * non-cumulative missions before leaving the division to Ratio.
 */
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionUtils.h"

#include "Platform/Runtime/Mathf.h"
#include "Platform/Runtime/NumberFormat.h"

#include <algorithm>

namespace ZiBPlatform::UI::Modular::DailyMission {

using VIDazedize::DailyMission::DailyMissionData;
using VIDazedize::DailyMission::DailyMissionSetData;
using VIDazedize::DailyMission::DailyMissionSetType;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int DailyMissionUtils::Rounded(const Platform::Decimal& value) {
    return Platform::Mathf::RoundToInt(value.ToSingle());
}

// Drops the fraction toward zero, so 2.9 gives 2. Passing through double keeps integers exact up
// to 2^53.
long long DailyMissionUtils::Truncated(const Platform::Decimal& value) {
    return static_cast<long long>(Platform::Decimal::Truncate(value).ToDouble());
}

std::string DailyMissionUtils::GetProgressText(const DailyMissionSetData& set) {
    const auto type = set.DailyMissionSetType();
    if (type == DailyMissionSetType::DediroVuruzivav || set.Missions.empty()) {
        return std::string();
    }
    if (type == DailyMissionSetType::Normal) {
        const auto done = std::count_if(set.Missions.begin(), set.Missions.end(),
                                        [](const DailyMissionData& m) { return m.Completed; });
        return std::to_string(done) + "/" + std::to_string(set.Missions.size());
    }
    if (type == DailyMissionSetType::VideoQuest) {
        const auto& last = set.Missions.back();
        // The target is truncated but the progress rounded, then capped: 4.6 of 5.9 reads "5/5".
        // Only the done side has group separators, as in "1,234/5000".
        const long long target = Truncated(last.Target);
        const long long done = std::min<long long>(Rounded(last.Progress), target);
        return Platform::FormatArg(done).Format("N0") + "/" + std::to_string(target);
    }
    const auto& first = set.Missions.front();
    const int target = Rounded(first.Target);
    if (type == DailyMissionSetType::Superstar) {
        // Stays zero for a mission neither completed nor cumulative. A completed one shows the
        // whole target whatever its progress says.
        Platform::Decimal value;
        if (first.Completed) {
            value = Platform::Decimal(target);
        } else if (first.Cumulative) {
            value = Platform::Decimal::Min(first.Progress, first.Target);
        }
        // One decimal at most, and none for whole amounts: 2.5 of 10 reads "$2.5/$10".
        return "$" + value.ToString("0.#") + "/$" + std::to_string(target);
    }
    int value = 0;
    if (first.Completed) {
        value = target;
    } else if (first.Cumulative) {
        value = std::min(Rounded(first.Progress), target);
    }
    return std::to_string(value) + "/" + std::to_string(target);
}

float DailyMissionUtils::GetProgressRatio(const DailyMissionData& mission) {
    if (mission.Completed) {
        return 1.0f;
    }
    if (!mission.Cumulative) {
        return 0.0f;
    }
    return Ratio(mission.Progress, mission.Target);
}

float DailyMissionUtils::Ratio(const Platform::Decimal& progress, const Platform::Decimal& target) {
    // Tested before dividing, so a zero target can't reach the division and a negative one can't
    // flip the sign.
    if (!(target > Platform::Decimal::Zero)) {
        return 0.0f;
    }
    const float ratio = (progress / target).ToSingle();
    // Progress past the target stays full (12 of 10 gives 1), and negative progress gives 0.
    return std::clamp(ratio, 0.0f, 1.0f);
}

} // namespace ZiBPlatform::UI::Modular::DailyMission
