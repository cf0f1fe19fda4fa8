#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <vector>

namespace Platform {
class TweenAnimation;
class SceneObject;
namespace UI {
class Button;
class Image;
class ScrollRect;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::Managers {
class LeaguePopupDTO;
} // namespace ZiBPlatform::Managers

namespace ZiBPlatform::UI::Leagues {

class LeagueInfoHeader;
class LeagueLeaderboard;

// The running league's leaderboard under its header ("LeagueLeaderboardPopup"), scrolled to the player. Its
// scroll view stays inert until the in-animation has run; its close plays the animations backwards, then
// tells the level flow the league flow is complete. The info button asks the service for the selection
// popup. Main thread only; its waits end with the popup.
class LeagueLeaderboardPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "LeagueLeaderboardPopup";
    static constexpr float InSeconds = 0.35f;

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void CloseUIElement() override;
    void OpenInfoPopup();

    const std::shared_ptr<LeagueLeaderboard>& Leaderboard() const noexcept { return _leaderboard; }
    const std::shared_ptr<LeagueInfoHeader>& Header() const noexcept { return _leagueHeader; }
    const std::shared_ptr<Platform::UI::ScrollRect>& ScrollView() const noexcept { return _scrollRect; }
    const std::shared_ptr<Platform::UI::Button>& InfoBtn() const noexcept { return _infoBtn; }
    const std::shared_ptr<Platform::UI::Image>& Background() const noexcept { return _bgImage; }
    int Delay() const noexcept { return _delay; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Platform::Task<> RunInitialize(std::weak_ptr<LeagueLeaderboardPopup> weakSelf,
                                          Platform::CancellationToken token);
    static Platform::Task<> RunClose(std::weak_ptr<LeagueLeaderboardPopup> weakSelf,
                                     Platform::CancellationToken token);

    std::shared_ptr<Platform::UI::Image> _bgImage;
    std::shared_ptr<Platform::UI::Image> _borderImage;
    std::shared_ptr<LeagueLeaderboard> _leaderboard;
    std::shared_ptr<LeagueInfoHeader> _leagueHeader;
    std::shared_ptr<Platform::UI::ScrollRect> _scrollRect;
    std::shared_ptr<Platform::UI::Button> _infoBtn;
    std::shared_ptr<Platform::SceneObject> _animationsObject;
    std::shared_ptr<Managers::LeaguePopupDTO> _leaguePopupDTO;
    std::vector<std::shared_ptr<Platform::TweenAnimation>> _animations;
    int _delay = 0;
    bool _closing = false;
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::UI::Leagues
