// [SECTION] Set-up
// [SECTION] Releases
// [SECTION] End of a drop and leaving
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreen.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Settings/PachinkoSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoEventOverPopupDTO.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoLandingZone.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoUiSupport.h"
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreenDTO.h"
#include "Scripts/UIScripts/UiUtils/TweenedValue.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZiBPlatform::UI::Screens {

using TGDataAccess::Models::PachinkoGameBucket;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::PachinkoSaveData;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ::ZiBPlatform::CRM::Pachinko::PachinkoLandingZone;

namespace {
using VIDazedize::Managers::Bus;

// Accepts an unset button, so callers can switch any of the screen's buttons without a check of
// their own.
void SetInteractable(const std::shared_ptr<Platform::UI::Button>& button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}
} // namespace

// Constructor and destructor are defined here, where TweenedValue.h is included: deleting the
// tween value the screen owns needs its complete type.
PachinkoGameplayScreen::PachinkoGameplayScreen() = default;
PachinkoGameplayScreen::~PachinkoGameplayScreen() = default;

// The tasks and callbacks that may outlive the screen hold this pointer and lock it when they need
// the screen. The screen must already be owned by a shared pointer, so this can't be used during
// construction.
std::weak_ptr<PachinkoGameplayScreen> PachinkoGameplayScreen::Weak() {
    return std::static_pointer_cast<PachinkoGameplayScreen>(SharedFromThis());
}

// [SECTION] Set-up --------------------------------------------------------------------------------------

void PachinkoGameplayScreen::Awake() {
    // The base runs first. A button the template leaves unset is skipped; listeners added here are
    // removed again in OnDestroy.
    ScreenBase::Awake();
    using Listener = Platform::UI::UIEvent<>::Listener;
    if (_closeButton) {
        _closeButton->onClick().AddListener(
            Listener::Bind(this, &PachinkoGameplayScreen::OnCloseButtonClick));
    }
    if (_releaseMinBallsButton) {
        _releaseMinBallsButton->onClick().AddListener(
            Listener::Bind(this, &PachinkoGameplayScreen::OnReleaseMinBallsButtonClick));
    }
    if (_releaseAllBallsButton) {
        _releaseAllBallsButton->onClick().AddListener(
            Listener::Bind(this, &PachinkoGameplayScreen::OnReleaseAllBallsButtonClick));
    }
}

void PachinkoGameplayScreen::RegisterEventDTOs() {
    ScreenBase::RegisterEventDTOs();
    _eventHandlers.emplace_back(std::string(CoreEvents::Pachinko::Trigger_SimulationEnded.Text()),
                                EventListener::Bind(this, &PachinkoGameplayScreen::OnSimulationEnded));
    _requestHandlers.emplace_back(
        std::string(CoreEvents::Pachinko::Request_IsPachinkoGameplayScreenVisible.Text()),
        RequestHandler::Bind(this, &PachinkoGameplayScreen::OnIsVisible));
}

// Answers true without looking at any state, so a caller learns that the screen is there from
// getting this answer at all. The handler disposes of the arguments itself.
Platform::Value PachinkoGameplayScreen::OnIsVisible(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    return Platform::Value(true);
}

// Asks the currencies manager on each call and keeps no copy, so balls credited since the last
// call are counted.
int PachinkoGameplayScreen::Balance(CurrencyType currency) const {
    return Bus()
        .Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, currency)
        .ToInt32();
}

// Prepares the screen for one machine, in an order that matters: settings and board come first,
// then the sorted buckets, the landing zones, and last the button states, which need the lowest
// ball count found among the zones. Without a machine or settings it logs and returns before any
// of this, leaving the board and the buttons as they were.
void PachinkoGameplayScreen::Initialize(const Platform::ArgsPtr& args) {
    ScreenBase::Initialize(args);
    _pachinkoGameplayScreenDTO = std::dynamic_pointer_cast<PachinkoGameplayScreenDTO>(dto());
    const auto machine = _pachinkoGameplayScreenDTO ? _pachinkoGameplayScreenDTO->PachinkoGameMode : nullptr;
    if (!machine) {
        CustomLogger::LogError(this, "PachinkoGameplayScreen:Initialize - PachinkoGameMode is null");
        return;
    }
    _settings = Bus().Request<std::shared_ptr<VIDazedize::Settings::PachinkoSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetPachinkoSettings);
    if (!_settings) {
        CustomLogger::LogError(this, "PachinkoGameplayScreen:Initialize - PachinkoSettings is null");
        return;
    }
    // The model's currency numbers are the currencies manager's.
    _currencyType = static_cast<CurrencyType>(static_cast<int>(machine->CurrencyType));
    SetInteractable(_closeButton, true);

    // A board from an earlier Initialize is destroyed before the new one is made, so running this
    // again doesn't leave two boards in the scene.
    if (_containerManager) {
        Platform::Destroy(_containerManager->gameObjectPtr());
        _containerManager.reset();
    }
    if (auto board = Platform::Templates::Instantiate(PachinkoGameplayContainerTemplate)) {
        board->SetActive(true);
        _containerManager = board->GetComponent<Managers::PachinkoGameplayContainerManager>();
    }
    // Without a board the set-up still goes on, so prizes and balance are shown, but ReleaseMin
    // and ReleaseAll then return at once and spend no balls.
    if (_containerManager) {
        _containerManager->Initialize(_settings, _canvas, GameboardTransform, machine);
    } else {
        CustomLogger::LogError(this, "Pachinko board template '" + PachinkoGameplayContainerTemplate +
                                         "' has no board");
    }

    // Works on a copy, because the sorting and padding below must not change the machine's own
    // list.
    std::vector<PachinkoGameBucket> buckets = machine->PachinkoBuckets;
    // Buckets are matched to landing zones by position, so they must be in BucketIndex order
    // first. Buckets sharing an index keep their given order.
    std::stable_sort(buckets.begin(), buckets.end(),
                     [](const auto& a, const auto& b) { return a.BucketIndex < b.BucketIndex; });
    // Every landing zone needs a bucket, as the loop below reads buckets[i] without a range check.
    // With 3 buckets and 5 zones, two fillers with indexes 3 and 4 are added, each with weight 0
    // and a coin prize. Buckets beyond the number of zones are left unused.
    if (buckets.size() < LandingZones.size()) {
        CustomLogger::LogError(
            this, fmt::format("PachinkoGameplayScreen:Initialize - pachinkoBuckets.Count = {0} < "
                              "LandingZones.Count = {1}",
                              buckets.size(), LandingZones.size()));
        while (buckets.size() < LandingZones.size()) {
            PachinkoGameBucket filler;
            filler.Weight = 0;
            filler.NeedBallsToWin = FillerNeedBallsToWin;
            filler.BucketIndex = static_cast<int>(buckets.size());
            filler.Prize.Type = TGDataAccess::Models::FeaturePrizeType::Coins;
            filler.Prize.Value = Platform::Decimal(FillerCoins);
            buckets.push_back(filler);
        }
    }

    auto record = Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    // A missing record is replaced by an empty one, so the lookups below find no saved progress
    // and the first-time check reads the default value.
    if (!record) {
        record = std::make_shared<PersistentUserDataDTO>();
    }
    PachinkoSaveData saved;
    if (auto found = record->PMD.find(machine->Id); found != record->PMD.end()) {
        saved = found->second;
    }
    // In the Reset mode saved progress is ignored and each bucket starts from 0; in other modes it
    // resumes from the count saved under its BucketIndex, or 0 if there is none.
    const bool reset = machine->GameModeType == TGDataAccess::Models::GameModeType::Reset;

    // Starts from the first bucket so the minimum has a real value to compare with. Needs of 5, 3
    // and 8 end at 3. The list is empty here just when there are no landing zones either, because
    // of the padding above.
    _minNeedBallsToWin = buckets.empty() ? 0 : buckets.front().NeedBallsToWin;
    std::weak_ptr<PachinkoGameplayScreen> weak = Weak();
    for (size_t i = 0; i < LandingZones.size(); ++i) {
        const auto& bucket = buckets[i];
        const auto& view = LandingZones[i];
        if (!view) {
            continue;
        }
        int progress = 0;
        if (!reset) {
            if (auto entry = saved.PP.find(bucket.BucketIndex); entry != saved.PP.end()) {
                progress = entry->second;
            }
        }
        VIDazedize::Payments::TopUpBonus bonus;
        bonus.BonusAmount = bucket.Prize.Value;
        bonus.BonusCurrencyType = Extensions::GetCurrencyType(bucket.Prize.Type);
        // The callback holds the screen weakly: it doesn't keep the screen alive, and a payment
        // reported after the screen is gone is ignored.
        view->Initialize(bucket.BucketIndex, bonus, bucket.NeedBallsToWin, progress,
                         [weak](PachinkoLandingZone& paid) {
                             if (auto self = weak.lock()) {
                                 self->OnBucketPaid(paid);
                             }
                         });
        // Joins the board's zone to the on-screen view with the same position. The size check
        // allows for a board with fewer zones than the screen; the views left over still show
        // their prize and progress.
        if (_containerManager && i < _containerManager->LandingZones().size()) {
            _containerManager->LandingZones()[i]->Initialize(_containerManager.get(), view.get());
        }
        _minNeedBallsToWin = std::min(_minNeedBallsToWin, bucket.NeedBallsToWin);
    }
    // The label shows the same number that ReleaseMin drops, so it's set after the loop has
    // settled the minimum. As the format is passed through fmt::runtime, it's checked here and not
    // at compile time, and a malformed one throws.
    if (_releaseMinBallsButtonLabel) {
        _releaseMinBallsButtonLabel->SetText(fmt::format(fmt::runtime(MinButtonFormat), _minNeedBallsToWin));
    }

    const int balance = Balance(_currencyType);
    std::weak_ptr<Platform::UI::Text> label = _currencyAmountLabel;
    // The counter starts at the present balance, so opening the screen doesn't count up from zero.
    // Later changes go through SetBalance, which moves its target. The label is held weakly, as an
    // update could come after the text is gone.
    _currencyAmountTweenValue = std::make_unique<Utils::TweenedValue>(
        static_cast<float>(balance), 0.5f, Platform::Ease::OutQuad, [](float) {},
        [label](int value) {
            if (auto text = label.lock()) {
                text->SetText(Platform::Decimal(value).ToString("N0"));
            }
        },
        this);
    if (_currencyAmountLabel) {
        _currencyAmountLabel->SetText(Platform::Decimal(balance).ToString("N0"));
    }

    // The first-time hint shows until the flag is saved in the player's record, and only if the
    // settings enable it. While it is up, the release-all button stays off, which leaves the
    // minimum release as the way to end it.
    _ftueActive = !record->PFS && _settings->FtueEnabled;
    if (_ftueMessage) {
        _ftueMessage->SetActive(_ftueActive);
    }
    // The minimum release needs a full set of balls, while release-all is content with one. With a
    // minimum of 3 and a balance of 2, only release-all is enabled, provided the hint isn't
    // showing.
    SetMinButtonActive(balance >= _minNeedBallsToWin);
    SetAllButtonActive(balance > 0 && !_ftueActive);
    if (_sparkles) {
        _sparkles->SetActive(false);
    }
}

void PachinkoGameplayScreen::SetMinButtonActive(bool active) {
    SetInteractable(_releaseMinBallsButton, active);
}

void PachinkoGameplayScreen::SetAllButtonActive(bool active) {
    SetInteractable(_releaseAllBallsButton, active);
}

void PachinkoGameplayScreen::OnEnable() {
    ScreenBase::OnEnable();
    // The board is switched on and off together with the screen. The pointer can outlive the scene
    // object it refers to, so being set isn't enough and IsDestroyed is asked too.
    if (_containerManager && !_containerManager->IsDestroyed()) {
        _containerManager->gameObject().SetActive(true);
    }
}

void PachinkoGameplayScreen::OnDisable() {
    if (_containerManager && !_containerManager->IsDestroyed()) {
        _containerManager->gameObject().SetActive(false);
    }
    ScreenBase::OnDisable();
}

void PachinkoGameplayScreen::OnDestroy() {
    // Ends the waits of the release and simulation-end tasks, which share this token. They leave
    // through their cancellation handlers without logging an error.
    _destroyed.Cancel();
    Platform::Tweens::Kill(this);
    _currencyAmountTweenValue.reset();
    if (_containerManager && !_containerManager->IsDestroyed()) {
        Platform::Destroy(_containerManager->gameObjectPtr());
    }
    _containerManager.reset();
    for (const auto& button : {_closeButton, _releaseMinBallsButton, _releaseAllBallsButton}) {
        if (button) {
            button->onClick().RemoveAllListeners();
        }
    }
    ScreenBase::OnDestroy();
}

// [SECTION] Releases ------------------------------------------------------------------------------------

void PachinkoGameplayScreen::SetBalance(int balance) {
    Bus().Trigger(CoreEvents::Currencies::Trigger_SetBalance, _currencyType, Platform::Decimal(balance));
    if (_currencyAmountTweenValue) {
        _currencyAmountTweenValue->SetTarget(static_cast<float>(balance));
    }
}

// Both release tasks call this, but the work is done once: after the first call the flag is down
// and later ones return. The record is saved here, so the hint doesn't come back the next time the
// screen opens. This comes before the balance check, so even a press with no balls ends the hint.
void PachinkoGameplayScreen::EndFtue() {
    if (!_ftueActive) {
        return;
    }
    _ftueActive = false;
    if (auto record = Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject)) {
        record->PFS = true;
        Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    }
    if (_ftueMessage) {
        _ftueMessage->SetActive(false);
    }
}

void PachinkoGameplayScreen::PlayNotEnoughBalls() {
    ::ZiBPlatform::CRM::Pachinko::PachinkoUiSupport::PlayNotEnoughBalls(
        _counterSocketImage, _counterRedGlow,
        _ballCounterTransform ? &_ballCounterTransform->transform() : nullptr);
}

// The tasks are static and get a weak pointer and a token instead of using this, since they can
// still be waiting when the screen is destroyed. Nobody awaits a forgotten task, so each one
// catches and logs its own exceptions.
void PachinkoGameplayScreen::OnReleaseMinBallsButtonClick() {
    ReleaseMin(Weak(), _destroyed.Token()).Forget();
}

void PachinkoGameplayScreen::OnReleaseAllBallsButtonClick() {
    ReleaseAll(Weak(), _destroyed.Token()).Forget();
}

// Drops the minimum number of balls, lowers the balance by it and blocks both release buttons for
// the configured pause. With 20 balls and a minimum of 5, five are released and the balance is set
// to 15.
Platform::Task<> PachinkoGameplayScreen::ReleaseMin(std::weak_ptr<PachinkoGameplayScreen> weakSelf,
                                                    Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self || !self->_containerManager) {
            co_return;
        }
        self->EndFtue();
        int balance = self->Balance(self->_currencyType);
        if (balance <= 0) {
            self->PlayNotEnoughBalls();
            // The strong pointer is let go before each wait, or the suspended task would keep the
            // screen alive for as long as it sleeps.
            self.reset();
            co_await Platform::Delay(EmptyWaitSeconds, Platform::TimeBase::Game, token);
            co_return;
        }
        if (self->_sparkles) {
            self->_sparkles->SetActive(true);
        }
        // Leaving is blocked while balls are falling. SimulationEnded turns the button on again.
        SetInteractable(self->_closeButton, false);
        self->_containerManager->ReleaseBalls(self->_minNeedBallsToWin);
        balance -= self->_minNeedBallsToWin;
        self->SetBalance(balance);
        const double pause =
            self->_settings ? self->_settings->GameplayDelayReleaseButtonsDisabledSeconds : 0.0;
        // A pause of 0.01 seconds or less is skipped. Longer ones are cut to whole milliseconds:
        // 0.2505 becomes 250 ms, so the wait is 0.25 seconds.
        if (pause > 0.01) {
            self->SetMinButtonActive(false);
            self->SetAllButtonActive(false);
            self.reset();
            co_await Platform::Delay(static_cast<double>(static_cast<int>(pause * 1000.0)) / 1000.0,
                                     Platform::TimeBase::Game, token);
            // The screen may have gone during the wait. Locking can still succeed while something
            // else holds the pointer, hence the second check.
            self = weakSelf.lock();
            if (!self || self->IsDestroyed()) {
                co_return;
            }
        }
        self->SetMinButtonActive(balance >= self->_minNeedBallsToWin);
        self->SetAllButtonActive(balance > 0);
    } catch (const Platform::OperationCanceledException&) {
        // The screen went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(PachinkoGameplayScreen),
                               fmt::format("OnReleaseMinBallsButtonClick exception: {0}", error.what()));
    }
}

// Spends the whole balance in one drop. Unlike ReleaseMin it has no pause after which the buttons
// return: the balance is set to 0 and both are turned off, as nothing is left to release.
Platform::Task<> PachinkoGameplayScreen::ReleaseAll(std::weak_ptr<PachinkoGameplayScreen> weakSelf,
                                                    Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self || !self->_containerManager) {
            co_return;
        }
        self->EndFtue();
        const int balance = self->Balance(self->_currencyType);
        if (balance <= 0) {
            self->PlayNotEnoughBalls();
            self.reset();
            co_await Platform::Delay(EmptyWaitSeconds, Platform::TimeBase::Game, token);
            co_return;
        }
        if (self->_sparkles) {
            self->_sparkles->SetActive(true);
        }
        SetInteractable(self->_closeButton, false);
        self->_containerManager->ReleaseBalls(balance);
        self->SetBalance(0);
        self->SetMinButtonActive(false);
        self->SetAllButtonActive(false);
    } catch (const Platform::OperationCanceledException&) {
        // The screen went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(PachinkoGameplayScreen),
                               fmt::format("OnReleaseAllBallsButtonClick exception: {0}", error.what()));
    }
}

// [SECTION] End of a drop and leaving ---------------------------------------------------------------------

void PachinkoGameplayScreen::OnSimulationEnded(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    // The event handler returns at once, and the waiting is done in the task.
    SimulationEnded(Weak(), _destroyed.Token()).Forget();
}

// Finishes a drop in one of two ways, chosen by the balance at its start. With balls left, it
// waits for outstanding payments and lets the player close the screen or go on. With none left, it
// waits for the particles to finish and then opens a popup that ends the session.
Platform::Task<> PachinkoGameplayScreen::SimulationEnded(std::weak_ptr<PachinkoGameplayScreen> weakSelf,
                                                         Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        const int balance = self->Balance(self->_currencyType);
        if (self->_sparkles) {
            self->_sparkles->SetActive(false);
        }
        if (balance > 0) {
            // A bucket the last balls filled credits its prize a moment later; closing the screen before
            // that would lose it, so the close button waits for the payments.
            while (self->PaymentsPending()) {
                // The wait goes frame by frame, and the screen is released and locked again each
                // time, so it can be destroyed while a payment is pending.
                self.reset();
                co_await Platform::NextFrame(token);
                self = weakSelf.lock();
                if (!self || self->IsDestroyed()) {
                    co_return;
                }
            }
            // A release started meanwhile keeps the button off until its own end.
            const auto& board = self->_containerManager;
            // The button comes back when no ball is active and no release is under way. Having no
            // board counts as idle, so the player isn't locked in.
            if (!board || (board->ActiveBalls.empty() && board->ReleasesUnderWay() == 0)) {
                SetInteractable(self->_closeButton, true);
            }
            co_return;
        }
        self.reset();
        co_await Platform::Delay(SimulationEndPauseSeconds, Platform::TimeBase::Game, token);
        auto particles = Bus().Request<Platform::Task<>>(
            ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AreParticlesAnimatedTask);
        // The particle wait has a time limit, so an animation that doesn't complete can't hold up
        // the ending. Reaching the limit is logged and the task carries on.
        const float deadline = Platform::Time::time() + static_cast<float>(ParticlesTimeoutSeconds);
        co_await Platform::WaitUntil(
            [&particles, deadline] { return particles.IsCompleted() || Platform::Time::time() >= deadline; },
            token);
        if (!particles.IsCompleted()) {
            CustomLogger::LogError(typeid(PachinkoGameplayScreen),
                                   "OnSimulationEnded - timeout waiting for particles to animate");
        }
        co_await Platform::Delay(SimulationEndSettleSeconds, Platform::TimeBase::Game, token);
        self = weakSelf.lock();
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        SetInteractable(self->_closeButton, true);
        self->PlayNotEnoughBalls();
        const std::string journeyId =
            self->_pachinkoGameplayScreenDTO ? self->_pachinkoGameplayScreenDTO->JourneyId : std::string();
        const int silver = self->Balance(CurrencyType::PachinkoBallsSilver);
        const int gold = self->Balance(CurrencyType::PachinkoBallsGold);
        const int level = Bus().Request<int>(CoreEvents::Journey::Request_CurrentJourneyLevel, journeyId);
        const auto journey = Bus().Request<std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey>>(
            CoreEvents::Journey::Request_JourneyFromID, journeyId);
        const int levels = journey ? static_cast<int>(journey->Levels.size()) : 0;
        // Chooses the popup by leftover balls of either colour and by journey progress. With 0
        // silver, 4 gold and level 10 of 10, the live-op popup opens; with no balls at all, the
        // event-over popup does. An unknown journey gives 0 levels, which any level from 0 up
        // would pass, so the journey itself is tested too.
        if (silver + gold != 0 && journey && level >= levels) {
            Bus().Trigger(CoreEvents::CRM::Trigger_ShowLiveOpCRMPopupWithEntityID, journeyId);
        } else {
            auto popup = std::make_shared<::ZiBPlatform::CRM::Pachinko::PachinkoEventOverPopupDTO>();
            popup->JourneyId = journeyId;
            Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string("PachinkoEventOverPopup"),
                          std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(popup));
        }
    } catch (const Platform::OperationCanceledException&) {
        // The screen went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(PachinkoGameplayScreen),
                               fmt::format("OnSimulationEnded exception: {0}", error.what()));
    }
}

// One waiting zone is enough to hold the close button back. Zones unset in the template are
// skipped.
bool PachinkoGameplayScreen::PaymentsPending() const {
    for (const auto& view : LandingZones) {
        if (view && view->PaymentPending()) {
            return true;
        }
    }
    return false;
}

void PachinkoGameplayScreen::OnCloseButtonClick() {
    // Turned off first, so a second tap can't run the leaving steps twice.
    SetInteractable(_closeButton, false);
    const std::string journeyId =
        _pachinkoGameplayScreenDTO ? _pachinkoGameplayScreenDTO->JourneyId : std::string();
    // A screen opened from gameplay hands over to the live-op popup and doesn't close itself here.
    // From any other origin, the return to the lobby is triggered before this screen closes.
    if (_pachinkoGameplayScreenDTO &&
        _pachinkoGameplayScreenDTO->StartOrigin == PachinkoGameplayScreenDTO::PachinkoStartOrigin::Gameplay) {
        Bus().Trigger(CoreEvents::CRM::Trigger_ShowLiveOpCRMPopupWithEntityID, journeyId);
        return;
    }
    Bus().Trigger(CoreEvents::Pachinko::Trigger_ReturnToLobby);
    CloseUIElement();
}

// Reports a paid bucket to analytics and changes no balance itself. Without a machine, the event
// still goes out, with an empty id and rank 0.
void PachinkoGameplayScreen::OnBucketPaid(PachinkoLandingZone& view) {
    // The conditional makes a temporary pointer, and binding it to the const reference keeps it
    // alive until the method ends.
    const auto& machine = _pachinkoGameplayScreenDTO ? _pachinkoGameplayScreenDTO->PachinkoGameMode : nullptr;
    PropertyLogList properties{
        {"JourneyID", _pachinkoGameplayScreenDTO ? _pachinkoGameplayScreenDTO->JourneyId : std::string()},
        {"PachinkoID", machine ? machine->Id.Value() : std::string()},
        {"GameModeRank", machine ? static_cast<int>(machine->GameModeRank) : 0},
        {"CurrencyType", static_cast<int>(view.Rewards().BonusCurrencyType)},
        {"Amount", view.Rewards().BonusAmount}};
    Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                  std::string(CoreAnalyticEvents::Pachinko::PachinkoPrizeEarnt), std::move(properties));
}

} // namespace ZiBPlatform::UI::Screens
