#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Scene/Component.h"
#include "TGDataAccess/Models/League/LeagueGroups.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class Transform;
namespace UI {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace UI
} // namespace Platform

namespace TGDataAccess::Models::League {
struct LeagueDefinition;
} // namespace TGDataAccess::Models::League

namespace ZiBPlatform::UI::Leagues {

class LeagueInfoTile;

// A league of the weekly selection popup's ladder: its name on its background. No behaviour of its own.
class LeagueMinimalInfoTile : public Platform::Component {
public:
    std::shared_ptr<Platform::UI::Text> LeagueTitle;
    std::shared_ptr<Platform::UI::RectTransform> Background;

    std::string TypeName() const override { return "ZiBPlatform.UI.Leagues.LeagueMinimalInfoTile"; }
};

// What the selection popups share: the ladder of one league group and the player's league level.
struct LeagueLadder {
    std::vector<std::shared_ptr<TGDataAccess::Models::League::LeagueDefinition>> Leagues;
    TGDataAccess::Models::League::LeagueLevel CL = TGDataAccess::Models::League::LeagueLevel::None;
    bool InLeague = false;

    static LeagueLadder Ask(TGDataAccess::Models::League::LeagueGroups group);
    // "Continue" while the player takes part in a league, "Join" otherwise.
    const char* JoinText() const { return InLeague ? "Continue" : "Join"; }
};

// What both selection popups share: the join button, whose press is the popup's own, and the decline. Closed
// by its button while the player is in no league, the offer is declined: the level end that waits for the
// join flow goes on once the popup is gone. Main thread only.
class LeagueSelectionPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    virtual void JoinLeague() = 0;
    void HandleCloseButtonAction() override;
    void Dispose() override;

    const std::shared_ptr<Platform::UI::Button>& JoinBtn() const noexcept { return _joinBtn; }
    const std::shared_ptr<Platform::UI::Text>& JoinBtnText() const noexcept { return _joinBtnText; }

protected:
    void Awake() override;
    void OnDestroy() override;

    std::shared_ptr<Platform::UI::Button> _joinBtn;
    std::shared_ptr<Platform::UI::Text> _joinBtnText;

private:
    bool _declined = false;
};

// The tournament ladder ("LeagueSelectShortPopup"): one tile per league of the group, completed below the
// player's league, locked above it, the player's own tile active with its arrow pulsing. "Join" asks the
// service to join the league of the player's level; a player already in a league only closes it. Main
// thread only.
class LeagueNotJoinedPopup : public LeagueSelectionPopup {
public:
    static constexpr const char* TemplateKey = "LeagueSelectShortPopup";
    static constexpr float ArrowPulseSeconds = 0.35f;

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void JoinLeague() override;
    void SetBackground(int index);
    // The ladder's spine over the rows of that many leagues; hidden for a single row.
    void FitSpine(std::size_t leagues);

    const std::vector<std::shared_ptr<LeagueInfoTile>>& Tiles() const noexcept { return _leagueInfoTiles; }
    const std::vector<std::shared_ptr<Platform::UI::Image>>& Arrows() const noexcept { return _bgArrows; }
    const std::vector<std::shared_ptr<Platform::SceneObject>>& YouMarkers() const noexcept {
        return _youMarkers;
    }

protected:
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<LeagueInfoTile>> _leagueInfoTiles;
    TGDataAccess::Models::League::LeagueGroups _leagueGroup =
        TGDataAccess::Models::League::LeagueGroups::Tutorial;
    std::vector<std::shared_ptr<Platform::UI::Image>> _bgArrows;
    std::vector<std::shared_ptr<Platform::SceneObject>> _youMarkers;
};

// The weekly ladder ("LeagueSelectWeeklyPopup"): one name per league of the group, the "you are here" marker
// on the player's league. "Join" always sends the join attempt (the service refuses it while the player is
// in a league), then closes. Main thread only.
class WeeklyLeagueNotJoinedPopup : public LeagueSelectionPopup {
public:
    static constexpr const char* TemplateKey = "LeagueSelectWeeklyPopup";

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void JoinLeague() override;
    void MoveMarker(Platform::Transform& parentTransform);

    const std::vector<std::shared_ptr<LeagueMinimalInfoTile>>& Tiles() const noexcept {
        return _leagueInfoTiles;
    }
    const std::shared_ptr<Platform::UI::RectTransform>& YouAreHereMarker() const noexcept {
        return _youAreHereMarker;
    }

private:
    std::vector<std::shared_ptr<LeagueMinimalInfoTile>> _leagueInfoTiles;
    TGDataAccess::Models::League::LeagueGroups _leagueGroup =
        TGDataAccess::Models::League::LeagueGroups::Weekly;
    std::shared_ptr<Platform::UI::RectTransform> _youAreHereMarker;
};

} // namespace ZiBPlatform::UI::Leagues
