/*
 * Runs one showing of the level-complete popup as a chain of cancellable coroutines: intro, panel
 * set-up, fade-in, then the claims and the close. Initialize starts the chain with a fresh token;
 * a button press, or a timer when the league is enabled, moves it on to the passport prize and
 * then the chest. A chest claim leaves the coroutine, and the chest's particle event or its
 * failure callback picks the chain up again in ResumeAfterChest. The paths meet in
 * ShowLeagueOrContinue, which opens the league page or closes the popup. The coroutines take a
 * shared pointer to the popup, so it stays allocated across their waits.
 */
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"

#include "Core/Core/SortingLayers.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/ParticleText.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCChest.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCLeague.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCPassportStamps.h"
#include "Scripts/UIScripts/Popups/LevelCompleteDto.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

#include <cmath>
#include <fmt/format.h>

namespace ZiBPlatform::UI::Popups {

using Events::ZiBPlatformEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::SceneObjectUtils;

// Minutes do not roll over into hours, and both parts are cut, not rounded: 125.7 seconds gives 2
// and 5, so "02:05", while 3725 gives "62:05".
std::string LevelCompletePopup::TimeText(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::fmod(seconds, 60.0f));
    return fmt::format("It took you {0:02}:{1:02} to complete!", minutes, rest);
}

std::shared_ptr<LevelCompletePopup> LevelCompletePopup::SharedSelf() {
    return std::static_pointer_cast<LevelCompletePopup>(SharedFromThis());
}

void LevelCompletePopup::Awake() {
    PopupBase::Awake();
    if (_ctaButton) {
        using Listener = Platform::UI::UIEvent<>::Listener;
        _ctaButton->onClick().AddListener(Listener::Bind(this, &LevelCompletePopup::PlayBtnPressed));
    }
}

void LevelCompletePopup::OnEnable() {
    PopupBase::OnEnable();
    // Tied to enabling and not to Initialize, so the sound is requested again whenever the kept
    // instance is switched back on.
    EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_AudioPlay,
                                     VIDazedize::Settings::Audio::AudioTypeId::SFX_WinCelebration);
}

void LevelCompletePopup::OnDestroy() {
    // The running routines hold their own reference to the popup, so destroying the object does
    // not end them; the cancelled token does.
    if (_show) {
        _show->Cancel();
    }
    if (_ctaButton) {
        _ctaButton->onClick().RemoveAllListeners();
    }
    // The delegate is bound to a bare this, so it has to come off before the popup goes. It is
    // built from the same object and method as in PlayBtnPressedAsync, so that it matches the one
    // subscribed there.
    if (_lcChest && _subscribedToChest) {
        _lcChest->FailedToDisplayChest.Unsubscribe(
            Platform::Delegate<void()>::Bind(this, &LevelCompletePopup::OnFailedToDisplayChest));
    }
    PopupBase::OnDestroy();
}

void LevelCompletePopup::RegisterEventDTOs() {
    PopupBase::RegisterEventDTOs();
    // Kept while the passport tutorial covers this popup.
    _autoRemoveEventListenersOnDisable = false;
    // This event is the normal way back into the flow after ClaimChest, which PlayBtnPressedAsync
    // does not wait for.
    _eventHandlers.emplace_back(
        std::string(ZiBPlatformEvents::LevelRewards::LevelChest::Trigger_LevelChestParticlesFinished.Text()),
        EventListener::Bind(this, &LevelCompletePopup::CurrencyFlyUpCompleted));
}

// Switches the object that carries the canvas group, which the template puts on a child, so the
// popup's own object stays active while its content is hidden.
void LevelCompletePopup::SetContentVisible(bool visible) {
    if (!_popupCanvasGroup) {
        return;
    }
    _popupCanvasGroup->gameObject().SetActive(visible);
}

void LevelCompletePopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    // A show that is still running keeps the old token, so it must be cancelled before the source
    // is replaced; afterwards nothing here could reach it.
    if (_show) {
        _show->Cancel();
    }
    _show = std::make_shared<Platform::CancellationTokenSource>();
    // Hidden and transparent until InitializeAsync has set up the panels, so the state left by the
    // previous show is not seen.
    SetContentVisible(false);
    if (_popupCanvasGroup) {
        _popupCanvasGroup->SetAlpha(0.0f);
    }
    SceneObjectUtils::SetActive(_fireworks, false);
    SceneObjectUtils::SetActive(_confettiRain, false);
    AutoDestroy = false;
    // PlayBtnPressed sets this once per show; without the reset the button would do nothing on the
    // next one.
    _playBtnPressed = false;
    _levelCompleteDto = CastDTO<LevelCompleteDto>();
    auto self = SharedSelf();
    if (self && !IsDestroyed()) {
        InitializeAsync(std::move(self), _show->Token()).Forget();
    }
}

Platform::Task<> LevelCompletePopup::InitializeAsync(std::shared_ptr<LevelCompletePopup> self,
                                                     Platform::CancellationToken token) {
    // The local copy of the pointer keeps this show's data alive and unchanged even if a new
    // Initialize replaces the member during a wait.
    const auto dto = self->_levelCompleteDto;
    if (self->_timeToCompleteText) {
        self->_timeToCompleteText->SetText(TimeText(dto->TimeTaken));
    }
    // Switches the button on as well as labelling it, because an earlier show with the league
    // enabled has left it inactive.
    auto showButton = [&self](const char* label, bool interactable) {
        if (!self->_ctaButton) {
            return;
        }
        self->_ctaButton->gameObject().SetActive(true);
        self->_ctaButton->SetInteractable(interactable);
        if (self->_ctaButtonText) {
            self->_ctaButtonText->SetText(label);
        }
    };
    // The editor gets the time and a plain Continue button at once, with no intro, fade or prize
    // panels. The panels switched off here come back on in the normal path below.
    if (dto->IsLevelEditorMode) {
        self->SetContentVisible(true);
        if (self->_popupCanvasGroup) {
            self->_popupCanvasGroup->SetAlpha(1.0f);
            self->_popupCanvasGroup->SetInteractable(true);
        }
        SceneObjectUtils::SetActive(self->_lcChest, false);
        SceneObjectUtils::SetActive(self->_lcPassportStamps, false);
        SceneObjectUtils::SetActive(self->_lcLeague, false);
        showButton("Continue", true);
        co_return;
    }
    // A cancel comes through from PlayIntroVisuals and ends this show. An ordinary exception has
    // already been logged there, and the show goes on without the rest of the intro.
    try {
        auto intro = PlayIntroVisuals(self, token);
        co_await intro;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    // The waits above leave time for the popup to be closed or destroyed, so this is checked again
    // before the panels are touched.
    if (token.IsCancellationRequested() || self->IsDestroyed()) {
        co_return;
    }
    if (self->_lcChest) {
        self->_lcChest->gameObject().SetActive(true);
        self->_lcChest->Initialize(*dto);
    }
    if (self->_lcPassportStamps) {
        self->_lcPassportStamps->gameObject().SetActive(true);
        self->_lcPassportStamps->Initialize(*dto);
    }
    if (self->_lcLeague) {
        self->_lcLeague->gameObject().SetActive(true);
        // Captured weakly so that the callback given to the league panel does not keep the popup
        // alive; if the popup has gone, it does nothing.
        std::weak_ptr<LevelCompletePopup> weak = self;
        self->_lcLeague->Initialize(*dto, [weak] {
            if (auto popup = weak.lock()) {
                popup->AttemptToPlayNextLevel();
            }
        });
    }
    // With the league enabled there is no button to press on this page: it shows for a fixed time,
    // then SwitchToLeagueResults acts as the press.
    if (self->_lcLeague && self->_lcLeague->LeagueEnabled()) {
        if (self->_ctaButton) {
            self->_ctaButton->gameObject().SetActive(false);
        }
        SwitchToLeagueResults(self, token).Forget();
    } else {
        // The passport flags are settled when its Initialize returns, so this has to stay below
        // that call. Either prize turns the label to "Claim". When the tutorial is due the button
        // starts locked, and RefocusFromHidden unlocks it.
        const bool canClaim = (self->_lcChest && self->_lcChest->CanClaimChest()) ||
                              (self->_lcPassportStamps && self->_lcPassportStamps->CanClaimPassportPrize());
        const bool tutorial = self->_lcPassportStamps && self->_lcPassportStamps->ShowPassportTutorial();
        showButton(canClaim ? "Claim" : "Continue", !tutorial);
    }
    if (self->_popupCanvasGroup) {
        self->_popupCanvasGroup->SetAlpha(0.0f);
        self->SetContentVisible(true);
        Utils::TweenUtils::FadeGroup(self->_popupCanvasGroup, 1.0f, FadeInSeconds, &self->transform());
    }
}

Platform::Task<> LevelCompletePopup::PlayIntroVisuals(std::shared_ptr<LevelCompletePopup> self,
                                                      Platform::CancellationToken token) {
    try {
        // The result goes straight into the array as an index, so it has to stay below the number
        // of headlines, here 0 to 6 for seven.
        const int index =
            Platform::RandomSource::Current()->Range(0, static_cast<int>(CongratsStrings.size()));
        if (self->_congratsText) {
            self->_congratsText->Render(CongratsStrings[static_cast<std::size_t>(index)]);
        }
        SceneObjectUtils::SetActive(self->_fireworks, true);
        {
            // The waits add up to 1.5 seconds and use unscaled time, so a changed game time scale
            // does not stretch them.
            auto wait = Platform::Delay(FireworksSeconds, Platform::TimeBase::Unscaled, token);
            co_await wait;
        }
        SceneObjectUtils::SetActive(self->_confettiRain, true);
        auto wait = Platform::Delay(ConfettiSeconds, Platform::TimeBase::Unscaled, token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
        // Passed on so that InitializeAsync stops too. This handler stands before the general one,
        // which would log the cancel as an error and let the show go on.
        throw;
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("Error in Intro Visuals for LevelCompletePopup: {0}",
                                                       Platform::DescribeException(error)));
    }
}

Platform::Task<> LevelCompletePopup::SwitchToLeagueResults(std::shared_ptr<LevelCompletePopup> self,
                                                           Platform::CancellationToken token) {
    try {
        // Runs on game time, unlike the other waits here, and starts just before the fade-in, so
        // the 2.2 seconds include it.
        auto wait = Platform::Delay(2.2, Platform::TimeBase::Game, token);
        co_await wait;
        self->PlayBtnPressed();
    } catch (const Platform::OperationCanceledException&) {
    }
}

void LevelCompletePopup::PlayBtnPressed() {
    // Covers a second press, and a press or timer that arrives while no show is set up.
    if (_playBtnPressed || !_show || !IsInitialised()) {
        return;
    }
    _playBtnPressed = true;
    PlayBtnPressedAsync(SharedSelf(), _show->Token()).Forget();
}

Platform::Task<> LevelCompletePopup::PlayBtnPressedAsync(std::shared_ptr<LevelCompletePopup> self,
                                                         Platform::CancellationToken token) {
    try {
        // The passport prize is claimed to its end before the chest is looked at, so the two
        // claims do not overlap.
        if (self->_lcPassportStamps && self->_lcPassportStamps->CanClaimPassportPrize()) {
            auto claim = self->_lcPassportStamps->ClaimPassportPrize();
            co_await claim;
        }
        if (token.IsCancellationRequested() || self->IsDestroyed()) {
            co_return;
        }
        if (self->_lcChest && self->_lcChest->CanClaimChest()) {
            // Subscribed once for the life of the instance, not once per show; a second
            // subscription would make one failure resume the flow twice.
            if (!self->_subscribedToChest) {
                self->_subscribedToChest = true;
                self->_lcChest->FailedToDisplayChest.Subscribe(Platform::Delegate<void()>::Bind(
                    self.get(), &LevelCompletePopup::OnFailedToDisplayChest));
            }
            self->_lcChest->ClaimChest();
            // The flow pauses here. CurrencyFlyUpCompleted or OnFailedToDisplayChest takes it up
            // again.
            co_return;
        }
        self->ShowLeagueOrContinue();
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("LevelCompletePopup PlayBtnPressed exception: {0}",
                                                       Platform::DescribeException(error)));
    }
}

void LevelCompletePopup::CurrencyFlyUpCompleted(const Platform::ArgsPtr& args) {
    // Done before the guard, so the arguments are released even when the event comes at a time it
    // is ignored.
    VIDazedize::Utils::Extensions::Dispose(args);
    if (!_show || !IsInitialised()) {
        return;
    }
    CustomLogger::Log(this, "LevelCompletePopup CurrencyFlyUpCompleted");
    ResumeAfterChest(SharedSelf(), _show->Token()).Forget();
}

void LevelCompletePopup::OnFailedToDisplayChest() {
    if (!_show || !IsInitialised()) {
        return;
    }
    EventManager::Instance().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                                     std::string("LevelComplete: Failed To Display Chest"));
    // A chest that cannot be shown must not strand the player, so the failure takes the same route
    // as a finished one.
    ResumeAfterChest(SharedSelf(), _show->Token()).Forget();
}

Platform::Task<> LevelCompletePopup::ResumeAfterChest(std::shared_ptr<LevelCompletePopup> self,
                                                      Platform::CancellationToken token) {
    try {
        auto wait = Platform::Delay(AfterChestSeconds, Platform::TimeBase::Unscaled, token);
        co_await wait;
        self->ShowLeagueOrContinue();
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(),
                               fmt::format("LevelCompletePopup CurrencyFlyUpCompleted exception: {0}",
                                           Platform::DescribeException(error)));
    }
}

void LevelCompletePopup::ShowLeagueOrContinue() {
    if (_lcChest) {
        _lcChest->Cleanup();
    }
    // Once the league page is open, the callback handed over in InitializeAsync leads to
    // AttemptToPlayNextLevel.
    if (_lcLeague && _lcLeague->LeagueEnabled()) {
        _lcLeague->ShowLeague();
        return;
    }
    AttemptToPlayNextLevel();
}

void LevelCompletePopup::AttemptToPlayNextLevel() {
    if (!IsInitialised()) {
        return;
    }
    // Closes first, so this show's token is already cancelled when listeners hear that the popup
    // has closed.
    CloseUIElement();
    EventManager::Instance().Trigger(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed);
}

void LevelCompletePopup::CloseUIElement() {
    if (_lcLeague) {
        _lcLeague->Cleanup();
    }
    if (_show) {
        _show->Cancel();
    }
    SceneObjectUtils::SetActive(_fireworks, false);
    SceneObjectUtils::SetActive(_confettiRain, false);
    PopupBase::CloseUIElement();
}

void LevelCompletePopup::Hide() {
    PopupBase::Hide();
    // Hide and RefocusFromHidden are a pair: input and sorting layer changed here are put back
    // there.
    if (_popupCanvasGroup) {
        _popupCanvasGroup->SetInteractable(false);
    }
    if (_canvas) {
        _canvas->SetSortingLayerName(VIDazedize::Core::SortingLayers::UIToasts);
    }
}

void LevelCompletePopup::RefocusFromHidden() {
    PopupBase::RefocusFromHidden();
    if (_popupCanvasGroup) {
        _popupCanvasGroup->SetInteractable(true);
    }
    if (_canvas) {
        _canvas->SetSortingLayerName(VIDazedize::Core::SortingLayers::UIPopups);
    }
    // Also lifts the lock that InitializeAsync puts on the button when the passport tutorial is
    // due.
    if (_ctaButton) {
        _ctaButton->SetInteractable(true);
    }
}

} // namespace ZiBPlatform::UI::Popups
