#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <map>
#include <memory>
#include <string>

namespace VIDazedize::Settings {
class PachinkoSettingsBase;
}

namespace ZiBPlatform::Managers {

// The journeys' pachinko machines by id, their buckets' saved progress (`PMD`) and the first-time top-up
// of balls. Machines come from the journey manager and stay registered until the managers stop.
//
// Bus keys (live once initialised): "PlatformEvents.Pachinko.Trigger_InjectMachineConfig" (machine),
// "PlatformEvents.Pachinko.Request_GameConfigFromID" (id: the machine or nothing),
// "PlatformEvents.Pachinko.Trigger_SetPachinkoLandingZoneProgress" (machine, bucket index, balls) and
// "PlatformEvents.Pachinko.Trigger_StartPachinkoFTUE" (ball currency, cheapest bucket's ball count).
// Main thread only.
class PachinkoManager : public VIDazedize::Managers::BaseManager {
public:
    using MachinePtr = std::shared_ptr<TGDataAccess::Models::PachinkoGameMode>;

    int ErrorCode() const override;

    void RegisterMachine(const MachinePtr& mode);
    MachinePtr GetGameConfigFromID(const std::string& id) const;
    // Only an Accumulative machine keeps its buckets; a Reset one starts from 0 at each visit.
    void SetLandingZoneProgress(const TGDataAccess::Models::PachinkoGameMode& mode, int bucketIndex,
                                int balls);
    // Raises the balance to FtueStartingBallsMultiplier times ballCount when it is below that. A count that
    // names no bucket (none, or the largest int a machine without buckets gives) tops nothing up.
    void StartPachinkoFTUE(VIDazedize::Managers::Currencies::CurrencyType currency, int ballCount);

    const std::map<std::string, MachinePtr>& PachinkoConfigs() const noexcept { return _pachinkoConfigs; }

protected:
    void Initialize() override;
    void RegisterEvents() override;

private:
    void OnInjectMachineConfig(const Platform::ArgsPtr& args);
    Platform::Value OnGameConfigFromID(const Platform::ArgsPtr& args);
    void OnSetLandingZoneProgress(const Platform::ArgsPtr& args);
    void OnStartPachinkoFTUE(const Platform::ArgsPtr& args);

    std::map<std::string, MachinePtr> _pachinkoConfigs;
    std::shared_ptr<VIDazedize::Settings::PachinkoSettingsBase> _settings;
};

} // namespace ZiBPlatform::Managers
