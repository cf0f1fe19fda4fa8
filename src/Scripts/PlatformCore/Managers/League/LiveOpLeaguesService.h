#pragma once

#include "Core/Managers/EventManager/EventObject.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/League/LeagueLevelComplete.h"
#include "Scripts/PlatformCore/Managers/LiveOpLevels/LiveOpLevelData.h"
#include "TGDataAccess/Models/FeaturePrize.h"
#include "TGDataAccess/Models/League/LeagueDefinition.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "TGDataAccess/Services/Leagues/ILeaguesService.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::Settings {
class LeaguesSettingsBase;
}
namespace TGDataAccess::Services::Leagues {
class LeaguesService;
}

namespace ZiBPlatform {

class ZiBPersistentLeagueDTO;

namespace Managers {
class LeaguesManager;
}

// Runs the live-op challenge leagues (levels 200 to 205), at most one held per type: joins one when its popup
// first opens, feeds finished live-op levels to the simulation, opens the league's popup, names the level ids
// the live-op level manager fetches, answers progress and the next level, and pays the final prizes on the
// popup's claim. The held leagues live in the LOLeague save group and are reconciled with the served
// configurations at every start. Main thread only.
class LiveOpLeaguesService : public VIDazedize::Managers::EventObject {
public:
    using LeagueInstance = TGDataAccess::Models::League::LeagueInstance;
    using LeagueLevel = TGDataAccess::Models::League::LeagueLevel;
    using LeaguePtr = std::shared_ptr<LeagueInstance>;
    using DefinitionPtr = std::shared_ptr<TGDataAccess::Models::League::LeagueDefinition>;

    static constexpr const char* LeagueContextID = "LiveopLeague";
    static constexpr int PopupPriority = 30;
    // The live-op popups the game has: a configuration may name only these.
    static constexpr std::array<std::string_view, 1> AllowedPopups = {"HardModeCrmPopup"};
    // The held leagues' order, which is also the reconciling and level-matching order.
    static constexpr std::array<LeagueLevel, 6> LiveOpLevels = {
        LeagueLevel::LiveOpsHardChallenge,         LeagueLevel::LiveOpsTravelChallenge,
        LeagueLevel::LiveOpsEnvironmentsChallenge, LeagueLevel::LiveOpsMode4Challenge,
        LeagueLevel::LiveOpsMode5Challenge,        LeagueLevel::LiveOpsMode6Challenge};

    LiveOpLeaguesService(Managers::LeaguesManager* manager,
                         std::shared_ptr<TGDataAccess::Services::Leagues::LeaguesService> leaguesService);
    ~LiveOpLeaguesService() override;

    // Reconciles the saved leagues and registers the events; self is this service.
    void Start(const std::shared_ptr<LiveOpLeaguesService>& self);
    void Dispose();

    static bool IsLiveOpLevel(LeagueLevel level);
    static bool IsAllowedPopup(std::string_view name);

    // The held league of the type, or none.
    LeaguePtr HeldLeague(LeagueLevel level) const;
    std::vector<Managers::LiveOpLevelData> GetLiveOpLevels() const;
    std::string GetNextLevelIDForLeague(LeagueLevel level) const;
    float GetLiveOpCompletionProgress(LeagueLevel level) const;
    std::optional<std::vector<TGDataAccess::Models::FeaturePrize>> ClaimLiveopPrize(LeagueLevel level);
    const std::map<LeagueLevel, std::string>& CrmLeagueCache() const noexcept { return _crmLeagueCache; }

    // --- routed by the manager
    void OnLobbyIdling();
    void OnLevelComplete(const Managers::LeagueLevelComplete& completed);

    void RegisterEvents() override;

private:
    std::shared_ptr<ZiBPersistentLeagueDTO> SaveGroup() const;
    void HandleLeagueData(LeaguePtr league, Platform::DateTime now);
    void SaveLeagueData(LeagueLevel level, const LeaguePtr& league);
    void OnMedallionPressed(const std::string& json);
    static Platform::Task<> OpenLeaguePopup(std::shared_ptr<LiveOpLeaguesService> self,
                                            LeagueLevel leagueType);
    static Platform::Task<LeaguePtr> AttemptToJoinLeague(std::shared_ptr<LiveOpLeaguesService> self,
                                                         LeagueLevel leagueType);
    static Platform::Task<LeaguePtr> JoinLeague(std::shared_ptr<LiveOpLeaguesService> self,
                                                DefinitionPtr definition);
    static Platform::Task<> LevelComplete(std::shared_ptr<LiveOpLeaguesService> self,
                                          Managers::LeagueLevelComplete completed);
    // The "Recommended" scores of the configuration's levels, in their order.
    static Platform::Task<TGDataAccess::Services::Leagues::StatisticsScore>
    Statistics(std::shared_ptr<LiveOpLeaguesService> self,
               const TGDataAccess::Models::League::LeagueDefinition& definition);

    std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase> _leagueSettings;
    Managers::LeaguesManager* _leaguesManager = nullptr;
    std::shared_ptr<TGDataAccess::Services::Leagues::LeaguesService> _leaguesService;
    std::map<LeagueLevel, LeaguePtr> _currentLeagues;
    std::map<LeagueLevel, std::string> _crmLeagueCache;
    bool _openingLeaguePopup = false;
    bool _disposed = false;
    std::weak_ptr<LiveOpLeaguesService> _self;
};

} // namespace ZiBPlatform
