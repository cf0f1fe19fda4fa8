/*
 * Keeps the registered pachinko machines in memory and writes their bucket progress into the
 * player's persistent record. Bus events enter through the On... handlers, which unpack the
 * arguments and pass them to the typed methods. The record is fetched over the bus for each
 * change, edited in place and then saved. Initialize has to run before the first-time top-up,
 * which reads the settings without a null check.
 */
#include "Scripts/PlatformCore/Managers/Pachinko/PachinkoManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Settings/PachinkoSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Decimal.h"

#include <fmt/format.h>

#include <limits>

namespace ZiBPlatform::Managers {

using TGDataAccess::Models::GameModeType;
using TGDataAccess::Models::PachinkoGameMode;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::ManagerErrorCodes;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::PachinkoSaveData;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

namespace {

using VIDazedize::Managers::Bus;

// Fetched anew each time, so no stale record is kept after the player data is swapped. The result
// can be null, and both callers then leave without saving.
std::shared_ptr<PersistentUserDataDTO> Record() {
    return Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

// Carries no data: the record was edited through its shared pointer, so this must come after the
// edit.
void Save() {
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
}

} // namespace

int PachinkoManager::ErrorCode() const {
    return ManagerErrorCodes::PachinkoManager;
}

void PachinkoManager::RegisterEvents() {
    using Self = PachinkoManager;
    // Listeners in the first list return nothing; the handler in the second answers its caller
    // with a value.
    RegisterEventDTOs(
        {
            ListenerEventDTO(std::string(CoreEvents::Pachinko::Trigger_InjectMachineConfig.Text()),
                             EventListener::Bind(this, &Self::OnInjectMachineConfig)),
            ListenerEventDTO(std::string(CoreEvents::Pachinko::Trigger_SetPachinkoLandingZoneProgress.Text()),
                             EventListener::Bind(this, &Self::OnSetLandingZoneProgress)),
            ListenerEventDTO(std::string(CoreEvents::Pachinko::Trigger_StartPachinkoFTUE.Text()),
                             EventListener::Bind(this, &Self::OnStartPachinkoFTUE)),
        },
        {
            EventDTO(std::string(CoreEvents::Pachinko::Request_GameConfigFromID.Text()),
                     RequestHandler::Bind(this, &Self::OnGameConfigFromID)),
        });
}

void PachinkoManager::Initialize() {
    _settings = Bus().Request<std::shared_ptr<VIDazedize::Settings::PachinkoSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetPachinkoSettings);
    if (!_settings) {
        // The built-in values serve until the settings answer.
        _settings = std::make_shared<VIDazedize::Settings::PachinkoSettingsBase>();
    }
    // Reported last, once `_settings` is sure to be non-null.
    OnInitializeComplete();
}

void PachinkoManager::RegisterMachine(const MachinePtr& mode) {
    if (!mode) {
        CustomLogger::LogError(this, "Pachinko config is null");
        return;
    }
    // The first registration wins: a second machine with the same id is logged and dropped, and
    // the stored one stays.
    if (_pachinkoConfigs.count(mode->Id) != 0) {
        CustomLogger::LogError(this, "Pachinko config already registered " + mode->Id);
        return;
    }
    // The machine is usable even when there is no player record; only the progress entry below is
    // then left out.
    _pachinkoConfigs.emplace(mode->Id, mode);
    auto record = Record();
    if (!record) {
        return;
    }
    // `try_emplace` leaves an existing entry alone, so progress from an earlier session survives
    // registering the machine again. Assigning an empty entry would wipe it.
    record->PMD.try_emplace(mode->Id);
    Save();
}

PachinkoManager::MachinePtr PachinkoManager::GetGameConfigFromID(const std::string& id) const {
    auto found = _pachinkoConfigs.find(id);
    if (found == _pachinkoConfigs.end()) {
        CustomLogger::LogError(this, "Pachinko config with id '" + id + "' not found");
        return nullptr;
    }
    return found->second;
}

void PachinkoManager::SetLandingZoneProgress(const PachinkoGameMode& mode, int bucketIndex, int balls) {
    if (mode.GameModeType != GameModeType::Accumulative) {
        return;
    }
    auto record = Record();
    if (!record) {
        return;
    }
    // The count replaces the stored one: saving 3 and then 5 leaves 5. `PMD[...]` adds the
    // machine's entry if registration could not.
    record->PMD[mode.Id].PP[bucketIndex] = balls;
    Save();
}

void PachinkoManager::StartPachinkoFTUE(CurrencyType currency, int ballCount) {
    if (ballCount <= 0 || ballCount == std::numeric_limits<int>::max()) {
        CustomLogger::LogError(this,
                               fmt::format("Pachinko FTUE has no cheapest bucket to count from ({0}); no "
                                           "balls topped up",
                                           ballCount));
        return;
    }
    const auto balance =
        Bus().Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, currency);
    // The multiplication is done in double, so a large count cannot overflow an int. With a
    // multiplier of 2 and a count of 50 the target is 100: a balance of 30 becomes 100, while one
    // of 140 stays.
    const double target = static_cast<double>(_settings->FtueStartingBallsMultiplier) * ballCount;
    const Platform::Decimal targetBalance(target);
    if (balance < targetBalance) {
        // Sends the new total, not the difference to add.
        Bus().Trigger(CoreEvents::Currencies::Trigger_SetBalance, currency, targetBalance);
    }
    // Sent even when the balance was already high enough, but not for a refused count. Nothing
    // here remembers an earlier run, so a second call sends it again.
    Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                  std::string(CoreAnalyticEvents::Pachinko::PachinkoFTUE));
}

void PachinkoManager::OnInjectMachineConfig(const Platform::ArgsPtr& args) {
    RegisterMachine(Extensions::GetNextArgAndDispose<MachinePtr>(args));
}

Platform::Value PachinkoManager::OnGameConfigFromID(const Platform::ArgsPtr& args) {
    const auto id = Extensions::GetNextArgAndDispose<std::string>(args);
    auto machine = GetGameConfigFromID(id);
    // An unknown id is answered with an empty Value, not with one that wraps a null pointer.
    return machine ? Platform::Value(machine) : Platform::Value();
}

void PachinkoManager::OnSetLandingZoneProgress(const Platform::ArgsPtr& args) {
    // Arguments are read by position, one statement each, because C++ does not fix the evaluation
    // order inside a single call. The last read also disposes the arguments, so the null check
    // waits until all three are taken.
    const auto mode = Extensions::GetNextArg<MachinePtr>(args);
    const int bucketIndex = Extensions::GetNextArg<int>(args);
    const int balls = Extensions::GetNextArgAndDispose<int>(args);
    if (mode) {
        SetLandingZoneProgress(*mode, bucketIndex, balls);
    }
}

void PachinkoManager::OnStartPachinkoFTUE(const Platform::ArgsPtr& args) {
    // The currency comes first and the count last; the disposing read must stay the final one.
    const auto currency = Extensions::GetNextArg<CurrencyType>(args);
    const int ballCount = Extensions::GetNextArgAndDispose<int>(args);
    StartPachinkoFTUE(currency, ballCount);
}

} // namespace ZiBPlatform::Managers
