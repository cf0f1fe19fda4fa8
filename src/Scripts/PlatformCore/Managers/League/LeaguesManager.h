#pragma once

#include "Core/Managers/BaseManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/League/LeagueAdditionalLeaderboardInfo.h"
#include "TGDataAccess/Models/League/LeagueDefinition.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "TGDataAccess/Models/User.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VIDazedize::Settings {
class LeaguesSettingsBase;
}
namespace VIDazedize::Managers::Authentication {
class User;
}
namespace TGDataAccess::Services::Leagues {
class LeaguesService;
}

namespace ZiBPlatform {
class LiveOpLeaguesService;
}

namespace ZiBPlatform::Managers {

class WeeklyLeagueService;

// The game's leagues: fetches the league configurations once per start and the opponents on demand, owns the
// one league simulation and the weekly and live-op league services that run on it, routes the lobby and
// level-complete events to them and answers the definition and leaderboard-info requests. Weekly leagues run
// only when the configurations arrived and the A/B test does not switch them off; that holds until the game
// restarts. Main thread only.
class LeaguesManager : public VIDazedize::Managers::BaseManager {
public:
    using LeagueDefinition = TGDataAccess::Models::League::LeagueDefinition;
    using LeagueInstance = TGDataAccess::Models::League::LeagueInstance;
    using LeagueInstanceUser = TGDataAccess::Models::League::LeagueInstanceUser;
    using LeagueLevel = TGDataAccess::Models::League::LeagueLevel;
    using DefinitionPtr = std::shared_ptr<LeagueDefinition>;
    using DefinitionList = std::vector<DefinitionPtr>;
    using PlayerList = std::vector<TGDataAccess::Models::User>;

    static constexpr const char* WeeklyLeaguesABKey = "WeeklyLeaguesActive";
    static constexpr const char* WeeklyLeaguesDisabled = "Disabled";
    // The error code an exception while building the services reports.
    static constexpr int ServicesErrorCode = 3;

    // saveRecordNow writes the saved user record at once and says whether it was written; the award
    // clears a league only after its prizes and ladder move are on disk. Without it a save is asked for.
    explicit LeaguesManager(std::function<bool()> saveRecordNow = {});
    ~LeaguesManager() override;

    int ErrorCode() const override;
    bool Dispose() override;

    // Reads the configurations' body; none for text that is not a JSON array. Entries that cannot run (no
    // entry, fewer than 2 players or more than LeaguesService::MaxInstancePlayers, a negative group
    // percentage or more than 100 in total) are dropped, each with a log line.
    static std::optional<DefinitionList> ReadConfigs(std::string_view json);
    static DefinitionList DropUnrunnable(DefinitionList definitions);

    // The first definition of the level whose window is open at now (StartDate < now <= EndDate).
    DefinitionPtr FindLeagueByID(LeagueLevel level) const;
    // Every definition of the level that has not ended (EndDate >= now), started or not, in received order.
    DefinitionList FindAllLeagueByID(LeagueLevel level) const;
    // True for no league, else whether now is past its end.
    bool CheckIfLeagueHasEnded(const std::shared_ptr<LeagueInstance>& league) const;
    // The opponents for a league of playerCount + 1 rows; missing ones are made up and any beyond
    // playerCount dropped. Unsuccessful only when the manager was disposed meanwhile.
    Platform::Task<std::pair<bool, PlayerList>> GeneratePlayerList(int playerCount);
    // The logged player as a data-library user at its current map level; none without a logged user.
    std::shared_ptr<TGDataAccess::Models::User> ConvertPlayerToLeagueUser() const;
    // The logged player's row and what its position means; both none when the player is not on the board.
    void GetLocalPlayerFromLeague(const std::shared_ptr<LeagueInstance>& league,
                                  std::shared_ptr<LeagueInstanceUser>& user,
                                  std::shared_ptr<LeagueAdditionalLeaderboardInfo>& info) const;
    std::shared_ptr<LeagueAdditionalLeaderboardInfo>
    GetLeaderboardInfoForUser(const std::shared_ptr<LeagueInstance>& league, const std::string& userID,
                              int position) const;
    void SendLeagueJoinedAnalytic(const std::shared_ptr<LeagueInstance>& league) const;
    void SendLeaguePlayedAnalytic(const std::shared_ptr<LeagueInstance>& league) const;
    void SendLeagueEndedAnalytic(const std::shared_ptr<LeagueInstance>& league) const;

    // The answer of "Time.Request_NetworkTime".
    Platform::DateTime Now() const;
    const DefinitionList& LeagueData() const noexcept { return _leagueData; }
    const std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase>& LeagueSettings() const noexcept {
        return _leagueSettings;
    }
    const std::shared_ptr<WeeklyLeagueService>& Weekly() const noexcept { return _weeklyLeagueService; }
    const std::shared_ptr<LiveOpLeaguesService>& LiveOps() const noexcept { return _liveOpLeaguesService; }
    bool InLobby() const noexcept { return _inLobby; }
    // Writes the saved user record now; true when it was written.
    bool SaveRecordNow() const;

protected:
    void Initialize() override;
    void RegisterEvents() override;

private:
    static Platform::Task<> RetrieveLeagueConfigs(std::shared_ptr<LeaguesManager> self);
    std::string BackendUrl(std::string url) const;
    void ValidateCurrentLeagueID();
    void ClearAwardedLeagues();
    PlayerList FillInMissingPlayers(PlayerList players, int playerCount) const;
    std::optional<std::string> LoggedUserId() const;
    void SendAnalytic(std::string_view name, const std::shared_ptr<LeagueInstance>& league, bool ended) const;

    void OnLobbyEntered(const Platform::ArgsPtr& args);
    void OnLobbyPing(const Platform::ArgsPtr& args);
    void OnLobbyExited(const Platform::ArgsPtr& args);
    void OnLevelCompleted(const Platform::ArgsPtr& args);
    Platform::Value OnLeaguesRequested(const Platform::ArgsPtr& args);
    Platform::Value OnAdditionalInfoRequested(const Platform::ArgsPtr& args);

    DefinitionList _leagueData;
    std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase> _leagueSettings;
    bool _inLobby = false;
    std::shared_ptr<TGDataAccess::Services::Leagues::LeaguesService> _leaguesService;
    std::shared_ptr<VIDazedize::Managers::Authentication::User> _loggedUser;
    std::shared_ptr<WeeklyLeagueService> _weeklyLeagueService;
    std::shared_ptr<LiveOpLeaguesService> _liveOpLeaguesService;
    std::function<bool()> _saveRecordNow;
};

} // namespace ZiBPlatform::Managers
