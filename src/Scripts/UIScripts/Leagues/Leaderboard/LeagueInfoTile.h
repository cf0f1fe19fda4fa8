#pragma once

#include "Platform/Runtime/DateTime.h"
#include "Platform/Scene/Component.h"
#include "TGDataAccess/Models/League/DurationType.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class Text;
} // namespace UI
} // namespace Platform

namespace TGDataAccess::Models::League {
struct LeagueDefinition;
struct LeagueInstance;
} // namespace TGDataAccess::Models::League

namespace ZiBPlatform::UI::Utils {
class TimerCounter;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::Leagues {

// One league of the selection popup's ladder: its name, kind and length (or countdown), under the overlay
// of its state: completed, locked, or active. Owned by its scene object; main thread only.
class LeagueInfoTile : public Platform::Component {
public:
    using LeagueDefinition = TGDataAccess::Models::League::LeagueDefinition;
    using LeagueInstance = TGDataAccess::Models::League::LeagueInstance;

    void Setup(const std::shared_ptr<LeagueInstance>& instance, bool locked, bool completed);
    void Setup(const std::shared_ptr<LeagueDefinition>& definition, bool locked, bool completed);
    void DisplayLength(TGDataAccess::Models::League::DurationType type, int minutes);
    static Platform::DateTime GetCurrentTime();

    // The template piece, its centre `offset` from the parent's centre.
    static std::shared_ptr<LeagueInfoTile> Create(const std::shared_ptr<Platform::SceneObject>& parent,
                                                  const std::string& name, float offsetX, float offsetY);
    static constexpr float Width = 250.0f;
    static constexpr float Height = 300.0f;

    // --- set on the template
    std::shared_ptr<Platform::UI::Text> _titleText;
    std::shared_ptr<Platform::UI::Text> _subTitleText;
    std::shared_ptr<Platform::UI::Text> _timeText;
    std::shared_ptr<Utils::TimerCounter> _timerCounter;
    std::shared_ptr<Platform::SceneObject> _lockedOverview;
    std::shared_ptr<Platform::SceneObject> _completedOverview;
    std::shared_ptr<Platform::SceneObject> _timerDarkener;
    std::shared_ptr<Platform::SceneObject> _activeOverview;
    std::shared_ptr<Platform::SceneObject> _activeUnderview;

    std::string TypeName() const override { return "ZiBPlatform.UI.Leagues.LeagueInfoTile"; }

private:
    void SetOverlays(bool locked, bool completed);
};

} // namespace ZiBPlatform::UI::Leagues
