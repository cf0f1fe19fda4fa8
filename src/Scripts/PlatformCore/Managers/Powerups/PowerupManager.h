#pragma once

#include "Core/Managers/BaseManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZiBPlatform::Managers {

class PowerupConfigDTO;

// Loads the power-ups' configuration (prices, ad payment, per-puzzle limits, what each gives) from the
// backend once at start-up and answers "PlatformEvents.Powerups.Request_PowerupData" with the record of a
// type. A failed load still completes start-up; every lookup then answers nothing and each caller falls
// back on its own. Main thread only.
class PowerupManager : public VIDazedize::Managers::BaseManager {
public:
    using ConfigList = std::optional<std::vector<std::shared_ptr<PowerupConfigDTO>>>;

    static constexpr int RetryAmount = 3;

    int ErrorCode() const override;

    // Reads the backend's answer; none for text that is not a JSON array of configurations. Records with a
    // negative price or amount are dropped, as at start-up.
    static ConfigList ReadConfigs(std::string_view json);
    // Drops absent records and, each with a log line naming its key, those whose price or amount is
    // negative: the popups take a price from the balance, so a negative one would pay the player.
    static void DropRefusedConfigs(std::vector<std::shared_ptr<PowerupConfigDTO>>& configs);
    // The first record of the type, or none (with the logged reason).
    std::shared_ptr<PowerupConfigDTO> GetPowerupData(int type) const;
    const ConfigList& Configs() const noexcept { return _powerupConfigs; }

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    static Platform::Task<> InternalInitialize(std::shared_ptr<PowerupManager> self);
    std::string PowerupsUrl() const;
    Platform::Value OnPowerupDataRequested(const Platform::ArgsPtr& args);

    ConfigList _powerupConfigs;
};

} // namespace ZiBPlatform::Managers
