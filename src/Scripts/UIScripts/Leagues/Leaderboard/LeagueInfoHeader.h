#pragma once

#include "Platform/Runtime/DateTime.h"
#include "Platform/Scene/Component.h"
#include "TGDataAccess/Models/League/DurationType.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class Gradient;
class Image;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Utils {
class CustomImage;
} // namespace VIDazedize::UI::Utils

namespace TGDataAccess::Models::League {
struct LeagueDefinition;
struct LeagueInstance;
} // namespace TGDataAccess::Models::League

namespace ZiBPlatform::UI::Utils {
class TimerCounter;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::Leagues {

// The head of a league: its name, kind, icon and colours, and either a countdown to the end of a running
// league or the length of one not yet running. Heads the leaderboard, ended and joining popups. Texts from
// the configuration are shown as typed. Owned by its scene object; main thread only.
class LeagueInfoHeader : public Platform::Component {
public:
    using LeagueDefinition = TGDataAccess::Models::League::LeagueDefinition;
    using LeagueInstance = TGDataAccess::Models::League::LeagueInstance;

    static constexpr const char* TournamentText = "Tournament";
    static constexpr const char* LeagueText = "League";
    static constexpr const char* HourFormat = "{0} Hour";
    static constexpr const char* MinFormat = "{0} Min";
    static constexpr const char* WeeklyText = "Weekly";

    // Running league: counts down to its end.
    void Setup(const std::shared_ptr<LeagueInstance>& instance);
    // A league not yet running: its length.
    void Setup(const std::shared_ptr<LeagueDefinition>& definition);
    void SetCommonData(const LeagueDefinition& definition);
    void DisplayLength(TGDataAccess::Models::League::DurationType type, int minutes);
    static Platform::DateTime GetCurrentTime();

    // The length text of a league: "{0} Hour" or "{0} Min" under a week, "Weekly" from a week on.
    static std::string LengthText(TGDataAccess::Models::League::DurationType type, int minutes);
    // The league's title, kind, icon and colours into those pieces (any may be absent).
    static void ApplyCommonData(const LeagueDefinition& definition, Platform::UI::Text* title,
                                Platform::UI::Text* subTitle, VIDazedize::UI::Utils::CustomImage* icon);

    // The template piece, `width` wide, its centre `offset` from the parent's centre.
    static std::shared_ptr<LeagueInfoHeader> Create(const std::shared_ptr<Platform::SceneObject>& parent,
                                                    const std::string& name, float offsetY, float width);

    // --- set on the template
    std::shared_ptr<Platform::UI::Text> _titleText;
    std::shared_ptr<Platform::UI::Text> _subTitleText;
    std::shared_ptr<VIDazedize::UI::Utils::CustomImage> _iconImage;
    std::shared_ptr<Platform::UI::Image> _borderImage;
    std::shared_ptr<Platform::UI::Image> _bgImage;
    std::shared_ptr<Platform::UI::Gradient> _bgGradient;
    std::shared_ptr<Platform::UI::Image> _sunburst;
    std::shared_ptr<Platform::SceneObject> _lengthSceneObject;
    std::shared_ptr<Platform::UI::Text> _lengthText;
    std::shared_ptr<Platform::SceneObject> _timerSceneObject;
    std::shared_ptr<Utils::TimerCounter> _timerCounter;

    std::string TypeName() const override { return "ZiBPlatform.UI.Leagues.LeagueInfoHeader"; }
};

} // namespace ZiBPlatform::UI::Leagues
