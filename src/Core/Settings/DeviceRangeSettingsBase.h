#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

namespace VIDazedize::Settings {

// Device tiers by memory ("DeviceRangeSettings"): below the low threshold (megabytes) a device is Low,
// below the medium one Medium, else High.
class DeviceRangeSettingsBase : public ManagerSettingsBase {
public:
    bool DeviceRangeEnabled = true;
    int AndroidLowMemoryThreshold = 4000;
    int AndroidMediumMemoryThreshold = 6000;

    DeviceRangeSettingsBase() = default;
    explicit DeviceRangeSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "DeviceRangeSettings"; }
};

} // namespace VIDazedize::Settings
