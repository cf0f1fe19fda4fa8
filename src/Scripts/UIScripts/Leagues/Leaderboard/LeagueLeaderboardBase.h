#pragma once

#include "Core/TalvirUtils/AsyncComponent.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeaderboardGlow.h"
#include "TGDataAccess/Models/League/LeagueDefinition.h"
#include "TGDataAccess/Models/League/LeagueInstanceUser.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class CanvasGroup;
class RectTransform;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Leagues {

// What the weekly and the hard-challenge leaderboards share: the parts their templates set, the league and
// players shown, the row metrics, the scroll's range, and the glow and sound of a climb. How rows are made,
// laid out and moved is each leaderboard's own. Owned by its scene object; main thread only.
class LeagueLeaderboardBase : public VIDazedize::Utils::AsyncComponent {
public:
    using LeagueDefinition = TGDataAccess::Models::League::LeagueDefinition;
    using UserPtr = std::shared_ptr<TGDataAccess::Models::League::LeagueInstanceUser>;
    using UserList = std::vector<UserPtr>;

    static constexpr float SidePadding = 14.0f;
    static constexpr float SlotSpacing = 4.0f;
    static constexpr float TabHeight = 108.0f;

    // The climb's time for a distance: 0.1 s per 100 units begun, at most 2.5 s.
    static float GetDurationForDistance(float start, float end);
    // The swoosh of a climb past more than two places.
    static void PlayLeaderboardSFX(int difference);
    // The glow where the player's row lands; its tweens end with the leaderboard.
    void GlowSplode(float targetSlotPosition);

    float SlotHeight() const noexcept { return _slotHeight; }
    // The scroll position's range: 0 to this (0 without a layout).
    float MaxScroll() const;

    // --- set on the template
    std::shared_ptr<Platform::UI::RectTransform> _contentParent;
    std::shared_ptr<Platform::UI::RectTransform> _leaderboardParent;
    std::string _leaderboardTemplateKey;
    std::shared_ptr<Platform::UI::RectTransform> _promotionBG;
    std::shared_ptr<Platform::UI::RectTransform> _relegationBG;
    std::shared_ptr<Platform::SceneObject> _explosionFXOver;
    std::shared_ptr<Platform::UI::CanvasGroup> _explosionFXOverGroup;
    std::shared_ptr<Platform::SceneObject> _explosionFXUnder;
    std::shared_ptr<Platform::UI::RectTransform> _contentFrame;

protected:
    void OnEnable() override;
    void OnDestroy() override;

    LeaderboardGlow Glow() const { return {_explosionFXOver, _explosionFXOverGroup, _explosionFXUnder}; }
    // Within the scroll's range: content shorter than the viewport stays at the top.
    float ClampScroll(float target) const;
    // A row's y moved down past the zone tabs above it: the promotion tab after the promoted rows, the
    // relegation tab before the relegated ones.
    float BelowZoneTabs(int index, float y) const;

    std::shared_ptr<LeagueDefinition> _leagueDefinition;
    UserList _userList;
    float _slotHeight = 0.0f;
    float _slotHalfHeight = 0.0f;
    float _contentHalfHeight = 0.0f;
    int _playerIndex = 0;
    float _previousY = 0.0f;
    float _targetY = -1.0f;
};

} // namespace ZiBPlatform::UI::Leagues
