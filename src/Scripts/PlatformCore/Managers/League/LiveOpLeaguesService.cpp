/*
 * Keeps at most one joined league per live-op level and carries it from join to claim. At the
 * start the saved leagues are loaded and matched with the served definitions, and only then are
 * the event and request handlers set up. A medallion press, a level-completed trigger or an ended
 * league in the lobby leads to the popup, which joins first when no league is held. Joining,
 * visiting and playing all compute fresh scores, pass them to the shared league simulation and
 * then write the league back to the save group. The in-memory map answers the requests, and the
 * save slots mirror it, so a change has to reach both. The asynchronous steps hold a shared
 * pointer to the service and check the disposed flag after certain waits.
 */
#include "Scripts/PlatformCore/Managers/League/LiveOpLeaguesService.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Rewards/LocalFeaturePrize.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/PlatformCore/Managers/League/LeaguePopupDTO.h"
#include "Scripts/PlatformCore/Managers/League/LeaguesManager.h"
#include "Scripts/PlatformCore/Managers/League/MedallionInfo.h"
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentLeagueDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"
#include "TGDataAccess/Models/League/LeagueLevelName.h"
#include "TGDataAccess/Models/ZIB/ZIBLevelSettings.h"
#include "TGDataAccess/Models/ZIB/ZIBPuzzleStatistics.h"
#include "TGDataAccess/Services/Leagues/LeaguesService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ZiBPlatform {

using Managers::LeagueAdditionalLeaderboardInfo;
using Managers::LeagueLevelComplete;
using Managers::LiveOpLevelData;
using TGDataAccess::Models::League::LeagueInstanceUser;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using Groups = PersistentData::ZibPersistentDataManager::PersistentDataGroups;
using Keys = CoreEvents::LiveopLeague;

namespace {

// Returns the address of the save group's own pointer, so a caller can read the saved league or
// replace it in place. The address is valid only while the group lives, which is why callers keep
// the group in a local variable.
std::shared_ptr<TGDataAccess::Models::League::LeagueInstance>*
SlotOf(ZiBPersistentLeagueDTO& group, TGDataAccess::Models::League::LeagueLevel level) {
    using L = TGDataAccess::Models::League::LeagueLevel;
    switch (level) {
    case L::LiveOpsHardChallenge:
        return &group.HardChallengeLeagueData;
    case L::LiveOpsEnvironmentsChallenge:
        return &group.EnviromentChallengeLeagueData;
    case L::LiveOpsTravelChallenge:
        return &group.TravelChallengeLeagueData;
    case L::LiveOpsMode4Challenge:
        return &group.LiveOpsMode4Challenge;
    case L::LiveOpsMode5Challenge:
        return &group.LiveOpsMode5Challenge;
    case L::LiveOpsMode6Challenge:
        return &group.LiveOpsMode6Challenge;
    // A level without a slot gives null, which SaveLeagueData turns into a logged error instead of
    // a write.
    default:
        return nullptr;
    }
}

// A served step length of 0 is worked out at the join and lives in the saved league's rules; the served
// definition that replaces them at a start must not put the 0 back, or the opponents never move again.
void KeepComputedStepLength(const TGDataAccess::Models::League::LeagueDefinition& saved,
                            TGDataAccess::Models::League::LeagueDefinition& served) {
    // Only a served 0 is replaced, and only by a positive saved value. A served 0 with a saved 15
    // becomes 15, while a served 30 stays 30 whatever was saved.
    if (saved.PerformanceRules && served.PerformanceRules &&
        served.PerformanceRules->RefreshNonPlayingIntervalMinutes == 0 &&
        saved.PerformanceRules->RefreshNonPlayingIntervalMinutes > 0) {
        // Written into the served definition, as the join does: the league holds it, not a copy.
        served.PerformanceRules->RefreshNonPlayingIntervalMinutes =
            saved.PerformanceRules->RefreshNonPlayingIntervalMinutes;
    }
}

// A definition without a list counts as one with no levels, so callers need no separate null case.
// The order of the ids matters: the position in this list is the player's progress in the league.
std::vector<std::string> Eligible(const TGDataAccess::Models::League::LeagueDefinition& definition) {
    return definition.GetEligibleGamesIdsList().value_or(std::vector<std::string>{});
}

} // namespace

// The manager is borrowed, not owned, and is dereferenced right here for its settings, so it must
// not be null and must outlive its use by this service.
LiveOpLeaguesService::LiveOpLeaguesService(
    Managers::LeaguesManager* manager,
    std::shared_ptr<TGDataAccess::Services::Leagues::LeaguesService> leaguesService)
    : _leagueSettings(manager->LeagueSettings()), _leaguesManager(manager),
      _leaguesService(std::move(leaguesService)) {}

LiveOpLeaguesService::~LiveOpLeaguesService() = default;

bool LiveOpLeaguesService::IsLiveOpLevel(LeagueLevel level) {
    return std::find(LiveOpLevels.begin(), LiveOpLevels.end(), level) != LiveOpLevels.end();
}

bool LiveOpLeaguesService::IsAllowedPopup(std::string_view name) {
    return std::find(AllowedPopups.begin(), AllowedPopups.end(), name) != AllowedPopups.end();
}

void LiveOpLeaguesService::Start(const std::shared_ptr<LiveOpLeaguesService>& self) {
    // Set before the events, because the handlers that start asynchronous work lock this pointer
    // to keep the service alive. Until it is set they find nothing to lock and do nothing.
    _self = self;
    const auto now = _leaguesManager->Now();
    if (auto group = SaveGroup()) {
        for (const LeagueLevel level : LiveOpLevels) {
            // The slot is dereferenced unchecked, so a level added to LiveOpLevels needs its own
            // case in SlotOf as well. The league is passed as a copy of the pointer, so it stays
            // alive while its slot is rewritten.
            HandleLeagueData(*SlotOf(*group, level), now);
        }
    }
    // Comes after the loop so that the first request already finds the restored leagues. Without a
    // save group the service still starts, just with no league held.
    InitializeEvents();
}

void LiveOpLeaguesService::Dispose() {
    // Raised first because tasks already waiting are not cancelled. They keep the object alive
    // through their own shared pointer and look at this flag when they resume.
    _disposed = true;
    RemoveEventListeners();
    RemoveEventRequests();
}

std::shared_ptr<ZiBPersistentLeagueDTO> LiveOpLeaguesService::SaveGroup() const {
    return EventManager::Instance().Request<std::shared_ptr<ZiBPersistentLeagueDTO>>(
        CoreEvents::PersistentUserData::Request_GetZibPersistentObject, Groups::LOLeague);
}

// Brings one saved league in line with what is served now and takes it into the map. An empty slot
// or a league without a definition is skipped, so that level counts as not joined. When no
// definition is open for the level, the league is kept unchanged, so one that has already ended
// can still be claimed.
void LiveOpLeaguesService::HandleLeagueData(LeaguePtr league, Platform::DateTime now) {
    if (!league || !league->LeagueDefinition) {
        return;
    }
    const LeagueLevel level = league->LeagueDefinition->Level;
    if (!IsLiveOpLevel(level)) {
        return;
    }
    if (auto open = _leaguesManager->FindLeagueByID(level)) {
        if (open->Id == league->LeagueDefinition->Id) {
            CustomLogger::Log(this, "Overwriting existing league data " + open->Id);
            // Has to run before the next line replaces the saved definition, since that definition
            // is the source of the computed step length.
            KeepComputedStepLength(*league->LeagueDefinition, *open);
            league->LeagueDefinition = open;
            league->EndDate = open->EndDate;
        } else if (open->EndDate > now) {
            CustomLogger::Log(this, "Ending Hard mode early due to conflicting definition");
            // A different definition is open for this level, and one level holds only one league.
            // If the save holds A while B is open, A's end moves to now, so the lobby soon sees it
            // as ended and it can be claimed, which frees the level for B.
            league->EndDate = now;
        }
    }
    _currentLeagues[level] = league;
    SaveLeagueData(level, league);
}

// Writes one league into its slot and asks for the group to be saved; a null league empties the
// slot. The group is requested anew each time. A failure is only logged, so the league in memory
// stays as it is and callers carry on.
void LiveOpLeaguesService::SaveLeagueData(LeagueLevel level, const LeaguePtr& league) {
    try {
        auto group = SaveGroup();
        auto* slot = group ? SlotOf(*group, level) : nullptr;
        if (!slot) {
            // Thrown inside the try so that a missing group and a missing slot end in the same log
            // line as a failed save.
            throw Platform::InvalidOperationException("no LOLeague slot for " + LeagueLevelName(level));
        }
        *slot = league;
        EventManager::Instance().Trigger(CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject,
                                         Groups::LOLeague);
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("SaveLeagueData exception: {0}", error.what()));
    }
}

LiveOpLeaguesService::LeaguePtr LiveOpLeaguesService::HeldLeague(LeagueLevel level) const {
    const auto it = _currentLeagues.find(level);
    // A claimed level stays in the map with a null pointer, so a level never joined and one
    // already claimed look the same to callers.
    return it == _currentLeagues.end() ? nullptr : it->second;
}

// [SECTION] Events ------------------------------------------------------------------------------------------

void LiveOpLeaguesService::RegisterEvents() {
    // Reads the level and disposes the arguments in one go, so a handler may call it only once and
    // must not touch the arguments afterwards.
    const auto level = [](const Platform::ArgsPtr& a) {
        return Extensions::GetNextArgAndDispose<LeagueLevel>(a);
    };
    RegisterEventDTOs(
        {{std::string(Keys::Trigger_MedallionPressed.Text()),
          EventListener(this, Keys::Trigger_MedallionPressed.Text(),
                        [this](const Platform::ArgsPtr& a) {
                            OnMedallionPressed(Extensions::GetNextArgAndDispose<std::string>(a));
                        })},
         {std::string(Keys::Trigger_LevelCompleted.Text()),
          EventListener(this, Keys::Trigger_LevelCompleted.Text(),
                        [this, level](const Platform::ArgsPtr& a) {
                            // Read before the lock, so the arguments are disposed even when the
                            // service can no longer be locked.
                            const auto type = level(a);
                            if (auto self = _self.lock()) {
                                OpenLeaguePopup(self, type).Forget();
                            }
                        })}},
        {{std::string(Keys::Request_LiveOpLeague.Text()),
          RequestHandler(
              this, Keys::Request_LiveOpLeague.Text(),
              [this, level](const Platform::ArgsPtr& a) { return Platform::Value(HeldLeague(level(a))); })},
         {std::string(Keys::Request_LiveOpLevels.Text()),
          RequestHandler(this, Keys::Request_LiveOpLevels.Text(),
                         [this](const Platform::ArgsPtr& a) {
                             // This request reads no argument, so the arguments are disposed
                             // explicitly here, where the other handlers do it while reading.
                             Extensions::Dispose(a);
                             return Platform::Value(GetLiveOpLevels());
                         })},
         {std::string(Keys::Request_NextLevelIDForLeague.Text()),
          RequestHandler(this, Keys::Request_NextLevelIDForLeague.Text(),
                         [this, level](const Platform::ArgsPtr& a) {
                             return Platform::Value(GetNextLevelIDForLeague(level(a)));
                         })},
         {std::string(Keys::Request_LiveOpCompletionProgress.Text()),
          RequestHandler(this, Keys::Request_LiveOpCompletionProgress.Text(),
                         [this, level](const Platform::ArgsPtr& a) {
                             return Platform::Value(GetLiveOpCompletionProgress(level(a)));
                         })},
         {std::string(Keys::Request_ClaimLiveopPrize.Text()),
          RequestHandler(this, Keys::Request_ClaimLiveopPrize.Text(),
                         [this, level](const Platform::ArgsPtr& a) {
                             auto paid = ClaimLiveopPrize(level(a));
                             // The two empty answers differ: an empty Value means nothing could be
                             // claimed, while an empty prize list means the league was paid
                             // earlier and has now been cleared.
                             return paid ? Platform::Value(std::move(*paid)) : Platform::Value();
                         })}});
}

void LiveOpLeaguesService::OnMedallionPressed(const std::string& json) {
    try {
        std::optional<MedallionInfo> info;
        try {
            info =
                VIDazedize::Utils::JsonConvertCustom::DeserializeObject<std::optional<MedallionInfo>>(json);
        } catch (const std::exception&) {
            // Unreadable text and a JSON null both end up as no info and share the error below.
            info.reset();
        }
        if (!info) {
            CustomLogger::LogError(this, "MedallionInfo is null");
            return;
        }
        if (!IsLiveOpLevel(info->LeagueType)) {
            // Server content names only the live-op league types.
            CustomLogger::LogError(
                this, fmt::format("MedallionInfo LeagueType {0} is not a live-op league; ignored",
                                  static_cast<int>(info->LeagueType)));
            return;
        }
        // Stored before the popup is requested and kept even if that fails. A later press for the
        // same league type replaces it.
        _crmLeagueCache[info->LeagueType] = info->CrmContent;
        if (auto self = _self.lock()) {
            OpenLeaguePopup(self, info->LeagueType).Forget();
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("OpenLeaguePopup exception: {0}", error.what()));
    }
}

// [SECTION] Popup and joining -------------------------------------------------------------------------------

Platform::Task<TGDataAccess::Services::Leagues::StatisticsScore>
LiveOpLeaguesService::Statistics(std::shared_ptr<LiveOpLeaguesService> self,
                                 const TGDataAccess::Models::League::LeagueDefinition& definition) {
    // Collects the player's puzzle statistics and the level data for the definition's eligible
    // ids, derives the puzzle ids in league order from the levels, and scores the statistics
    // against them. The definition is taken by reference, so the caller must keep it alive until
    // the task has finished; callers do so by holding the league or definition in their own frame.
    auto& bus = EventManager::Instance();
    const auto ids = Eligible(definition);
    const auto stats = bus.Request<std::vector<TGDataAccess::Models::ZIB::ZIBPuzzleStatistics>>(
        Keys::Request_LiveOpPuzzleStats, ids);
    const auto levels =
        bus.Request<std::vector<std::shared_ptr<TGDataAccess::Models::ZIB::ZIBLevelSettings>>>(
            Keys::Request_LiveOpLevelDataGroup, ids);
    auto order = self->_leaguesService->GetPuzzleIdsFromLevelsInOrderForLiveOps(levels, definition);
    const auto puzzleIds = co_await order;
    auto scores = self->_leaguesService->GetRelevantScoreForLiveOps(stats, puzzleIds, "Recommended");
    co_return co_await scores;
}

Platform::Task<> LiveOpLeaguesService::OpenLeaguePopup(std::shared_ptr<LiveOpLeaguesService> self,
                                                       LeagueLevel leagueType) {
    // A request that arrives while another popup is being opened is dropped, not queued, whatever
    // its league type. The flag stays up across the waits below, including a join.
    if (self->_openingLeaguePopup) {
        co_return;
    }
    self->_openingLeaguePopup = true;
    try {
        auto league = self->HeldLeague(leagueType);
        if (!league) {
            auto join = AttemptToJoinLeague(self, leagueType);
            league = co_await join;
        }
        // The join reports failure as null, and the service may have been disposed while it ran.
        // This early exit must lower the flag itself, because it skips the reset at the end.
        if (!league || !league->LeagueDefinition || self->_disposed) {
            CustomLogger::LogError(self.get(), "Failed to Open League popup");
            self->_openingLeaguePopup = false;
            co_return;
        }
        auto dto = std::make_shared<Managers::LeaguePopupDTO>();
        // The popup data shares the league object with the visit below, so changes the visit makes
        // to that object are seen by the popup without copying.
        dto->LeagueInstance = league;
        dto->Priority = PopupPriority;
        dto->PushThisOverCurrentElement = true;
        dto->ContextId = LeagueContextID;
        dto->ShowInfoBtn = true;
        const auto now = self->_leaguesManager->Now();
        auto scoring = Statistics(self, *league->LeagueDefinition);
        const auto scores = co_await scoring;
        auto user = self->_leaguesManager->ConvertPlayerToLeagueUser();
        if (!user) {
            // Leads to the catch below, which logs it and then lets the flag be lowered.
            throw Platform::InvalidOperationException("no logged user");
        }
        auto visit =
            self->_leaguesService->UserVisitLiveOps(*user, league, scores, now, 0, Platform::Decimal(1));
        co_await visit;
        // After a disposal neither the popup nor the save may happen. The flag can stay raised, as
        // this service opens nothing more.
        if (self->_disposed) {
            co_return;
        }
        const std::string name = league->LeagueDefinition->VisualLayout
                                     ? league->LeagueDefinition->VisualLayout->MainIconAssetKey
                                     : "";
        if (IsAllowedPopup(name)) {
            EventManager::Instance().Trigger(CoreEvents::UI::Trigger_PushPopup, name, dto);
        } else {
            // The name is server data: only the game's own live-op popups open.
            CustomLogger::LogError(
                self.get(),
                fmt::format("Live-op popup \"{0}\" is not one of the game's; nothing is shown", name));
        }
        // Runs even when the popup name was refused, because the visit has already been applied to
        // the league.
        self->SaveLeagueData(leagueType, league);
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("OpenLeaguePopup exception: {0}", error.what()));
    }
    // Reached after success and after an exception alike. If the flag stayed up, each later popup
    // request would be dropped.
    self->_openingLeaguePopup = false;
}

Platform::Task<LiveOpLeaguesService::LeaguePtr>
LiveOpLeaguesService::AttemptToJoinLeague(std::shared_ptr<LiveOpLeaguesService> self,
                                          LeagueLevel leagueType) {
    try {
        const auto now = self->_leaguesManager->Now();
        // Returning the held league keeps a second join from replacing one whose prizes are not
        // claimed yet.
        if (auto held = self->HeldLeague(leagueType)) {
            CustomLogger::LogError(self.get(),
                                   "Attempting to join a league when already participating in one");
            co_return held;
        }
        auto definition = self->_leaguesManager->FindLeagueByID(leagueType);
        if (!definition) {
            CustomLogger::LogError(self.get(),
                                   fmt::format("Failed to join League, no data was found for ID: {0}",
                                               LeagueLevelName(leagueType)));
            co_return nullptr;
        }
        if (now > definition->EndDate) {
            CustomLogger::LogError(self.get(), "League is over");
            co_return nullptr;
        }
        auto join = JoinLeague(self, definition);
        co_return co_await join;
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("Failed to join League {0} exception: {1}",
                                                       LeagueLevelName(leagueType), error.what()));
        co_return nullptr;
    }
}

Platform::Task<LiveOpLeaguesService::LeaguePtr>
LiveOpLeaguesService::JoinLeague(std::shared_ptr<LiveOpLeaguesService> self, DefinitionPtr definition) {
    try {
        // The player takes one of the rows: with a maximum of 50 players, 49 opponents are
        // requested.
        auto fetch = self->_leaguesManager->GeneratePlayerList(definition->InstanceMaxPlayers - 1);
        auto opponents = co_await fetch;
        if (!opponents.first || self->_disposed) {
            CustomLogger::LogError(self.get(), "Failed to join league, failed to get opponents");
            co_return nullptr;
        }
        // Read after the opponents have arrived, so the time spent waiting for them does not count
        // as time in the league.
        const auto now = self->_leaguesManager->Now();
        auto scoring = Statistics(self, *definition);
        const auto scores = co_await scoring;
        auto user = self->_leaguesManager->ConvertPlayerToLeagueUser();
        if (!user) {
            throw Platform::InvalidOperationException("no logged user");
        }
        auto init =
            self->_leaguesService->InitLeagueLiveOps(*user, opponents.second, scores, definition, now, false);
        auto league = co_await init;
        if (!league) {
            CustomLogger::LogError(self.get(), "Failed to join league");
            co_return nullptr;
        }
        // The map comes first so that requests find the league even if the save below fails. The
        // events and the analytic follow last, when listeners can already ask for the joined
        // league.
        self->_currentLeagues[definition->Level] = league;
        self->SaveLeagueData(definition->Level, league);
        auto& bus = EventManager::Instance();
        bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
        bus.Trigger(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueJoined);
        self->_leaguesManager->SendLeagueJoinedAnalytic(league);
        co_return league;
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("JoinLeague exception: {0}", error.what()));
        co_return nullptr;
    }
}

// [SECTION] Playing, the lobby and the claim ----------------------------------------------------------------

void LiveOpLeaguesService::OnLevelComplete(const LeagueLevelComplete& completed) {
    // The task receives its own copy of the completion data, since the caller's reference may be
    // gone by the time the task resumes.
    if (auto self = _self.lock()) {
        LevelComplete(self, completed).Forget();
    }
}

Platform::Task<> LiveOpLeaguesService::LevelComplete(std::shared_ptr<LiveOpLeaguesService> self,
                                                     LeagueLevelComplete completed) {
    try {
        // Taken once before any waiting, so the play is dated to the completion and not to the end
        // of the scoring.
        const auto now = self->_leaguesManager->Now();
        // One completion counts for one league at most: the first held league, in the order of
        // LiveOpLevels, whose list contains the level. Leagues without it are passed over, and the
        // loop ends after the first match.
        for (const LeagueLevel type : LiveOpLevels) {
            auto league = self->HeldLeague(type);
            if (!league || !league->LeagueDefinition) {
                continue;
            }
            int position = -1;
            try {
                const auto ids = Eligible(*league->LeagueDefinition);
                const auto it = std::find_if(ids.begin(), ids.end(), [&](const std::string& id) {
                    return Managers::LiveOpLevelData::SameId(id, completed.LevelId);
                });
                if (it != ids.end()) {
                    // Positions start at 1, which leaves -1 free for "not in this league". With
                    // the ids a, b, c and a completed b, the index is 1 and the position 2.
                    position = static_cast<int>(it - ids.begin()) + 1;
                }
            } catch (const std::exception& error) {
                CustomLogger::LogError(self.get(), fmt::format("Error finding level {0}", error.what()));
            }
            if (position == -1) {
                continue;
            }
            auto user = self->_leaguesManager->ConvertPlayerToLeagueUser();
            if (!user) {
                CustomLogger::LogError(self.get(), "League User is null");
                co_return;
            }
            // Replaces the player's position on the main map with the position inside this
            // league's list, because the live-op simulation is fed with league progress.
            user->MapLevel = position;
            auto scoring = Statistics(self, *league->LeagueDefinition);
            const auto scores = co_await scoring;
            // Rounds to the nearest whole second instead of cutting off: 62.6 becomes 63. In the
            // default rounding mode an exact half goes to the even number, so 62.5 becomes 62.
            const int seconds = static_cast<int>(std::nearbyint(static_cast<double>(completed.TimeTaken)));
            auto play = self->_leaguesService->UserPlayedLiveOps(*user, league, scores, position, seconds,
                                                                 now, Platform::Decimal(1));
            co_await play;
            if (self->_disposed) {
                co_return;
            }
            self->SaveLeagueData(type, league);
            self->_leaguesManager->SendLeaguePlayedAnalytic(league);
            co_return;
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("OnLevelCompleted exception: {0} ", error.what()));
    }
}

void LiveOpLeaguesService::OnLobbyIdling() {
    auto self = _self.lock();
    if (!self) {
        return;
    }
    for (const LeagueLevel type : LiveOpLevels) {
        auto league = HeldLeague(type);
        // The null test must come first, because the manager's check also answers true for no
        // league. If several leagues have ended, a request made while another popup is still
        // opening is dropped; a later call tries again as long as the league is held.
        if (league && _leaguesManager->CheckIfLeagueHasEnded(league)) {
            OpenLeaguePopup(self, type).Forget();
        }
    }
}

std::optional<std::vector<TGDataAccess::Models::FeaturePrize>>
LiveOpLeaguesService::ClaimLiveopPrize(LeagueLevel level) {
    try {
        auto league = HeldLeague(level);
        // The same null rule applies here: without the first test, a level with no league would
        // pass as ended.
        if (!league || !_leaguesManager->CheckIfLeagueHasEnded(league)) {
            return std::nullopt;
        }
        auto record =
            EventManager::Instance().Request<std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO>>(
                CoreEvents::PersistentUserData::Request_GetPUDObject);
        if (!record) {
            throw Platform::InvalidOperationException("the saved user record is not available");
        }
        std::shared_ptr<LeagueInstanceUser> row;
        std::shared_ptr<LeagueAdditionalLeaderboardInfo> info;
        _leaguesManager->GetLocalPlayerFromLeague(league, row, info);
        // A player who is not on the board has no info and so no prizes, but the claim still goes
        // through and clears the league.
        const auto prizes = info ? info->Prizes.value_or(std::vector<TGDataAccess::Models::FeaturePrize>{})
                                 : std::vector<TGDataAccess::Models::FeaturePrize>{};
        // The record keeps the ids of paid leagues. If the game stops after the record is written
        // but before the slot is emptied, the league comes back at the next start; its id is then
        // found here, so the slot is cleared without paying twice.
        const bool paidBefore = record->ALI.count(league->Id) != 0;
        if (!paidBefore) {
            for (const auto& prize : prizes) {
                const VIDazedize::Managers::Rewards::LocalFeaturePrize local(prize);
                // Only prizes that map to a currency are credited here. Others are skipped in this
                // loop but remain in the returned list.
                if (local.TypeAsCurrency() != VIDazedize::Managers::Currencies::CurrencyType::None) {
                    EventManager::Instance().Trigger(CoreEvents::Currencies::Trigger_IncrementBalance,
                                                     local.TypeAsCurrency(), local.Value());
                }
            }
            record->ALI.insert(league->Id);
            _leaguesManager->SendLeagueEndedAnalytic(league);
            // The prizes and the league's id reach the disk before the slot is emptied.
            if (!_leaguesManager->SaveRecordNow()) {
                CustomLogger::LogError(
                    this, "The saved user record could not be written; the league stays until it is");
                return std::nullopt;
            }
        }
        // Clearing both the map and the slot frees the level, so the next popup request can join a
        // new league.
        _currentLeagues[level] = nullptr;
        SaveLeagueData(level, nullptr);
        if (paidBefore) {
            return std::vector<TGDataAccess::Models::FeaturePrize>{};
        }
        return prizes;
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("ClaimLiveopPrize exception: {0}", error.what()));
        return std::nullopt;
    }
}

// [SECTION] Answers -----------------------------------------------------------------------------------------

std::vector<LiveOpLevelData> LiveOpLeaguesService::GetLiveOpLevels() const {
    std::vector<LiveOpLevelData> list;
    const auto add = [&list](const TGDataAccess::Models::League::LeagueDefinition& definition) {
        // New ids are gathered apart and compared only with earlier definitions. If the first
        // definition has a, b and the next has b, c, c, the result is a, b, c, c: b stays with the
        // first definition, and a repeat inside one definition is kept.
        std::vector<LiveOpLevelData> step;
        for (const auto& id : Eligible(definition)) {
            const bool known = std::any_of(list.begin(), list.end(),
                                           [&](const LiveOpLevelData& d) { return d.LevelID == id; });
            if (!known) {
                step.push_back({definition.Id, id});
            }
        }
        list.insert(list.end(), step.begin(), step.end());
    };
    for (int value = 200; value <= 205; ++value) {
        const auto level = static_cast<LeagueLevel>(value);
        // The held league goes first, so its definition id wins for levels that other definitions
        // share. It is added even after its end, until it is claimed.
        if (auto held = HeldLeague(level); held && held->LeagueDefinition) {
            add(*held->LeagueDefinition);
        }
        const auto now = _leaguesManager->Now();
        for (const auto& definition : _leaguesManager->FindAllLeagueByID(level)) {
            // Stricter than the manager's list, which still includes a definition ending exactly
            // now. Definitions that have not started yet are included.
            if (definition->EndDate > now) {
                add(*definition);
            }
        }
    }
    return list;
}

std::string LiveOpLeaguesService::GetNextLevelIDForLeague(LeagueLevel level) const {
    auto league = HeldLeague(level);
    if (!league || !league->LeagueDefinition || _leaguesManager->Now() >= league->EndDate) {
        return {};
    }
    std::shared_ptr<LeagueInstanceUser> row;
    std::shared_ptr<LeagueAdditionalLeaderboardInfo> info;
    _leaguesManager->GetLocalPlayerFromLeague(league, row, info);
    const auto ids = Eligible(*league->LeagueDefinition);
    // Gp serves as a zero-based index of the next level: with the ids a, b, c and Gp 1 the answer
    // is b. At Gp 3 all levels are done and the answer is empty, as it is for a player without a
    // row.
    if (!row || row->Gp < 0 || row->Gp >= static_cast<int>(ids.size())) {
        return {};
    }
    return ids[static_cast<size_t>(row->Gp)];
}

float LiveOpLeaguesService::GetLiveOpCompletionProgress(LeagueLevel level) const {
    auto league = HeldLeague(level);
    if (!league || !league->LeagueDefinition) {
        return 0.0f;
    }
    std::shared_ptr<LeagueInstanceUser> row;
    std::shared_ptr<LeagueAdditionalLeaderboardInfo> info;
    _leaguesManager->GetLocalPlayerFromLeague(league, row, info);
    const auto count = Eligible(*league->LeagueDefinition).size();
    // Also guards the division below against a definition without eligible levels.
    if (!row || count == 0) {
        return 0.0f;
    }
    // Both sides are converted first, since whole-number division would give 0 until the end: 3 of
    // 12 levels gives 0.25. Unlike the next-level answer, this one does not look at the end date,
    // so an ended league reports its progress until it is claimed.
    return static_cast<float>(row->Gp) / static_cast<float>(count);
}

} // namespace ZiBPlatform
