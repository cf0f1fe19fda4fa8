#pragma once

#include "Core/Managers/EventManager/EventObject.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/League/LeagueLevelComplete.h"
#include "Scripts/PlatformCore/Managers/League/LeaguePopupDTO.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "TGDataAccess/Models/Theme.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Settings {
class LeaguesSettingsBase;
}
namespace TGDataAccess::Services::Leagues {
class LeaguesService;
}
namespace ZiBPlatform {
class ZiBPersistentLeagueDTO;
}
namespace ZiBPlatform::PersistentData {
class ZiBPersistentUserDataDTO;
}

namespace ZiBPlatform::Managers {

class LeaguesManager;

// Runs the player's weekly league as the game plays it: offers and joins a league, feeds finished travel
// levels to the simulation, ends the league from the lobby with the leaderboard and ended popups, pays the
// final position's prizes and moves the player on the ladder, and answers the league points and
// multipliers. The running league lives in the League save group, so a restart resumes it. Made by the
// leagues manager only while weekly leagues are on. Main thread only.
class WeeklyLeagueService : public VIDazedize::Managers::EventObject {
public:
    using LeagueInstance = TGDataAccess::Models::League::LeagueInstance;
    using LeaguePtr = std::shared_ptr<LeagueInstance>;
    using ThemeList = std::vector<std::shared_ptr<TGDataAccess::Models::Theme>>;

    static constexpr const char* LeagueContextID = "WeeklyLeague";
    static constexpr const char* SelectShortPopup = "LeagueSelectShortPopup";
    static constexpr const char* SelectWeeklyPopup = "LeagueSelectWeeklyPopup";
    static constexpr const char* JoinPopup = "LeagueJoinPopup";
    static constexpr const char* LeaderboardPopup = "LeagueLeaderboardPopup";
    static constexpr const char* EndedPopup = "LeagueEndedPopup";
    // The rewarded-ad placement of the league multiplier.
    static constexpr int LeagueMultiplierPlacement = 3;

    WeeklyLeagueService(LeaguesManager* manager,
                        std::shared_ptr<TGDataAccess::Services::Leagues::LeaguesService> leaguesService);
    ~WeeklyLeagueService() override;

    // Loads the saved league, tracks the score and registers the events; self is this service.
    void Start(const std::shared_ptr<WeeklyLeagueService>& self);
    // The lobby's league medallion, shown by the CRM like server content: once per start.
    void InjectCRMMedallion();
    void Dispose();

    const LeaguePtr& CurrentLeague() const noexcept { return _currentWeeklyLeague; }
    bool LeagueIsEnding() const noexcept { return _leagueIsEnding; }

    // --- routed by the manager
    void OnLobbyEntered();
    void OnLobbyIdling();
    void OnLevelComplete(const LeagueLevelComplete& completed);

    // --- points and multipliers
    float GetGlobalMultiplier() const;
    float GetMultiplierForLevel(int level) const;
    int GetPointsForLevel(int level) const;
    // The global multiplier handed to the simulation for the player's own points.
    Platform::Decimal GetExternalMultiplier() const;
    int GetLevelTypeDescriptorForLevel(int level) const;
    bool IsAdMultiplierActive() const;

    void RegisterEvents() override;

private:
    std::shared_ptr<WeeklyLeagueService> Self();
    std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO> Record() const;
    std::shared_ptr<ZiBPersistentLeagueDTO> LeagueGroup() const;
    ThemeList Themes() const;
    std::shared_ptr<LeaguePopupDTO> CreateBaseDto() const;
    const char* SelectPopupFor(const TGDataAccess::Models::League::LeagueDefinition& definition) const;
    bool HasEnded() const;

    static Platform::Task<> OpenLeaguePopup(std::shared_ptr<WeeklyLeagueService> self);
    void OpenInfoPopup();
    bool CanUserJoinLeague();
    void AttemptToJoinLeague();
    // True when it made the league.
    static Platform::Task<bool>
    JoinLeague(std::shared_ptr<WeeklyLeagueService> self,
               std::shared_ptr<TGDataAccess::Models::League::LeagueDefinition> definition);
    bool IsJoining() const;
    static Platform::Task<> LevelComplete(std::shared_ptr<WeeklyLeagueService> self,
                                          LeagueLevelComplete completed);
    static Platform::Task<> AttemptToEndLeague(std::shared_ptr<WeeklyLeagueService> self);
    bool EndLeagueAndAwardWinnings();
    void ClearLeague();
    void LeagueEndedPopupClosed();
    void SaveLeagueData();
    void CreateLeagueLocalNotifications();
    void EndCurrentLeague(int position);
    void TrackLocalPlayersScore();

    void OnWatchMultiplierAd(int popupId);
    void OnMultiplierAdRewarded();
    void OnMultiplierAdClosed();

    Platform::Value Answer(const Platform::ArgsPtr& args, Platform::Value value) const;

    LeaguePtr _currentWeeklyLeague;
    Platform::Value _pointsIconAnswer;
    int _levelRequirement = 4;
    int _usersLastTrackedPoints = 0;
    bool _multiplierAdEnabled = false;
    std::string _multiplierAdID;
    int _multiplierPopupID = -1;
    std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase> _leagueSettings;
    LeaguesManager* _leaguesManager = nullptr;
    std::shared_ptr<TGDataAccess::Services::Leagues::LeaguesService> _leaguesService;
    bool _leagueIsEnding = false;
    // The last join; while it runs the league is not offered again and no second join starts.
    std::optional<Platform::Task<bool>> _join;
    // Set when an end flow pushed the ended popup: its close acts once for that flow.
    bool _endedPopupOpen = false;
    bool _disposed = false;
    std::weak_ptr<WeeklyLeagueService> _self;
};

} // namespace ZiBPlatform::Managers
