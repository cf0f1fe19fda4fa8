// The end of a weekly league: the final visit, the end popups, the award and the ladder move.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Rewards/LocalFeaturePrize.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/PlatformCore/Managers/League/LeaguesManager.h"
#include "Scripts/PlatformCore/Managers/League/WeeklyLeagueService.h"
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentLeagueDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "TGDataAccess/Services/Leagues/LeaguesService.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZiBPlatform::Managers {

using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

namespace {

// The ladder entry after (step 1) or before (step -1) the level; the level itself at either end or when the
// ladder does not hold it.
LeagueLevel Neighbour(const std::vector<LeagueLevel>& ladder, LeagueLevel level, int step) {
    // Going up, the last entry has nothing after it and so gives itself. With a ladder of A, B, C,
    // a step of 1 turns B into C and leaves C at C.
    if (step > 0) {
        const auto it = std::find(ladder.begin(), ladder.end(), level);
        return it != ladder.end() && it + 1 != ladder.end() ? *(it + 1) : level;
    }
    // The search below starts at the second entry, so an empty ladder must be turned away first:
    // begin() + 1 would be out of range there. With one entry there is nothing to move down to
    // either.
    if (ladder.size() < 2) {
        return level;
    }
    // Skipping the first entry means a match has an entry before it, so it - 1 is valid. The
    // bottom level is simply not found and comes back unchanged.
    const auto it = std::find(ladder.begin() + 1, ladder.end(), level);
    return it != ladder.end() ? *(it - 1) : level;
}

} // namespace

// Shows the end of the league but pays nothing: the prizes and the ladder move happen in
// EndLeagueAndAwardWinnings. The shared pointer is taken by value so the service stays alive while
// the coroutine waits for the visit.
Platform::Task<> WeeklyLeagueService::AttemptToEndLeague(std::shared_ptr<WeeklyLeagueService> self) {
    try {
        // The flag is up from the moment the end popups are pushed until LeagueEndedPopupClosed
        // lowers it, so calls in between push no second pair.
        if (self->_leagueIsEnding) {
            co_return;
        }
        if (!self->_currentWeeklyLeague) {
            CustomLogger::LogError(self.get(), "Can't end League, It is already null");
            co_return;
        }
        // This copy keeps the league alive across the wait and is what the held league is compared
        // with afterwards.
        auto league = self->_currentWeeklyLeague;
        if (auto record = self->Record(); record && record->ALI.count(league->Id) != 0) {
            // Awarded already, its record's write still to come: no popups, nothing to pay again.
            if (self->_leaguesManager->SaveRecordNow()) {
                self->ClearLeague();
            }
            co_return;
        }
        // The result is dereferenced for the visit below, so a missing user leaves through the
        // exception and the league stays held for a later attempt.
        auto user = self->_leaguesManager->ConvertPlayerToLeagueUser();
        if (!user) {
            throw Platform::InvalidOperationException("no logged user");
        }
        std::shared_ptr<TGDataAccess::Models::League::LeagueInstanceUser> row;
        std::shared_ptr<LeagueAdditionalLeaderboardInfo> info;
        self->_leaguesManager->GetLocalPlayerFromLeague(league, row, info);
        if (!row) {
            // Made under another login: it can never be awarded, so it must not block a new league.
            CustomLogger::LogError(self.get(),
                                   "Cannot find user in current League; it is cleared without award");
            self->ClearLeague();
            co_return;
        }
        auto visit = self->_leaguesService->UserVisit(*user, league, self->_leaguesManager->Now(), false,
                                                      Platform::Decimal(1));
        co_await visit;
        // The service may have changed during the wait: it was disposed, another call that was
        // also waiting got here first, or the league was cleared or replaced. In each case the
        // popups must not be pushed from this call.
        if (self->_disposed || self->_leagueIsEnding || league != self->_currentWeeklyLeague) {
            co_return;
        }
        // Looked up again so that the popups carry the standing after the visit, not the one read
        // before the wait. This time the leaderboard info is required too, since the zones are
        // read from it.
        self->_leaguesManager->GetLocalPlayerFromLeague(league, row, info);
        if (!row || !info) {
            CustomLogger::LogError(self.get(), "Cannot find user in current League");
            co_return;
        }
        auto record = self->Record();
        if (!record) {
            throw Platform::InvalidOperationException("the saved user record is not available");
        }
        auto ended = std::make_shared<LeagueEndedDTO>();
        ended->LeagueInstance = league;
        ended->ContextId = LeagueContextID;
        ended->PlayerInfo = row;
        ended->LeaderboardInfo = info;
        const auto& ladder = self->_leagueSettings->LeagueStructure;
        // Only a preview for the popup: the saved level is left alone here. Promotion is tested
        // first, as in the award. At the end of the ladder the neighbour equals the current level,
        // so NextLeagueDTO stays unset.
        if (info->IsInPromotionZone || info->IsInRelegationZone) {
            const LeagueLevel next = Neighbour(ladder, record->CL, info->IsInPromotionZone ? 1 : -1);
            if (next != record->CL) {
                ended->NextLeagueDTO = self->_leaguesManager->FindLeagueByID(next);
            }
        }
        self->TrackLocalPlayersScore();
        auto board = self->CreateBaseDto();
        board->ShowInfoBtn = false;
        board->Priority = 1;
        auto& bus = EventManager::Instance();
        bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(LeaderboardPopup), board);
        bus.Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(EndedPopup), ended);
        // Raised only after both pushes, so an exception before this point leaves both flags down
        // and a later call can try again.
        self->_leagueIsEnding = true;
        self->_endedPopupOpen = true;
        self->SaveLeagueData();
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("AttemptToEndLeague exception: {0}", error.what()));
    }
}

// Returns true when the league is cleared as awarded, whether now or earlier. False covers no held
// league, a player missing from the leaderboard, an unwritten record and an exception, so it does
// not tell whether a league is still held.
bool WeeklyLeagueService::EndLeagueAndAwardWinnings() {
    if (!_currentWeeklyLeague) {
        return false;
    }
    try {
        auto record = Record();
        if (!record) {
            throw Platform::InvalidOperationException("the saved user record is not available");
        }
        const auto league = _currentWeeklyLeague;
        if (record->ALI.count(league->Id) != 0) {
            // Awarded before a crash kept it in its file: clear it, pay nothing, move nothing.
            CustomLogger::LogError(this,
                                   fmt::format("League {0} was awarded before; it is cleared", league->Id));
            ClearLeague();
            return true;
        }
        std::shared_ptr<TGDataAccess::Models::League::LeagueInstanceUser> row;
        std::shared_ptr<LeagueAdditionalLeaderboardInfo> info;
        _leaguesManager->GetLocalPlayerFromLeague(league, row, info);
        if (!row || !info) {
            CustomLogger::LogError(
                this, "LeaguesManager EndLeagueAndAwardWinnings GetLocalPlayerFromLeague exception: "
                      "the player is not on the leaderboard; the league is cleared without award");
            ClearLeague();
            return false;
        }
        auto& bus = EventManager::Instance();
        // A copy: a listener paying a prize must not change the list being walked.
        const auto prizes = info->Prizes.value_or(std::vector<TGDataAccess::Models::FeaturePrize>{});
        for (const auto& prize : prizes) {
            const VIDazedize::Managers::Rewards::LocalFeaturePrize local(prize);
            // Only a prize whose type maps to a currency raises a balance; one that maps to None
            // is passed over in this loop.
            if (local.TypeAsCurrency() != VIDazedize::Managers::Currencies::CurrencyType::None) {
                bus.Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, local.TypeAsCurrency(),
                            local.Value());
            }
        }
        const auto& ladder = _leagueSettings->LeagueStructure;
        // Outside both zones the level stays as it is. This is the same step the popup previewed,
        // now written to the record.
        if (info->IsInPromotionZone) {
            record->CL = Neighbour(ladder, record->CL, 1);
        } else if (info->IsInRelegationZone) {
            record->CL = Neighbour(ladder, record->CL, -1);
        }
        // From here on the id marks the league as paid, in memory too, before anything is written.
        // A later call for the same league takes the early branch above and raises no balance
        // again.
        record->ALI.insert(league->Id);
        _leaguesManager->SendLeagueEndedAnalytic(league);
        // The prizes, the move and the league's id reach the disk together before the league leaves its file.
        if (!_leaguesManager->SaveRecordNow()) {
            CustomLogger::LogError(
                this, "The saved user record could not be written; the league stays until it is");
            // The league is not cleared on this path, while the id already in the record keeps a
            // repeated call from paying twice.
            return false;
        }
        ClearLeague();
        return true;
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            this,
            fmt::format("LeaguesManager EndLeagueAndAwardWinnings GetLocalPlayerFromLeague exception: {0}",
                        error.what()));
        return false;
    }
}

// The pointer is dropped before saving so that the save runs with no league held. Callers that
// still need the league keep their own copy, as EndLeagueAndAwardWinnings does.
void WeeklyLeagueService::ClearLeague() {
    _currentWeeklyLeague.reset();
    SaveLeagueData();
}

void WeeklyLeagueService::LeagueEndedPopupClosed() {
    if (!_endedPopupOpen) {
        // A second close of one ended popup: the flow already moved on.
        return;
    }
    // Lowered before the event below, so a close that arrives again while listeners run returns at
    // the check above.
    _endedPopupOpen = false;
    try {
        _leagueIsEnding = false;
        // The flow is reported as completed only when the player cannot join a new league;
        // otherwise this method sends nothing.
        if (!CanUserJoinLeague()) {
            EventManager::Instance().Trigger(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted);
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("LeagueEndedPopupClosed exception: {0}", error.what()));
    }
}

} // namespace ZiBPlatform::Managers
