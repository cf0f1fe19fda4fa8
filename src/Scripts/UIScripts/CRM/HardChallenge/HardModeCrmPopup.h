#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/UIScripts/CRM/GenericCRMPopUp.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "TGDataAccess/Models/League/LeagueInstanceUser.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Button;
class RectTransform;
class ScrollRect;
class Text;
} // namespace Platform::UI

namespace VIDazedize::Managers::Authentication {
class User;
} // namespace VIDazedize::Managers::Authentication

namespace ZiBPlatform::States {
struct PreviousLeagueData;
} // namespace ZiBPlatform::States

namespace ZiBPlatform::UI::Leagues {
class HardChallengeLeaderboardSlot;
class HardLeagueLeaderboard;
} // namespace ZiBPlatform::UI::Leagues

namespace ZiBPlatform::UI::Utils {
class ProgressBarCurvy;
class TimerCounter;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::CRM {

// The hard challenge's popup: the countdown to the league's end, the player's way through its levels, the
// time-ranked leaderboard (the first places in slots of their own above the scrolling rest) that replays the
// player's change of rank after a level, and one button that plays the next level, collects the prizes once
// the league has ended, or returns. It talks to the live-op league service over the bus only. Main thread
// only; its waits end with the popup.
class HardModeCrmPopup : public GenericCRMPopUp {
public:
    using LeagueLevel = TGDataAccess::Models::League::LeagueLevel;
    using UserPtr = std::shared_ptr<TGDataAccess::Models::League::LeagueInstanceUser>;
    using UserList = std::vector<UserPtr>;

    static constexpr const char* TemplateKey = "HardModeCrmPopup";
    static constexpr const char* PlayText = "Play";
    static constexpr const char* CollectText = "Collect";
    static constexpr const char* ReturnText = "Return";
    static constexpr float BalanceHeaderSeconds = 6.0f;
    static constexpr double ClaimDelaySeconds = 0.3;
    static constexpr double RewardCloseDelaySeconds = 0.3;

    // --- set on the template
    std::shared_ptr<Platform::UI::Text> _modeSubtitle;
    std::shared_ptr<Platform::UI::Button> _mainButton;
    std::shared_ptr<Platform::UI::Text> _mainButtonText;
    std::shared_ptr<Utils::ProgressBarCurvy> _progressBar;
    std::shared_ptr<Utils::TimerCounter> _timerCounter;
    std::shared_ptr<Platform::UI::Button> _infoButton;
    // Where the player's row is drawn while it climbs.
    std::shared_ptr<Platform::UI::RectTransform> _playerDetachedParent;
    std::shared_ptr<Leagues::HardLeagueLeaderboard> _leaderboard;
    std::shared_ptr<Platform::UI::ScrollRect> _scrollRect;
    // The first places, shown above the scrolling list.
    std::vector<std::shared_ptr<Leagues::HardChallengeLeaderboardSlot>> _topPositionSlots;
    LeagueLevel _leagueLevel = LeagueLevel::LiveOpsHardChallenge;

    void Initialize(const Platform::ArgsPtr& args) override;
    void RefocusFromHidden() override;
    void HandleCloseButtonAction() override;

    void OnPlayPressed();
    void OnInfoPressed();
    void OnLiveOpEnded();
    // Runs once per popup: the first finished fly-up closes it and leaves the live-op flow.
    void OnRewardParticlesFinished();

    // The league's users in display order with the player's row back at its previous score, as the climb
    // starts from; without a previous standing the users as they are. The player's record and indexes are
    // found either way.
    struct DisplayList {
        UserList Users;
        UserPtr PlayerRecord;
        int NewPlayerIndex = -1;
        int PreviousPlayerIndex = -1;
        bool UserTop3 = false;
    };
    static DisplayList MakeDisplayList(const UserList& users, const std::string& playerId,
                                       const States::PreviousLeagueData* previous);
    static UserPtr CopyPlayer(const TGDataAccess::Models::League::LeagueInstanceUser& user);

    const std::shared_ptr<TGDataAccess::Models::League::LeagueInstance>& League() const noexcept {
        return _league;
    }
    const std::string& NextLevelId() const noexcept { return _nextLevelId; }
    bool TimesUp() const noexcept { return _timesUp; }
    bool AllLevelsPlayed() const noexcept { return _allLevelsPlayed; }
    bool PrizeClaimed() const noexcept { return _prizeClaimed; }
    bool UserTop3() const noexcept { return _userTop3; }
    const UserList& ShownList() const noexcept { return _displayList; }
    int NewPlayerIndex() const noexcept { return _newPlayerIndex; }
    int PreviousPlayerIndex() const noexcept { return _previousPlayerIndex; }
    const std::shared_ptr<Leagues::HardChallengeLeaderboardSlot>& PlayerSlot() const noexcept {
        return _playerSlot;
    }
    // The claim's and the leaderboard set-up's runs, for callers that wait on them.
    const Platform::Task<>& ClaimTask() const noexcept { return _claim; }
    const Platform::Task<>& LeaderboardTask() const noexcept { return _leaderboardSetUp; }

    std::string TypeName() const override { return "ZiBPlatform.UI.CRM.HardModeCrmPopup"; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The logged-in player's id, empty when there is none.
    std::string PlayerId() const;
    std::weak_ptr<HardModeCrmPopup> Weak();
    void CloseThroughCloseAction();
    void SetInitialProgress(int gamesPlayed, int levels);
    static Platform::Task<> ShowInitialProgress(std::weak_ptr<Utils::ProgressBarCurvy> weakBar, int levels,
                                                int shown, Platform::CancellationToken token);
    void SetProgress();
    void ShowMainButtonText();
    int GamesPlayed() const;
    int LevelCount() const;
    std::shared_ptr<States::PreviousLeagueData> CreatePreviouseUserData();
    void ShowStandings();
    void InitLeaderboard(bool withPreviousStanding);
    static Platform::Task<> RunInitLeaderboard(std::weak_ptr<HardModeCrmPopup> weakSelf,
                                               bool withPreviousStanding, Platform::CancellationToken token);
    static Platform::Task<> AnimateStandingInPlace(std::weak_ptr<HardModeCrmPopup> weakSelf);
    static Platform::Task<> AnimateClimb(std::weak_ptr<HardModeCrmPopup> weakSelf,
                                         Platform::CancellationToken token);
    static Platform::Task<> DelayedTimeUpdate(std::weak_ptr<Leagues::HardChallengeLeaderboardSlot> slot,
                                              UserPtr record, Platform::CancellationToken token);
    static Platform::Task<> ClaimPrize(std::weak_ptr<HardModeCrmPopup> weakSelf,
                                       Platform::CancellationToken token);
    static Platform::Task<> CloseAfterRewards(std::weak_ptr<HardModeCrmPopup> weakSelf,
                                              Platform::CancellationToken token);
    static Platform::Task<> LogFailure(Platform::Task<> task, std::string what);

    std::string _nextLevelId;
    std::shared_ptr<TGDataAccess::Models::League::LeagueInstance> _league;
    UserPtr _currentLeagueUser;
    bool _timesUp = false;
    bool _allLevelsPlayed = false;
    bool _prizeClaimed = false;
    bool _rewardsFinished = false;
    bool _userTop3 = false;
    std::shared_ptr<States::PreviousLeagueData> _previousStanding;
    UserList _displayList;
    UserPtr _playerRecord;
    int _newPlayerIndex = -1;
    int _previousPlayerIndex = -1;
    std::shared_ptr<VIDazedize::Managers::Authentication::User> _loggedUser;
    std::shared_ptr<Leagues::HardChallengeLeaderboardSlot> _playerSlot;
    Platform::Task<> _claim = Platform::Task<>::CompletedTask();
    Platform::Task<> _leaderboardSetUp = Platform::Task<>::CompletedTask();
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform::UI::CRM
