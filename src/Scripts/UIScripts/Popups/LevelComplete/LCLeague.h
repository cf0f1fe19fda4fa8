#pragma once

#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "TGDataAccess/Models/League/LeagueInstanceUser.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform {
class ParticleSystem;
class SceneObject;
class TweenAnimation;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::Settings {
class LeaguesSettingsBase;
} // namespace VIDazedize::Settings

namespace VIDazedize::UI::Utils {
class CustomImage;
} // namespace VIDazedize::UI::Utils

namespace ZiBPlatform::UI::Leagues {
class LeagueInfoHeader;
class LeagueLeaderboard;
class LeagueLeaderboardSlot;
} // namespace ZiBPlatform::UI::Leagues

namespace ZiBPlatform::UI::Lobby {
class MultiplierAdMedallion;
} // namespace ZiBPlatform::UI::Lobby

namespace ZiBPlatform::UI::Utils {
class Speedometer;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::Popups {

class LevelCompleteDto;

// The level-complete popup's league page, for a player in a weekly league: after the chest and passport
// it fades the main page out, shows the points the level earned (counted up to the multiplied points,
// with the x2 card while the ad multiplier runs), moves the player's row from the rank before the level to
// the rank now, and previews the next level's multiplier on the gauge. Its button then hands control back
// to the popup. The league's numbers are the leagues manager's, asked over the bus.
//
// Owned by its scene object (the popup's). Main thread only; every routine stops at its next step once
// the page is cleaned up or destroyed.
class LCLeague : public Platform::Component {
public:
    using UserPtr = std::shared_ptr<TGDataAccess::Models::League::LeagueInstanceUser>;
    using Animations = std::vector<std::shared_ptr<Platform::TweenAnimation>>;

    static constexpr float FadeSeconds = 0.35f;

    // The leaderboard as it stood before the level: the opponents as they are, the player at the last
    // known score, after every opponent with at least that score. The player's place then and now.
    struct BoardBeforeLevel {
        std::vector<UserPtr> Users;
        UserPtr OriginalPlayer;
        int NewPlayerIndex = 0;
        int PreviousPlayerIndex = -1;
    };
    static BoardBeforeLevel BuildBoardBeforeLevel(const std::vector<UserPtr>& users, const std::string& me,
                                                  int lastKnownScore);
    // Icons a second for the level's points: points / 10 + 1, held to 5..11.
    static float IconRate(int points);

    void Initialize(const LevelCompleteDto& dto, std::function<void()> continueCallback);
    bool LeagueEnabled() const noexcept { return _leagueEnabled; }
    void ShowLeague();
    void ContinueButtonPressed();
    void OnLeagueMultiplierPressed();
    void Cleanup();

    bool AnimationFinished() const noexcept { return _animationFinished; }
    int NewPlayerIndex() const noexcept { return _newPlayerIndex; }
    int PreviousPlayerIndex() const noexcept { return _previousPlayerIndex; }
    const std::shared_ptr<Leagues::LeagueLeaderboardSlot>& PlayerSlot() const noexcept { return _playerSlot; }

    // --- set on the template
    std::shared_ptr<Platform::UI::CanvasGroup> _lcMainContent;
    std::shared_ptr<Platform::UI::CanvasGroup> _lcLeagueContent;
    std::shared_ptr<Platform::UI::Button> _ctaButton;
    std::shared_ptr<Platform::UI::Text> _ctaButtonText;
    std::shared_ptr<Leagues::LeagueLeaderboard> _leaderboard;
    std::shared_ptr<Platform::UI::RectTransform> _playerDetachedParent;
    std::shared_ptr<VIDazedize::UI::Utils::CustomImage> _leagueCurrencyImage;
    std::shared_ptr<Platform::UI::Text> _pointsAwarded;
    std::shared_ptr<Leagues::LeagueInfoHeader> _leagueInfoHeader;
    std::shared_ptr<Platform::ParticleSystem> _iconParticles;
    std::shared_ptr<Platform::ParticleSystem> _confettiLeft;
    std::shared_ptr<Platform::ParticleSystem> _confettiRight;
    std::shared_ptr<Platform::UI::Image> _bgImage;
    std::shared_ptr<Platform::UI::Image> _borderImage;
    std::shared_ptr<Utils::Speedometer> _speedometer;
    std::shared_ptr<Platform::SceneObject> _hardLabel;
    std::shared_ptr<Platform::SceneObject> _bossLabel;
    std::shared_ptr<Platform::SceneObject> _travelLabel;
    std::shared_ptr<Platform::UI::RectTransform> _multiplierContainer;
    std::shared_ptr<Platform::SceneObject> _multiplierParticles;
    std::shared_ptr<Platform::SceneObject> _rainbowGlow;
    std::shared_ptr<Platform::UI::Button> _x2MultiplierButton;
    std::shared_ptr<Lobby::MultiplierAdMedallion> _x2Medallion;
    std::shared_ptr<Platform::UI::RectTransform> _x2MultiplierCard;
    std::shared_ptr<Platform::SceneObject> _x2MultiplierParticles;
    std::shared_ptr<Platform::SceneObject> _introAnimationsObj;
    std::shared_ptr<Platform::SceneObject> _outroAnimationsObj;
    std::shared_ptr<Platform::SceneObject> _multiplierAnimationObj;
    std::shared_ptr<Platform::UI::RectTransform> _animatedMultiplierContainer;

    std::string TypeName() const override { return "ZiBPlatform.UI.Popups.LCLeague"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Self = std::shared_ptr<LCLeague>;
    std::shared_ptr<LCLeague> SharedSelf();
    bool Stopped(const Platform::CancellationToken& token) const;
    void BuildLeaderboard();
    static Platform::Task<> SetParticles(Self self, Platform::CancellationToken token);
    static Platform::Task<> ShowLeagueAsync(Self self, Platform::CancellationToken token);
    static Platform::Task<> UpdateScore(Self self, UserPtr user, Platform::CancellationToken token);
    static Platform::Task<> PlayLeaderboardAnim(Self self, UserPtr user, Platform::CancellationToken token);
    static Platform::Task<> PointsFlyUp(Self self, Platform::CancellationToken token);
    static Platform::Task<> PlayX2Card(Self self, Platform::CancellationToken token);
    static Platform::Task<> NextLevelGauge(Self self, Platform::CancellationToken token);
    static Platform::Task<> ContinueAsync(Self self, Platform::CancellationToken token);
    void Finish();
    void FailAndContinue(const std::exception& error);
    void PlayConfetti(const std::shared_ptr<Platform::ParticleSystem>& confetti);
    void SetButtonsInteractable(bool interactable);

    std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase> _leagueSettings;
    bool _disposed = false;
    bool _continuePressed = false;
    bool _leagueEnabled = false;
    bool _animationFinished = false;
    std::shared_ptr<TGDataAccess::Models::League::LeagueInstance> _league;
    std::function<void()> _continueCallback;
    std::shared_ptr<Leagues::LeagueLeaderboardSlot> _playerSlot;
    int _usersLastKnownScore = 0;
    int _levelIndex = 0;
    std::vector<UserPtr> _clonedUserList;
    UserPtr _originalPlayerUser;
    int _newPlayerIndex = 0;
    int _previousPlayerIndex = -1;
    Animations _introAnims;
    Animations _outroAnims;
    Animations _multiplierFlyUpAnims;
    float _multiplier = 1.0f;
    Platform::Vector3 _animStartPos;
    // One per show; the clean-up and the object's end cancel it.
    std::shared_ptr<Platform::CancellationTokenSource> _show;
};

} // namespace ZiBPlatform::UI::Popups
