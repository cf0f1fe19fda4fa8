#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/DeviceRange/DeviceRange.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Settings/DeviceRangeSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

#include <memory>

namespace VIDazedize::Managers::DeviceRange {

// Classes the device into a performance tier from its memory once, at start-up (after the app settings
// manager), and answers "DeviceRange.DeviceRangeManager.Request_GetDeviceRange" with it. With the tiers
// switched off in the settings, or when the memory cannot be read, the tier is Medium. Main thread only.
class DeviceRangeManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::DeviceRangeManager; }

    // On Android: Low below the low memory threshold (megabytes), else Medium below the medium one, else
    // High; High on any other platform. The settings' thresholds, or their defaults before start-up.
    // Throws what reading the memory size throws.
    DeviceRange GetDeviceRangeBasedOnMemory();

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    Platform::Value GetDeviceRange(const Platform::ArgsPtr& args);

    DeviceRange _deviceRange = DeviceRange::Medium;
    std::shared_ptr<Settings::DeviceRangeSettingsBase> _settings;
};

} // namespace VIDazedize::Managers::DeviceRange
