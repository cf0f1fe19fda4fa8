/*
 * Looks up the configuration of the machine named by its model, pushes the matching gameplay
 * screen, and then waits for bus events that lead elsewhere. Entry and a launch event for another
 * machine share OpenPachinkoMachine, which reads whatever model is currently held. Leaving means
 * passing a new lobby or journey level state to PushStateChange. _processingLevel lets only the
 * first journey level request through. The handlers call shared_from_this, so the state must be
 * owned by a shared_ptr before its events arrive.
 */
#include "Scripts/PlatformCore/Managers/States/PachinkoState.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/JourneyLiveOpGameState.h"
#include "Scripts/PlatformCore/Managers/States/LobbyState.h"
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreenDTO.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <utility>

namespace ZiBPlatform::States {

using TGDataAccess::Models::PachinkoGameMode;
using UI::Screens::PachinkoGameplayScreenDTO;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {
using VIDazedize::Managers::Bus;
} // namespace

// A null model is replaced by a default-built one, so Model() and OpenPachinkoMachine can
// dereference the pointer without checking it.
PachinkoState::PachinkoState(
    std::shared_ptr<const Managers::PlayPachinkoMachineModel> playPachinkoMachineModel)
    : _playPachinkoMachineModel(playPachinkoMachineModel
                                    ? std::move(playPachinkoMachineModel)
                                    : std::make_shared<const Managers::PlayPachinkoMachineModel>()) {}

const GameStateType& PachinkoState::StateType() const {
    return GameStateTypes::PachinkoState;
}

void PachinkoState::RegisterEvents() {
    using Self = PachinkoState;
    const auto listener = [this](VIDazedize::Managers::EventKey key,
                                 void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    // Closing the CRM popup is handled exactly like the explicit return event: both lead to the
    // lobby. The second list is empty because this state answers no requests.
    RegisterEventDTOs(
        {
            listener(CoreEvents::Pachinko::Trigger_ReturnToLobby, &Self::OnReturnToLobby),
            listener(CoreEvents::Journey::Trigger_CrmPopupClosed, &Self::OnReturnToLobby),
            listener(ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel,
                     &Self::OnPlayJourneyLiveOpLevel),
            listener(CoreEvents::Pachinko::Trigger_PlayPachinkoMachine, &Self::OnPlayPachinkoMachine),
        },
        {});
}

void PachinkoState::EnterState(int /*shownCount*/) {
    // Hooked before the machine opens, so events raised while its screen is being pushed already
    // reach the handlers.
    InitializeEvents();
    OpenPachinkoMachine();
    _processingLevel = false;
}

void PachinkoState::ExitState() {
    RemoveEventListeners();
    RemoveEventRequests();
}

// Each handler keeps the state alive to its end: moving on replaces (and drops) it from inside.
void PachinkoState::OnReturnToLobby(const Platform::ArgsPtr& args) {
    const auto keepAlive = shared_from_this();
    // No value is read from the payload, so it is disposed explicitly; the other handlers do that
    // with their last read.
    Extensions::Dispose(args);
    ReturnToLobby();
}

void PachinkoState::OnPlayJourneyLiveOpLevel(const Platform::ArgsPtr& args) {
    const auto keepAlive = shared_from_this();
    // The level id comes first and the journey id second, the same order the lobby expects for
    // this event.
    const auto levelId = Extensions::GetNextArg<std::string>(args);
    const auto journeyId = Extensions::GetNextArgAndDispose<std::string>(args);
    TryAndPlayJourneyLiveOpLevel(levelId, journeyId);
}

void PachinkoState::OnPlayPachinkoMachine(const Platform::ArgsPtr& args) {
    const auto keepAlive = shared_from_this();
    auto model = Extensions::GetNextArgAndDispose<std::shared_ptr<Managers::PlayPachinkoMachineModel>>(args);
    // Checked before the assignment, so a bad launch leaves the current model and its screen in
    // place.
    if (!model) {
        CustomLogger::LogError(this, "A pachinko machine was asked for without its model");
        return;
    }
    _playPachinkoMachineModel = std::move(model);
    OpenPachinkoMachine();
}

void PachinkoState::OpenPachinkoMachine() {
    const std::string& id = _playPachinkoMachineModel->PachinkoGameModeId;
    auto machine =
        Bus().Request<std::shared_ptr<PachinkoGameMode>>(CoreEvents::Pachinko::Request_GameConfigFromID, id);
    // Without a configuration there is no rank to choose a screen by, so the player is sent to the
    // lobby instead of staying in a state that shows nothing.
    if (!machine) {
        CustomLogger::LogError(this, "Pachinko config with id '" + id + "' not found");
        ReturnToLobby();
        return;
    }
    auto dto = std::make_shared<PachinkoGameplayScreenDTO>();
    dto->JourneyId = _playPachinkoMachineModel->JourneyId;
    // Only Silver gets "PachinkoGameplayScreen"; every other rank gets the gold screen. The rank
    // has to be read here, before the machine is moved into the DTO below.
    dto->ScreenName = machine->GameModeRank != TGDataAccess::Models::GameModeRank::Silver
                          ? PachinkoGoldGameplayScreenName
                          : PachinkoGameplayScreenName;
    dto->PachinkoGameMode = std::move(machine);
    dto->StartOrigin = _playPachinkoMachineModel->IsOnLobbyState
                           ? PachinkoGameplayScreenDTO::PachinkoStartOrigin::Lobby
                           : PachinkoGameplayScreenDTO::PachinkoStartOrigin::Gameplay;
    // Copied out first because the DTO is moved in the same call, where the order in which
    // arguments are evaluated is not fixed.
    std::string screenName = dto->ScreenName;
    Bus().Trigger(CoreEvents::UI::Trigger_ClearCurrentScreenAndPush, std::move(screenName), std::move(dto));
}

// A repeated request is dropped without a log entry, unlike in the lobby. The flag is set before
// Invoke, so a request raised during the state change is dropped as well.
void PachinkoState::TryAndPlayJourneyLiveOpLevel(const std::string& levelId, const std::string& journeyId) {
    if (_processingLevel) {
        return;
    }
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                  "Try And Play Journey Level " + levelId + " in journey " + journeyId);
    _processingLevel = true;
    PushStateChange.Invoke(std::make_shared<JourneyLiveOpGameState>(levelId, journeyId));
}

// Builds a new lobby each time, since a LobbyState refuses to be entered twice.
void PachinkoState::ReturnToLobby() {
    PushStateChange.Invoke(std::make_shared<LobbyState>(LobbyState::SubScreen::None));
}

} // namespace ZiBPlatform::States
