#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Scene/Component.h"
#include "TGDataAccess/Models/League/LeagueInstanceUser.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <memory>
#include <string>

namespace Platform {
class ParticleSystem;
class SceneObject;
class Sequence;
class TweenAnimation;
namespace UI {
class CanvasGroup;
class Image;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::Settings {
class UserDataSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::UI::Utils {
class CustomImage;
} // namespace VIDazedize::UI::Utils

namespace ZiBPlatform {
class RewardContainer;
} // namespace ZiBPlatform

namespace ZiBPlatform::Managers {
class LeagueAdditionalLeaderboardInfo;
} // namespace ZiBPlatform::Managers

namespace ZiBPlatform::UI::Profile {
class AvatarController;
} // namespace ZiBPlatform::UI::Profile

namespace ZiBPlatform::UI::Leagues {

// One row of the weekly league leaderboard: place, avatar, name, score and the prizes of its place, coloured
// by its zone; the player's row shines. What a place means (zone, prizes, whose row) is asked of the leagues
// manager at every fill. Names are shown as typed, never read as rich text. Owned by its scene object (the
// leaderboard owns the object); main thread only.
class LeagueLeaderboardSlot : public Platform::Component {
public:
    using LeagueInstanceUser = TGDataAccess::Models::League::LeagueInstanceUser;
    using UserPtr = std::shared_ptr<LeagueInstanceUser>;
    using InfoPtr = std::shared_ptr<Managers::LeagueAdditionalLeaderboardInfo>;

    static constexpr const char* TemplateKey = "LeagueLeaderboardSlot";
    // The row template's size in layout units.
    static constexpr float TemplateWidth = 900.0f;
    static constexpr float TemplateHeight = 120.0f;
    // Where the shine slides to, and one cycle's parts.
    static constexpr float ShineTravel = 640.0f;
    static constexpr float ShineMoveSeconds = 1.5f;
    static constexpr float SparklesShowAt = 1.25f;
    static constexpr float SparklesFadeAt = 1.8f;
    static constexpr float SparklesFadeSeconds = 0.15f;
    static constexpr float ShinePauseSeconds = 1.5f;

    static void RegisterTemplate();

    // Fills the row; a duration above 0 counts place and score up to the new values.
    void UpdateScrollObject(const UserPtr& leagueUser, int index, float tweenDuration);
    void IncreaseIndex(int amount);
    // Draws that emitter's particles into the points icon; each one that lands pulses the icon with a
    // haptic and the slot-change sound.
    void SetAttractorForSlot(const std::shared_ptr<Platform::ParticleSystem>& particleSystem);
    void AnimateShine();
    TGDataAccess::Models::League::LeagueLevel GetLeagueLevel() const;
    InfoPtr GetLeagueAdditionalLeaderboardInfo(const UserPtr& user) const;
    void ColourSlot(const InfoPtr& info);
    void UpdatePositionAndScoreData(const UserPtr& user, int index, float tweenDuration);
    void DecorateForPlayer(const InfoPtr& info, int& avatar, int& avatarFrame);
    void SetAvatarAndFrame(int avatar, int avatarFrame);

    int Index() const noexcept { return _index; }
    bool IsInPromotionZone() const noexcept { return _isInPromotionZone; }
    bool IsInRelegationZone() const noexcept { return _isInRelegationZone; }
    const UserPtr& User() const noexcept { return _leagueInstanceUser; }
    bool IsShining() const;

    // --- set on the template
    std::shared_ptr<Profile::AvatarController> _avatar;
    std::shared_ptr<Platform::UI::Text> _positionText;
    std::shared_ptr<Platform::UI::Text> _nameText;
    std::shared_ptr<Platform::UI::Text> _scoreText;
    std::shared_ptr<Platform::UI::Image> _frame;
    std::shared_ptr<VIDazedize::UI::Utils::CustomImage> _icon;
    std::shared_ptr<Platform::TweenAnimation> _iconPulse;
    std::shared_ptr<Platform::UI::Image> _playerShine;
    std::shared_ptr<Platform::SceneObject> _playerSparkles;
    std::shared_ptr<Platform::UI::CanvasGroup> _playerSparklesGroup;
    std::shared_ptr<RewardContainer> _rewardContainer;
    Platform::Color _defaultColour{0.27f, 0.33f, 0.52f, 1.0f};
    Platform::Color _playerColour{0.98f, 0.78f, 0.25f, 1.0f};
    Platform::Color _promotionColour{0.30f, 0.62f, 0.36f, 1.0f};
    Platform::Color _relugateColour{0.70f, 0.30f, 0.30f, 1.0f};
    Platform::Color _playerFontColour{0.20f, 0.12f, 0.05f, 1.0f};

    std::string TypeName() const override { return "ZiBPlatform.UI.Leagues.LeagueLeaderboardSlot"; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    static int ShownNumber(const Platform::UI::Text& text);
    void OnPointLanded();
    void ShowSparkles(bool shown);

    UserPtr _leagueInstanceUser;
    int _index = 0;
    std::shared_ptr<VIDazedize::Settings::UserDataSettingsBase> _userDataSettings;
    bool _isInPromotionZone = false;
    bool _isInRelegationZone = false;
    std::shared_ptr<Platform::Sequence> _shineSequence;
    // What the avatar shows, so a refill with the same avatar loads nothing.
    int _shownAvatar = -1;
};

} // namespace ZiBPlatform::UI::Leagues
