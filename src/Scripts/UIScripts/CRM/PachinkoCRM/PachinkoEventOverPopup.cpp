/*
 * Turns the journey id from the popup's DTO into one of two views. Initialize requests the journey
 * and the player's level over the event bus, picks the container to show and fills the progress
 * widgets and the timer. Awake ties the buttons to their handlers and OnDestroy unties them. The
 * play and confirm handlers copy the id, close the popup and only then trigger the next screen, so
 * nothing after the close depends on the popup's state.
 */
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoEventOverPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoEventOverPopupDTO.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoUiSupport.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"

#include <fmt/format.h>

namespace ZiBPlatform::CRM::Pachinko {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::CustomLogger;

namespace {
using VIDazedize::Managers::Bus;
} // namespace

// Each button is optional, so a template without one still works. The listeners are bound to this
// object, which is why OnDestroy has to remove them.
void PachinkoEventOverPopup::Awake() {
    PopupBase::Awake();
    using Listener = Platform::UI::UIEvent<>::Listener;
    if (_playLevelsButton) {
        _playLevelsButton->onClick().AddListener(
            Listener::Bind(this, &PachinkoEventOverPopup::OnPlayLevelsButtonClick));
    }
    if (_infoButton) {
        _infoButton->onClick().AddListener(Listener::Bind(this, &PachinkoEventOverPopup::OnInfoButtonClick));
    }
    if (_confirmButton) {
        _confirmButton->onClick().AddListener(
            Listener::Bind(this, &PachinkoEventOverPopup::OnConfirmButtonClick));
    }
}

void PachinkoEventOverPopup::OnDestroy() {
    // The braced list holds copies of the pointers, which keeps the buttons alive during the loop.
    // RemoveAllListeners also drops listeners that other code added.
    for (const auto& button : {_playLevelsButton, _infoButton, _confirmButton}) {
        if (button) {
            button->onClick().RemoveAllListeners();
        }
    }
    PopupBase::OnDestroy();
}

// Returns a copy, empty when there is no DTO, so a caller can go on using it after the popup has
// closed.
std::string PachinkoEventOverPopup::JourneyId() const {
    return _popupDTO ? _popupDTO->JourneyId : std::string();
}

void PachinkoEventOverPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    _popupDTO = CastDTO<PachinkoEventOverPopupDTO>();
    const std::string id = JourneyId();
    _journeyData = Bus().Request<std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey>>(
        CoreEvents::Journey::Request_JourneyFromID, id);
    // Without a journey there is nothing to show: the popup closes itself and the widgets keep
    // their template state.
    if (!_journeyData) {
        CustomLogger::LogError(this, "Journey Request Failed " + id);
        CloseUIElement();
        return;
    }
    _currentLevel = Bus().Request<int>(CoreEvents::Journey::Request_CurrentJourneyLevel, id);
    const int levels = static_cast<int>(_journeyData->Levels.size());
    // Exactly one container is shown. With 5 levels, level 4 still offers play, while level 5
    // shows the event-over view.
    const bool levelsLeft = _currentLevel < levels;
    if (_outOfBallsContainer) {
        _outOfBallsContainer->SetActive(levelsLeft);
    }
    if (_eventOverContainer) {
        _eventOverContainer->SetActive(!levelsLeft);
    }
    if (_progressText) {
        _progressText->SetText(fmt::format("{0}/{1}", _currentLevel, levels));
    }
    if (_progressFill) {
        // The casts prevent integer division: level 3 of 5 gives 0.6, not 0. A journey without
        // levels gives 0 instead of dividing by zero.
        _progressFill->SetValue(levels > 0 ? static_cast<float>(_currentLevel) / static_cast<float>(levels)
                                           : 0.0f);
    }
    if (_timerCounter) {
        _timerCounter->StartTimer(_journeyData->EndDate, nullptr, true, false);
    }
}

void PachinkoEventOverPopup::OnPlayLevelsButtonClick() {
    const std::string id = JourneyId();
    CloseUIElement();
    Bus().Trigger(CoreEvents::CRM::Trigger_ShowLiveOpCRMPopupWithEntityID, id);
}

void PachinkoEventOverPopup::OnInfoButtonClick() {
    PachinkoUiSupport::PushInfoPopup(Priority());
}

void PachinkoEventOverPopup::OnConfirmButtonClick() {
    const std::string id = JourneyId();
    CloseUIElement();
    // Balances are read at the click, not at opening. Both must be exactly zero to go to the
    // lobby, so a single ball of either kind leads back to the journey popup.
    const auto silver = Bus().Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                                         CurrencyType::PachinkoBallsSilver);
    const auto gold = Bus().Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                                       CurrencyType::PachinkoBallsGold);
    if (silver == Platform::Decimal(0) && gold == Platform::Decimal(0)) {
        Bus().Trigger(CoreEvents::Pachinko::Trigger_ReturnToLobby);
    } else {
        Bus().Trigger(CoreEvents::CRM::Trigger_ShowLiveOpCRMPopupWithEntityID, id);
    }
}

// Unlike the confirm button, this goes to the lobby whatever balls are left.
void PachinkoEventOverPopup::HandleCloseButtonAction() {
    Bus().Trigger(CoreEvents::Pachinko::Trigger_ReturnToLobby);
}

} // namespace ZiBPlatform::CRM::Pachinko
