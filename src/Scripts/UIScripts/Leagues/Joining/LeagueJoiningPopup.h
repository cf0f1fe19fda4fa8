#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class RigidBody2D;
namespace UI {
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::Managers {
class LeaguePopupDTO;
} // namespace ZiBPlatform::Managers

namespace ZiBPlatform::UI {
class CustomButton;
namespace Profile {
class AvatarController;
} // namespace Profile
namespace Utils {
class ProgressBar;
} // namespace Utils
} // namespace ZiBPlatform::UI

namespace ZiBPlatform::UI::Leagues {

class LeagueInfoHeader;

// Joining a weekly league ("LeagueJoinPopup"): player tokens fall into a box under 2D physics while the
// count and the bar rise to the league's size over three seconds; continue can be pressed once the count is
// done and the join its data carries has ended (with a failure line when it made no league). The popup
// sets the world's gravity for its tokens and puts the previous gravity back whichever way it ends (close,
// disable, destroy). Closing it tells the service ("League.Trigger_MedallionPressed"), which opens the
// leaderboard. Main thread only; its animations end with the popup.
class LeagueJoiningPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "LeagueJoinPopup";
    static constexpr const char* BottomText = "Only the best {0} players will qualify!";
    static constexpr const char* UserCountFormat = "<cspace=.05em>{0}/{1}</cspace>";
    static constexpr const char* FindingPlayersText = "Finding players...";
    static constexpr const char* AllPlayersFoundText = "All players found!";
    static constexpr const char* JoinFailedText = "Could not join the league. Please try again.";
    static constexpr float CountSeconds = 3.0f;
    static constexpr float TorqueStrength = 5.0f;
    static constexpr int ItemsPerFrame = 5;
    static constexpr int TokenCount = 15;

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void CloseUIElement() override;
    void SetPlayerAvatar();
    Platform::Task<> PlayAnims();
    Platform::Task<> ActivatePhysicItems(int itemsPerFrame);
    static void AddRandomTorque(Platform::RigidBody2D& body, float torqueStrength);
    void UpdateFillAmount(float value, float target);
    // "{0}/{1}" of the counter: the value rounded with at least two digits, the target as it is.
    static std::string UserCountText(float value, float target);

    const std::shared_ptr<CustomButton>& ContinueBtn() const noexcept { return _continueBtn; }
    const std::shared_ptr<Platform::UI::Text>& UserCount() const noexcept { return _userCount; }
    const std::shared_ptr<Platform::UI::Text>& SearchingText() const noexcept { return _searchingText; }
    const std::shared_ptr<Platform::UI::Text>& BottomTextLabel() const noexcept { return _bottomText; }
    const std::shared_ptr<Utils::ProgressBar>& Progress() const noexcept { return _progressBar; }
    const std::shared_ptr<LeagueInfoHeader>& LeagueInfo() const noexcept { return _leagueInfoTile; }
    const std::shared_ptr<Profile::AvatarController>& PlayerAvatar() const noexcept { return _playerAvatar; }
    const std::vector<std::shared_ptr<Platform::RigidBody2D>>& PhysicItems() const noexcept {
        return _physicItems;
    }
    bool ChangesGravity() const noexcept { return _physicsGravityBackup.has_value(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Platform::Task<> RunAnims(std::weak_ptr<LeagueJoiningPopup> weakSelf,
                                     Platform::CancellationToken token);
    static Platform::Task<> RunActivate(std::weak_ptr<LeagueJoiningPopup> weakSelf, int itemsPerFrame,
                                        Platform::CancellationToken token);
    void RestoreGravity();

    std::shared_ptr<CustomButton> _continueBtn;
    std::shared_ptr<Platform::UI::Text> _userCount;
    std::shared_ptr<Platform::UI::Text> _searchingText;
    std::shared_ptr<Platform::UI::Text> _bottomText;
    std::shared_ptr<Utils::ProgressBar> _progressBar;
    std::shared_ptr<LeagueInfoHeader> _leagueInfoTile;
    std::shared_ptr<Profile::AvatarController> _playerAvatar;
    std::vector<std::shared_ptr<Platform::RigidBody2D>> _physicItems;
    std::shared_ptr<Platform::RigidBody2D> _playerPhysicItems;
    std::vector<Platform::Vector3> _positions;
    std::shared_ptr<Managers::LeaguePopupDTO> _leaguePopupDTO;
    int _playersInLeague = 0;
    bool _physicsInitialised = false;
    // The gravity before this popup changed it; none while the popup has not changed it.
    std::optional<Platform::Vector2> _physicsGravityBackup;
    std::unique_ptr<Platform::CancellationTokenSource> _showing;
};

} // namespace ZiBPlatform::UI::Leagues
