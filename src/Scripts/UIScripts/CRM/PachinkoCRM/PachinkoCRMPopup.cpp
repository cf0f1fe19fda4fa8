// [SECTION] Set-up
// [SECTION] Prizes and machines
// [SECTION] Buttons and closing
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoCRMPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Settings/PachinkoSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/Pachinko/PlayPachinkoMachineModel.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/UIScripts/CRM/DynamicCRMContent.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoUiSupport.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

#include <fmt/format.h>

#include <limits>

namespace ZiBPlatform::CRM::Pachinko {

using TGDataAccess::Models::PachinkoGameMode;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Utils::CustomLogger;

namespace {
using VIDazedize::Managers::Bus;

// Accepts a null button, so a template that leaves one unassigned needs no check at the call
// sites.
void SetButtonInteractable(const std::shared_ptr<Platform::UI::Button>& button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

// Converts by numeric value alone. The game mode's currency numbers must match those of
// CurrencyType; renumbering one side would silently select another currency.
CurrencyType CurrencyOf(const PachinkoGameMode& machine) {
    return static_cast<CurrencyType>(static_cast<int>(machine.CurrencyType));
}

// Asks the bus on each call and caches nothing, so a repeated check sees balls won or spent in the
// meantime.
int Balance(CurrencyType currency) {
    return Bus()
        .Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, currency)
        .ToInt32();
}
} // namespace

// Handle for waits and tween callbacks, which must not keep the popup alive. Whoever uses it has
// to lock it and check the result first.
std::weak_ptr<PachinkoCRMPopup> PachinkoCRMPopup::Weak() {
    return std::static_pointer_cast<PachinkoCRMPopup>(SharedFromThis());
}

// Finds the fewest balls that can win any bucket: buckets needing 5, 3 and 8 give 3. A null
// machine or one without buckets gives the largest int, a price that an ordinary balance does not
// reach, so its button stays disabled.
int PachinkoCRMPopup::SmallestBallCount(const PachinkoGameMode* machine) {
    int smallest = std::numeric_limits<int>::max();
    if (machine) {
        for (const auto& bucket : machine->PachinkoBuckets) {
            smallest = std::min(smallest, bucket.NeedBallsToWin);
        }
    }
    return smallest;
}

// [SECTION] Set-up --------------------------------------------------------------------------------------

void PachinkoCRMPopup::Awake() {
    GenericCRMPopUp::Awake();
    using Listener = Platform::UI::UIEvent<>::Listener;
    // OnDestroy clears the listeners of these same five buttons; a button added here has to be
    // added there too.
    const std::pair<std::shared_ptr<Platform::UI::Button>, void (PachinkoCRMPopup::*)()> buttons[] = {
        {_playBtn, &PachinkoCRMPopup::OnPlayButtonClick},
        {_pachinkoLBtn, &PachinkoCRMPopup::OnLeftMachineClick},
        {_pachinkoRBtn, &PachinkoCRMPopup::OnRightMachineClick},
        {_infoBtn, &PachinkoCRMPopup::OnInfoButtonClick},
        {_completedBtn, &PachinkoCRMPopup::OnCompletedButtonClick}};
    for (const auto& [button, method] : buttons) {
        if (button) {
            button->onClick().AddListener(Listener::Bind(this, method));
        }
    }
}

// The order matters: level state comes before SetRewards, which reads it, and the guidance flag
// before EnableMachines. It can run again on the same popup, since the old timer subscription is
// dropped before a new one is made.
void PachinkoCRMPopup::Initialize(const Platform::ArgsPtr& args) {
    GenericCRMPopUp::Initialize(args);
    const auto& content = Content();
    // Each link of the content chain is checked; if one is missing the id stays empty and the
    // journey request is still sent with it.
    const std::string id = content && content->Content && content->Content->LiveOpsCrmContent
                               ? content->Content->LiveOpsCrmContent->EntityId
                               : std::string();
    _journeyData = Bus().Request<std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey>>(
        CoreEvents::Journey::Request_JourneyFromID, id);
    // Leaves before any level state, claim or timer subscription is set up. _journeyData stays
    // null, which is why the later methods check it.
    if (!_journeyData) {
        CustomLogger::LogError(this, "Journey Request Failed " + id);
        CloseUIElement();
        return;
    }
    const auto& modes = _journeyData->AdditionalGameModes;
    // Position decides the side: the first additional mode is the left machine, the second the
    // right. A mode of another type becomes null through the cast, just like a missing one.
    _pachinkoL = !modes.empty() ? std::dynamic_pointer_cast<PachinkoGameMode>(modes[0]) : nullptr;
    _pachinkoR = modes.size() > 1 ? std::dynamic_pointer_cast<PachinkoGameMode>(modes[1]) : nullptr;
    if (_pachinkoL && _pachinkoR) {
        if (_pachinkoLCurrency) {
            _pachinkoLCurrency->SetCurrencyType(CurrencyOf(*_pachinkoL));
        }
        if (_pachinkoRCurrency) {
            _pachinkoRCurrency->SetCurrencyType(CurrencyOf(*_pachinkoR));
        }
    } else {
        // Also reached when just one side is missing. Set-up carries on, and EnableMachines
        // disables the button of the side without a machine.
        CustomLogger::LogError(this, "Pachinko L and R are null");
    }

    _currentLevel = Bus().Request<int>(CoreEvents::Journey::Request_CurrentJourneyLevel, id);
    const bool pending = Bus().Request<bool>(CoreEvents::Journey::Request_IsPrizeReadyToClaim, id);
    const int levels = static_cast<int>(_journeyData->Levels.size());
    // _currentLevel serves both as the number of levels done and as the index of the next one.
    // With 5 levels, 3 shows "3/5", fills the bar to 0.6 and makes Levels[3] next; 5 means all are
    // completed and leaves the next level id empty.
    _allLevelsCompleted = _currentLevel >= levels;
    SetButtonInteractable(_playBtn, !_allLevelsCompleted);
    if (_progressText) {
        _progressText->SetText(fmt::format("{0}/{1}", _currentLevel, levels));
    }
    if (_progressFill) {
        // The check for zero levels avoids a division by zero; the casts keep the fraction, which
        // integer division would drop.
        _progressFill->SetValue(levels > 0 ? static_cast<float>(_currentLevel) / static_cast<float>(levels)
                                           : 0.0f);
    }
    SetRewards(pending);
    _nextLevelID = _currentLevel >= 0 && _currentLevel < levels
                       ? _journeyData->Levels[static_cast<size_t>(_currentLevel)].LevelId
                       : std::string();
    // Nobody awaits this task, so it handles its own exceptions. Its token comes from _lifetime,
    // which OnDestroy cancels.
    if (pending) {
        AwardPrize(Weak(), _lifetime.Token()).Forget();
    }

    // Has to come before _dynamicCRMContent is replaced, because StopListening unsubscribes from
    // the content that field still points to.
    StopListening();
    _dynamicCRMContent =
        _contentElement ? _contentElement->GetComponent<UI::CRM::DynamicCRMContent>() : nullptr;
    if (_dynamicCRMContent) {
        // Kept in a field because unsubscribing later needs the same delegate.
        _journeyOverHandler = Platform::Delegate<void()>::Bind(this, &PachinkoCRMPopup::OnJourneyOver);
        _dynamicCRMContent->TimerHasExpired.Subscribe(_journeyOverHandler);
    }

    auto record = Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    auto settings = Bus().Request<std::shared_ptr<VIDazedize::Settings::PachinkoSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetPachinkoSettings);
    // The guidance needs both the user record and the settings; if either is missing it is off. It
    // runs while the record's PFS flag is unset and the settings enable it.
    _ftueActive = record && !record->PFS && settings && settings->FtueEnabled;
    if (_ftueActive) {
        Bus().Trigger(CoreEvents::Pachinko::Trigger_StartPachinkoFTUE,
                      _pachinkoL ? CurrencyOf(*_pachinkoL) : CurrencyType::PachinkoBallsSilver,
                      SmallestBallCount(_pachinkoL.get()));
        // Only the left machine stays open during the guidance. EnableMachines below sets both
        // machine buttons again, so the left one also needs enough balls; the play button keeps
        // the state given here.
        SetButtonInteractable(_playBtn, false);
        SetButtonInteractable(_pachinkoRBtn, false);
        SetButtonInteractable(_pachinkoLBtn, true);
        if (_ftueVisuals) {
            _ftueVisuals->gameObject().SetActive(true);
            _ftueVisuals->SetAlpha(0.0f);
            // The last argument is the group itself, the same object by which StopTweens looks up
            // tweens to kill.
            UI::Utils::TweenUtils::FadeGroup(_ftueVisuals, 1.0f, 0.35f, _ftueVisuals.get())->SetDelay(0.35f);
        }
    } else if (_ftueVisuals) {
        _ftueVisuals->gameObject().SetActive(false);
    }
    EnableMachines();

    SetActiveIfPresent(_completedVisuals, false);
    SetActiveIfPresent(_machineVisuals, true);
    // Both conditions are needed: a player with 0 silver and 2 gold balls still sees the machines
    // after the last level. This must follow SetRewards, which has just shown the levels-complete
    // visuals that are hidden here.
    if (Balance(CurrencyType::PachinkoBallsSilver) + Balance(CurrencyType::PachinkoBallsGold) == 0 &&
        _allLevelsCompleted) {
        SetActiveIfPresent(_completedVisuals, true);
        SetActiveIfPresent(_machineVisuals, false);
        SetActiveIfPresent(_levelsCompleteVisuals, false);
    }
}

// [SECTION] Prizes and machines -------------------------------------------------------------------------

void PachinkoCRMPopup::SetRewards(bool pending) {
    if (!_journeyData) {
        return;
    }
    const int levels = static_cast<int>(_journeyData->Levels.size());
    if (_nextRewards) {
        _nextRewards->gameObject().SetActive(!_allLevelsCompleted);
    }
    SetActiveIfPresent(_levelsCompleteVisuals, _allLevelsCompleted);
    if (!_allLevelsCompleted && _nextRewards) {
        // While a prize is unclaimed the row shows the level just won: at level 3 that is
        // Levels[2], and OnRewardParticlesFinished later swaps in Levels[3]. At level 0 there is
        // no earlier level, so the index stays 0.
        const int shown = pending && _currentLevel > 0 ? _currentLevel - 1 : _currentLevel;
        if (shown >= 0 && shown < levels) {
            _nextRewards->SetRewards(_journeyData->Levels[static_cast<size_t>(shown)].Prizes);
        }
    }
    if (_finalReward) {
        _finalReward->gameObject().SetActive(!_allLevelsCompleted);
        _finalReward->SetRewards(_journeyData->GrandPrize);
    }
}

void PachinkoCRMPopup::EnableMachines() {
    // Holds references to the popup's own members rather than copies, so a Side is meant for use
    // within this loop only.
    struct Side {
        const std::shared_ptr<PachinkoGameMode>& machine;
        const std::shared_ptr<Platform::UI::Button>& button;
        const std::shared_ptr<VIDazedize::UI::Templates::CurrencyTemplate>& currency;
        const std::shared_ptr<Platform::UI::Image>& slot;
        const std::shared_ptr<Platform::UI::Image>& glow;
        bool offered;
    };
    // The guidance offers the left machine only.
    for (const Side& side :
         {Side{_pachinkoL, _pachinkoLBtn, _pachinkoLCurrency, _slotBGL, _redGlowL, true},
          Side{_pachinkoR, _pachinkoRBtn, _pachinkoRCurrency, _slotBGR, _redGlowR, !_ftueActive}}) {
        // The cheapest bucket sets the bar: if it needs 5 balls, a balance of 5 enables the button
        // and 4 does not.
        const bool enough =
            side.machine && Balance(CurrencyOf(*side.machine)) >= SmallestBallCount(side.machine.get());
        SetButtonInteractable(side.button, enough && side.offered);
        // During the guidance the missing-balls effect is skipped for both sides, even where the
        // balance is too low.
        if (enough || _ftueActive) {
            continue;
        }
        // Caught per side, so a failing effect on the left machine does not keep the right one
        // from being updated.
        try {
            PachinkoUiSupport::PlayNotEnoughBalls(side.slot, side.glow,
                                                  side.currency ? &side.currency->transform() : nullptr,
                                                  MissingBallsDelaySeconds);
        } catch (const std::exception& error) {
            CustomLogger::LogError(this, fmt::format("NotEnoughBallsVisuals exception: {0}", error.what()));
        }
    }
}

// Claims the pending prize, waits briefly, then flies the prizes up from the reward row;
// OnRewardParticlesFinished restores the buttons afterwards. It is static and takes a weak handle
// so that the wait does not own the popup.
Platform::Task<> PachinkoCRMPopup::AwardPrize(std::weak_ptr<PachinkoCRMPopup> weakSelf,
                                              Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self || !self->_journeyData) {
            co_return;
        }
        SetButtonInteractable(self->_playBtn, false);
        Bus().Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
        auto prizes =
            PachinkoUiSupport::Claim(CoreEvents::Journey::Request_ClaimPrize, self->_journeyData->Id);
        if (!prizes) {
            co_return;
        }
        // Without this reset the suspended coroutine would hold a strong reference and keep the
        // popup alive through the delay.
        self.reset();
        co_await Platform::Delay(AwardDelaySeconds, Platform::TimeBase::Game, token);
        self = weakSelf.lock();
        // Checked again after the wait: the popup may have been freed, or be destroyed while
        // something else still holds it.
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        PachinkoUiSupport::FlyUp options;
        options.Duration = 0.5f;
        options.StartDelay = 0.25f;
        // The fly-up can finish after the popup is gone, so the callback locks the weak handle and
        // does nothing if that fails.
        options.OnComplete = [weakSelf](const auto&) {
            if (auto popup = weakSelf.lock()) {
                popup->OnRewardParticlesFinished();
            }
        };
        // Without a fly-up to wait for, the popup must not stay locked.
        if (PachinkoUiSupport::FlyPrizes(*prizes, self->_nextRewards.get(), options) == 0) {
            self->OnRewardParticlesFinished();
        }
    } catch (const Platform::OperationCanceledException&) {
        // The popup went away.
    } catch (const std::exception& error) {
        // Logs under the type, as a static method has no instance and the popup may no longer
        // exist here.
        CustomLogger::LogError(typeid(PachinkoCRMPopup),
                               fmt::format("AwardPrize exception: {0}", error.what()));
    }
}

// Ends the claim, either from the fly-up's callback or directly when nothing flew. It swaps the
// reward row from the level just won to the next one and brings the buttons up to date.
void PachinkoCRMPopup::OnRewardParticlesFinished() {
    try {
        if (IsDestroyed() || !_journeyData) {
            return;
        }
        SetButtonInteractable(_playBtn, !_allLevelsCompleted && !_ftueActive);
        if (_nextRewards) {
            _nextRewards->gameObject().SetActive(!_allLevelsCompleted);
        }
        const int levels = static_cast<int>(_journeyData->Levels.size());
        if (!_allLevelsCompleted && _nextRewards && _currentLevel >= 0 && _currentLevel < levels) {
            auto& rewards = _nextRewards->transform();
            // The callback below runs later, from within the tween, so it holds the row weakly and
            // carries its own copy of the prizes instead of reaching into the popup.
            std::weak_ptr<RewardContainer> widget = _nextRewards;
            const auto prizes = _journeyData->Levels[static_cast<size_t>(_currentLevel)].Prizes;
            auto sequence = Platform::Tweens::Sequence();
            sequence->Append(Platform::Tweens::LocalScale(rewards, Platform::Vector3::zero(), 0.25f)
                                 ->SetEase(Platform::Ease::InBack));
            // The swap happens while the row is scaled to zero, so the change of content is not
            // seen: 0.25 s shrinking, the new prizes, then 0.35 s growing.
            sequence->AppendCallback([widget, prizes] {
                if (auto shown = widget.lock()) {
                    shown->SetRewards(prizes);
                }
            });
            sequence->Append(Platform::Tweens::LocalScale(rewards, Platform::Vector3::one(), 0.35f)
                                 ->SetEase(Platform::Ease::OutBack));
            // Tags the whole sequence with the row so that StopTweens can find and kill it.
            sequence->SetTarget(_nextRewards.get());
        }
        // Balances are read afresh here, so balls that came with the claimed prize can open a
        // machine.
        EnableMachines();
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("OnRewardParticlesFinished exception: {0}", error.what()));
    }
}

// Runs when the content's timer expires and treats the journey as finished whatever level was
// reached. SetRewards turns the levels-complete visuals on, so they have to be hidden after it,
// not before.
void PachinkoCRMPopup::OnJourneyOver() {
    _allLevelsCompleted = true;
    SetRewards(false);
    SetActiveIfPresent(_completedVisuals, true);
    SetActiveIfPresent(_machineVisuals, false);
    SetActiveIfPresent(_levelsCompleteVisuals, false);
}

// [SECTION] Buttons and closing -------------------------------------------------------------------------

void PachinkoCRMPopup::OnPlayButtonClick() {
    // Both ids are copied before closing, so the trigger sent afterwards does not depend on what
    // closing does to the popup's state.
    const std::string level = _nextLevelID;
    const std::string journey = _journeyData ? _journeyData->Id.Value() : std::string();
    CloseUIElement();
    Bus().Trigger(ZiBPlatform::Events::ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel, level,
                  journey);
}

void PachinkoCRMPopup::PlayMachine(const std::shared_ptr<PachinkoGameMode>& machine) {
    if (!machine || !_journeyData) {
        return;
    }
    // The model is filled completely before the popup closes, for it reads the journey; the
    // trigger then needs nothing but the model.
    auto model = std::make_shared<Managers::PlayPachinkoMachineModel>();
    model->IsOnLobbyState = Bus().Request<bool>(CoreEvents::Game::Request_CheckCurrentGameState,
                                                &States::GameStateTypes::LobbyState);
    model->JourneyId = _journeyData->Id;
    model->PachinkoGameModeId = machine->Id;
    CloseUIElement();
    Bus().Trigger(CoreEvents::Pachinko::Trigger_PlayPachinkoMachine, model);
}

void PachinkoCRMPopup::OnLeftMachineClick() {
    PlayMachine(_pachinkoL);
}

void PachinkoCRMPopup::OnRightMachineClick() {
    PlayMachine(_pachinkoR);
}

void PachinkoCRMPopup::OnInfoButtonClick() {
    // Passes on this popup's own priority for the info popup.
    PachinkoUiSupport::PushInfoPopup(Priority());
}

void PachinkoCRMPopup::OnCompletedButtonClick() {
    CloseUIElement();
}

void PachinkoCRMPopup::EnablePachinkoBtn(const std::shared_ptr<Platform::UI::Button>& button, bool enabled) {
    SetButtonInteractable(button, enabled);
}

void PachinkoCRMPopup::HandleCloseButtonAction() {
    // Only announces the close over the bus; this override neither calls the base handler nor
    // closes the element itself.
    Bus().Trigger(CoreEvents::Journey::Trigger_CrmPopupClosed);
}

void PachinkoCRMPopup::StopTweens(bool complete) {
    // The casts give the different widget types one common pointer type for the list. A new tween
    // target in this popup belongs here too, or its tweens outlast disabling and disposal.
    for (const Platform::Object* target : {static_cast<const Platform::Object*>(_nextRewards.get()),
                                           static_cast<const Platform::Object*>(_ftueVisuals.get()),
                                           static_cast<const Platform::Object*>(_slotBGL.get()),
                                           static_cast<const Platform::Object*>(_redGlowL.get()),
                                           static_cast<const Platform::Object*>(_slotBGR.get()),
                                           static_cast<const Platform::Object*>(_redGlowR.get())}) {
        if (target) {
            Platform::Tweens::Kill(target, complete);
        }
    }
}

// Resetting the content makes a repeated call do nothing, which matters as both Initialize and
// OnDestroy call this.
void PachinkoCRMPopup::StopListening() {
    if (_dynamicCRMContent && _journeyOverHandler) {
        _dynamicCRMContent->TimerHasExpired.Unsubscribe(_journeyOverHandler);
    }
    _dynamicCRMContent.reset();
}

void PachinkoCRMPopup::Dispose() {
    // Passes true for completion, whereas OnDisable passes false; both act before the base class
    // does its own part.
    StopTweens(true);
    GenericCRMPopUp::Dispose();
}

void PachinkoCRMPopup::OnDisable() {
    StopTweens(false);
    GenericCRMPopUp::OnDisable();
}

void PachinkoCRMPopup::OnDestroy() {
    // Ends an AwardPrize still waiting in its delay; the cancellation exception is caught there
    // and not logged.
    _lifetime.Cancel();
    StopListening();
    for (const auto& button : {_playBtn, _pachinkoLBtn, _pachinkoRBtn, _infoBtn, _completedBtn}) {
        if (button) {
            button->onClick().RemoveAllListeners();
        }
    }
    GenericCRMPopUp::OnDestroy();
}

} // namespace ZiBPlatform::CRM::Pachinko
