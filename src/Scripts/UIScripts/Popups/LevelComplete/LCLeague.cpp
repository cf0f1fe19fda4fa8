/*
 * Runs the weekly league page that follows a finished level: it rebuilds the leaderboard as it
 * stood before the level, then animates the player's points and rank up to the current state.
 * Initialize fetches settings, league and tracked score over the event bus and opens a new
 * cancellation source; ShowLeague then starts the page coroutine, which hands over to UpdateScore
 * or PlayLeaderboardAnim. Both play the points flight and the next level's gauge before Finish
 * unlocks the button that leads to the continue callback. The coroutines hold the page by shared
 * pointer and test Stopped between steps, since Cleanup or a new Initialize cancels their token.
 */
#include "Scripts/UIScripts/Popups/LevelComplete/LCLeague.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/ParticleSystemRenderer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/NumberFormat.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoHeader.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboard.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"
#include "Scripts/UIScripts/Lobby/MultiplierAdMedallion.h"
#include "Scripts/UIScripts/Popups/LevelCompleteDto.h"
#include "Scripts/UIScripts/UiUtils/Speedometer.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"
#include "TGDataAccess/Models/LevelTypeDescriptor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ZiBPlatform::UI::Popups {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::SceneObjectUtils;
using Weekly = VIDazedize::Events::CoreEvents::WeeklyLeague;
using Utils::TweenUtils;

namespace {

using Token = Platform::CancellationToken;

// Waits in game time. The page coroutines that use it catch OperationCanceledException, so a
// cancelled wait ends a step without being logged as an error.
Platform::Task<> Wait(double seconds, Token token) {
    auto wait = Platform::Delay(seconds, Platform::TimeBase::Game, token);
    co_await wait;
}

// A null tween counts as already finished. The tween is taken by reference and the coroutine frame
// does not own it, so await the returned task in the same expression or keep the pointer in a
// local, as the callers do; a task stored past a temporary tween would be left with a dangling
// reference.
Platform::Task<> Await(const std::shared_ptr<Platform::Tween>& tween, Token token) {
    if (!tween) {
        co_return;
    }
    auto done = TweenUtils::AsyncWaitForCompletion(tween, token);
    co_await done;
}

void Breadcrumb(const char* text) {
    EventManager::Instance().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, std::string(text));
}

void Haptic(float amplitude, float frequency) {
    EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, amplitude, frequency);
}

void Play(AudioTypeId sound) {
    EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_AudioPlay, sound);
}

// Gathers the tween animations under an object; a null object gives an empty list, so the groups
// can be looped over without further checks.
LCLeague::Animations Collect(const std::shared_ptr<Platform::SceneObject>& object) {
    LCLeague::Animations animations;
    if (object) {
        for (const auto& animation : object->GetComponentsInChildren<Platform::TweenAnimation>(true)) {
            animations.push_back(animation);
        }
    }
    return animations;
}

// Tweens only the vertical anchored position. The setter reads x back on each update, so a
// horizontal move made meanwhile is kept. Both lambdas own the rect, and callers set the page's
// transform as target so that Tweens::Kill on it covers this tween too.
std::shared_ptr<Platform::Tween> AnchorY(const std::shared_ptr<Platform::UI::RectTransform>& rect, float to,
                                         float seconds) {
    return Platform::Tweens::To<float>(
        *rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        },
        to, seconds);
}

} // namespace

// [SECTION] The board before the level ----------------------------------------------------------------------

LCLeague::BoardBeforeLevel LCLeague::BuildBoardBeforeLevel(const std::vector<UserPtr>& users,
                                                           const std::string& me, int lastKnownScore) {
    // Expects the users best score first, already in their order after the level. Example: the
    // player had 50 and now has 70, in the list A 90, player 70, B 60, C 40. The result is A, B,
    // player 50, C, with NewPlayerIndex 1 and PreviousPlayerIndex 2, so the climb runs from index
    // 2 to index 1.
    BoardBeforeLevel board;
    board.Users.assign(users.size(), nullptr);
    std::size_t write = 0;
    std::optional<std::size_t> reserved;
    UserPtr playerCopy;
    for (std::size_t i = 0; i < users.size(); ++i) {
        const auto& user = users[i];
        if (!user) {
            continue;
        }
        // Works on copies because the player's score is overwritten below; the league's own user
        // objects must keep the new score, which the animation needs later through OriginalPlayer.
        auto copy = std::make_shared<TGDataAccess::Models::League::LeagueInstanceUser>();
        copy->Id = user->Id;
        copy->Un = user->Un;
        copy->S = user->S;
        copy->SS = user->SS;
        copy->A = user->A;
        copy->Af = user->Af;
        copy->Ll = user->Ll;
        const bool isPlayer = copy->Id == me;
        // The player's copy is set aside instead of written here, because its old place is known
        // only once a user with a lower score turns up further down the list.
        if (isPlayer) {
            copy->S = lastKnownScore;
            board.OriginalPlayer = user;
            board.NewPlayerIndex = static_cast<int>(i);
            playerCopy = copy;
        }
        // The first user below the old score marks where the player stood: one slot is left open
        // there and the user goes behind it. The comparison is strict, so users who tie with the
        // old score stay ahead of the player. In the example C 40 reserves slot 2 and is written
        // to slot 3.
        if (copy->S < lastKnownScore) {
            if (!reserved) {
                reserved = write++;
            }
        } else {
            // Ends as the last input index whose score is not below the old one. The player's own
            // entry counts, as its copy was just given exactly that score, so a player whom nobody
            // has to be moved past gets the same value as NewPlayerIndex.
            board.PreviousPlayerIndex = static_cast<int>(i);
        }
        // The bound matters when the player is not in the list: the reserved slot still uses up a
        // place, so write can reach the size of the vector.
        if (!isPlayer && write < board.Users.size()) {
            board.Users[write++] = copy;
        }
    }
    if (playerCopy) {
        // With nobody below the old score no slot was reserved, and the player goes behind the
        // last user written.
        const std::size_t place = reserved.value_or(write);
        if (place < board.Users.size()) {
            board.Users[place] = playerCopy;
        }
    } else {
        CustomLogger::LogError(typeid(LCLeague), "clonedPlayerUser is null");
    }
    // Drops the slots left over from null input users and a reserved slot that no player filled,
    // so the leaderboard receives no null entries.
    std::erase(board.Users, nullptr);
    return board;
}

// One tenth of the points plus one, held between 5 and 11: 60 points give 7, anything up to 40
// gives 5, and 100 or more gives 11. SetParticles uses it as the emission rate.
float LCLeague::IconRate(int points) {
    return std::clamp(static_cast<float>(points) / 10.0f + 1.0f, 5.0f, 11.0f);
}

// [SECTION] Life -------------------------------------------------------------------------------------------

std::shared_ptr<LCLeague> LCLeague::SharedSelf() {
    // Needs the page to be owned by a shared pointer. The coroutines take the result by value,
    // which keeps the page's memory valid across their suspensions even if the scene drops it.
    return std::static_pointer_cast<LCLeague>(SharedFromThis());
}

// The flag alone would not do: Initialize and ShowLeagueAsync set _disposed back to false, while
// the token of a cancelled show stays cancelled, so coroutines left from an earlier show still end
// here.
bool LCLeague::Stopped(const Token& token) const {
    return _disposed || token.IsCancellationRequested() || IsDestroyed();
}

void LCLeague::Awake() {
    using Listener = Platform::UI::UIEvent<>::Listener;
    if (_ctaButton) {
        _ctaButton->onClick().AddListener(Listener::Bind(this, &LCLeague::ContinueButtonPressed));
    }
    if (_x2MultiplierButton) {
        _x2MultiplierButton->onClick().AddListener(
            Listener::Bind(this, &LCLeague::OnLeagueMultiplierPressed));
    }
    // The three groups are collected once and reused by each show. They get the page's transform
    // as their tween target, the same key that OnDestroy and Cleanup pass to Tweens::Kill.
    _introAnims = Collect(_introAnimationsObj);
    _outroAnims = Collect(_outroAnimationsObj);
    _multiplierFlyUpAnims = Collect(_multiplierAnimationObj);
    for (const auto* group : {&_introAnims, &_outroAnims, &_multiplierFlyUpAnims}) {
        TweenUtils::SetAllTweenTargets(*group, transform());
    }
}

// Stops both kinds of running work: the coroutines through the token, and the tweens through their
// shared target, since many of them are started without being awaited.
void LCLeague::OnDestroy() {
    _disposed = true;
    if (_show) {
        _show->Cancel();
    }
    Platform::Tweens::Kill(&transform());
}

// Both buttons are switched together: Initialize and ShowLeagueAsync turn them off, and only
// Finish turns them on. Either may be absent from the template.
void LCLeague::SetButtonsInteractable(bool interactable) {
    for (const auto* button : {&_ctaButton, &_x2MultiplierButton}) {
        if (*button) {
            (*button)->SetInteractable(interactable);
        }
    }
}

// [SECTION] Initialisation ---------------------------------------------------------------------------------

void LCLeague::Initialize(const LevelCompleteDto& dto, std::function<void()> continueCallback) {
    // The old source has to be cancelled before it is replaced; coroutines of the previous show
    // hold its token and could no longer be reached afterwards.
    if (_show) {
        _show->Cancel();
    }
    _show = std::make_shared<Platform::CancellationTokenSource>();
    _disposed = false;
    _continuePressed = false;
    _animationFinished = false;
    // Stays false on the early returns below, and becomes true only once the leagues are switched
    // on and a league with a definition was found.
    _leagueEnabled = false;
    _levelIndex = dto.Level;
    SetButtonsInteractable(false);
    _continueCallback = std::move(continueCallback);
    // Undoes the previous show, which faded the main content to zero and deactivated it. The
    // league content starts hidden and transparent so that ShowLeagueAsync can fade it in.
    if (_lcMainContent) {
        _lcMainContent->gameObject().SetActive(true);
        _lcMainContent->SetAlpha(1.0f);
    }
    if (_lcLeagueContent) {
        _lcLeagueContent->gameObject().SetActive(false);
        _lcLeagueContent->SetAlpha(0.0f);
    }
    auto& bus = EventManager::Instance();
    _leagueSettings = bus.Request<std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings);
    // The player's score before this level, from which BuildLeaderboard reconstructs the old
    // ranking.
    _usersLastKnownScore = bus.Request<int>(Weekly::Request_WeeklyPlayersTrackedScore);
    if (!_leagueSettings || !_leagueSettings->IsLeaguesEnabled) {
        return;
    }
    _league = bus.Request<std::shared_ptr<TGDataAccess::Models::League::LeagueInstance>>(
        Weekly::Request_CurrentWeeklyLeague);
    if (!_league || !_league->LeagueDefinition) {
        return;
    }
    if (_leagueInfoHeader) {
        _leagueInfoHeader->Setup(_league);
    }
    // A missing layout, or a colour text that does not parse, leaves the image with the colour it
    // already has.
    if (const auto& layout = _league->LeagueDefinition->VisualLayout) {
        Platform::Color colour;
        if (_bgImage &&
            VIDazedize::Settings::UserDataSettingsBase::TryParseHtmlColor(layout->BGPrimaryColour, colour)) {
            _bgImage->SetColor(colour);
        }
        if (_borderImage &&
            VIDazedize::Settings::UserDataSettingsBase::TryParseHtmlColor(layout->BorderColor, colour)) {
            _borderImage->SetColor(colour);
        }
    }
    _leagueEnabled = true;

    _multiplier = bus.Request<float>(Weekly::Request_WeeklyMultiplierForLevel, _levelIndex);
    if (_speedometer) {
        _speedometer->SetArrowRotation(_multiplier, false).Forget();
        if (const auto& group = _speedometer->CanvasGroup()) {
            group->SetAlpha(1.0f);
        }
    }
    // PointsFlyUp may have folded this container to zero height in an earlier show, so its full
    // size is restored here.
    if (_multiplierContainer) {
        _multiplierContainer->transform().SetLocalScale(Platform::Vector3::one());
    }
    // Remembers where the badge rests before PointsFlyUp moves it. Cleanup puts it back there, and
    // has to run between shows: otherwise this would record the end of the last flight as the new
    // start.
    if (_animatedMultiplierContainer) {
        const auto at = _animatedMultiplierContainer->anchoredPosition();
        _animStartPos = {at.x, at.y, 0.0f};
    }
    SceneObjectUtils::SetActive(_x2MultiplierParticles, false);
    // Shows the points without any multiplier, which is also the number PointsFlyUp counts up
    // from; without scoring rules both use 0.
    if (_pointsAwarded) {
        const auto& rules = _league->LeagueDefinition->ScoringRules;
        _pointsAwarded->SetText(std::to_string(rules ? rules->DefaultPointsPerLevel : 0));
    }
    BuildLeaderboard();
}

// Call only when _league and its definition are set and _show exists, as Initialize ensures. It
// splits the result in two: the clones with the old score fill the board now, and the original
// user with the new score is kept for the animation.
void LCLeague::BuildLeaderboard() {
    const auto user =
        EventManager::Instance().Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
            CoreEvents::Authentication::Request_LoggedUser);
    auto board = BuildBoardBeforeLevel(_league->Users, user && user->UserId ? *user->UserId : std::string(),
                                       _usersLastKnownScore);
    _clonedUserList = std::move(board.Users);
    _originalPlayerUser = std::move(board.OriginalPlayer);
    _newPlayerIndex = board.NewPlayerIndex;
    _previousPlayerIndex = board.PreviousPlayerIndex;
    // Without a leaderboard the indices are still stored, since ShowLeagueAsync picks its branch
    // by them, but no slot is looked up and the icon particles are not set up.
    if (!_leaderboard) {
        return;
    }
    _leaderboard->Initialize(_league->LeagueDefinition, _clonedUserList, 0);
    _playerSlot = _leaderboard->FindSlotForPlayer(true);
    if (_playerSlot) {
        _playerSlot->transform().SetAsLastSibling();
    }
    SetParticles(SharedSelf(), _show->Token()).Forget();
}

// Only prepares the icon particles; UpdateScore or PlayLeaderboardAnim plays them later. A failure
// is logged and does not hold up the page.
Platform::Task<> LCLeague::SetParticles(Self self, Token token) {
    try {
        const auto& layout = self->_league->LeagueDefinition->VisualLayout;
        // The sprite must be loaded before the particle renderer copies it from this image further
        // down. The page can be closed during the load, hence the Stopped test right after it.
        if (self->_leagueCurrencyImage && layout) {
            auto load = self->_leagueCurrencyImage->AsyncLoadSprite(layout->LeaderboardAssetKey);
            co_await load;
        }
        if (self->Stopped(token) || !self->_iconParticles) {
            co_return;
        }
        // Clears particles left from an earlier show before sprite, rate and attractor are
        // changed.
        self->_iconParticles->Stop(Platform::ParticleSystemStopBehavior::StopEmittingAndClear);
        self->_iconParticles->gameObject().SetActive(true);
        // The icons are the league's points picture.
        if (auto renderer = self->_iconParticles->GetComponent<Platform::ParticleSystemRenderer>();
            renderer && self->_leagueCurrencyImage) {
            renderer->SetSprite(self->_leagueCurrencyImage->sprite());
        }
        const int points =
            EventManager::Instance().Request<int>(Weekly::Request_WeeklyScoreForLevel, self->_levelIndex);
        self->_iconParticles->rateOverTime = IconRate(points);
        if (self->_playerSlot) {
            self->_playerSlot->SetAttractorForSlot(self->_iconParticles);
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            self.get(), fmt::format("SetParticles exception: {0}", Platform::DescribeException(error)));
    }
}

// [SECTION] The page sequence ------------------------------------------------------------------------------

void LCLeague::ShowLeague() {
    // Without a source Initialize has not run yet. _leagueEnabled is not tested here, and
    // PointsFlyUp reads _league directly, so call this only after an Initialize that found a
    // league.
    if (!_show) {
        return;
    }
    ShowLeagueAsync(SharedSelf(), _show->Token()).Forget();
}

// Clearing first makes a repeated burst start from nothing; in PlayLeaderboardAnim the same two
// systems are fired a second time within one show.
void LCLeague::PlayConfetti(const std::shared_ptr<Platform::ParticleSystem>& confetti) {
    if (confetti) {
        confetti->Stop(Platform::ParticleSystemStopBehavior::StopEmittingAndClear);
        confetti->gameObject().SetActive(true);
        confetti->Play();
    }
}

// Order of the page: main content out, league content in, left confetti, 0.35 s, right confetti
// with the intro animations, 1 s, then the score part. The score part runs detached, so this
// coroutine ends before the page is finished.
Platform::Task<> LCLeague::ShowLeagueAsync(Self self, Token token) {
    try {
        Breadcrumb("LevelComplete: Show Leagues");
        self->_disposed = false;
        self->_continuePressed = false;
        if (self->_lcMainContent) {
            auto fade = TweenUtils::FadeGroup(self->_lcMainContent, 0.0f, FadeSeconds, &self->transform());
            co_await Await(fade, token);
            self->_lcMainContent->gameObject().SetActive(false);
        }
        if (self->Stopped(token)) {
            co_return;
        }
        self->SetButtonsInteractable(false);
        // NextLevelGauge changes the caption to "Next", so it is set again at the start of each
        // show.
        if (self->_ctaButtonText) {
            self->_ctaButtonText->SetText("Continue");
        }
        if (self->_lcLeagueContent) {
            self->_lcLeagueContent->gameObject().SetActive(true);
        }
        Play(AudioTypeId::SFX_League_Show);
        if (self->_speedometer) {
            self->_speedometer->SetDefaultMultiplier();
        }
        if (self->_lcLeagueContent) {
            co_await Await(
                TweenUtils::FadeGroup(self->_lcLeagueContent, 1.0f, FadeSeconds, &self->transform()), token);
        }
        if (self->Stopped(token)) {
            co_return;
        }
        for (const auto* confetti : {&self->_confettiLeft, &self->_confettiRight}) {
            if (*confetti) {
                (*confetti)->Stop(Platform::ParticleSystemStopBehavior::StopEmittingAndClear);
            }
        }
        self->PlayConfetti(self->_confettiLeft);
        Haptic(0.4f, 1.0f);
        Play(AudioTypeId::Transition_Stamp_SE);
        co_await Wait(0.35, token);
        if (self->Stopped(token)) {
            co_return;
        }
        self->PlayConfetti(self->_confettiRight);
        Haptic(0.4f, 1.0f);
        TweenUtils::PlayAllAnimationsInArray(&self->_introAnims, false);
        Play(AudioTypeId::Transition_Stamp_SE);
        co_await Wait(1.0, token);
        if (self->Stopped(token)) {
            co_return;
        }
        // Brings the player's row into place before the score or rank animation starts on it.
        if (self->_leaderboard) {
            self->_leaderboard->GotoPlayerPosition();
        }
        // Equal indices mean the rank did not change, so only the score in the slot is updated;
        // otherwise the slot climbs from the previous index to the new one. Both coroutines catch
        // their own exceptions, so nothing is lost by not awaiting them.
        if (self->_newPlayerIndex == self->_previousPlayerIndex) {
            Breadcrumb("LevelComplete: UpdateScore");
            UpdateScore(self, self->_originalPlayerUser, token).Forget();
        } else {
            Breadcrumb("LevelComplete: PlayLeaderboardAnim");
            PlayLeaderboardAnim(self, self->_originalPlayerUser, token).Forget();
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        self->FailAndContinue(error);
    }
}

// The path for an unchanged rank. The slot was built from the clone with the old score, and the
// user passed here is the original with the new one, which is what makes the number change.
Platform::Task<> LCLeague::UpdateScore(Self self, UserPtr user, Token token) {
    try {
        co_await PointsFlyUp(self, token);
        co_await Wait(0.2, token);
        if (self->Stopped(token)) {
            co_return;
        }
        if (self->_iconParticles) {
            self->_iconParticles->Play();
        }
        if (self->_playerSlot && user) {
            self->_playerSlot->UpdateScrollObject(user, self->_newPlayerIndex, 1.0f);
        }
        co_await Wait(0.9, token);
        if (self->Stopped(token)) {
            co_return;
        }
        // Awaited so that the buttons unlock only after the gauge has come to rest. NextLevelGauge
        // swallows cancellation, so Stopped has to be asked again before Finish.
        co_await NextLevelGauge(self, token);
        if (!self->Stopped(token)) {
            self->Finish();
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        self->FailAndContinue(error);
    }
}

// The path for a changed rank. With no leaderboard or no player entry the climb is skipped, and
// the page still goes on through confetti and gauge to Finish.
Platform::Task<> LCLeague::PlayLeaderboardAnim(Self self, UserPtr user, Token token) {
    try {
        co_await PointsFlyUp(self, token);
        // PointsFlyUp catches cancellation itself and returns normally, so only this test keeps a
        // closed page from starting the particles and the climb.
        if (self->Stopped(token)) {
            co_return;
        }
        if (self->_iconParticles) {
            self->_iconParticles->Play();
        }
        if (self->_leaderboard && user) {
            auto climb = self->_leaderboard->StartLeaderboardAnimation(
                user, self->_previousPlayerIndex, self->_newPlayerIndex,
                self->_playerDetachedParent ? &self->_playerDetachedParent->transform() : nullptr);
            co_await climb;
        }
        if (self->Stopped(token)) {
            co_return;
        }
        for (const auto* confetti : {&self->_confettiLeft, &self->_confettiRight}) {
            self->PlayConfetti(*confetti);
        }
        co_await Wait(0.25, token);
        if (self->Stopped(token)) {
            co_return;
        }
        co_await NextLevelGauge(self, token);
        if (!self->Stopped(token)) {
            self->Finish();
        }
    } catch (const Platform::OperationCanceledException&) {
        // The leaderboard's own end stops its climb; the page's end stops everything silently.
        if (!self->Stopped(token)) {
            self->FailAndContinue(Platform::OperationCanceledException());
        }
    } catch (const std::exception& error) {
        // As after a failed page sequence: the outro and the continue action, so the player is not stuck.
        self->FailAndContinue(error);
    }
}

// ContinueButtonPressed ignores presses until this flag is set, so enabling the buttons alone
// would not let the player go on.
void LCLeague::Finish() {
    _animationFinished = true;
    SetButtonsInteractable(true);
}

void LCLeague::FailAndContinue(const std::exception& error) {
    CustomLogger::LogError(this, fmt::format("ShowLeague Failed{0}", Platform::DescribeException(error)));
    // The flag is shared with the button, so a press and a failure, or two failures, cannot both
    // start the outro and run the callback twice in one show.
    if (_continuePressed || !_show) {
        return;
    }
    _continuePressed = true;
    ContinueAsync(SharedSelf(), _show->Token()).Forget();
}

// [SECTION] Points, x2 card and gauge ----------------------------------------------------------------------

Platform::Task<> LCLeague::PointsFlyUp(Self self, Token token) {
    // Counts the awarded points from the base value up to the multiplied score. Its errors are
    // logged and not passed on, so the caller still updates the board and reaches Finish after a
    // failed flight.
    try {
        auto& bus = EventManager::Instance();
        const auto& rules = self->_league->LeagueDefinition->ScoringRules;
        const int base = rules ? rules->DefaultPointsPerLevel : 0;
        const int final = bus.Request<int>(Weekly::Request_WeeklyScoreForLevel, self->_levelIndex);
        // No bonus was earned, so there is nothing to count up: the button shrinks and the
        // multiplier folds away, and NextLevelGauge opens both again. The wait lasts 0.4 s (0.15
        // delay plus 0.25), which also covers the button's 0.35 s.
        if (base == final) {
            if (self->_ctaButton) {
                Platform::Tweens::LocalScale(self->_ctaButton->transform(), Platform::Vector3::zero(), 0.35f)
                    ->SetEase(Platform::Ease::InBack)
                    ->SetTarget(&self->transform());
            }
            if (self->_multiplierContainer) {
                co_await Await(
                    Platform::Tweens::LocalScaleY(self->_multiplierContainer->transform(), 0.0f, 0.25f)
                        ->SetEase(Platform::Ease::InBack)
                        ->SetDelay(0.15f)
                        ->SetTarget(&self->transform()),
                    token);
            }
            co_return;
        }
        // The doubling card has to land on the gauge before the multiplier takes off, so it is
        // awaited first. It handles its own errors, which leaves Stopped as the only sign that the
        // page has closed.
        if (bus.Request<bool>(Weekly::Request_IsWeeklyAdMultiplierActive)) {
            co_await PlayX2Card(self, token);
            if (self->Stopped(token)) {
                co_return;
            }
        }
        Play(AudioTypeId::SFX_League_Multiplier_Hit);
        const int flyUpMs = TweenUtils::GetLongestAnimationDurationMilliseconds(self->_multiplierFlyUpAnims);
        // The glow starts at zero size, grows after the fly-up wait, and is shrunk and switched
        // off when the count is complete.
        if (self->_rainbowGlow) {
            self->_rainbowGlow->transform().SetLocalScale(Platform::Vector3::zero());
            self->_rainbowGlow->SetActive(true);
        }
        if (const auto& badge = self->_animatedMultiplierContainer) {
            // If the glow or one of the rects is missing, the badge ends at the height it started
            // from.
            float targetY = self->_animStartPos.y;
            if (self->_rainbowGlow) {
                if (auto glow = Platform::UI::RectTransform::Of(self->_rainbowGlow->transform())) {
                    if (auto parent = badge->parentRect()) {
                        targetY = Utils::Tools::GetTargetUIElementPosition(*glow, *parent).y;
                    }
                }
            }
            const float startY = self->_animStartPos.y;
            // Three tweens on the same value, kept apart only by their delays: 0.45 to 0.8 s, 1.0
            // to 1.5 s and 1.65 to 1.85 s. When changing a duration, move the later delays too, or
            // two of them will write the height at once.
            AnchorY(badge, startY + 350.0f, 0.35f)
                ->SetEase(Platform::Ease::OutBack)
                ->SetDelay(0.45f)
                ->SetTarget(&self->transform());
            AnchorY(badge, targetY + 250.0f, 0.5f)
                ->SetEase(Platform::Ease::InOutBack)
                ->SetDelay(1.0f)
                ->SetTarget(&self->transform());
            AnchorY(badge, targetY, 0.2f)
                ->SetEase(Platform::Ease::InBack)
                ->SetDelay(1.65f)
                ->SetTarget(&self->transform());
        }
        TweenUtils::PlayAllAnimationsInArray(&self->_multiplierFlyUpAnims, true);
        if (self->_ctaButton) {
            Platform::Tweens::LocalScale(self->_ctaButton->transform(), Platform::Vector3::zero(), 0.35f)
                ->SetEase(Platform::Ease::InBack)
                ->SetDelay(0.75f)
                ->SetTarget(&self->transform());
        }
        // Goes on 250 ms before the longest fly-up animation ends: 2000 ms give a wait of 1.75 s.
        // The maximum keeps animations shorter than 250 ms from producing a negative wait.
        co_await Wait(std::max(0, flyUpMs - 250) / 1000.0, token);
        if (self->Stopped(token)) {
            co_return;
        }
        if (self->_rainbowGlow) {
            Platform::Tweens::LocalScale(self->_rainbowGlow->transform(), Platform::Vector3::one(), 0.25f)
                ->SetEase(Platform::Ease::OutBack)
                ->SetTarget(&self->transform());
        }
        SceneObjectUtils::SetActive(self->_multiplierParticles, true);
        Haptic(0.6f, 1.0f);
        if (self->_pointsAwarded) {
            // The completion callback holds the page weakly, so the running tween does not keep it
            // alive; the label is captured directly because the setter needs it on each update.
            std::weak_ptr<LCLeague> weak = self;
            auto label = self->_pointsAwarded;
            Platform::Tweens::To<float>(
                *label, [base] { return static_cast<float>(base); },
                [label](float value) {
                    label->SetText(
                        Platform::NumberFormat::Format(static_cast<int>(std::lround(value)), "N0"));
                },
                static_cast<float>(final), 1.0f)
                ->SetTarget(&self->transform())
                ->OnComplete([weak] {
                    auto page = weak.lock();
                    if (!page || !page->_rainbowGlow) {
                        return;
                    }
                    auto glow = page->_rainbowGlow;
                    Platform::Tweens::LocalScale(glow->transform(), Platform::Vector3::zero(), 0.25f)
                        ->SetEase(Platform::Ease::InBack)
                        ->SetTarget(&page->transform())
                        ->OnComplete([glow] { glow->SetActive(false); });
                });
        }
        // Shorter than the one-second count on purpose of overlap: the caller starts the icon
        // particles while the number is still running.
        co_await Wait(0.45, token);
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(),
                               fmt::format("ShowLeague Failed{0}", Platform::DescribeException(error)));
    }
}

// Sends the doubling card to the gauge: punch, jump with shrinking, then a shake of the
// multiplier. Without a card it returns early and the gauge is not switched to its doubled state.
Platform::Task<> LCLeague::PlayX2Card(Self self, Token token) {
    try {
        Breadcrumb("LevelComplete: Playing 2X Multiplier");
        if (self->_x2Medallion) {
            self->_x2Medallion->PauseShakeAnimation();
        }
        const auto& card = self->_x2MultiplierCard;
        if (!card) {
            co_return;
        }
        // Falls back to the card's own position, so without a gauge the card jumps on the spot.
        Platform::Vector2 target = card->anchoredPosition();
        if (self->_speedometer) {
            if (auto gauge = Platform::UI::RectTransform::Of(self->_speedometer->transform())) {
                if (auto parent = card->parentRect()) {
                    target = Utils::Tools::GetTargetUIElementPosition(*gauge, *parent);
                }
            }
        }
        co_await Await(Platform::Tweens::PunchScale(card->transform(), {1.2f, -0.8f, 1.0f}, 0.35f, 1, 0.0f)
                           ->SetEase(Platform::Ease::InOutBack)
                           ->SetTarget(&self->transform()),
                       token);
        if (self->Stopped(token)) {
            co_return;
        }
        // Not awaited: it runs alongside the jump below and has the same 0.4 s, so the card
        // vanishes just as it arrives.
        Platform::Tweens::LocalScale(card->transform(), Platform::Vector3::zero(), 0.4f)
            ->SetEase(Platform::Ease::OutSine)
            ->SetTarget(&self->transform());
        // The target is an anchored position but the jump works in local positions, so only the
        // difference is carried over. With local (10, -200), anchored (0, 50) and target (0, 300),
        // the end is (10, 50); z is unchanged.
        const auto at = card->transform().localPosition();
        const Platform::Vector2 from = card->anchoredPosition();
        const Platform::Vector3 end{at.x + (target.x - from.x), at.y + (target.y - from.y), at.z};
        co_await Await(Platform::Tweens::LocalJump(card->transform(), end, 250.0f, 1, 0.4f)
                           ->SetEase(Platform::Ease::OutBack)
                           ->SetTarget(&self->transform()),
                       token);
        if (self->Stopped(token)) {
            co_return;
        }
        Haptic(0.4f, 1.0f);
        SceneObjectUtils::SetActive(self->_x2MultiplierParticles, true);
        if (self->_speedometer) {
            self->_speedometer->SetX2Multiplier();
        }
        if (self->_multiplierContainer) {
            co_await Await(Utils::Tweeners::ShakeAnchorPos(self->_multiplierContainer, 0.35f, 20.0f, 20)
                               ->SetEase(Platform::Ease::InOutBack)
                               ->SetTarget(&self->transform()),
                           token);
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), Platform::DescribeException(error));
    }
}

// Turns the page from the finished level to the next one: labels, caption, card and gauge are all
// set for _levelIndex + 1.
Platform::Task<> LCLeague::NextLevelGauge(Self self, Token token) {
    try {
        auto& bus = EventManager::Instance();
        // Sent before the card is considered below, so the later request for the ad multiplier is
        // answered after the used one was reported as cleared.
        bus.Trigger(Weekly::Trigger_ClearGameStartedWithWeeklyLeagueMultiplier);
        bus.Trigger(Weekly::Trigger_WeeklyLeagueAdMultiplierChanged);
        const auto kind = bus.Request<TGDataAccess::Models::LevelTypeDescriptor>(
            Weekly::Request_WeeklyLevelTypeDescriptorForLevel, self->_levelIndex + 1);
        using Kind = TGDataAccess::Models::LevelTypeDescriptor;
        // Each label is set on every run, so one left on by an earlier show goes off again. Themed
        // and Travel levels share a label.
        SceneObjectUtils::SetActive(self->_hardLabel, kind == Kind::Hard);
        SceneObjectUtils::SetActive(self->_bossLabel, kind == Kind::Boss);
        SceneObjectUtils::SetActive(self->_travelLabel, kind == Kind::Themed || kind == Kind::Travel);
        if (self->_ctaButton) {
            Platform::Tweens::LocalScale(self->_ctaButton->transform(), Platform::Vector3::one(), 0.35f)
                ->SetEase(Platform::Ease::OutBack)
                ->SetTarget(&self->transform());
        }
        if (self->_ctaButtonText) {
            self->_ctaButtonText->SetText("Next");
        }
        if (self->_speedometer) {
            self->_speedometer->SetArrowRotation(0);
            if (const auto& group = self->_speedometer->CanvasGroup()) {
                group->SetAlpha(1.0f);
            }
        }
        // Set to zero height first, because after a flight with a bonus the container is still at
        // full size and would have nothing to unfold from.
        if (self->_multiplierContainer) {
            self->_multiplierContainer->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
            Platform::Tweens::LocalScaleY(self->_multiplierContainer->transform(), 1.0f, 0.35f)
                ->SetEase(Platform::Ease::OutBack)
                ->SetDelay(0.15f)
                ->SetTarget(&self->transform());
        }
        SceneObjectUtils::SetActive(self->_multiplierParticles, false);
        SceneObjectUtils::SetActive(self->_x2MultiplierParticles, false);
        // PlayX2Card left the card on the gauge at zero scale. It goes back to its anchor, and x
        // and z are set to 1 here because the tween restores only y.
        if (bus.Request<bool>(Weekly::Request_IsWeeklyAdMultiplierActive) && self->_x2MultiplierCard) {
            self->_x2MultiplierCard->SetAnchoredPosition({0.0f, 0.0f});
            self->_x2MultiplierCard->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
            Platform::Tweens::LocalScaleY(self->_x2MultiplierCard->transform(), 1.0f, 0.35f)
                ->SetEase(Platform::Ease::OutBack)
                ->SetDelay(0.15f)
                ->SetTarget(&self->transform());
        }
        float next = bus.Request<float>(Weekly::Request_WeeklyMultiplierForLevel, self->_levelIndex + 1);
        // A multiplier of zero or less is shown as 1, the plain rate without a bonus.
        if (next <= 0.0f) {
            next = 1.0f;
        }
        // Lasts as long as the button's scale-up. The container, with its 0.15 s delay, is still
        // opening until 0.5 s, so the arrow begins to swing shortly before that ends.
        co_await Wait(0.35, token);
        if (self->Stopped(token) || !self->_speedometer) {
            co_return;
        }
        auto swing = self->_speedometer->SetArrowRotation(next, true);
        co_await swing;
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception&) {
        // The gauge is a preview; the page goes on without it.
    }
}

// [SECTION] Continue and clean-up --------------------------------------------------------------------------

void LCLeague::ContinueButtonPressed() {
    Breadcrumb("LevelComplete: Continue Button Pressed");
    // Drops presses made before Finish, repeated presses, and presses before Initialize. The
    // breadcrumb above is sent for these too.
    if (!_animationFinished || _continuePressed || !_show) {
        return;
    }
    _continuePressed = true;
    ContinueAsync(SharedSelf(), _show->Token()).Forget();
}

// Shared end of the page for the button and for FailAndContinue. The callback runs only if the
// page was not closed during the outro.
Platform::Task<> LCLeague::ContinueAsync(Self self, Token token) {
    try {
        TweenUtils::PlayAllAnimationsInArray(&self->_outroAnims, false);
        const int outroMs = TweenUtils::GetLongestAnimationDurationMilliseconds(self->_outroAnims);
        // The longest outro animation plus half a second: 700 ms give a wait of 1.2 s.
        co_await Wait((outroMs + 500) / 1000.0, token);
        if (self->Stopped(token)) {
            co_return;
        }
        if (self->_continueCallback) {
            self->_continueCallback();
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("ContinueButtonPressed exception: {0}",
                                                       Platform::DescribeException(error)));
    }
}

void LCLeague::OnLeagueMultiplierPressed() {
    EventManager::Instance().Trigger(Weekly::Trigger_WeeklyLeagueMultiplierPressed);
}

// Ends the show and puts the page back in its starting pose, so that the same instance can be
// initialized again. The continue callback is not called from here.
void LCLeague::Cleanup() {
    _disposed = true;
    if (_show) {
        _show->Cancel();
    }
    for (const auto* confetti : {&_confettiLeft, &_confettiRight}) {
        if (*confetti) {
            (*confetti)->Stop(Platform::ParticleSystemStopBehavior::StopEmittingAndClear);
        }
    }
    // Coroutines under way received their own copy of this pointer, so releasing it does not pull
    // the user away from them.
    _originalPlayerUser.reset();
    if (_leaderboard) {
        _leaderboard->Dispose();
    }
    for (const auto* group : {&_introAnims, &_outroAnims, &_multiplierFlyUpAnims}) {
        TweenUtils::RewindAllAnimations(group);
    }
    if (_animatedMultiplierContainer) {
        _animatedMultiplierContainer->SetAnchoredPosition({_animStartPos.x, _animStartPos.y});
    }
    // The next BuildLeaderboard looks up a new slot, but only if there is a leaderboard; resetting
    // the pointer keeps a destroyed slot from being used by a later show.
    if (_playerSlot) {
        Platform::Destroy(_playerSlot->gameObject());
        _playerSlot.reset();
    }
    Platform::Tweens::Kill(&transform());
}

} // namespace ZiBPlatform::UI::Popups
