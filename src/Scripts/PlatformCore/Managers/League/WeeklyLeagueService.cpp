/*
 * Drives the player's weekly league from bus events, lobby visits and finished levels. Start must
 * run first: it stores the weak self pointer, adopts the league kept in the League save group and,
 * when leagues are enabled, registers the handlers. Slow work runs in static coroutines that take
 * an owning pointer to the service and look at the shared state again after each wait, since the
 * service may be disposed or the league replaced meanwhile. _currentWeeklyLeague is the state they
 * share: JoinLeague sets it, visits and plays run on it, and SaveLeagueData writes it back.
 */
#include "Scripts/PlatformCore/Managers/League/WeeklyLeagueService.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Rewards/LocalFeaturePrize.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/League/LeaguesManager.h"
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentLeagueDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"
#include "TGDataAccess/Models/League/LeagueLevelName.h"
#include "TGDataAccess/Services/Leagues/LeaguesService.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace ZiBPlatform::Managers {

using TGDataAccess::Models::League::LeagueGroups;
using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using Groups = PersistentData::ZibPersistentDataManager::PersistentDataGroups;
using Weekly = CoreEvents::WeeklyLeague;

namespace {

// Accepts text only when the number fills it to the end: "12" gives 12, while "12a" stops at the
// "a" and throws. Empty text needs its own test, because there the parse stops at the end as well.
int ParseLevelRequirement(const std::string& text) {
    int value = 4;
    const auto* end = text.data() + text.size();
    if (std::from_chars(text.data(), end, value).ptr != end || text.empty()) {
        throw Platform::ArgumentException(fmt::format("LeagueLevelReq \"{0}\" is not a whole number", text));
    }
    return value;
}

} // namespace

// Reads the ad placement and the level requirement once, so later changes to either are not seen
// by this instance. Text in LeagueLevelReq that does not parse throws out of the constructor, so
// no service is made. The manager must not be null: its settings are read here.
WeeklyLeagueService::WeeklyLeagueService(
    LeaguesManager* manager, std::shared_ptr<TGDataAccess::Services::Leagues::LeaguesService> leaguesService)
    : _leaguesManager(manager), _leaguesService(std::move(leaguesService)) {
    auto& bus = EventManager::Instance();
    _leagueSettings = manager->LeagueSettings();
    // The bus matches an enumeration by its exact type, never as an int.
    const auto placement =
        static_cast<VIDazedize::Managers::Advertisements::AdManagerPlacements::PlacementID>(
            LeagueMultiplierPlacement);
    _multiplierAdEnabled =
        bus.Request<bool>(CoreEvents::Advertisements::Request_IsAdEnabledForPlacement, placement);
    _multiplierAdID =
        bus.Request<std::string>(CoreEvents::Advertisements::Request_AdInternalIdFromPlacement, placement);
    _levelRequirement = ParseLevelRequirement(_leagueSettings->LeagueLevelReq);
}

WeeklyLeagueService::~WeeklyLeagueService() = default;

// The weak pointer is stored before anything else because the handlers and lobby hooks get their
// owning pointer from it. The saved league is checked before its score is tracked. The medallion
// is injected even with leagues disabled; only the event registration depends on that setting.
void WeeklyLeagueService::Start(const std::shared_ptr<WeeklyLeagueService>& self) {
    _self = self;
    if (auto group = LeagueGroup()) {
        _currentWeeklyLeague = group->LeagueData;
    }
    if (_currentWeeklyLeague &&
        (!_currentWeeklyLeague->LeagueDefinition || !_currentWeeklyLeague->ScoringStatus)) {
        // No visit or play can run on it and it holds no prizes to pay: it must not block a new league.
        CustomLogger::LogError(this, "The saved weekly league has no definition or scoring status; it is "
                                     "ended and cleared without award");
        ClearLeague();
    }
    // Sets the score baseline from the restored league, so the first tracked-score request after a
    // restart gives the saved points rather than 0.
    TrackLocalPlayersScore();
    InjectCRMMedallion();
    if (_leagueSettings->IsLeaguesEnabled) {
        InitializeEvents();
    }
}

void WeeklyLeagueService::InjectCRMMedallion() {
    using namespace VIDazedize::Managers::CRM;
    auto item = std::make_shared<CRMContentDTO>();
    // The display tracking keys its counts by the item's id: without one every lobby entry logs.
    item->Id = "local-weekly-league-medallion";
    item->Type = CrmType::SaleBanner;
    item->Priority = 40;
    item->Active = true;
    // The largest date keeps the medallion from ever reaching its end date.
    item->EndDate = Platform::DateTime::MaxValue;
    item->Content = std::make_shared<CrmContent>();
    item->Content->ContentID = "Leagues";
    item->Content->PrefabAddress = "LeagueMedallion";
    item->Content->LiveOpsCrmContent = std::make_shared<LiveOpsCrmContent>();
    // The button carries the text of the medallion event, and RegisterEvents listens for that same
    // key. Pressing it thus ends up in OpenLeaguePopup; changing the key on one side only would
    // leave the button without effect.
    item->Content->LiveOpsCrmContent->SetButtons(std::vector<VIDazedize::UI::UIButtonData>{
        {"CTAButton", std::string(CoreEvents::WeeklyLeague::Trigger_WeeklyMedallionPressed.Text()), "",
         false}});
    // Locked while the player's level is below the league's requirement.
    item->CRMAlternateStates = std::vector<CRMStateData>{
        {true, "Locked", "LeagueMedallionLocked",
         std::vector<UserFilter>{{"gamelevelfe", FilterCondition::lt, _leagueSettings->LeagueLevelReq, -1}}}};
    EventManager::Instance().Trigger(CoreEvents::CRM::Trigger_InjectLocalCrmData, item);
}

// The flag is raised before the handlers are removed. A coroutine that is still waiting keeps the
// object alive through its own pointer, so removing handlers cannot stop it: the flag is what
// makes it leave after its wait without pushing popups or saving.
void WeeklyLeagueService::Dispose() {
    _disposed = true;
    RemoveEventListeners();
    RemoveEventRequests();
}

// Gives an owning pointer for a coroutine to hold, so the service outlives the wait. It is empty
// before Start or once the last owner has let go; callers then skip the work.
std::shared_ptr<WeeklyLeagueService> WeeklyLeagueService::Self() {
    return _self.lock();
}

// [SECTION] Helpers -----------------------------------------------------------------------------------------

std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO> WeeklyLeagueService::Record() const {
    return EventManager::Instance().Request<std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

std::shared_ptr<ZiBPersistentLeagueDTO> WeeklyLeagueService::LeagueGroup() const {
    return EventManager::Instance().Request<std::shared_ptr<ZiBPersistentLeagueDTO>>(
        CoreEvents::PersistentUserData::Request_GetZibPersistentObject, Groups::League);
}

WeeklyLeagueService::ThemeList WeeklyLeagueService::Themes() const {
    return EventManager::Instance().Request<ThemeList>(Events::ZiBPlatformEvents::Theme::Request_ThemeData);
}

// The popup gets the same league object the service holds, not a copy. With no league running the
// pointer is null, as it is when a league is being offered.
std::shared_ptr<LeaguePopupDTO> WeeklyLeagueService::CreateBaseDto() const {
    auto dto = std::make_shared<LeaguePopupDTO>();
    dto->ShowInfoBtn = true;
    dto->LeagueInstance = _currentWeeklyLeague;
    dto->ContextId = LeagueContextID;
    return dto;
}

const char*
WeeklyLeagueService::SelectPopupFor(const TGDataAccess::Models::League::LeagueDefinition& definition) const {
    // A definition without a visual layout counts as not tutorial and gets the weekly popup.
    const bool tutorial =
        definition.VisualLayout && definition.VisualLayout->LeagueGroups == LeagueGroups::Tutorial;
    return tutorial ? SelectShortPopup : SelectWeeklyPopup;
}

// The finished task stays in _join, so a value there does not by itself mean a join is running.
// Once the task completes, even with a failure, the league can be offered and joined again.
bool WeeklyLeagueService::IsJoining() const {
    return _join && !_join->IsCompleted();
}

// Also false when there is no league, so callers that must tell "still running" from "none" have
// to test the league pointer themselves.
bool WeeklyLeagueService::HasEnded() const {
    return _currentWeeklyLeague && _leaguesManager->CheckIfLeagueHasEnded(_currentWeeklyLeague);
}

// Stores whatever the service holds, null included, so saving with no current league empties the
// saved one. If the group is not loaded, nothing is written and the league goes on in memory only.
void WeeklyLeagueService::SaveLeagueData() {
    auto group = LeagueGroup();
    if (!group) {
        CustomLogger::LogError(this, "The League save group is not loaded");
        return;
    }
    group->LeagueData = _currentWeeklyLeague;
    EventManager::Instance().Trigger(CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject,
                                     Groups::League);
}

void WeeklyLeagueService::TrackLocalPlayersScore() {
    std::shared_ptr<TGDataAccess::Models::League::LeagueInstanceUser> row;
    std::shared_ptr<LeagueAdditionalLeaderboardInfo> info;
    _leaguesManager->GetLocalPlayerFromLeague(_currentWeeklyLeague, row, info);
    // Without a row for the local player the previous baseline stays. That is why JoinLeague
    // resets it to 0 itself for a new league.
    if (row) {
        _usersLastTrackedPoints = row->S;
    }
}

// [SECTION] Events ------------------------------------------------------------------------------------------

Platform::Value WeeklyLeagueService::Answer(const Platform::ArgsPtr& args, Platform::Value value) const {
    // Releases the arguments of requests that take none. The value is a parameter, so it has been
    // worked out before this runs. Handlers that read an argument use GetNextArgAndDispose, which
    // does both, and must not release a second time.
    Extensions::Dispose(args);
    return value;
}

// The handlers capture the raw service pointer, so they are valid only until Dispose removes them.
// Those that start a coroutine go through Self first, since the work can outlast the handler call.
void WeeklyLeagueService::RegisterEvents() {
    const auto on = [this](VIDazedize::Managers::EventKey key,
                           std::function<void(const Platform::ArgsPtr&)> fn) {
        return VIDazedize::Managers::ListenerEventDTO{std::string(key.Text()),
                                                      EventListener(this, key.Text(), std::move(fn))};
    };
    const auto answer = [this](VIDazedize::Managers::EventKey key,
                               std::function<Platform::Value(const Platform::ArgsPtr&)> fn) {
        return VIDazedize::Managers::EventDTO{std::string(key.Text()),
                                              RequestHandler(this, key.Text(), std::move(fn))};
    };
    RegisterEventDTOs(
        {on(Weekly::Trigger_AttemptToJoinWeeklyLeague,
            [this](const Platform::ArgsPtr& a) {
                Extensions::Dispose(a);
                AttemptToJoinLeague();
            }),
         on(Weekly::Trigger_WeeklyMedallionPressed,
            [this](const Platform::ArgsPtr& a) {
                Extensions::Dispose(a);
                if (auto self = Self()) {
                    OpenLeaguePopup(self).Forget();
                }
            }),
         on(Weekly::Trigger_WeeklyInfoPressed,
            [this](const Platform::ArgsPtr& a) {
                Extensions::Dispose(a);
                OpenInfoPopup();
            }),
         on(Weekly::Trigger_CloseWeeklyLeagueEndedPopup,
            [this](const Platform::ArgsPtr& a) {
                Extensions::Dispose(a);
                LeagueEndedPopupClosed();
            }),
         on(Weekly::Trigger_EndCurrentWeeklyLeague,
            [this](const Platform::ArgsPtr& a) {
                EndCurrentLeague(Extensions::GetNextArgAndDispose<int>(a));
            }),
         on(Weekly::Trigger_WatchWeeklyLeagueMultiplierAd,
            [this](const Platform::ArgsPtr& a) {
                OnWatchMultiplierAd(Extensions::GetNextArgAndDispose<int>(a));
            })},
        {answer(Weekly::Request_HasWeeklyLeagueEnded,
                [this](const Platform::ArgsPtr& a) {
                    Extensions::Dispose(a);
                    // The answer is fixed before the end flow starts, so nothing that flow does to
                    // the league can change what the caller is told. Asking is therefore not a
                    // plain query: a true answer also sets the ending in motion.
                    const bool ended = HasEnded();
                    if (ended) {
                        if (auto self = Self()) {
                            AttemptToEndLeague(self).Forget();
                        }
                    }
                    return Platform::Value(ended);
                }),
         answer(Weekly::Request_CanUserJoinWeeklyLeague,
                [this](const Platform::ArgsPtr& a) { return Answer(a, CanUserJoinLeague()); }),
         answer(Weekly::Request_IsUserInWeeklyLeague,
                [this](const Platform::ArgsPtr& a) { return Answer(a, _currentWeeklyLeague != nullptr); }),
         answer(
             Weekly::Request_CurrentWeeklyLeague,
             [this](const Platform::ArgsPtr& a) { return Answer(a, Platform::Value(_currentWeeklyLeague)); }),
         answer(Weekly::Request_ClaimRewardAndEndWeeklyLeague,
                [this](const Platform::ArgsPtr& a) { return Answer(a, EndLeagueAndAwardWinnings()); }),
         answer(Weekly::Request_WeeklyLeaguePointsIcon,
                [this](const Platform::ArgsPtr& a) {
                    // Static, so the reference below has something lasting to bind to when the
                    // league, its definition or its layout is missing.
                    static const std::string none;
                    const std::string& icon =
                        _currentWeeklyLeague && _currentWeeklyLeague->LeagueDefinition &&
                                _currentWeeklyLeague->LeagueDefinition->VisualLayout
                            ? _currentWeeklyLeague->LeagueDefinition->VisualLayout->LeaderboardAssetKey
                            : none;
                    // Every leaderboard row asks on every fill: the boxed key is kept and shared.
                    const auto* kept = _pointsIconAnswer.Peek<std::string>();
                    // The kept value is rebuilt only when the key differs, as after a change to a
                    // league with another icon or to no league at all. Otherwise the same boxed
                    // value is handed out again.
                    if (!kept || *kept != icon) {
                        _pointsIconAnswer = Platform::Value(icon);
                    }
                    return Answer(a, _pointsIconAnswer);
                }),
         answer(Weekly::Request_UnlockLevelAsString,
                [this](const Platform::ArgsPtr& a) { return Answer(a, _leagueSettings->LeagueLevelReq); }),
         answer(Weekly::Request_WeeklyScoreForLevel,
                [this](const Platform::ArgsPtr& a) {
                    return Platform::Value(GetPointsForLevel(Extensions::GetNextArgAndDispose<int>(a)));
                }),
         answer(Weekly::Request_WeeklyMultiplierForLevel,
                [this](const Platform::ArgsPtr& a) {
                    return Platform::Value(GetMultiplierForLevel(Extensions::GetNextArgAndDispose<int>(a)));
                }),
         answer(Weekly::Request_WeeklyLevelTypeDescriptorForLevel,
                [this](const Platform::ArgsPtr& a) {
                    return Platform::Value(static_cast<TGDataAccess::Models::LevelTypeDescriptor>(
                        GetLevelTypeDescriptorForLevel(Extensions::GetNextArgAndDispose<int>(a))));
                }),
         answer(Weekly::Request_IsWeeklyAdMultiplierActive,
                [this](const Platform::ArgsPtr& a) { return Answer(a, IsAdMultiplierActive()); }),
         answer(Weekly::Request_IsWeeklyAdMultiplierEndTime,
                [this](const Platform::ArgsPtr& a) {
                    auto record = Record();
                    // Without a record the end time is the earliest date, which reads as long
                    // past.
                    return Answer(a, record ? record->MAET : Platform::DateTime::MinValue);
                }),
         answer(Weekly::Request_WeeklyPlayersTrackedScore, [this](const Platform::ArgsPtr& a) {
             Extensions::Dispose(a);
             // Returns the old baseline and then moves it to the present score, so a caller can
             // show the gain. With 120 tracked and 150 now in the league, the first request gives
             // 120 and the next gives 150. Each request uses up the difference, so a second asker
             // no longer sees it.
             const int before = _usersLastTrackedPoints;
             TrackLocalPlayersScore();
             return Platform::Value(before);
         })});
}

// [SECTION] Popups and joining ------------------------------------------------------------------------------

Platform::Task<> WeeklyLeagueService::OpenLeaguePopup(std::shared_ptr<WeeklyLeagueService> self) {
    // Has three outcomes: an ended league goes to the end flow, no league leads to the offer, and
    // a running one is brought up to date before its leaderboard shows. Callers forget the task,
    // so exceptions are caught and logged here rather than left to them.
    try {
        auto record = self->Record();
        if (!record) {
            throw Platform::InvalidOperationException("the saved user record is not available");
        }
        auto definition = self->_leaguesManager->FindLeagueByID(record->CL);
        if (!definition) {
            CustomLogger::LogError(self.get(),
                                   fmt::format("League data not found for {0}", LeagueLevelName(record->CL)));
            co_return;
        }
        auto dto = self->CreateBaseDto();
        // Must come before the visit below, so that an ended league is closed instead of being
        // advanced and shown as running.
        if (self->HasEnded()) {
            AttemptToEndLeague(self).Forget();
            co_return;
        }
        auto& bus = EventManager::Instance();
        if (!self->_currentWeeklyLeague) {
            // While a join runs, the player has decided: the league is offered once per decision.
            if (!self->IsJoining()) {
                bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(self->SelectPopupFor(*definition)),
                            dto);
            }
            co_return;
        }
        auto user = self->_leaguesManager->ConvertPlayerToLeagueUser();
        if (!user) {
            throw Platform::InvalidOperationException("no logged user");
        }
        auto visit = self->_leaguesService->UserVisit(
            *user, self->_currentWeeklyLeague, self->_leaguesManager->Now(), false, Platform::Decimal(1));
        co_await visit;
        // The wait may have outlived the service, and a disposed one must neither push popups nor
        // save.
        if (self->_disposed) {
            co_return;
        }
        // Tracked before the popup is pushed, so a score request made while the leaderboard opens
        // already starts from the points after the visit.
        self->TrackLocalPlayersScore();
        bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(LeaderboardPopup), dto);
        self->SaveLeagueData();
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(),
                               fmt::format("Open Weekly LeaguePopup exception: {0}", error.what()));
    }
}

// Reuses the selection popup as the info page of the running league, choosing it from that
// league's own definition rather than from the player's saved level. The flag lays it over the
// element on screen.
void WeeklyLeagueService::OpenInfoPopup() {
    if (!_currentWeeklyLeague || !_currentWeeklyLeague->LeagueDefinition) {
        return;
    }
    auto dto = CreateBaseDto();
    dto->PushThisOverCurrentElement = true;
    EventManager::Instance().Trigger(CoreEvents::UI::Trigger_PushPopup,
                                     std::string(SelectPopupFor(*_currentWeeklyLeague->LeagueDefinition)),
                                     dto);
}

// Not a pure check: when it returns true it has also pushed the selection popup, so asking twice
// can push it twice. The requirement is inclusive: with 4, a player at level 3 is refused and one
// at level 4 passes.
bool WeeklyLeagueService::CanUserJoinLeague() {
    auto record = Record();
    if (!record || record->CurrentLevel < _levelRequirement || _currentWeeklyLeague || IsJoining()) {
        return false;
    }
    auto definition = _leaguesManager->FindLeagueByID(record->CL);
    if (!definition) {
        return false;
    }
    EventManager::Instance().Trigger(CoreEvents::UI::Trigger_PushPopup,
                                     std::string(SelectPopupFor(*definition)), CreateBaseDto());
    return true;
}

void WeeklyLeagueService::AttemptToJoinLeague() {
    auto record = Record();
    // Read outside the try block so that the catch can still name the level in its message. A
    // missing record gives None, and the definition lookup then decides.
    const LeagueLevel level = record ? record->CL : LeagueLevel::None;
    try {
        if (_currentWeeklyLeague || IsJoining()) {
            CustomLogger::LogError(this, "Attempting to join a league when already participating in one");
            return;
        }
        auto definition = _leaguesManager->FindLeagueByID(level);
        if (!definition) {
            CustomLogger::LogError(this, fmt::format("Failed to join League, no data was found for ID: {0}",
                                                     LeagueLevelName(level)));
            return;
        }
        auto self = Self();
        if (!self) {
            return;
        }
        // The task is stored before the popup is pushed. From here IsJoining blocks a second join
        // or offer, and the popup receives this same task to follow its outcome.
        _join = JoinLeague(self, definition);
        auto dto = std::make_shared<LeaguePopupDTO>();
        dto->LeagueDefinition = definition;
        dto->ContextId = LeagueContextID;
        dto->ShowInfoBtn = true;
        dto->Joining = _join;
        EventManager::Instance().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(JoinPopup), dto);
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("Failed to join League {0} exception: {1}",
                                                 LeagueLevelName(level), error.what()));
    }
}

Platform::Task<bool>
WeeklyLeagueService::JoinLeague(std::shared_ptr<WeeklyLeagueService> self,
                                std::shared_ptr<TGDataAccess::Models::League::LeagueDefinition> definition) {
    // The current league is replaced only after both the opponents and the new league have
    // arrived. A failure before that point returns false and leaves the league, the score baseline
    // and the saved data as they were.
    try {
        self->_leagueIsEnding = false;
        CustomLogger::Log(self.get(), "Joining League " + definition->LevelName());
        auto record = self->Record();
        if (!record) {
            throw Platform::InvalidOperationException("the saved user record is not available");
        }
        // One seat is left for the player, who is passed to InitLeague separately: a league for 30
        // asks for 29 opponents.
        auto fetch = self->_leaguesManager->GeneratePlayerList(definition->InstanceMaxPlayers - 1);
        auto opponents = co_await fetch;
        if (self->_disposed) {
            co_return false;
        }
        if (!opponents.first) {
            CustomLogger::LogError(self.get(), "Failed to join league, failed to get opponents");
            co_return false;
        }
        if (self->_currentWeeklyLeague) {
            // Another join finished while this one fetched.
            CustomLogger::LogError(self.get(),
                                   "Attempting to join a league when already participating in one");
            co_return false;
        }
        const auto themes = self->Themes();
        const bool weeklyGroup =
            definition->VisualLayout && definition->VisualLayout->LeagueGroups == LeagueGroups::Weekly;
        // Both conditions are needed, so a league outside the weekly group, such as a tutorial
        // one, leaves the first-league start unspent for the first weekly league.
        const bool joinedFirstTime = weeklyGroup && record->IFWL;
        auto user = self->_leaguesManager->ConvertPlayerToLeagueUser();
        if (!user) {
            throw Platform::InvalidOperationException("no logged user");
        }
        auto init = self->_leaguesService->InitLeague(*user, opponents.second, themes, definition,
                                                      self->_leaguesManager->Now(), joinedFirstTime);
        auto league = co_await init;
        if (self->_disposed) {
            co_return false;
        }
        // Only a league that was made uses up the first-league start.
        if (joinedFirstTime) {
            record->IFWL = false;
        }
        self->_currentWeeklyLeague = league;
        // A new league starts from 0; the baseline still holds the points of the league before it.
        self->_usersLastTrackedPoints = 0;
        self->SaveLeagueData();
        auto& bus = EventManager::Instance();
        // IFWL lives in the user record, not in the League group, so it needs this second save.
        // The joined event follows both, which lets its listeners find the new league already
        // current.
        bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
        bus.Trigger(Weekly::Trigger_WeeklyLeagueJoined);
        self->_leaguesManager->SendLeagueJoinedAnalytic(league);
        self->CreateLeagueLocalNotifications();
        co_return true;
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("JoinLeague exception: {0}", error.what()));
    }
    co_return false;
}

void WeeklyLeagueService::CreateLeagueLocalNotifications() {
    if (!_currentWeeklyLeague || !_currentWeeklyLeague->LeagueDefinition) {
        return;
    }
    const LeagueLevel level = _currentWeeklyLeague->LeagueDefinition->Level;
    // The two named levels get no reminders, and neither does a missing or empty reminder list.
    // Leaving here also means reminders set earlier are not removed.
    if (level == LeagueLevel::Starter || level == LeagueLevel::Rookie ||
        !_leagueSettings->LeagueNotification || _leagueSettings->LeagueNotification->empty()) {
        return;
    }
    const Platform::DateTime now = Platform::DateTime::Now();
    // Sunday becomes 7 so that it counts as the last day of the week; the comparison with the
    // reminder's day then works as a plain number comparison within one week.
    const int today = now.DayOfWeek() == Platform::DayOfWeek::Sunday ? 7 : static_cast<int>(now.DayOfWeek());
    auto& bus = EventManager::Instance();
    for (const auto& reminder : *_leagueSettings->LeagueNotification) {
        // Removed whether or not it is set again, so joining twice in a week cannot leave two with
        // the same key, and a reminder whose day has passed does not linger.
        bus.Trigger(CoreEvents::Notification::Trigger_RemoveLocalNotification, reminder.Key);
        // Only days later in this week qualify: with today 3, a reminder for day 5 is set 2 days
        // ahead, while one for day 3 or 2 is dropped. Adding whole days keeps the time of day at
        // which the join happened.
        if (today < reminder.Day) {
            const int days = reminder.Day - today;
            const Platform::DateTime date = now.AddDays(days);
            CustomLogger::Log(this,
                              fmt::format("League LocalNotifications dayNumber:{0}, days{1}, notifDate{2}",
                                          today, days, date.ToString()));
            bus.Trigger(CoreEvents::Notification::Trigger_CreateLocalNotification, reminder.Key, date,
                        _currentWeeklyLeague->LeagueDefinition->LevelName());
        }
    }
}

// [SECTION] Playing and the lobby ---------------------------------------------------------------------------

void WeeklyLeagueService::OnLevelComplete(const LeagueLevelComplete& completed) {
    // Only travel levels score for the league. Anything else returns before a task is started.
    if (!_leagueSettings->IsLeaguesEnabled || !_currentWeeklyLeague || !completed.Travel) {
        return;
    }
    if (auto self = Self()) {
        LevelComplete(self, completed).Forget();
    }
}

Platform::Task<> WeeklyLeagueService::LevelComplete(std::shared_ptr<WeeklyLeagueService> self,
                                                    LeagueLevelComplete completed) {
    try {
        auto user = self->_leaguesManager->ConvertPlayerToLeagueUser();
        if (!user) {
            throw Platform::InvalidOperationException("no logged user");
        }
        // Keeps hold of the league this level was played in, because the member may point
        // elsewhere by the time the simulation answers.
        auto league = self->_currentWeeklyLeague;
        auto play =
            self->_leaguesService->UserPlayed(*user, league, self->Themes(), completed.Level,
                                              self->_leaguesManager->Now(), self->GetExternalMultiplier());
        co_await play;
        // If the league was cleared or replaced during the wait, the result belongs to the old
        // one: saving would store a league this play did not touch, and the analytic would report
        // one that is no longer current.
        if (self->_disposed || league != self->_currentWeeklyLeague) {
            co_return;
        }
        self->SaveLeagueData();
        self->_leaguesManager->SendLeaguePlayedAnalytic(league);
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("OnLevelCompleted exception: {0}", error.what()));
    }
}

void WeeklyLeagueService::OnLobbyEntered() {
    if (!_leagueSettings->IsLeaguesEnabled) {
        return;
    }
    // Cleared on each lobby entry while leagues are enabled, even for players below the level
    // requirement, so an ending mark does not carry over from one lobby visit to the next.
    _leagueIsEnding = false;
    auto record = Record();
    if (!record || record->CurrentLevel < _levelRequirement) {
        return;
    }
    auto self = Self();
    if (!self) {
        return;
    }
    // With no league this call ends in the offer. A running league that has not ended opens
    // nothing: its leaderboard is left to the medallion.
    if (!_currentWeeklyLeague) {
        OpenLeaguePopup(self).Forget();
    } else if (HasEnded()) {
        AttemptToEndLeague(self).Forget();
    }
}

// Catches a league whose time runs out while the player stays in the lobby. Unlike entering,
// idling never offers a new league.
void WeeklyLeagueService::OnLobbyIdling() {
    if (HasEnded()) {
        if (auto self = Self()) {
            AttemptToEndLeague(self).Forget();
        }
    }
}

void WeeklyLeagueService::EndCurrentLeague(int position) {
    if (!_currentWeeklyLeague) {
        return;
    }
    const int rows = static_cast<int>(_currentWeeklyLeague->Users.size());
    // Positions count from 1 and include the last row: with 30 users, 1 to 30 pass while 0 and 31
    // are logged and ignored. The size is cast to int above so that a negative position compares
    // as negative.
    if (position < 1 || position > rows) {
        CustomLogger::LogError(
            this, fmt::format("EndCurrentLeague position {0} is outside 1 to {1}", position, rows));
        return;
    }
    auto user = _leaguesManager->ConvertPlayerToLeagueUser();
    if (!user) {
        CustomLogger::LogError(this, "EndCurrentLeague: no logged user");
        return;
    }
    // Only hands the wanted position to the league service. It neither saves nor starts the end
    // flow; that is left to the next HasEnded check from the lobby or from the ended request.
    _leaguesService->FinishLeagueTest(*user, _currentWeeklyLeague, _leaguesManager->Now(), position).Forget();
}

} // namespace ZiBPlatform::Managers
