/*
 * Holds the arithmetic for scroll range, zone tabs and climb times along with the glow and sound
 * calls, and reads row metrics and league data that the derived leaderboard must have filled in
 * first.
 */
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardBase.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace ZiBPlatform::UI::Leagues {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::Audio::AudioTypeId;

void LeagueLeaderboardBase::OnEnable() {
    AsyncComponent::OnEnable();
    // A glow cut short by disabling must not be visible when the board comes back.
    Glow().Hide();
}

void LeagueLeaderboardBase::OnDestroy() {
    Platform::Tweens::Kill(this);
    AsyncComponent::OnDestroy();
}

float LeagueLeaderboardBase::GetDurationForDistance(float start, float end) {
    // A distance of 250 gives ceil(2.5) = 3 steps, so 0.3 s; the cap applies from 2400 on, and no
    // distance takes no time.
    return std::min(std::ceil(std::fabs(end - start) / 100.0f) * 0.1f, 2.5f);
}

void LeagueLeaderboardBase::PlayLeaderboardSFX(int difference) {
    if (difference > 2) {
        EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_AudioPlay,
                                         AudioTypeId::SFX_Leaderboard_Swoosh);
    }
}

void LeagueLeaderboardBase::GlowSplode(float targetSlotPosition) {
    Glow().Play(std::static_pointer_cast<LeagueLeaderboardBase>(SharedFromThis()), targetSlotPosition);
}

float LeagueLeaderboardBase::MaxScroll() const {
    if (!_leaderboardParent) {
        return 0.0f;
    }
    // Negative when the content is shorter than the viewport; ClampScroll raises it to 0, since
    // std::clamp needs a lower bound not above the upper one.
    return _leaderboardParent->rect().height - 2.0f * _contentHalfHeight;
}

float LeagueLeaderboardBase::BelowZoneTabs(int index, float y) const {
    if (!_leagueDefinition) {
        return y;
    }
    // The index counts from 0. With 30 places, 5 promoted and 5 relegated, index 4 is not moved, 5
    // to 24 move by one tab, and 25 onwards by two.
    if (_leagueDefinition->PromoteTopCount > 0 && index + 1 > _leagueDefinition->PromoteTopCount) {
        y -= TabHeight;
    }
    if (index + 1 > _leagueDefinition->InstanceMaxPlayers - _leagueDefinition->RelegateBottomCount) {
        y -= TabHeight;
    }
    return y;
}

float LeagueLeaderboardBase::ClampScroll(float target) const {
    return std::clamp(target, 0.0f, std::max(0.0f, MaxScroll()));
}

} // namespace ZiBPlatform::UI::Leagues
