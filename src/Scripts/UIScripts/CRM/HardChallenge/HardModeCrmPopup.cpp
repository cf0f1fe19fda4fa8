/*
 * Runs the hard challenge's popup from opening to prize. Initialize fetches the league, the user
 * and the time over the event bus, sets the main button and then starts the leaderboard, which
 * first shows the player's previous standing and afterwards moves to the current one; the last
 * step of the progress bar follows. _timesUp, _prizeClaimed and _allLevelsPlayed together decide
 * what the main button says and does. Work that waits runs in tasks that hold the popup only
 * weakly across a wait and lock it again afterwards, because it may have been destroyed meanwhile.
 */
#include "Scripts/UIScripts/CRM/HardChallenge/HardModeCrmPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/UI/Animations/UIElementAnimations.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/States/LiveOpGameState.h"
#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeTemplates.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoUiSupport.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/HardLeagueLeaderboard.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlotBase.h"
#include "Scripts/UIScripts/Popups/LevelCompleteDto.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarCurvy.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"
#include "TGDataAccess/Models/FeaturePrize.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace ZiBPlatform::UI::CRM {

using Leagues::HardChallengeLeaderboardSlot;
using TGDataAccess::Models::FeaturePrize;
using TGDataAccess::Models::League::LeagueInstanceUser;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::UI::Utils::UIElementAnimations;
using VIDazedize::Utils::CustomLogger;
using Keys = CoreEvents::LiveopLeague;

namespace {

using VIDazedize::Managers::Bus;

// The rows from `first` on: the scrolling list shows what the top slots do not.
HardModeCrmPopup::UserList From(const HardModeCrmPopup::UserList& users, std::size_t first) {
    // Guards the iterator below, which must not pass the end. With 5 users and first 3 the last
    // two rows come back; with 3 users or fewer, none.
    if (first >= users.size()) {
        return {};
    }
    return {users.begin() + static_cast<std::ptrdiff_t>(first), users.end()};
}

} // namespace

std::string HardModeCrmPopup::PlayerId() const {
    return _loggedUser && _loggedUser->UserId ? *_loggedUser->UserId : std::string();
}

// For tasks and callbacks that can outlive the popup: they lock it when they need it and give up
// if that yields nothing.
std::weak_ptr<HardModeCrmPopup> HardModeCrmPopup::Weak() {
    return std::static_pointer_cast<HardModeCrmPopup>(SharedFromThis());
}

// [SECTION] Life cycle -------------------------------------------------------------------------------------

void HardModeCrmPopup::Awake() {
    GenericCRMPopUp::Awake();
    using Listener = Platform::UI::UIEvent<>::Listener;
    // Buttons are optional on the template. The listeners are bound to this object, so OnDestroy
    // has to take them off again.
    if (_mainButton) {
        _mainButton->onClick().AddListener(Listener::Bind(this, &HardModeCrmPopup::OnPlayPressed));
    }
    if (_infoButton) {
        _infoButton->onClick().AddListener(Listener::Bind(this, &HardModeCrmPopup::OnInfoPressed));
    }
}

void HardModeCrmPopup::OnDisable() {
    if (_leaderboard && !_leaderboard->IsDestroyed()) {
        _leaderboard->Dispose();
    }
    GenericCRMPopUp::OnDisable();
}

void HardModeCrmPopup::OnDestroy() {
    // Cancelled first, so tasks still waiting on the token end with OperationCanceledException,
    // which their handlers swallow without logging.
    _lifetime.Cancel();
    for (const auto& button : {_mainButton, _infoButton}) {
        if (button) {
            button->onClick().RemoveAllListeners();
        }
    }
    GenericCRMPopUp::OnDestroy();
}

void HardModeCrmPopup::Initialize(const Platform::ArgsPtr& args) {
    GenericCRMPopUp::Initialize(args);
    if (!IsInitialised()) {
        // The content could not be filled and the popup is closing already.
        return;
    }
    auto& bus = Bus();
    _league = bus.Request<std::shared_ptr<TGDataAccess::Models::League::LeagueInstance>>(
        Keys::Request_LiveOpLeague, _leagueLevel);
    if (!_league) {
        CustomLogger::LogError(this, "No live-op league to show");
        CloseThroughCloseAction();
        return;
    }
    const auto now = bus.Request<Platform::DateTime>(CoreEvents::Time::Request_NetworkTime);
    // Strictly later, so at the exact end moment the league still counts as running.
    _timesUp = now > _league->EndDate;
    _loggedUser = bus.Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
        CoreEvents::Authentication::Request_LoggedUser);
    const std::string playerId = PlayerId();
    _currentLeagueUser = _league->GetLeagueInstancePlayer(playerId);
    const auto& definition = _league->LeagueDefinition;
    if (_modeSubtitle && definition && definition->VisualLayout &&
        !definition->VisualLayout->DisplayTitle.empty()) {
        _modeSubtitle->SetText(definition->VisualLayout->DisplayTitle);
    }
    // Order matters here. GamesPlayed and LevelCount read the player and the league stored above,
    // and SetInitialProgress sets _allLevelsPlayed, which ShowMainButtonText reads next.
    SetInitialProgress(GamesPlayed(), LevelCount());
    ShowMainButtonText();
    // After the end the popup stays until the prizes are collected.
    SetCloseButtonVisible(!_timesUp || _prizeClaimed);
    _nextLevelId = bus.Request<std::string>(Keys::Request_NextLevelIDForLeague, _leagueLevel);
    if (_timerCounter) {
        // The countdown reads network time, as _timesUp above does, so a wrong device clock cannot
        // shift the end.
        _timerCounter->SetCustomTimeMethod(
            [] { return Bus().Request<Platform::DateTime>(CoreEvents::Time::Request_NetworkTime); });
        // A shared pointer in the callback would keep the popup alive for as long as the counter
        // holds it.
        std::weak_ptr<HardModeCrmPopup> weak = Weak();
        _timerCounter->StartTimer(
            _league->EndDate,
            [weak] {
                if (auto popup = weak.lock(); popup && !popup->IsDestroyed()) {
                    popup->OnLiveOpEnded();
                }
            },
            false, false);
    }
    // Comes last, since it needs the league and the logged user; true asks for the previous
    // standing, so the climb can be played on this first showing.
    InitLeaderboard(true);
}

void HardModeCrmPopup::RefocusFromHidden() {
    GenericCRMPopUp::RefocusFromHidden();
    // False leaves out the previous standing, so coming back to the popup redraws the ranking
    // without playing the climb again. The league is still the one fetched in Initialize.
    InitLeaderboard(false);
}

// [SECTION] Buttons and closing ----------------------------------------------------------------------------

void HardModeCrmPopup::ShowMainButtonText() {
    if (!_mainButtonText) {
        return;
    }
    // While the league runs the button offers play, or return once all levels are played. After
    // the end it offers collecting, and return once that is done. OnPlayPressed tests the same
    // flags in the same order, so the two must be changed together.
    if (_timesUp) {
        _mainButtonText->SetText(_prizeClaimed ? ReturnText : CollectText);
    } else {
        _mainButtonText->SetText(_allLevelsPlayed ? ReturnText : PlayText);
    }
}

void HardModeCrmPopup::OnLiveOpEnded() {
    // Set before the label is refreshed, which reads it. The close button goes away here unless
    // the prize is already claimed, so the player collects first.
    _timesUp = true;
    SetCloseButtonVisible(_prizeClaimed);
    ShowMainButtonText();
}

void HardModeCrmPopup::OnPlayPressed() {
    // The listener is added in Awake, so a press can arrive before Initialize has succeeded.
    if (!IsInitialised()) {
        return;
    }
    if (_timesUp) {
        if (!_prizeClaimed) {
            _claim = ClaimPrize(Weak(), _lifetime.Token());
        } else {
            CloseThroughCloseAction();
        }
        return;
    }
    if (_allLevelsPlayed) {
        CloseThroughCloseAction();
        return;
    }
    Bus().Trigger(Events::ZiBPlatformEvents::LobbyActions::Trigger_PlayLeagueLiveOpLevel, _nextLevelId,
                  _leagueLevel);
    CloseUIElement();
}

void HardModeCrmPopup::OnInfoPressed() {
    auto dto = std::make_shared<Popups::LevelCompleteDto>();
    dto->PushThisOverCurrentElement = true;
    dto->Priority = Priority() + 1;
    dto->ContextId = ContextId();
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup,
                  std::string(HardChallengeTemplates::TurboChallengeInfoPopupKey), dto);
}

void HardModeCrmPopup::HandleCloseButtonAction() {
    GenericCRMPopUp::HandleCloseButtonAction();
    Bus().Trigger(Keys::Trigger_CrmPopupClosed);
}

// The close button's own path: the close action, then the close.
void HardModeCrmPopup::CloseThroughCloseAction() {
    OnCloseButtonClick();
}

// [SECTION] Progress ---------------------------------------------------------------------------------------

int HardModeCrmPopup::GamesPlayed() const {
    return _currentLeagueUser ? _currentLeagueUser->Gp : 0;
}

int HardModeCrmPopup::LevelCount() const {
    // A league without a definition counts 0 levels. SetInitialProgress then finds 0 >= 0 and
    // treats all levels as played, so the button says return instead of play.
    return _league && _league->LeagueDefinition ? _league->LeagueDefinition->GetMaxNumberOfGames() : 0;
}

Platform::Task<> HardModeCrmPopup::LogFailure(Platform::Task<> task, std::string what) {
    // Takes the task by value, so it lives in this coroutine's frame until it ends. Awaiting it
    // here brings its exception to the log, which would be missed if the caller merely let the
    // task go.
    try {
        co_await task;
    } catch (const Platform::OperationCanceledException&) {
        // The bar was hidden or went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(HardModeCrmPopup),
                               fmt::format("{0} exception: {1}", what, error.what()));
    }
}

void HardModeCrmPopup::SetInitialProgress(int gamesPlayed, int levels) {
    // Set before the bar is checked, because the main button depends on it even when the template
    // has no bar.
    _allLevelsPlayed = gamesPlayed >= levels;
    if (!_progressBar) {
        return;
    }
    // One step short of now: SetProgress animates the last one.
    const int shown = gamesPlayed < levels ? gamesPlayed - 1 : gamesPlayed;
    // With 4 of 10 levels played, shown is 3 and SetProgress later moves to 4. With 10 of 10
    // nothing is left to animate, so shown is 10. With none played it is -1.
    ShowInitialProgress(_progressBar, levels, shown, _lifetime.Token()).Forget();
}

// The popup is initialised before it is shown, and markers made under an inactive popup would hide their
// reached look when they first wake: the bar is set up once it shows.
Platform::Task<> HardModeCrmPopup::ShowInitialProgress(std::weak_ptr<Utils::ProgressBarCurvy> weakBar,
                                                       int levels, int shown,
                                                       Platform::CancellationToken token) {
    try {
        {
            // The condition is also met when the bar is gone, since otherwise the wait would last
            // until the token is cancelled; the check after it tells the two cases apart.
            auto visible = Platform::WaitUntil(
                [weakBar] {
                    auto bar = weakBar.lock();
                    return !bar || bar->IsDestroyed() || bar->gameObject().activeInHierarchy();
                },
                token);
            co_await visible;
        }
        auto bar = weakBar.lock();
        if (!bar || bar->IsDestroyed()) {
            co_return;
        }
        auto setUp = bar->SetupProgressBar(levels, shown, -1, 1.0f, 0.5f);
        // Lets go of the bar before the wait, so this task does not keep it alive.
        bar.reset();
        co_await setUp;
    } catch (const Platform::OperationCanceledException&) {
        // The popup went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(HardModeCrmPopup),
                               fmt::format("SetInitialProgress exception: {0}", error.what()));
    }
}

void HardModeCrmPopup::SetProgress() {
    if (!_progressBar || _progressBar->IsDestroyed()) {
        return;
    }
    try {
        if (_allLevelsPlayed) {
            _progressBar->SetCompleteVisuals();
            return;
        }
        // Plays the step that SetInitialProgress held back: with 4 levels played it passes 4 and
        // 3, the current count and the one before it.
        const int played = GamesPlayed();
        LogFailure(_progressBar->SetupProgressBar(LevelCount(), played, played - 1, 1.0f, 0.5f),
                   "SetProgress")
            .Forget();
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("SetProgress exception: {0}", error.what()));
    }
}

// [SECTION] Leaderboard ------------------------------------------------------------------------------------

HardModeCrmPopup::UserPtr HardModeCrmPopup::CopyPlayer(const LeagueInstanceUser& user) {
    // A fresh record, so MakeDisplayList can write the earlier S and SS into it without changing
    // the league's own row. Fields not listed here keep their defaults in the copy.
    auto copy = std::make_shared<LeagueInstanceUser>();
    copy->Id = user.Id;
    copy->Un = user.Un;
    copy->S = user.S;
    copy->SS = user.SS;
    copy->Gp = user.Gp;
    copy->Ll = user.Ll;
    return copy;
}

// Rebuilds the ranking with the player still at the earlier place, so that the popup can animate
// the way to the new one. Expects users ordered by S, highest first. Say S runs A 50, B 40, C 30,
// player 25, D 20, E 10 and the player's previous S was 15. D is not below 15 and moves up to
// index 3; E is below it, so index 4 is reserved before E. The result is A, B, C, D, player, E,
// with NewPlayerIndex 3 and PreviousPlayerIndex 4.
HardModeCrmPopup::DisplayList HardModeCrmPopup::MakeDisplayList(const UserList& users,
                                                                const std::string& playerId,
                                                                const States::PreviousLeagueData* previous) {
    DisplayList result;
    for (std::size_t i = 0; i < users.size(); ++i) {
        if (users[i] && users[i]->Id == playerId) {
            result.PlayerRecord = users[i];
            result.NewPlayerIndex = static_cast<int>(i);
            result.PreviousPlayerIndex = result.NewPlayerIndex;
            result.UserTop3 = i < 3;
            break;
        }
    }
    // Without the player's row there is no earlier place to show it at.
    if (!previous || !result.PlayerRecord) {
        result.Users = users;
        return result;
    }
    const int n = static_cast<int>(users.size());
    result.Users.assign(users.size(), nullptr);
    UserPtr playerCopy;
    int reserved = -1;
    int next = 0;
    bool top3 = false;
    for (int i = 0; i < n; ++i) {
        const auto& user = users[static_cast<std::size_t>(i)];
        if (!user) {
            continue;
        }
        auto copy = CopyPlayer(*user);
        const bool isPlayer = user->Id == playerId;
        if (isPlayer) {
            copy->S = previous->S;
            copy->SS = previous->SS;
            playerCopy = copy;
            top3 = i < 3;
        }
        if (copy->S < previous->S) {
            if (reserved == -1 && !top3) {
                // Taken before this lower row is placed, so the player's old place comes directly
                // above it. Only the first lower row reserves one.
                reserved = next++;
            }
        } else {
            // Ends up as the index of the last row not below the previous S. The player's own row
            // counts too, since its copy holds exactly that S.
            result.PreviousPlayerIndex = i;
        }
        // Outside the first three the player is put in after the loop, when the reserved place is
        // known. Inside them the row keeps its new place and only its values are old.
        if (isPlayer && !top3) {
            continue;
        }
        if (next < n) {
            result.Users[static_cast<std::size_t>(next++)] = copy;
        }
    }
    if (playerCopy && !top3) {
        // No reserved place means no row was lower, so the player was last.
        result.Users[static_cast<std::size_t>(reserved != -1 ? reserved : n - 1)] = playerCopy;
    }
    // Rows left empty by missing users are not shown.
    std::erase(result.Users, nullptr);
    return result;
}

std::shared_ptr<States::PreviousLeagueData> HardModeCrmPopup::CreatePreviouseUserData() {
    // A failed request does not leave the popup empty: without a previous standing the current
    // ranking is shown at once, with no climb.
    try {
        return Bus().Request<std::shared_ptr<States::PreviousLeagueData>>(Keys::Request_LiveOpUserPreState);
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("CreatePreviouseUserData exception: {0}", error.what()));
        return nullptr;
    }
}

// The display list in the top slots and the scrolling list below them.
void HardModeCrmPopup::ShowStandings() {
    const std::size_t topCount = _topPositionSlots.size();
    const std::string playerId = PlayerId();
    // Found anew below if the player is in a top slot; otherwise it stays empty until
    // AnimateStandingInPlace or ClaimPrize asks the board.
    _playerSlot.reset();
    if (_leaderboard) {
        _leaderboard->Initialize(_league->LeagueDefinition, From(_displayList, topCount),
                                 static_cast<int>(topCount));
    }
    for (std::size_t k = 0; k < topCount; ++k) {
        const auto& slot = _topPositionSlots[k];
        if (!slot) {
            continue;
        }
        const bool shown = k < _displayList.size() && _displayList[k];
        slot->gameObject().SetActive(shown);
        if (!shown) {
            continue;
        }
        const int index = static_cast<int>(k);
        slot->UpdateScrollObject(_displayList[k], index, index, 0.0f);
        slot->SetTop3FX(false);
        if (_displayList[k]->Id == playerId) {
            _playerSlot = slot;
        }
    }
}

void HardModeCrmPopup::InitLeaderboard(bool withPreviousStanding) {
    _leaderboardSetUp = RunInitLeaderboard(Weak(), withPreviousStanding, _lifetime.Token());
}

Platform::Task<> HardModeCrmPopup::RunInitLeaderboard(std::weak_ptr<HardModeCrmPopup> weakSelf,
                                                      bool withPreviousStanding,
                                                      Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self || !self->_league) {
            co_return;
        }
        self->_previousStanding = withPreviousStanding ? self->CreatePreviouseUserData() : nullptr;
        const std::string playerId = self->PlayerId();
        auto list = MakeDisplayList(self->_league->Users, playerId, self->_previousStanding.get());
        self->_displayList = std::move(list.Users);
        self->_playerRecord = list.PlayerRecord;
        self->_newPlayerIndex = list.NewPlayerIndex;
        self->_previousPlayerIndex = list.PreviousPlayerIndex;
        self->_userTop3 = list.UserTop3;
        if (self->_leaderboard) {
            self->_leaderboard->SetPadding(3, 20.0f, 20.0f, 1, -1);
        }
        self->ShowStandings();

        auto animations = self->GetComponent<UIElementAnimations>();
        // The rows should not move while the panel is still growing, so the task waits out the
        // opening animation: 350 ms here would become a delay of 0.35 s. Without an animations
        // component the wait is 0.
        const int opening =
            animations ? animations->GetAnimationDurationMilliseconds(UIElementAnimations::Types::In, true)
                       : 0;
        self.reset();
        {
            auto wait = Platform::Delay(opening / 1000.0, token);
            co_await wait;
        }
        self = weakSelf.lock();
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        // A player in the top slots is in view already. Otherwise the list is scrolled to the row,
        // and a frame passes before it is animated.
        if (!self->_userTop3 && self->_leaderboard) {
            self->_leaderboard->GotoPlayerPosition();
            self.reset();
            {
                auto frame = Platform::NextFrame(token);
                co_await frame;
            }
            self = weakSelf.lock();
            if (!self || self->IsDestroyed()) {
                co_return;
            }
        }
        // No earlier standing to move from, as on a return to the popup, so only the progress bar
        // takes its step.
        if (!self->_previousStanding) {
            self->SetProgress();
            co_return;
        }
        // With a new index of 3 and a previous one of 4 the row climbs; with equal ones, or in the
        // first three, only its values change.
        const bool inPlace = self->_userTop3 || self->_newPlayerIndex == self->_previousPlayerIndex;
        self.reset();
        if (inPlace) {
            auto step = AnimateStandingInPlace(weakSelf);
            co_await step;
        } else {
            auto step = AnimateClimb(weakSelf, token);
            co_await step;
        }
    } catch (const Platform::OperationCanceledException&) {
        // The popup went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(HardModeCrmPopup),
                               fmt::format("InitLeaderboard exception: {0}", error.what()));
    }
}

// No move: the player's row (a top slot in the first places) counts its time to the new one.
Platform::Task<> HardModeCrmPopup::AnimateStandingInPlace(std::weak_ptr<HardModeCrmPopup> weakSelf) {
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    try {
        if (self->_scrollRect) {
            self->_scrollRect->StopMovement();
            self->_scrollRect->SetEnabled(false);
        }
        // The top slots are this popup's own, so the board is asked only for a player further
        // down. The cast gives null for another kind of slot.
        auto slot =
            self->_userTop3 || !self->_leaderboard
                ? self->_playerSlot
                : std::dynamic_pointer_cast<HardChallengeLeaderboardSlot>(self->_leaderboard->PlayerSlot());
        if (!slot) {
            // Caught below, so the progress bar still takes its step.
            throw Platform::InvalidOperationException("the player has no slot");
        }
        self->_playerSlot = slot;
        slot->SetTop3FX(self->_userTop3);
        CustomLogger::Log(self.get(), fmt::format("Player Slot Index: {0}", slot->Index()));
        auto record = self->_playerRecord;
        self.reset();
        {
            // The slot shows the copy with the earlier values, while record is the league's own
            // row with the new ones.
            auto animation = slot->AnimateTimeUpdate(record, 2.0f, true);
            co_await animation;
        }
        self = weakSelf.lock();
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        if (self->_leaderboard) {
            self->_leaderboard->UpdateUserInList(record);
        }
        if (self->_scrollRect) {
            self->_scrollRect->SetEnabled(true);
        }
        self->SetProgress();
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(HardModeCrmPopup),
                               fmt::format("Slot animation exception: {0}", error.what()));
        self = weakSelf.lock();
        if (self && !self->IsDestroyed()) {
            self->SetProgress();
        }
    }
}

// The player's row rises from its previous place to its new one while its time counts to the new one.
Platform::Task<> HardModeCrmPopup::AnimateClimb(std::weak_ptr<HardModeCrmPopup> weakSelf,
                                                Platform::CancellationToken token) {
    auto self = weakSelf.lock();
    if (!self || !self->_leaderboard) {
        co_return;
    }
    auto board = self->_leaderboard;
    auto row = board->FindSlotForPlayer(true);
    if (row) {
        row->transform().SetAsLastSibling();
    }
    auto record = self->_playerRecord;
    // Not awaited, so the values count while the row climbs. A missing row gives a null pointer
    // here, and the update then ends after its delay without doing anything.
    DelayedTimeUpdate(std::dynamic_pointer_cast<HardChallengeLeaderboardSlot>(row), record, token).Forget();
    Platform::Transform* detached =
        self->_playerDetachedParent ? &self->_playerDetachedParent->transform() : nullptr;
    const int previousIndex = self->_previousPlayerIndex;
    const int newIndex = self->_newPlayerIndex;
    self.reset();
    {
        auto climb = board->StartLeaderboardAnimation(record, previousIndex, newIndex, detached);
        co_await climb;
    }
    self = weakSelf.lock();
    if (!self || self->IsDestroyed()) {
        co_return;
    }
    // The climb ran on the copies; now the board gets the league's own rows, again without those
    // in the top slots.
    board->UpdateUserList(From(self->_league->Users, self->_topPositionSlots.size()));
    self->SetProgress();
}

Platform::Task<> HardModeCrmPopup::DelayedTimeUpdate(std::weak_ptr<HardChallengeLeaderboardSlot> weakSlot,
                                                     UserPtr record, Platform::CancellationToken token) {
    try {
        {
            auto wait = Platform::Delay(0.5, Platform::TimeBase::Unscaled, token);
            co_await wait;
        }
        auto slot = weakSlot.lock();
        if (!slot || slot->IsDestroyed()) {
            co_return;
        }
        auto animation = slot->AnimateTimeUpdate(std::move(record), 1.5f, false);
        slot.reset();
        co_await animation;
    } catch (const Platform::OperationCanceledException&) {
        // The popup went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(HardModeCrmPopup),
                               fmt::format("Slot animation exception: {0}", error.what()));
    }
}

// [SECTION] Prizes -----------------------------------------------------------------------------------------

Platform::Task<> HardModeCrmPopup::ClaimPrize(std::weak_ptr<HardModeCrmPopup> weakSelf,
                                              Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        // Brings the player's row into view, as the prizes fly up from its reward container.
        if (!self->_userTop3 && self->_leaderboard) {
            self->_leaderboard->GotoPlayerPosition();
        }
        // Set before the wait and the request, so a second press closes the popup instead of
        // claiming twice, and the button offers return at once.
        self->_prizeClaimed = true;
        self->ShowMainButtonText();
        self->SetCloseButtonVisible(true);
        auto& bus = Bus();
        bus.Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, BalanceHeaderSeconds);
        self.reset();
        {
            auto wait = Platform::Delay(ClaimDelaySeconds, Platform::TimeBase::Unscaled, token);
            co_await wait;
        }
        self = weakSelf.lock();
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        // Goes out before the claim, so it is already in force when the prizes are paid.
        bus.Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
        Platform::Value answer;
        bus.Request(Keys::Request_ClaimLiveopPrize, answer, Platform::Args::Of(self->_leagueLevel));
        const auto* prizes = answer.Peek<std::vector<FeaturePrize>>();
        if (!prizes) {
            // Nothing paid (the league still runs): the popup keeps its claimed look.
            co_return;
        }
        // Empty after a climb, since only the top slots and the in-place animation set it.
        if (!self->_playerSlot && self->_leaderboard) {
            self->_playerSlot =
                std::dynamic_pointer_cast<HardChallengeLeaderboardSlot>(self->_leaderboard->PlayerSlot());
        }
        ZiBPlatform::CRM::Pachinko::PachinkoUiSupport::FlyUp options;
        options.OnComplete = [weakSelf](const std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>&) {
            if (auto popup = weakSelf.lock(); popup && !popup->IsDestroyed()) {
                popup->OnRewardParticlesFinished();
            }
        };
        const auto* from = self->_playerSlot ? self->_playerSlot->_rewardContainer.get() : nullptr;
        ZiBPlatform::CRM::Pachinko::PachinkoUiSupport::FlyPrizes(*prizes, from, options);
    } catch (const Platform::OperationCanceledException&) {
        // The popup went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(HardModeCrmPopup),
                               fmt::format("ClaimPrize exception: {0}", error.what()));
    }
}

void HardModeCrmPopup::OnRewardParticlesFinished() {
    // Each prize's fly-up reports its end; the popup closes and quits on the first only.
    if (_rewardsFinished) {
        return;
    }
    // Set before the task starts, since further reports may arrive during its delay.
    _rewardsFinished = true;
    CloseAfterRewards(Weak(), _lifetime.Token()).Forget();
}

Platform::Task<> HardModeCrmPopup::CloseAfterRewards(std::weak_ptr<HardModeCrmPopup> weakSelf,
                                                     Platform::CancellationToken token) {
    try {
        {
            auto wait = Platform::Delay(RewardCloseDelaySeconds, Platform::TimeBase::Unscaled, token);
            co_await wait;
        }
        auto self = weakSelf.lock();
        // If the popup was destroyed during the delay, neither the close nor the quit happens
        // here.
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        self->CloseUIElement();
        Bus().Trigger(CoreEvents::Gameplay::Trigger_GameQuit);
    } catch (const Platform::OperationCanceledException&) {
        // The popup went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(HardModeCrmPopup),
                               fmt::format("OnRewardParticlesFinished exception: {0}", error.what()));
    }
}

} // namespace ZiBPlatform::UI::CRM
